/*
 * Sells goods for real money or game currency and grants what was paid for. InitData sorts the
 * table rows into lists, and UpdateProducts links the platform's products to them by the first
 * number of their payload. A real-money purchase goes from Buy through Consumable to the device,
 * then the platform is asked for pay results and DeliverResults grants them. Login and device
 * events reach the same delivery, so remembered order ids keep one order from being granted twice.
 * Asynchronous callbacks that use the module hold an Engine::Ref and test it, since the module may
 * be gone by then.
 */
#include "services/pay/ModIAP.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

#include "client/Client.h"
#include "client/ClientSeams.h"
#include "client/ClientEvents.h"
#include "client/ModConfig.h"
#include "client/ModIcon.h"
#include "client/ModSystem.h"
#include "client/records/ModItem.h"
#include "client/records/Records.h"
#include "client/records/UserInfo.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "foundation/FoundationSeams.h"
#include "foundation/audio/SfxManager.h"
#include "foundation/json/JsonMapper.h"
#include "foundation/sqlite/SqlReaderExt.h"
#include "foundation/time/DateTimeExt.h"
#include "services/ServicesSeams.h"
#include "services/ServicesEvents.h"
#include "services/native/ModNative.h"
#include "services/net/Interface.h"
#include "services/net/WebManager.h"
#include "services/pay/ModSpree.h"

namespace GameClient {

using namespace Vantor::Data::Json;
using Vantor::Data::SQLite::SqlReaderExt;
using Vantor::Foundation::FoundationSeams;
using Vantor::LumoCenter::LumoCenter;
using Vantor::LumoCenter::LumoPayOrder;
using Vantor::LumoCenter::PayResult;

namespace {

constexpr const char* kConfirm = "CommonDialog_BG_BtnConfirm_Text";
constexpr std::int64_t kDaySeconds = 24 * 60 * 60;

void Dialog(const char* key) { ServicesEvents::PublishAlert("", FoundationSeams::ToLocalized(key), kConfirm, nullptr); }

void Play(SfxType type) {
    if (SfxManager* sfx = SfxManager::Ins()) sfx->PlayOneShot(type);
}

// These three return null while there is no client, so callers must test the result before using
// it.
ModItem* Items() { return Client::Ins ? Client::Item() : nullptr; }
ModConfig* Config() { return Client::Ins ? Client::Config() : nullptr; }
ModSpree* Spree() { return Client::Ins ? Client::Spree<ModSpree>() : nullptr; }

// Writes the fewest digits that read back as the same float: 0.99f gives "0.99" and 6.0f gives
// "6", where std::to_string would give "0.990000" and "6.000000".
std::string ShortestNumber(float v) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

// Accepts a number only if it is whole and fits an int: 3.0 gives 3, while 3.5, 3e9 and a string
// give nothing. The range test must come before the cast, which is undefined for values an int
// cannot hold.
std::optional<int> WholeInt(const JTokenRef& t) {
    if (!t || !t->IsNumber()) return std::nullopt;
    const double d = t->AsDouble();
    if (std::floor(d) != d || std::abs(d) > 2147483647.0) return std::nullopt;
    return static_cast<int>(d);
}

// The device's payment function: the bridge's "order"; a bridge that cannot be called fails the
// payment rather than leaving its buyer waiting.
void PayOnDevice(JObjectRef request, std::function<void(JObjectRef)> answer) {
    ModNative* native = Client::Ins ? Client::Native() : nullptr;
    try {
        if (!native) throw std::runtime_error("no native bridge");
        // The request is moved but answer is not, because the handler below must still be able to
        // call it.
        native->Order(std::move(request), answer);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[IAP] the device payment could not start: ") + e.what());
        answer(nullptr);
    }
}

}  // namespace

// ---- rows ----

void PayOrderData::ReadRow(const Vantor::Data::SQLite::SqliteDataReader& row) {
    ID = SqlReaderExt::Get<int>(row, "ID");
    Name = SqlReaderExt::Get<std::string>(row, "Name");
    Desc = Name;
    IsHot = SqlReaderExt::Get<int>(row, "IsHot") != 0;
    // A NULL icon column, or a client without icons, leaves Icon as it was.
    if (const auto icon = SqlReaderExt::GetNullable<int>(row, "Icon"); icon && Client::Ins && Client::Icon())
        Icon = (*Client::Icon())[*icon];
    PayCode = SqlReaderExt::Get<int>(row, "PayCode");
}

// ---- products ----

IAPProduct::IAPProduct(std::shared_ptr<LumoPayOrder> info) : PayOrder(std::move(info)) {
    // Without an order the fields keep their defaults; Consumable and Restore test for this and
    // answer with nothing.
    if (!PayOrder) return;
    const JObject& i = *PayOrder->Info;
    ID = PayOrder->ID;
    Name = i["name"]->OptString("");
    Desc = i["desc"]->OptString("");
    ImgName = i["img"]->OptString("");
    const JTokenRef type = i["type"];
    // A type that is not a number counts as Consumable, which Restore refuses.
    Type = type->IsNumber() ? static_cast<IAPProductType>(type->AsInt()) : IAPProductType::Consumable;
    Goods = PayOrder->Payload;
    CNPrice = PayOrder->CnPrice;
    USPrice = PayOrder->UsPrice;
    OrderIndex = PayOrder->OrderIndex;
    StoreID = PayOrder->StoreID;
    // Extra data that Consumable passes to StartPay along with the order.
    OtherInfo = JObject::New();
    OtherInfo->Set("productType", static_cast<int>(Type));
    OtherInfo->Set("desc", Desc);
    const ModConfig* config = Config();
    OtherInfo->Set("payType", config ? config->TypeName : std::string());
}

// The number that ties a product to what it sells: UpdateProducts compares it with row IDs,
// ProductOf with a pack's PayCode. A payload of [101, 5] gives 101; an empty one, or one starting
// with text, gives nothing.
std::optional<int> IAPProduct::FirstGoods() const {
    if (!Goods || Goods->Count() == 0) return std::nullopt;
    return WholeInt((*Goods)[0]);
}

// Answers in one of four ways: nothing on failure; the payload itself for an offline order; only
// the order id when isOnline is set; otherwise the platform's pay results with the order id. It
// grants no goods itself, that is left to the caller.
void IAPProduct::Consumable(std::function<void(std::optional<Outcome>)> callback, bool isOnline) {
    auto answer = [callback](std::optional<Outcome> outcome) {
        if (callback) callback(std::move(outcome));
    };
    if (!PayOrder) {
        answer(std::nullopt);
        return;
    }
    // The callbacks hold the order and not this product, which UpdateProducts may replace while
    // the payment is running.
    const std::shared_ptr<LumoPayOrder> order = PayOrder;
    // Shared between two callbacks that outlive this call: pay writes the id when the request goes
    // out, and the device's answer reads it later.
    auto orderId = std::make_shared<std::optional<std::string>>();
    auto pay = [orderId](JObjectRef request, std::function<void(JObjectRef)> done) {
        // The id has to be read here, before the request is moved away.
        if (request && (*request)["orderId"]->IsString()) *orderId = (*request)["orderId"]->AsString();
        PayOnDevice(std::move(request), std::move(done));
    };
    order->StartPay(1, OtherInfo, pay, [order, orderId, answer, isOnline](JObjectRef device) {
        if (!device) {
            answer(std::nullopt);
            return;
        }
        // No service confirms an offline order, so its own payload becomes the result. It carries
        // no order id, and DeliverResults therefore never takes it for a repeat.
        if (order->isOffine) {
            answer(Outcome{{PayResult{std::nullopt, order->Payload->Copy()}}, std::nullopt});
            return;
        }
        if (isOnline) {
            answer(Outcome{{}, *orderId});
            return;
        }
        ModIAP* iap = Client::Ins ? Client::IAP<ModIAP>() : nullptr;
        if (!iap) {
            answer(std::nullopt);
            return;
        }
        // The query may end after the module is gone; the reference is tested inside, and the
        // buyer still gets an answer.
        Engine::Ref<ModIAP> self(iap);
        iap->QueryResults([self, orderId, answer](std::optional<PayResults> results) {
            ModIAP* m = self.get();
            if (!results || !m) {
                answer(std::nullopt);
                return;
            }
            // A service purchase ends once the products are fresh again.
            m->UpdateProducts([answer, outcome = Outcome{std::move(*results), *orderId}] { answer(outcome); });
        });
    });
}

// Answers with the product's whole Goods if the device returns an object, and with null otherwise.
// Nothing is granted here.
void IAPProduct::Restore(std::function<void(JArrayRef)> callback) {
    auto answer = [callback](JArrayRef goods) {
        if (callback) callback(std::move(goods));
    };
    if (!PayOrder) {
        answer(nullptr);
        return;
    }
    if (Type == IAPProductType::Consumable) {
        Engine::Debug::Log("This Product is Consumable, can not restore!");
        answer(nullptr);
        return;
    }
    ModNative* native = Client::Ins ? Client::Native() : nullptr;
    if (!native) {
        answer(nullptr);
        return;
    }
    // Copied so that the callback does not need this product to be alive when the device answers.
    JArrayRef goods = Goods;
    native->Restore(PayOrder->ToJson(), [answer, goods](JObjectRef restored) { answer(restored ? goods : nullptr); });
}

std::string IAPProduct::LocalPrice() const {
    // The fallback price, taken from the order: a USPrice of 0.99 shows as "$0.99", and language
    // id 1000 shows a CNPrice of 6 as "￥6".
    std::string text = ServicesSeams::LanguageId() == 1000 ? "￥" + ShortestNumber(CNPrice) : "$" + ShortestNumber(USPrice);
    // A price reported by the store replaces the fallback. OnPriceUpdate puts these into the
    // config under "IAPPrice", keyed by StoreID.
    if (const ModConfig* config = Config(); config && StoreID) {
        const JTokenRef prices = (*config)["IAPPrice"];
        if (prices && prices->IsObject()) {
            const JTokenRef store = (*prices)[*StoreID];
            if (store->IsValid()) text = store->OptString(text);
        }
    }
    return text;
}

// ---- game-server orders ----

void PayOrderInfo::RequestOrder(std::function<void(bool, std::shared_ptr<PayOrderReq>)> onDone) {
    // The callback is the only way to hand back a result, so its absence is an error of the caller
    // and is thrown before anything is sent.
    if (!onDone) throw std::invalid_argument("callback");
    if (!Data) {
        onDone(false, nullptr);
        return;
    }
    // Null when Data is some other kind of order row. A shop row sends its amount in front of the
    // name, so 60 and "Gems" give "60Gems", and its last parameter is 1 instead of 2.
    const auto* row = dynamic_cast<const IAPData*>(Data.get());
    const ModConfig* config = Config();
    // The parameters are told apart by position alone, so their order must not change.
    JArrayRef p = JArray::New();
    p->Add(config ? config->ChannelID : 0);
    p->Add(Data->ID);
    p->Add(row ? std::to_string(row->Amount) + Data->Name : Data->Name);
    p->Add(Data->Price);
    p->Add(row ? 1 : 2);
    // The reply comes later, so it works on copies and does not touch this object.
    std::shared_ptr<PayOrderData> data = Data;
    const int count = Count;
    WebManager::AddItem(std::make_shared<WebItem>("Order", "CreateOrder", p, [data, count, onDone](WebItem& item) {
        const auto result = Interface::ReadResult(item, "CreateOrder");
        // The reply must be an array with the order id first; an object in second place is
        // optional and is kept as Ext.
        if (!result || !(*result)->IsArray() || (*result)->Count() < 1) {
            onDone(false, nullptr);
            return;
        }
        auto req = std::make_shared<PayOrderReq>();
        req->Data = data;
        req->Count = count;
        req->Price = static_cast<float>(data->Price);
        req->CpOrderID = (**result)[0]->OptString("");
        if ((*result)->Count() > 1 && (**result)[1]->IsObject()) req->Ext = (**result)[1]->AsObject();
        onDone(true, req);
    }));
}

// ---- the module ----

void ModIAP::InitData(Vantor::Data::SQLite::DbAccess& db) {
    // Cleared first, so that reading the table again does not list the rows twice.
    ResetData();
    const ModConfig* config = Config();
    ModItem* items = Items();
    auto value = [config](const std::string& key, const std::string& def) {
        return config ? config->GetValue(key, def) : def;
    };
    int maxPrice = 0;
    const std::string maxText = value("MaxPrice", "0");
    // Text that is not a number leaves maxPrice at 0, which means no limit.
    std::from_chars(maxText.data(), maxText.data() + maxText.size(), maxPrice);
    auto reader = db.ReadFullTable("IAP");
    while (reader && reader->Read()) {
        auto row = std::make_shared<IAPData>();
        row->ReadRow(*reader);
        row->Type = static_cast<IAPType>(SqlReaderExt::Get<int>(*reader, "IAPType"));
        // Stays null without the item module; Buy for game currency and BuySuccess then do nothing
        // for the row.
        row->Item = items ? items->Item(SqlReaderExt::Get<int>(*reader, "Item")) : nullptr;
        row->Amount = SqlReaderExt::Get<int>(*reader, "Amount");
        row->Rebate = SqlReaderExt::Get<int>(*reader, "Rebate");
        row->Currency = items ? items->Item(SqlReaderExt::Get<int>(*reader, "CurrencyID")) : nullptr;
        row->Price = SqlReaderExt::Get<int>(*reader, "CurrencyAmount");
        // Both filters look at real money only, since Price in the other rows counts game
        // currency. With a MaxPrice of 100 a row of 128 is left out and one of 98 stays, unless
        // "Remove_98" is "true".
        if (row->IsRealMoney()) {
            if (maxPrice != 0 && row->Price > maxPrice) continue;
            if (value("Remove_" + std::to_string(row->Price), "false") == "true") continue;
        }
        AddRow(std::move(row));
    }
}

// A row of a type not named here is dropped without a message.
void ModIAP::AddRow(std::shared_ptr<IAPData> row) {
    switch (row->Type) {
        case IAPType::Diamond: DiamondList.push_back(std::move(row)); break;
        case IAPType::Coin: CoinList.push_back(std::move(row)); break;
        case IAPType::Stamina: StaminaList.push_back(std::move(row)); break;
        default: break;
    }
}

// Leaves the delivered orders alone: they belong to the player's record that InitInfo loads, not
// to the table.
void ModIAP::ResetData() {
    CoinList.clear();
    DiamondList.clear();
    StaminaList.clear();
    Products.clear();
}

// Empty text, or a record without a "DeliveredOrders" array, leaves the list empty, while text
// that yields no object throws. Entries that are not strings, and repeated ids, are skipped, so
// ["a", 5, "a"] lists "a" once.
void ModIAP::InitInfo(const std::string& text) {
    ResetInfo();
    deliveredOrderList_.clear();
    if (text.empty()) return;
    const JObjectRef saved = JObject::Parse(text);
    if (!saved) throw std::runtime_error("the payment record is not a JSON object");
    const JTokenRef orders = (*saved)["DeliveredOrders"];
    if (!orders->IsArray()) return;
    for (const JTokenRef& o : *orders->AsArray())
        if (o && o->IsString() && deliveredOrders_.insert(o->AsString()).second) deliveredOrderList_.push_back(o->AsString());
}

// Writes the list and not the set, so the ids keep the order in which they were delivered. The
// field name must match the one InitInfo reads.
std::string ModIAP::ToJson(UserInfo*) {
    JObjectRef o = JObject::New();
    JArrayRef orders = JArray::New();
    for (const std::string& id : deliveredOrderList_) orders->Add(id);
    o->Set("DeliveredOrders", JTokenRef(orders));
    return o->ToString();
}

void ModIAP::InitIAP() {
    if (ModNative* native = Client::Ins ? Client::Native() : nullptr; native && native->nativeDelegate) {
        // Once per run, however often the player logs in: every handler added again would query
        // and deliver once more per event.
        const auto update = NativeEventHandler::Bind(this, &ModIAP::OnPriceUpdate);
        const auto result = NativeEventHandler::Bind(this, &ModIAP::OnPayResultEvent);
        // Taking the handler off before adding it relies on two binds of the same object and
        // method being equal; OnDestroy relies on it too.
        native->RemoveEvent("IAP.Update", update);
        native->RemoveEvent("IAP.Result", result);
        native->RegisterEvent("IAP.Update", update);
        native->RegisterEvent("IAP.Result", result);
    }
    // Picks up orders that were paid but not yet delivered. This need not wait for the products
    // below, because UpdateResults finds goods through the table rows and packs.
    Engine::Ref<ModIAP> self(this);
    QueryResults([self](std::optional<PayResults> results) {
        if (ModIAP* m = self.get(); m && results) m->DeliverResults(*results);
    });
    // The store prices are asked for in the callback because the store ids come with the product
    // list.
    UpdateProducts([self] {
        ModIAP* m = self.get();
        if (!m) return;
        JObjectRef kinds = JObject::New();
        for (const auto& [id, product] : m->Products)
            if (product->StoreID) kinds->Set(*product->StoreID, static_cast<int>(product->Type));
        // A failure here costs only the store's own prices; LocalPrice goes on with what the
        // config or the order holds.
        try {
            ModNative::UpdatePrice(kinds);
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("[IAP] the store prices could not be asked for: ") + e.what());
        }
    });
}

// The handlers are bound to this object, so they have to be removed before it goes away.
void ModIAP::OnDestroy() {
    if (ModNative* native = Client::Ins ? Client::Native() : nullptr; native && native->nativeDelegate) {
        native->RemoveEvent("IAP.Update", NativeEventHandler::Bind(this, &ModIAP::OnPriceUpdate));
        native->RemoveEvent("IAP.Result", NativeEventHandler::Bind(this, &ModIAP::OnPayResultEvent));
    }
}

void ModIAP::OnPriceUpdate(JObjectRef prices) {
    ModConfig* config = Config();
    if (!config) return;
    const JTokenRef current = (*config)["IAPPrice"];
    // Merged into a copy of the known prices, because the update carries the whole "IAPPrice"
    // object: sending just the new ones would leave out products priced earlier.
    JObjectRef merged = current && current->IsObject() ? current->AsObject()->Copy() : JObject::New();
    if (prices) merged->Merge(*prices);
    JObjectRef update = JObject::New();
    update->Set("IAPPrice", JTokenRef(merged));
    config->UpdateNativeConfig(update);
}

// The event's own data is ignored. It only signals that something changed, and what gets granted
// comes from the platform's results.
void ModIAP::OnPayResultEvent(JObjectRef) {
    Engine::Ref<ModIAP> self(this);
    QueryResults([self](std::optional<PayResults> results) {
        if (ModIAP* m = self.get(); m && results) m->DeliverResults(*results);
    });
}

bool ModIAP::UsesOfflineList() {
    const ModConfig* config = Config();
    return config && config->SingleMode && !LumoCenter::HasService();
}

void ModIAP::UpdateProducts(std::function<void()> cb) {
    std::string offline;
    // The device's answer alone pays for an offline product, so the list is never used beside a
    // platform service that confirms payments.
    if (UsesOfflineList()) offline = ClientSeams::LoadText("OfflineIAP").value_or("");
    // The old products stay usable until the new list arrives, as they are cleared in the callback
    // and not here.
    Engine::Ref<ModIAP> self(this);
    LumoPayOrder::GetOrderList(
        [self, cb](std::vector<Vantor::LumoCenter::LumoPayOrderPtr> list) {
            if (ModIAP* m = self.get()) {
                m->Products.clear();
                for (const auto& order : list) {
                    auto product = std::make_shared<IAPProduct>(order);
                    // Gives the row its product, which Buy needs for real money. A product whose
                    // first number matches no row is still listed, for example one that ProductOf
                    // finds for a pack.
                    if (const auto first = product->FirstGoods())
                        if (const auto row = m->GetDataByID(*first)) row->Product = product;
                    m->Products[product->ID] = product;
                }
            }
            // Runs even if the module is gone, so that a purchase waiting for fresh products gets
            // its answer.
            if (cb) cb();
        },
        offline);
}

// Null means that no shop row has this id; UpdateResults then tries it as a pack's pay code.
std::shared_ptr<IAPData> ModIAP::GetDataByID(int id) const {
    for (const auto* list : {&CoinList, &DiamondList, &StaminaList})
        for (const auto& row : *list)
            if (row->ID == id) return row;
    return nullptr;
}

std::vector<std::shared_ptr<IAPProduct>> ModIAP::GetProductList() const {
    std::vector<std::shared_ptr<IAPProduct>> list;
    for (const auto& [id, product] : Products) list.push_back(product);
    // Stable, so products with the same OrderIndex keep the order in which Products gives them.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->OrderIndex < b->OrderIndex; });
    return list;
}

// A product without a usable first number compares unequal to any PayCode and is passed over.
std::shared_ptr<IAPProduct> ModIAP::ProductOf(const SpreeData& pack) const {
    for (const auto& [id, product] : Products)
        if (product->FirstGoods() == pack.PayCode) return product;
    return nullptr;
}

// The remembered id matters when the "IAP.Result" event got there first: DeliverResults then skips
// the order and returns an empty array, although the buyer did receive the goods.
bool ModIAP::Delivered(const IAPProduct::Outcome& outcome, const JArrayRef& deliveredNow) const {
    return deliveredNow->Count() > 0 || (outcome.orderId && IsDelivered(*outcome.orderId));
}

void ModIAP::Buy(const std::shared_ptr<IAPData>& data) {
    if (!data) return;
    if (data->IsRealMoney()) {
        if (!data->Product) {
            Dialog("GAMECLIENT_MODIAP_BUY_2");
            return;
        }
        // Paired with Answered, which the callback calls first, before any test, so that failed
        // payments end the waiting as well.
        ServicesEvents::Asking();
        Play(SfxType::SFX_Buy);
        Engine::Ref<ModIAP> self(this);
        data->Product->Consumable(
            [self](std::optional<IAPProduct::Outcome> outcome) {
                ServicesEvents::Answered();
                ModIAP* m = self.get();
                // The arguments are evaluated first, so the goods are granted and the order id is
                // remembered before Delivered checks for it. Success needs no dialog here, since
                // BuySuccess shows one for a shop row.
                if (!m || !outcome || !m->Delivered(*outcome, m->DeliverResults(outcome->results)))
                    Dialog("GAMECLIENT_MODIAP_BUY_2");
            },
            false);
        return;
    }
    ModItem* items = Items();
    if (!items || !data->Currency || !data->Item) return;
    const std::shared_ptr<ItemInfo> owned = items->GetItem(data->Currency->ID);
    // The price is taken before the goods are given. If that is refused, the player gets a notice
    // and an offer to obtain more of the same currency.
    if (!owned->ChangeAmount(-data->Price)) {
        ClientEvents::PublishNotice(data->Currency->Name + FoundationSeams::ToLocalized("GAMECLIENT_MODIAP_BUY_3"));
        Play(SfxType::SFX_Cant);
        ShowShopBoardForSupply(data->Currency->ID);
        return;
    }
    items->GainItem(data->Item, data->Amount, true);
    SendGameEvent(EventEnum::Item_Buy, {data->Item->ID, data->Amount});
    ClientEvents::PublishNotice(FoundationSeams::ToLocalized("GAMECLIENT_MODIAP_BUY_1"));
    Play(SfxType::SFX_Buy);
}

void ModIAP::QueryResults(std::function<void(std::optional<PayResults>)> cb) { LumoPayOrder::GetPayResult(std::move(cb)); }

bool ModIAP::UpdateResults(const JArrayRef& ids, bool) {
    if (!ids || ids->Count() == 0) return false;
    ModSpree* spree = Spree();
    // A number is tried as a row id first and as a pack's pay code second, so a row wins if both
    // match. Repeats count: [3, 3] grants row 3 twice. Numbers that match neither are skipped.
    for (const JTokenRef& id : *ids) {
        const auto value = WholeInt(id);
        if (!value) continue;
        if (const auto row = GetDataByID(*value))
            BuySuccess(row);
        else if (const auto pack = spree ? spree->GetSpreeDataByPayCode(*value) : nullptr)
            spree->BuySuccess(pack);
    }
    return true;
}

// Returns the goods of the orders handled in this call, without those delivered before. Two
// results for order A with [3] grant row 3 once and return [3].
JArrayRef ModIAP::DeliverResults(const PayResults& results) {
    JArrayRef delivered = JArray::New();
    for (const PayResult& r : results) {
        if (r.orderId && IsDelivered(*r.orderId)) {
            Engine::Debug::LogWarning("[IAP] the order " + *r.orderId + " was delivered before; its goods are not granted again");
            continue;
        }
        // Remembered before the goods are granted, so that the same order showing up again while
        // they are handed out is already refused.
        if (r.orderId) RememberOrder(*r.orderId);
        UpdateResults(r.goods, false);
        for (const JTokenRef& g : *r.goods) delivered->Add(g);
    }
    return delivered;
}

void ModIAP::RememberOrder(const std::string& orderId) {
    // The set answers the lookup and the list keeps the order for ToJson. Both change together,
    // and only a new id causes a save.
    if (!deliveredOrders_.insert(orderId).second) return;
    deliveredOrderList_.push_back(orderId);
    SaveData();
}

// Grants a paid row without checking for repeats; for orders with an id, DeliverResults has done
// that. A row without an item is ignored, with no event or dialog.
void ModIAP::BuySuccess(const std::shared_ptr<IAPData>& data) {
    if (!data || !data->Item) return;
    if (ModItem* items = Items()) items->GainItem(data->Item, data->Amount, true);
    SendGameEvent(EventEnum::Item_Buy, {data->Item->ID, data->Amount});
    // Only diamond rows report their amount: 60 diamonds at a price of 6 send 6 and 60, while a
    // coin row at that price sends 6 and 0.
    const double amount = data->Type == IAPType::Diamond ? data->Amount : 0;
    SendGameEvent(EventEnum::System_OrderPaied,
                  {std::to_string(data->PayCode), static_cast<double>(data->Price), amount});
    Dialog("GAMECLIENT_MODIAP_BUY_1");
    // A non-null spree implies that Client::Ins is set. One purchase has to reach FirstCost by
    // itself, as smaller ones are not added up, and a flag already set is left alone.
    if (ModSpree* spree = Spree(); spree && Client::Ins->HasModule(ModuleSlot::User)) {
        UserInfo& user = CurrentUser();
        if (user.Spree && !user.Spree->CanGetFirstSpree() && data->Price >= spree->FirstCost())
            user.Spree->SetCanGetFirstSpree(true);
    }
}

void ModIAP::ShowShopBoardForSupply(int id) {
    const ModItem* items = Items();
    const ModConfig* config = Config();
    if (!items) return;
    // Coins and diamonds are offered only where the config supports purchases, stamina in any
    // case. Other ids do nothing.
    const bool iap = config && config->SupportIAP;
    if (items->CoinData && id == items->CoinData->ID) {
        if (iap) ServicesEvents::SupplyWanted(IAPType::Coin);
    } else if (items->DiamondData && id == items->DiamondData->ID) {
        if (iap) ServicesEvents::SupplyWanted(IAPType::Diamond);
    } else if (items->StaminaData && id == items->StaminaData->ID) {
        ServicesEvents::SupplyWanted(IAPType::Stamina);
    }
}

// Returns true if an offer of free currency was published, and false if the daily limit is reached
// or the id is neither coins nor diamonds. The counters are read and reset here but not raised.
bool ModIAP::ShowCurrencyDialogForAd(int currencyId) {
    using Engine::PlayerPrefs;
    const ModItem* items = Items();
    const ModConfig* config = Config();
    if (!items || !config || !Client::Ins) return false;
    const std::int64_t now = DateTimeExt::ToTimeStamp(ModSystem::DateOnLocal());
    for (const auto& [timeKey, countKey] : {std::pair{"LastGetCoinTime", "CoinTimes"}, std::pair{"LastGetDiamondTime", "DiamondTimes"}}) {
        // A missing time counts as now, so the counter is kept; text that is no number leaves 0
        // and so resets it.
        std::int64_t last = now;
        if (PlayerPrefs::HasKey(timeKey)) {
            const std::string text = PlayerPrefs::GetString(timeKey, "");
            last = 0;
            std::from_chars(text.data(), text.data() + text.size(), last);
        }
        // The absolute difference also resets the counter when the clock was set back by a day or
        // more. A last time of 1000 resets from 87400 on.
        if (std::llabs(now - last) >= kDaySeconds) PlayerPrefs::SetInt(countKey, 0);
    }
    // Stored before the limits are tested, so it changes even if no offer follows.
    Client::Ins->currencyId = currencyId;
    // With a limit of 5, a count of 4 still gets an offer and a count of 5 does not.
    const bool coin = items->CoinData && currencyId == items->CoinData->ID &&
                      PlayerPrefs::GetInt("CoinTimes", 0) < config->CoinTimes;
    const bool diamond = items->DiamondData && currencyId == items->DiamondData->ID &&
                         PlayerPrefs::GetInt("DiamondTimes", 0) < config->DiamondTimes;
    if (!coin && !diamond) return false;
    ServicesEvents::FreeCurrencyOffered(currencyId);
    return true;
}

}  // namespace GameClient
