/*
 * Loads gift packs and pop-up points from the local tables "Spree" and "SpreeShow", lets server
 * lists replace them, and runs the offer, payment and delivery of a pack. A pop-up point passes
 * from OnArriveShowPoint to ShowFree, then to ShowRMB, and ends in OnSpreeShowOver, which answers
 * the caller through the single stored callback. While an offer is on screen isShowing holds other
 * points back, so the dialog must report through OnSpreeShowOver before the next point is
 * accepted. Payments through the platform go by way of ModIAP, while game-server orders are
 * queried, consumed and then granted here. Both draw on ModIAP's memory of delivered orders.
 */
#include "services/pay/ModSpree.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "client/Client.h"
#include "client/ClientSeams.h"
#include "client/ModConfig.h"
#include "client/ModIcon.h"
#include "client/ModSystem.h"
#include "client/records/ModItem.h"
#include "client/records/Records.h"
#include "client/records/UserInfo.h"
#include "engine/core/Log.h"
#include "foundation/FoundationSeams.h"
#include "foundation/audio/SfxManager.h"
#include "foundation/json/JsonMapper.h"
#include "foundation/sqlite/SqlReaderExt.h"
#include "services/ServicesEvents.h"
#include "services/net/Interface.h"
#include "services/net/WebManager.h"
#include "services/pay/ModIAP.h"

namespace GameClient {

using namespace Vantor::Data::Json;
using Vantor::Data::SQLite::SqlReaderExt;
using Vantor::Foundation::FoundationSeams;

namespace {

// Game-server orders share the payment module's memory of delivered orders with the platform's.
std::string ServerOrderKey(const std::string& id) { return "server:" + id; }

// Null while no client is running, so callers test the pointer before use.
ModConfig* Config() { return Client::Ins ? Client::Config() : nullptr; }
ModIAP* IAP() { return Client::Ins ? Client::IAP<ModIAP>() : nullptr; }

// The highest pack price the shop may list, where 0 means no limit. from_chars leaves the value
// untouched when it can't read a number, so a missing, non-numeric or overflowing setting gives 0.
// Leading digits are enough: "30x" reads as 30.
int MaxPrice() {
    const ModConfig* config = Config();
    const std::string text = config ? config->GetValue("MaxPrice", "0") : "0";
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A number of the server's form: a JSON number or the text of one; std::runtime_error otherwise.
int ServerNumber(const JTokenRef& t, const char* name) {
    if (t && t->IsNumber()) return t->AsInt();
    if (t && t->IsString()) {
        const std::string text = t->AsString();
        int value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be the number: "12" gives 12, while "12a", " 12", an empty text or a
        // value too large for int falls through to the exception.
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
    }
    throw std::runtime_error(std::string("a gift pack's \"") + name + "\" is not a number");
}

// A missing value or an empty text gives the default. A value that is present but unreadable still
// throws, which makes the whole pack unreadable.
int OptServerNumber(const JTokenRef& t, const char* name, int def) {
    return t && t->IsValid() && !(t->IsString() && t->AsString().empty()) ? ServerNumber(t, name) : def;
}

// Rewards whose item record was not found carry no Data and match no type.
bool RewardOfType(const SpreeData& spree, ItemType type) {
    return std::any_of(spree.AwardList.begin(), spree.AwardList.end(),
                       [type](const RewardItemInfo& r) { return r.Data && r.Data->Type == type; });
}

}  // namespace

const char* ShowPointName(ShowPoint point) {
    switch (point) {
        case ShowPoint::None: return "None";
        case ShowPoint::GuideOver: return "GuideOver";
        case ShowPoint::EnterGame: return "EnterGame";
        case ShowPoint::NormalGame: return "NormalGame";
        case ShowPoint::LevelClick: return "LevelClick";
        case ShowPoint::GameWin: return "GameWin";
        case ShowPoint::GameFail: return "GameFail";
        case ShowPoint::BuyBike: return "BuyBike";
        case ShowPoint::BuyBikeFail: return "BuyBikeFail";
        case ShowPoint::BuyHero: return "BuyHero";
        case ShowPoint::BuyHeroFail: return "BuyHeroFail";
        case ShowPoint::BuyProp: return "BuyProp";
        case ShowPoint::BuyPropFail: return "BuyPropFail";
        case ShowPoint::GameBuyChange: return "GameBuyChange";
        case ShowPoint::GameBuyProp: return "GameBuyProp";
    }
    // Reached for values outside the enum, which can occur because points are cast from plain
    // integers of the table or from positions in the server's list.
    return "?";
}

// ---- packs ----

std::shared_ptr<SpreeData> SpreeData::FromRow(const Vantor::Data::SQLite::SqliteDataReader& row) {
    // The enum columns are cast without a range check, so the table must hold values the enums
    // define.
    auto d = std::make_shared<SpreeData>();
    d->ReadRow(row);
    d->Desc = SqlReaderExt::Get<std::string>(row, "Description");
    d->Type = static_cast<SpreeType>(SqlReaderExt::Get<int>(row, "SpreeType"));
    d->Price = SqlReaderExt::Get<int>(row, "PayValue");
    d->IsBuyMore = SqlReaderExt::Get<int>(row, "IsBuyMore") != 0;
    d->BtnName = SqlReaderExt::Get<std::string>(row, "BtnName");
    d->Sort = SqlReaderExt::Get<int>(row, "Sort");
    d->ShowType = static_cast<GameClient::ShowType>(SqlReaderExt::Get<int>(row, "ShowType"));
    d->BtnCloseType = static_cast<GameClient::BtnCloseType>(SqlReaderExt::Get<int>(row, "BtnCloseType"));
    d->AwardList = RewardsFromPairs(SqlReaderExt::Get<std::string>(row, "AwardList"));
    return d;
}

std::shared_ptr<SpreeData> SpreeData::FromServer(const JTokenRef& pack) {
    if (!pack || !pack->IsObject()) throw std::runtime_error("a gift pack is not an object");
    const JToken& p = *pack;
    auto d = std::make_shared<SpreeData>();
    // The id, the type and, for a paid pack, the pay code and value are required: ServerNumber
    // throws without them. The fields read through OptServerNumber may be left out.
    d->ID = ServerNumber(p["id"], "id");
    d->Name = p["name"]->OptString("");
    d->Desc = p["description"]->OptString("");
    d->Type = static_cast<SpreeType>(ServerNumber(p["type"], "type"));
    if (d->Type == SpreeType::RMB) {
        d->PayCode = ServerNumber(p["pay_code"], "pay_code");
        // Hundredths of a yuan, to whole yuan.
        d->Price = ServerNumber(p["pay_value"], "pay_value") / 100;
    } else {
        // Free and first-purchase packs are not paid for, so they share -1 in place of a pay code.
        d->PayCode = -1;
    }
    const int icon = OptServerNumber(p["icon"], "icon", 0);
    // Icon 0 means none. The icon module is looked up only when a client is running, so a pack can
    // also be read without one.
    if (icon != 0 && Client::Ins && Client::Icon()) d->Icon = (*Client::Icon())[icon];
    d->IsHot = OptServerNumber(p["hot"], "hot", 0) == 1;
    d->IsBuyMore = OptServerNumber(p["buy_more"], "buy_more", 0) == 1;
    d->BtnName = p["btn_name"]->OptString("");
    d->Sort = OptServerNumber(p["sort"], "sort", 0);
    d->ShowType = static_cast<GameClient::ShowType>(OptServerNumber(p["show_type"], "show_type", 0));
    d->BtnCloseType = static_cast<GameClient::BtnCloseType>(OptServerNumber(p["close_type"], "close_type", 0));
    const JTokenRef award = p["award"];
    if (award->IsArray())
        for (const JTokenRef& pair : *award->AsArray()) {
            // One malformed pair rejects the whole pack, so that a pack is never offered with part
            // of its rewards missing. Elements after the second are ignored.
            if (!pair || !pair->IsArray() || pair->Count() < 2) throw std::runtime_error("a gift pack's award is no [item, amount] pair");
            d->AwardList.emplace_back(ServerNumber((*pair)[0], "award"), ServerNumber((*pair)[1], "award"));
        }
    return d;
}

// ---- the module ----

ModSpree* ModSpree::Current() {
    // The slot is checked first so that a client without this module gives null here.
    if (!Client::Ins || !Client::Ins->HasModule(ModuleSlot::Spree)) return nullptr;
    return Client::Spree<ModSpree>();
}

// Creates the record on first use, so callers can rely on a reference. It belongs to the current
// user, so it should not be kept across a change of user.
SpreeInfo& ModSpree::Info() const {
    UserInfo& user = CurrentUser();
    if (!user.Spree) user.Spree = std::make_shared<SpreeInfo>();
    return *user.Spree;
}

void ModSpree::ResetData() {
    SpreeDatas.clear();
    SpreeShowDatas.clear();
}

void ModSpree::ResetInfo() {
    // Without this, a dialog left open at logout would have every later point answered NoReady.
    // The stored callback is dropped without being called.
    isShowing = false;
    _showPointCallback = nullptr;
    CurrentShowPointData.reset();
}

void ModSpree::InitData(Vantor::Data::SQLite::DbAccess& db) {
    ResetData();
    auto packs = db.ReadFullTable("Spree");
    while (packs && packs->Read()) {
        std::shared_ptr<SpreeData> pack = SpreeData::FromRow(*packs);
        if (pack->Type == SpreeType::First) firstSpree = pack;
        // The first row with an id wins. The quiet lookup is used because finding nothing is the
        // normal case here and should not be logged as an error.
        if (!GetSpreeDataByIDQuiet(pack->ID)) SpreeDatas.push_back(std::move(pack));
    }
    auto points = db.ReadFullTable("SpreeShow");
    while (points && points->Read()) {
        SpreeShowPointData row;
        row.ShowPoint = static_cast<ShowPoint>(SqlReaderExt::Get<int>(*points, "ShowPoint"));
        row.FreeSpreeID = SqlReaderExt::Get<int>(*points, "Free");
        row.RMBSpreeID = SqlReaderExt::Get<int>(*points, "RMB");
        // A later row for the same point replaces the earlier one.
        SpreeShowDatas[row.ShowPoint] = row;
    }
}

void ModSpree::InitInfo(const std::string& s) {
    std::shared_ptr<SpreeInfo> info;
    if (!s.empty()) info = JsonMapper::ToObject<std::shared_ptr<SpreeInfo>>(s);
    // Empty text, or text that yields no record, starts the player with a fresh one, so Spree is
    // set after loading.
    CurrentUser().Spree = info ? info : std::make_shared<SpreeInfo>();
}

std::string ModSpree::ToJson(UserInfo* user) {
    const UserInfo& u = user ? *user : CurrentUser();
    // A user without a record is written as a default one, and the user itself is left unchanged.
    return JsonMapper::ToJson(u.Spree ? *u.Spree : SpreeInfo());
}

std::shared_ptr<SpreeData> ModSpree::GetSpreeDataByIDQuiet(int id) const {
    for (const auto& pack : SpreeDatas)
        if (pack->ID == id) return pack;
    return nullptr;
}

std::shared_ptr<SpreeData> ModSpree::GetSpreeDataByID(int id) const {
    std::shared_ptr<SpreeData> pack = GetSpreeDataByIDQuiet(id);
    if (!pack) Engine::Debug::LogError("[Spree] No SpreeData For ID : " + std::to_string(id));
    return pack;
}

std::shared_ptr<SpreeData> ModSpree::GetSpreeDataByPayCode(int payCode) const {
    // The type is compared as well because the other packs of the server all carry the pay code
    // -1.
    for (const auto& pack : SpreeDatas)
        if (pack->Type == SpreeType::RMB && pack->PayCode == payCode) return pack;
    return nullptr;
}

std::shared_ptr<SpreeData> ModSpree::GetSpreeDataByShowType(ShowType type) const {
    for (const auto& pack : SpreeDatas)
        if (pack->ShowType == type) return pack;
    return nullptr;
}

int ModSpree::FirstCost() const {
    const ModConfig* config = Config();
    // A configured value of 1 or more overrides the local setting. With neither available the
    // result is 0, which any pack price from 0 up reaches in BuySuccess.
    if (config && config->Switches.FirstCost >= 1) return config->Switches.FirstCost;
    const ModSystem* system = Client::Ins ? Client::System() : nullptr;
    return system ? system->GetMiscValue<int>("Spree.FirstCost") : 0;
}

void ModSpree::UpdateSpreeDatas(const JArrayRef& json) {
    // A missing or empty list keeps the packs already loaded.
    if (!json || json->Count() == 0) return;
    std::vector<std::shared_ptr<SpreeData>> packs;
    std::shared_ptr<SpreeData> first;
    for (const JTokenRef& element : *json) {
        try {
            std::shared_ptr<SpreeData> pack = SpreeData::FromServer(element);
            // The first pack with an id wins, as in InitData. For ids 5, 7, 5 the third element is
            // dropped.
            if (std::any_of(packs.begin(), packs.end(), [&](const auto& p) { return p->ID == pack->ID; })) continue;
            if (pack->Type == SpreeType::First) first = pack;
            packs.push_back(std::move(pack));
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("[Spree] a gift pack of the server is skipped: ") + e.what());
        }
    }
    // When no element could be read, the old list stays in use instead of leaving the game without
    // packs.
    if (packs.empty()) return;
    // The new list replaces the old one entirely and is not merged into it. Holders of a shared
    // pointer to an old pack keep that pack alive.
    SpreeDatas = std::move(packs);
    // A server list without a first-purchase pack leaves the earlier one in place, even though
    // SpreeDatas no longer holds it.
    if (first) firstSpree = first;
}

void ModSpree::UpdateSpreeShowDatas(const JArrayRef& json) {
    if (!json || json->Count() == 0) return;
    std::map<ShowPoint, SpreeShowPointData> points;
    for (int i = 0; i < json->Count(); ++i) {
        const JTokenRef pair = (*json)[i];
        SpreeShowPointData row;
        // The position in the list is the point: element 0 is GuideOver and element 6 is BuyBike.
        row.ShowPoint = static_cast<ShowPoint>(i);
        try {
            if (!pair || !pair->IsArray() || pair->Count() < 2) throw std::runtime_error("not a [free, paid] pair");
            row.FreeSpreeID = ServerNumber((*pair)[0], "free");
            row.RMBSpreeID = ServerNumber((*pair)[1], "paid");
        } catch (const std::exception& e) {
            Engine::Debug::LogError("[Spree] the server's pop-up point " + std::to_string(i) + " offers nothing: " + e.what());
        }
        // An unreadable pair still gets its row, with the ids that could not be read left at 0,
        // which means no pack. Arriving at that point then passes through the normal steps instead
        // of being reported as a point without data.
        points[row.ShowPoint] = row;
    }
    // Points beyond the end of the server's list have no row afterwards, even if the local table
    // had one.
    SpreeShowDatas = std::move(points);
}

// ---- pop-up points ----

void ModSpree::OnArriveShowPoint(ShowPoint point, SpreeShowCallback onDone) {
    Client::Log(std::string("[Spree] 到达礼包弹出点: ") + ShowPointName(point));
    // GuideOver is exempt from the check on the main guides, while every other point waits for
    // them.
    if (point != ShowPoint::GuideOver && !ClientSeams::AllMainGuidesFinished()) {
        Client::Log("[Spree] 强制教程没做完，不弹礼包");
        if (onDone) onDone(SpreeShowState::NoReady);
        return;
    }
    if (isShowing) {
        Client::Log(std::string("[Spree] 上一个礼包弹出点还未处理完: ") +
                    (CurrentShowPointData ? ShowPointName(CurrentShowPointData->ShowPoint) : ""));
        // Answered directly and not through Answer, because _showPointCallback still belongs to
        // the point being shown. Storing the new callback first would overwrite it and leave the
        // earlier caller without an answer.
        if (onDone) onDone(SpreeShowState::NoReady);
        return;
    }
    // From here on the caller is answered through the stored callback, so each early return below
    // has to call Answer.
    _showPointCallback = std::move(onDone);
    const ModConfig* config = Config();
    if (!config || !config->Switches.ShowSpree) {
        Answer(SpreeShowState::NoRMB);
        return;
    }
    if (point == ShowPoint::BuyProp && !ClientSeams::PropGuideFinished()) {
        Client::Log("[Spree] 道具教程没做完，不弹礼包");
        Answer(SpreeShowState::NoReady);
        return;
    }
    const auto row = SpreeShowDatas.find(point);
    if (row == SpreeShowDatas.end()) {
        CurrentShowPointData.reset();
        Engine::Debug::LogError(std::string("[Spree] No SpreeShowPointData For Point : ") + ShowPointName(point));
        Client::Log(std::string("[Spree] 无该弹出点数据: ") + ShowPointName(point));
        Answer(SpreeShowState::NoRMB);
        return;
    }
    // A copy, so a server list that arrives while a dialog is open does not change the point being
    // handled.
    CurrentShowPointData = row->second;
    ShowFree();
}

void ModSpree::Answer(SpreeShowState state) {
    // The member is emptied before the call, so the callback runs once and may itself raise
    // another point. Clearing it after the call would erase the callback that the new point had
    // just stored.
    SpreeShowCallback cb = std::move(_showPointCallback);
    _showPointCallback = nullptr;
    if (cb) cb(state);
}

void ModSpree::ShowFree() {
    const SpreeShowPointData& row = *CurrentShowPointData;
    // At these points no free pack is offered even if the row names one, and the paid pack comes
    // next at once.
    static constexpr ShowPoint kNoFree[] = {ShowPoint::BuyBikeFail, ShowPoint::BuyHeroFail, ShowPoint::BuyPropFail,
                                            ShowPoint::GameBuyChange, ShowPoint::GameBuyProp};
    const bool freeHere = std::find(std::begin(kNoFree), std::end(kNoFree), row.ShowPoint) == std::end(kNoFree);
    std::shared_ptr<SpreeData> pack = row.FreeSpreeID != 0 && freeHere ? GetSpreeDataByID(row.FreeSpreeID) : nullptr;
    // With no listener nobody would report back through OnSpreeShowOver, so the offer is skipped
    // and the point goes on to the paid pack.
    if (pack && !ServicesEvents::FreeSpreeOffered.empty()) {
        // Set before the event: a listener may call OnSpreeShowOver while handling it, and setting
        // the flag afterwards would leave it stuck on true.
        isShowing = true;
        ServicesEvents::FreeSpreeOffered(pack);
        return;
    }
    OnSpreeShowOver(true, SpreeShowState::OverFree);
}

void ModSpree::ShowRMB() {
    // A dialog can report back after ResetInfo has cleared the point, so there may be no point
    // left to handle.
    if (!CurrentShowPointData) {
        OnSpreeShowOver(false, SpreeShowState::NoRMB);
        return;
    }
    const SpreeShowPointData& row = *CurrentShowPointData;
    std::shared_ptr<SpreeData> pack = row.RMBSpreeID != 0 ? GetSpreeDataByID(row.RMBSpreeID) : nullptr;
    // The first check is whether the player may still buy the pack, the second whether its rewards
    // suit this point. Both must hold, and a listener must exist to take the offer.
    if (pack && ShouldShow(*pack) && ShouldShow(row.ShowPoint, *pack) && !ServicesEvents::RMBSpreeOffered.empty()) {
        isShowing = true;
        ServicesEvents::RMBSpreeOffered(pack, true);
        return;
    }
    OnSpreeShowOver(false, SpreeShowState::NoRMB);
}

// Ends one stage of a point. With showRMB the state is ignored and the paid stage follows;
// otherwise the point is closed with the state. With free pack 101 and paid pack 202, the free
// dialog calls this with true and 202 is offered; the paid dialog then calls it with false and
// BuyRMB, and the caller receives BuyRMB.
void ModSpree::OnSpreeShowOver(bool showRMB, SpreeShowState state) {
    if (showRMB) {
        ShowRMB();
        return;
    }
    Client::Log(std::string("[Spree] 礼包弹出点处理完毕: ") +
                (CurrentShowPointData ? ShowPointName(CurrentShowPointData->ShowPoint) : ""));
    // Cleared before the answer, since a callback that raises the next point at once would
    // otherwise get NoReady.
    isShowing = false;
    Answer(state);
}

bool ModSpree::ShouldShow(ShowPoint point, const SpreeData& spree) const {
    switch (point) {
        case ShowPoint::GuideOver:
        case ShowPoint::GameBuyChange:
        case ShowPoint::GameBuyProp:
            // A pack that contains any hero or bike is held back at these three points.
            return !RewardOfType(spree, ItemType::Hero) && !RewardOfType(spree, ItemType::Bike);
        case ShowPoint::BuyBike: {
            const UserInfo* user = Client::Ins && Client::Ins->HasModule(ModuleSlot::User) ? &CurrentUser() : nullptr;
            // At least one bike in the pack must be new to the player. With bikes 3 and 5 in the
            // pack and only 3 owned, it is offered; with both owned, or with no bike in it, it is
            // not. Without a user module every bike counts as new.
            return std::any_of(spree.AwardList.begin(), spree.AwardList.end(), [user](const RewardItemInfo& r) {
                return r.Data && r.Data->Type == ItemType::Bike && (!user || !user->BikeList.count(r.Data->ID));
            });
        }
        default:
            return true;
    }
}

// A pack that may not be bought repeatedly is hidden after its first delivery. The count is kept
// by pay code, the same key BuySuccess increments, so packs that share a pay code also share the
// limit.
bool ModSpree::ShouldShow(const SpreeData& spree) const {
    if (spree.IsBuyMore) return true;
    const auto& paid = Info().AlreadyPay;
    const auto it = paid.find(spree.PayCode);
    return it == paid.end() || it->second < 1;
}

std::vector<std::shared_ptr<SpreeData>> ModSpree::GetSpreeDatasForShop() const {
    const int maxPrice = MaxPrice();
    std::vector<std::shared_ptr<SpreeData>> list;
    // The limit is inclusive: with a maximum of 30, a pack at 30 is listed and one at 31 is not.
    for (const auto& pack : SpreeDatas)
        if (pack->Type == SpreeType::RMB && ShouldShow(*pack) && (maxPrice == 0 || pack->Price <= maxPrice))
            list.push_back(pack);
    // A stable sort keeps packs with equal Sort in the order of SpreeDatas.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->Sort < b->Sort; });
    return list;
}

// ---- buying and delivery ----

void ModSpree::BuySpree(const std::shared_ptr<SpreeData>& data, std::function<void(bool)> onDone) {
    auto answer = [onDone](bool ok) {
        if (onDone) onDone(ok);
    };
    ModIAP* iap = IAP();
    // Only a paid pack is looked up. Missing data, another type of pack, no payment module and no
    // matching product all end in the same failure below.
    const std::shared_ptr<IAPProduct> product = data && data->Type == SpreeType::RMB && iap ? iap->ProductOf(*data) : nullptr;
    if (!product) {
        Engine::Debug::LogError("[Spree] no platform product sells the pack " + std::to_string(data ? data->ID : 0));
        answer(false);
        return;
    }
    // Paired with Answered at the start of the purchase callback, which runs it before any early
    // return.
    ServicesEvents::Asking();
    if (SfxManager* sfx = SfxManager::Ins()) sfx->PlayOneShot(SfxType::SFX_Buy);
    Engine::Ref<ModIAP> self(iap);
    // Only the pay code is kept for the callback, so the answer does not depend on the pack list,
    // which the server may replace while the payment is open.
    const int payCode = data->PayCode;
    product->Consumable(
        [self, payCode, answer](std::optional<IAPProduct::Outcome> outcome) {
            ServicesEvents::Answered();
            ModIAP* m = self.get();
            // No outcome means the device or the service failed. The module is tested again
            // because the answer may come after it has gone.
            if (!m || !outcome) {
                answer(false);
                return;
            }
            // Delivers all reported results, which may include other unfinished purchases. It must
            // come before the IsDelivered check, since delivering is what records the orders.
            const JArrayRef delivered = m->DeliverResults(outcome->results);
            // Covers an order that an earlier answer already delivered: it is then absent from the
            // ids delivered now, yet the purchase did succeed.
            bool ok = outcome->orderId && m->IsDelivered(*outcome->orderId);
            // A product's first goods element is the pack's pay code, so for pay code 7 the ids
            // [3, 7] mean success even without an order id, while [3] alone does not.
            for (const JTokenRef& id : *delivered) ok = ok || (id->IsNumber() && id->AsInt() == payCode);
            answer(ok);
        },
        false);
}

// Grants the pack on every call and does not detect repeats, so callers must filter out orders
// already delivered. A null pack is ignored.
void ModSpree::BuySuccess(const std::shared_ptr<SpreeData>& data) {
    if (!data) return;
    if (ModItem* items = Client::Ins ? Client::Item() : nullptr) items->GetRewards(data->AwardList, true);
    SendGameEvent(EventEnum::System_OrderPaied, {std::to_string(data->PayCode), static_cast<double>(data->Price), 0.0});
    SpreeInfo& info = Info();
    // One pack has to reach the threshold by itself, as prices are not added up: with a first cost
    // of 10, two packs at 6 unlock nothing here. A flag already set is left alone.
    if (!info.CanGetFirstSpree() && data->Price >= FirstCost()) info.SetCanGetFirstSpree(true);
    ++info.AlreadyPay[data->PayCode];
    // Saved last, so that both the unlock flag and the new purchase count are included.
    SaveData();
}

// ---- game-server orders ----

namespace {

// The reply of an "Order" action: its code (-1 for a failed call) and result.
std::pair<int, JTokenRef> OrderReply(const WebItem& item) {
    // A failed call, a reply that is no object and a missing or non-numeric code all become -1, so
    // callers have a single case for an unusable reply. The result is read only when there is a
    // code.
    if (item.CallBackType != WebCallBackType::Success) return {-1, nullptr};
    const JTokenRef reply = JToken::OptParse(item.content, nullptr);
    if (!reply || !reply->IsObject()) return {-1, nullptr};
    const JTokenRef code = (*reply)["code"];
    if (!code->IsNumber()) return {-1, nullptr};
    return {code->AsInt(), (*reply)["result"]};
}

}  // namespace

void ModSpree::QueryOrder(bool showError, std::function<void(bool)> consumOrdersCallback) {
    ServicesEvents::Asking();
    JArrayRef p = JArray::New();
    p->Add(2);
    Engine::Ref<ModSpree> self(this);
    WebManager::AddItem(std::make_shared<WebItem>("Order", "QueryOrder", p, [self, showError, consumOrdersCallback](WebItem& item) {
        ServicesEvents::Answered();
        ModSpree* spree = self.get();
        // The reply may arrive after the module has gone, and then nothing is left to handle it.
        if (!spree) return;
        auto fail = [&](const std::string& reason) {
            Client::Log("[Qel] 向服务器查询订单号 失败 " + reason);
            // With showError the player gets an alert whose action repeats the query, and the
            // callback is passed on to that new attempt. Without it, the caller is told false at
            // once. The alert's function captures by value because it runs after this handler has
            // returned.
            if (showError) {
                ServicesEvents::PublishAlert("", FoundationSeams::ToLocalized("GAMECLIENT_MODIAP_QUERYORDER"),
                                          "GAMECLIENT_MODIAP_QUERYORDER_1", [self, showError, consumOrdersCallback] {
                                              if (ModSpree* s = self.get()) s->QueryOrder(showError, consumOrdersCallback);
                                          });
            } else if (consumOrdersCallback) {
                consumOrdersCallback(false);
            }
        };
        const auto [code, result] = OrderReply(item);
        if (code == -1) return fail("");
        if (code != 0) return fail(FoundationSeams::ToLocalized("GAMECLIENT_MODIAP_QUERYORDER_3") + std::to_string(code));
        if (!result || !result->IsArray() || result->Count() == 0)
            return fail(FoundationSeams::ToLocalized("GAMECLIENT_MODIAP_QUERYORDER_2"));
        std::vector<std::pair<std::string, int>> orders;
        for (const JTokenRef& pair : *result->AsArray()) {
            if (!pair || !pair->IsArray() || pair->Count() < 2 || !(*pair)[0]->IsString() || !(*pair)[1]->IsNumber()) {
                Engine::Debug::LogError("[Spree] an order of the game server is not an [order id, pack id] pair");
                // A malformed entry is skipped by itself, and the remaining orders are still
                // consumed.
                continue;
            }
            orders.emplace_back((*pair)[0]->AsString(), (*pair)[1]->AsInt());
        }
        // A silent query learns here whether orders were found, before they are consumed. With
        // showError the callback waits for ConsumOrders, so one query does not report success
        // twice.
        if (!showError && consumOrdersCallback) consumOrdersCallback(!orders.empty());
        if (!orders.empty()) spree->ConsumOrders(std::move(orders), showError, consumOrdersCallback);
    }));
}

void ModSpree::ConsumOrders(std::vector<std::pair<std::string, int>> orders, bool showError,
                            std::function<void(bool)> consumOrdersCallback) {
    Client::Log("[Qel] 有未完成的订单");
    ServicesEvents::Asking();
    JArrayRef ids = JArray::New();
    for (const auto& [id, pack] : orders) ids->Add(id);
    JArrayRef p = JArray::New();
    // The id list is a single parameter of the action: orders A and B are sent as [["A","B"]].
    p->Add(JTokenRef(ids));
    Engine::Ref<ModSpree> self(this);
    WebManager::AddItem(std::make_shared<WebItem>("Order", "ConsumOrder", p, [self, orders, showError, consumOrdersCallback](WebItem& item) {
        ServicesEvents::Answered();
        Client::Log("[Qel] 向服务器消费订单号");
        ModSpree* spree = self.get();
        // Packs are granted only after the server confirms the consumption with code 0.
        if (!spree || OrderReply(item).first != 0) return;
        ModIAP* iap = IAP();
        for (const auto& [id, packId] : orders) {
            // The prefixed key keeps a server order apart from a platform order with the same id:
            // "77" is remembered as "server:77".
            const std::string key = ServerOrderKey(id);
            if (iap && iap->IsDelivered(key)) {
                Engine::Debug::LogWarning("[Spree] the order " + id + " was delivered before; its pack is not granted again");
                continue;
            }
            // Recorded inside the loop, so an order listed twice in the same reply is granted
            // once: the second entry already finds its key.
            if (iap) iap->RememberOrder(key);
            spree->BuySuccess(spree->GetSpreeDataByID(packId));
        }
        if (showError && consumOrdersCallback) consumOrdersCallback(true);
    }));
}

}  // namespace GameClient
