/*
 * Keeps the top bar's counters and buttons in step with the client's records. Currency counters
 * hook the record's change callback, the stamina counter listens on the event bus and also polls
 * once a second, and the ad button and its texts are polled per frame. Opening the bar refreshes
 * it as a whole, and clicks lead to the shop, the ads module or back in the menu. Client lookups
 * go through small helpers that yield null or false without a client, so the widgets then show
 * defaults or stay unchanged.
 */
#include "ui/common/TopBoard.h"

#include "client/Client.h"
#include "client/ClientSeams.h"
#include "client/ModConfig.h"
#include "client/ModIcon.h"
#include "client/records/ModItem.h"
#include "client/records/ModUser.h"
#include "engine/core/Log.h"
#include "foundation/util/CommonUtil.h"
#include "services/ads/ModAds.h"
#include "ui/UISeams.h"
#include "ui/common/Atlas.h"
#include "ui/common/UIUtility.h"
#include "ui/focus/FocusManager.h"
#include "ui/layers/Layers.h"

namespace GameUI {

using GameClient::Client;
using GameClient::IAPType;

namespace {

// Client::Ins is tested before the static accessors are used; the result may be null and callers
// check it.
GameClient::ModConfig* Config() { return Client::Ins ? Client::Config() : nullptr; }
bool SupportIAP() {
    GameClient::ModConfig* c = Config();
    return c && c->SupportIAP;
}
GameClient::ModAds* Ads() { return Client::Ins ? Client::Ads<GameClient::ModAds>() : nullptr; }

// Only diamonds and coins have an item record. Other types, stamina and stars among them, give
// null, which tells TopBoardItem::Init that there is nothing to watch.
std::shared_ptr<GameClient::ItemInfo> Currency(IAPType type) {
    GameClient::ModItem* items = Client::Ins ? Client::Item() : nullptr;
    if (!items) return nullptr;
    if (type == IAPType::Diamond) return items->Diamond();
    if (type == IAPType::Coin) return items->Coin();
    return nullptr;
}

// A plain pointer that owns nothing, so callers look it up again for each use instead of storing
// it.
GameClient::StaminaInfo* Stamina() {
    GameClient::ModUser* user = Client::Ins ? Client::User() : nullptr;
    return user ? user->UserInfo.Stamina.get() : nullptr;
}

// The shop board belongs to the menus; it is opened by its resource path once it is built, and is
// told which tab to show.
void OpenShop(IAPType tab) {
    ModMenu* menu = ModMenu::Ins();
    const char* path = "UI/Board/ShopBoard/ShopBoard";
    // Checks that the prefab can be had before anything on the menu layer is covered.
    if (!menu || !VantorUI::UIMod::GetPrefab(path)) {
        Engine::Debug::Log("[TopBoard] ShopBoard is not there yet; nothing opened");
        return;
    }
    VantorUI::UIGroupPtr group = menu->Cover({path, TopBoard::UIPrefabPath}, "ShopBoard");
    // Instance 0 is the shop because its path comes first in the list; with the order swapped, the
    // bar would get SetTab. The tab travels as the enum's integer value.
    if (group && group->size() > 0) group->Instance(0)->SendMessage("SetTab", {static_cast<int>(tab)});
}

}  // namespace

// ---- counters ----

void TopBoardItem::Reflect(Engine::TypeBuilder<TopBoardItem>& t) {
    t.Field("Type", &TopBoardItem::Type)
        .Field("Count", &TopBoardItem::Count)
        .Field("AddButton", &TopBoardItem::AddButton)
        .Field("Button", &TopBoardItem::Button)
        .Field("Tweener", &TopBoardItem::Tweener)
        .Method("OnBtnClick", &TopBoardItem::OnBtnClick);
}

void TopBoardItem::Init() {
    // Listeners hold this reference instead of a bare pointer, so one that fires after the counter
    // is gone finds null and does nothing.
    Engine::Ref<TopBoardItem> self(this);
    for (Engine::Button* b : {AddButton.get(), Button.get()})
        if (b) b->onClick.AddListener([self] {
            if (TopBoardItem* me = self.get()) me->OnBtnClick();
        });
    // Shared ownership keeps the record alive until Destroyed has put its listener back.
    watched_ = Currency(Type);
    if (watched_) {
        // The record has one listener slot: the bar's listener runs after the one it found.
        before_ = watched_->OnAmountChange;
        // The earlier listener is captured by value, so the chain does not depend on this
        // component still existing: with the counter gone, the earlier listener is still called.
        watched_->OnAmountChange = [self, before = before_](GameClient::ItemInfo& item) {
            if (before) before(item);
            if (TopBoardItem* me = self.get()) {
                if (Engine::Text* c = me->Count.get()) c->SetText(std::to_string(static_cast<int>(item.Amount())));
                me->Replay();
            }
        };
    }
    // A virtual call: a stamina counter reaches its own Refresh here and shows its value before
    // any event arrives.
    Refresh();
}

// Without a watched record, as for stamina, there is nothing to put back. Clearing watched_
// releases the record and makes a second call harmless.
void TopBoardItem::Destroyed() {
    if (watched_) watched_->OnAmountChange = before_;
    watched_ = nullptr;
}

void TopBoardItem::Refresh() {
    const auto currency = Currency(Type);
    // Shows "0" when there is no client or no record for this type.
    if (Engine::Text* c = Count.get()) c->SetText(currency ? std::to_string(static_cast<int>(currency->Amount())) : "0");
}

void TopBoardItem::Replay() {
    if (UITweener* tw = Tweener.get()) {
        // Rewinding first lets a change that arrives in the middle of the animation start it over
        // from the beginning.
        tw->ResetToBeginning();
        tw->PlayForward();
    }
}

void TopBoardItem::OnBtnClick() {
    // Only diamonds and coins depend on purchases being supported; a stamina counter opens the
    // shop either way.
    if ((Type == IAPType::Diamond || Type == IAPType::Coin) && !SupportIAP()) return;
    OpenShop(Type);
}

void TopBoardItemStamina::Reflect(Engine::TypeBuilder<TopBoardItemStamina>& t) {
    t.Field("RestoreBoard", &TopBoardItemStamina::RestoreBoard)
        .Field("RestoreTime", &TopBoardItemStamina::RestoreTime)
        .Field("FullStaminaColor", &TopBoardItemStamina::FullStaminaColor)
        .Field("EmptyStaminaColor", &TopBoardItemStamina::EmptyStaminaColor);
}

void TopBoardItemStamina::Init() {
    // The base part wires the buttons and does the first Refresh. That must not depend on the
    // event bus, whose absence ends this method early.
    TopBoardItem::Init();
    GameClient::ModEventManager* bus = Client::Ins ? Client::EventMgr() : nullptr;
    // listening_ keeps the counter from being registered twice. With no bus it still updates
    // through Tick.
    if (!bus || listening_) return;
    Engine::Ref<TopBoardItemStamina> self(this);
    changed_ = GameClient::EventListener([self](GameClient::EventEnum, const GameClient::EventArgs& a) {
        TopBoardItemStamina* me = self.get();
        // The new value is expected as an int in the second argument. Shorter events are dropped
        // here, and the pointer form of any_cast gives null for another type instead of throwing.
        if (!me || a.size() < 2) return;
        if (const int* now = std::any_cast<int>(&a[1])) {
            me->ShowValue(*now);
            me->Replay();
        }
    });
    // changed_ is kept as a member because Destroyed has to pass the same listener to
    // RemoveListener.
    bus->AddListener(GameClient::EventEnum::Player_StaminaChange, changed_);
    listening_ = true;
}

void TopBoardItemStamina::Destroyed() {
    TopBoardItem::Destroyed();
    if (listening_)
        if (GameClient::ModEventManager* bus = Client::Ins ? Client::EventMgr() : nullptr)
            bus->RemoveListener(GameClient::EventEnum::Player_StaminaChange, changed_);
    listening_ = false;
}

void TopBoardItemStamina::Refresh() {
    if (GameClient::StaminaInfo* s = Stamina()) ShowValue(s->NowValue());
}

void TopBoardItemStamina::OnEnable() {
    // The one-second refresh starts only when Type is Stamina, so that field must be set in the
    // resource.
    if (Type == IAPType::Stamina) StartRoutine(Tick());
}

Engine::Routine TopBoardItemStamina::Tick() {
    for (;;) {
        // Waits before the first update, since Init already shows a value. The loop is needed
        // because the restore countdown moves on without a change event.
        co_await Engine::WaitForSecondsRealtime(1.0f);
        if (GameClient::StaminaInfo* s = Stamina()) ShowValue(s->NowValue());
    }
}

// The amount comes from the caller, while the maximum, the full state and the countdown come from
// the record. With a maximum of 10, an amount of 3 that is not full shows "3/10" in white with the
// countdown visible; 0 uses EmptyStaminaColor. Without a record nothing changes.
void TopBoardItemStamina::ShowValue(int amount) {
    GameClient::StaminaInfo* s = Stamina();
    if (!s) return;
    Engine::Text* count = Count.get();
    if (count) count->SetText(std::to_string(amount) + "/" + std::to_string(s->MaxValue));
    const bool full = s->IsReachMax();
    // Full is tested first, so FullStaminaColor wins whatever the amount is.
    if (count) count->SetColor(full ? FullStaminaColor : amount > 0 ? Engine::Color::white() : EmptyStaminaColor);
    UIUtility::SetActive(RestoreBoard, !full);
    // At full stamina the board is hidden, so its time text is left alone.
    if (!full)
        if (Engine::Text* t = RestoreTime.get())
            t->SetText(CommonUtil::GetFormatTimeMinSec(static_cast<float>(s->RestoreNextTime())));
}

void TopBoardItemStar::Refresh() {
    // Owned stars over the total, such as "12/90". No record is watched, so the text changes only
    // when Refresh is called.
    if (Engine::Text* c = Count.get())
        c->SetText(std::to_string(GameClient::ClientSeams::TotalOwnedStars()) + "/" +
                   std::to_string(GameClient::ClientSeams::TotalStars()));
}

// ---- the bar ----

void TopBoard::Reflect(Engine::TypeBuilder<TopBoard>& t) {
    t.Field("Items", &TopBoard::Items)
        .Field("BtnBack", &TopBoard::BtnBack)
        .Field("BtnFree", &TopBoard::BtnFree)
        .Field("BtnAddCoin", &TopBoard::BtnAddCoin)
        .Field("BtnAddDiamond", &TopBoard::BtnAddDiamond)
        .Field("NormalPos", &TopBoard::NormalPos)
        .Field("PosOffset", &TopBoard::PosOffset)
        .Method("OnBtnBackClick", &TopBoard::OnBtnBackClick);
}

void TopBoard::OnUISpawned() {
    SingleUIStackBehaviour::OnUISpawned();
    // Only the main board has no way back.
    UIUtility::SetActive(BtnBack, !VantorUI::UISeams::MainBoardShown());
    Refresh();
}

void TopBoard::ShowFree() {
    GameClient::ModAds* ads = Ads();
    // Shown only outside TV mode, with an ads module present and at least one video left.
    UIUtility::SetActive(BtnFree, !Joystick::FocusManager::TVMode() && ads && ads->RemainCount() > 0);
}

// Brings buttons and counters up to date in one pass. Empty entries in Items are skipped, and
// Refresh is virtual, so each counter type draws its own text.
void TopBoard::Refresh() {
    ShowFree();
    const bool iap = SupportIAP();
    UIUtility::SetActive(BtnAddCoin, iap);
    UIUtility::SetActive(BtnAddDiamond, iap);
    for (const auto& item : Items)
        if (TopBoardItem* i = item.get()) i->Refresh();
}

void TopBoard::Update() {
    // The number of videos left can change while the bar is open, so it is checked per frame. In
    // TV mode the button was already hidden by Refresh, and the check is skipped.
    if (!Joystick::FocusManager::TVMode()) ShowFree();
}

void TopBoard::OnBtnBackClick() {
    if (ModMenu* menu = ModMenu::Ins()) menu->Back(false);
}

// ---- small buttons ----

void BtnTopAds::Reflect(Engine::TypeBuilder<BtnTopAds>& t) {
    t.Field("txtRemainCount", &BtnTopAds::txtRemainCount)
        .Field("txtRemainTime", &BtnTopAds::txtRemainTime)
        .Field("txtRewardCount", &BtnTopAds::txtRewardCount)
        .Field("imgRewardIcon", &BtnTopAds::imgRewardIcon)
        .Method("ShowAdsVideo", &BtnTopAds::ShowAdsVideo);
}

// Polls the ads module instead of listening to it. Each text and the icon is optional, and without
// the module the last content stays.
void BtnTopAds::Update() {
    GameClient::ModAds* ads = Ads();
    if (!ads) return;
    if (Engine::Text* t = txtRemainCount.get()) t->SetText(std::to_string(ads->RemainCount()));
    const std::int64_t cd = ads->RemainTime();
    if (Engine::Text* t = txtRemainTime.get()) {
        // The countdown text is visible only while a cooldown runs; at 0 it is hidden and its old
        // text does not matter.
        t->gameObject()->SetActive(cd > 0);
        if (cd > 0) t->SetText("00:" + CommonUtil::GetFormatTimeMinSec(static_cast<float>(cd)));
    }
    const GameClient::ItemInfo* reward = ads->CurrentReward();
    // With no reward to show, the icon and the reward count keep their previous content.
    if (!reward || !reward->Data) return;
    if (Engine::Image* icon = imgRewardIcon.get()) {
        // ID 1001 takes "Icon_Coin_2" and 1000 takes "Icon_Diamond_2"; another item uses its own
        // icon, if it has one.
        Engine::Sprite* sprite = nullptr;
        // The large coin and gem of the Icon atlas.
        if (reward->Data->ID == 1001)
            sprite = AtlasManager::GetSprite("Icon", std::string("Icon_Coin_") + "2");
        else if (reward->Data->ID == 1000)
            sprite = AtlasManager::GetSprite("Icon", std::string("Icon_Diamond_") + "2");
        else if (reward->Data->Icon)
            sprite = dynamic_cast<Engine::Sprite*>(reward->Data->Icon->Sprite());
        // Stays null when the atlas lookup or the cast finds no sprite; the current picture is
        // then kept instead of being blanked.
        if (sprite) icon->SetSprite(sprite);
    }
    if (Engine::Text* t = txtRewardCount.get()) t->SetText("+" + std::to_string(static_cast<int>(reward->Amount())));
}

void BtnTopAds::ShowAdsVideo() {
    if (GameClient::ModAds* ads = Ads()) ads->ShowVideoAds(false, nullptr);
}

void BtnMoreGame::OnClick() {
    if (GameClient::ModAds* ads = Ads()) ads->ShowInterAds("MoreGame");
}

void BtnTopFunClick::Awake() {
    image_ = GetComponent<Engine::Image>();
    // Starts hidden, so the highlight appears only between press and release. An object without an
    // image is accepted, and the pointer handlers then do nothing.
    if (image_) image_->SetEnabled(false);
}
void BtnTopFunClick::OnPointerDown(Engine::PointerEventData&) {
    if (image_) image_->SetEnabled(true);
}
void BtnTopFunClick::OnPointerUp(Engine::PointerEventData&) {
    if (image_) image_->SetEnabled(false);
}

}  // namespace GameUI
