/*
 * Drives the main menu, from filling the board with the user's data to opening the page behind
 * each button. The mode buttons first store their mode in DataDef::modetype, which also decides
 * the lit tag, and then open their page after a short delay or once the online checks have passed.
 * The full refresh runs when the board is spawned and a smaller one when it is uncovered; both set
 * the static IsShow, which covering or despawning clears. Answers that come later reach the board
 * through an Engine::Ref and test it, because the board may be gone by then.
 */
#include "screens/menus/MainBoard.h"

#include <chrono>
#include <ctime>

#include "client/Client.h"
#include "client/ModConfig.h"
#include "client/ClientSeams.h"
#include "client/ModIcon.h"
#include "client/records/ModBike.h"
#include "client/records/ModHero.h"
#include "client/records/ModUser.h"
#include "engine/core/Log.h"
#include "progression/championship/ModChampionship.h"
#include "progression/rank/ModRank.h"
#include "services/native/ModNative.h"
#include "services/net/Interface.h"
#include "services/nickname/ModNickName.h"
#include "services/pay/ModSpree.h"
#include "screens/menus/MenuPages.h"
#include "screens/menus/show/ModelShow.h"
#include "ui/common/Dialogs.h"
#include "ui/common/UIDataDef.h"
#include "ui/common/UIUtility.h"
#include "ui/focus/FocusManager.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace GameUI {

using GameClient::Client;
using GameClient::DataDef;
using GameClient::ModeType;

namespace {

// Null until both the client and its user module exist, so callers test the result. The pointer
// leads into the module's own record; the code here fetches it anew for each use instead of
// keeping it.
GameClient::UserInfo* User() {
    return Client::Ins && Client::User() ? &Client::User()->UserInfo : nullptr;
}

// Null in two cases: there is no user yet, or the user has no settings record.
GameClient::SettingInfo* Settings() {
    GameClient::UserInfo* u = User();
    return u ? u->Setting.get() : nullptr;
}

GameClient::ModConfig* Config() { return Client::Ins ? Client::Config() : nullptr; }

void Tip(const char* key) { CommonTip::Show(LocalizedUtil::ToLocalized(key)); }

// The one-button "no network" dialog of the online modes.
void NoNetworkDialog(Action then = nullptr) {
    CommonDialog::Show(LocalizedUtil::ToLocalized("GAMEUI_MAINMENUBOARD_ONBTNNETMATCHCLICK_3"),
                       LocalizedUtil::ToLocalized("GAMEUI_MAINMENUBOARD_ONBTNNETMATCHCLICK_4"),
                       LocalizedUtil::ToLocalized("GAMEUI_ANDROIDRETURNKEY_UPDATE_2"), std::move(then));
}

// The maker's pages, on the configured web host.
std::string MakerPage(const char* path) {
    // The paths passed in start with a slash, so one at the end of the host is dropped: "host/"
    // and "/a" give "host/a", not "host//a". The empty test has to come first, because back() on
    // an empty string is undefined. Without a configured host the result is the bare path.
    GameClient::ModConfig* c = Config();
    std::string host = c ? c->ManagerURL : std::string();
    if (!host.empty() && host.back() == '/') host.pop_back();
    return host + path;
}

}  // namespace

// ---- small pieces ----

void ModeTag::Reflect(Engine::TypeBuilder<ModeTag>& t) {
    t.Field("Type", &ModeTag::Type).Field("Selected", &ModeTag::Selected).Field("UnSelected", &ModeTag::UnSelected);
}

// Sets both objects on each call, so exactly one of the two looks is left on whatever the state
// was before.
void ModeTag::SetSelectState(bool isSelected) {
    UIUtility::SetActive(Selected, isSelected);
    UIUtility::SetActive(UnSelected, !isSelected);
}

void ModTagFocusable::Awake() {
    FocusItemPointerClick::Awake();
    // A tag assigned in the data wins; otherwise the one on the same object is used. If there is
    // none either, Tag stays empty and the focus handlers below leave the look alone.
    if (!Tag) Tag = GetComponent<ModeTag>();
}
void ModTagFocusable::OnFocused(Joystick::FocusItemBase* last) {
    FocusItemPointerClick::OnFocused(last);
    if (ModeTag* t = Tag.get()) t->SetSelectState(true);
}
void ModTagFocusable::OnLostFocuse(Joystick::FocusItemBase* next) {
    FocusItemPointerClick::OnLostFocuse(next);
    if (ModeTag* t = Tag.get()) t->SetSelectState(false);
}

void AgeTip::Reflect(Engine::TypeBuilder<AgeTip>& t) {
    // The string is the name by which the resources bind a control to the method, so it must stay
    // the same even if the C++ method is renamed.
    t.Field("BG", &AgeTip::BG).Field("Tip", &AgeTip::Tip).Method("ChangeBGAndTipActivity", &AgeTip::ChangeBGAndTipActivity);
}
void AgeTip::ChangeBGAndTipActivity(bool active) {
    UIUtility::SetActive(BG, active);
    UIUtility::SetActive(Tip, active);
}

void BG::OnUISpawned() {
    // Nothing in BG switches the show on again when the background goes away.
    if (ModelShow* show = ModelShow::Ins()) show->SetActive(false);
}

// ---- the row of top buttons ----

void MainBoardTopBtnList::Reflect(Engine::TypeBuilder<MainBoardTopBtnList>& t) {
    t.Field("RectTrans", &MainBoardTopBtnList::RectTrans)
        .Field("Phone", &MainBoardTopBtnList::Phone)
        .Field("Service", &MainBoardTopBtnList::Service)
        .Field("Exchange", &MainBoardTopBtnList::Exchange)
        .Field("Rank", &MainBoardTopBtnList::Rank)
        .Field("Sign", &MainBoardTopBtnList::Sign)
        .Field("BtnSign", &MainBoardTopBtnList::BtnSign)
        .Field("FirstSpree", &MainBoardTopBtnList::FirstSpree)
        .Field("BtnFirstSpree", &MainBoardTopBtnList::BtnFirstSpree)
        .Field("MoreGame", &MainBoardTopBtnList::MoreGame)
        .Field("SignHit", &MainBoardTopBtnList::SignHit)
        .Field("FirstHit", &MainBoardTopBtnList::FirstHit)
        .Method("OnBtnSignClick", &MainBoardTopBtnList::OnBtnSignClick)
        .Method("OnBtnRankClick", &MainBoardTopBtnList::OnBtnRankClick)
        .Method("OnBtnServiceClick", &MainBoardTopBtnList::OnBtnServiceClick)
        .Method("OnBtnMoreGameClick", &MainBoardTopBtnList::OnBtnMoreGameClick)
        .Method("OnBtnRedeemCodeClick", &MainBoardTopBtnList::OnBtnRedeemCodeClick)
        .Method("OnBtnPhoneClick", &MainBoardTopBtnList::OnBtnPhoneClick);
}

// Runs on spawn, on reveal, on a config change and on System_OverDay, so it must be repeatable:
// the optional buttons are switched both on and off here, not just on. Rank is not governed by a
// switch and is left as it is.
void MainBoardTopBtnList::SetTopBtns() {
    GameClient::ModConfig* c = Config();
    // Without a config the default switches stand in, so the uses of sw below need no null test,
    // while those of c do.
    const GameClient::ServerSwitches sw = c ? c->Switches : GameClient::ServerSwitches{};
    UIUtility::SetActive(Exchange, c && c->SupportCDKey);
    UIUtility::SetActive(Phone, sw.ShowPhone);
    UIUtility::SetActive(Service, c && c->SupportFeedback);
    UIUtility::SetActive(MoreGame, c && c->SupportMoreGame);
    UIUtility::SetActive(Sign, sw.ShowSignIn);
    UIUtility::SetActive(BtnSign, sw.ShowSignIn);
    // CanSign is asked only when the sign-in button is allowed at all.
    UIUtility::SetActive(SignHit, sw.ShowSignIn && GameClient::ClientSeams::CanSign());
    GameClient::UserInfo* u = User();
    const GameClient::SpreeInfo* spree = u ? u->Spree.get() : nullptr;
    // The gift is offered only while its switch is on, the user has a spree record and the gift
    // has not been taken. The hint on the button then shows whether it can be collected right now.
    if (!sw.ShowFirstSpree || !spree || spree->IsGetFirstSpree()) {
        UIUtility::SetActive(FirstSpree, false);
        UIUtility::SetActive(BtnFirstSpree, false);
    } else {
        UIUtility::SetActive(FirstSpree, true);
        UIUtility::SetActive(BtnFirstSpree, true);
        UIUtility::SetActive(FirstHit, spree->CanGetFirstSpree());
    }
    // Has to come last, since the width depends on which buttons were just switched on.
    Resize();
}

// Fits the row's width to its visible buttons and keeps its height. Five visible children give 114
// * 5 + 4 = 574, none give 4. activeSelf looks at the child's own flag, so the count is right even
// while the row or a parent is inactive.
void MainBoardTopBtnList::Resize() {
    Engine::RectTransform* rect = RectTrans.get();
    if (!rect) return;
    int shown = 0;
    for (Engine::Transform* c : rect->transform()->children())
        if (c->gameObject()->activeSelf()) ++shown;
    Engine::Vector2 size = rect->sizeDelta();
    size.x = ButtonWidth * static_cast<float>(shown) + Margin;
    rect->SetSizeDelta(size);
}

void MainBoardTopBtnList::OnEnable() {
    if (GameClient::ModConfig* c = Config()) {
        Engine::Ref<MainBoardTopBtnList> self(this);
        // The token is kept because OnDisable needs it to remove this one callback. Pairing the
        // two keeps a row that is switched off and on again from being registered twice.
        configToken_ = c->OnChange.Add([self] {
            if (MainBoardTopBtnList* me = self.get()) me->SetTopBtns();
        });
    }
}
void MainBoardTopBtnList::OnDisable() {
    // A token of -1 means not registered. It is reset even if the config has gone meanwhile, so an
    // old token is never used against a later one.
    if (GameClient::ModConfig* c = Config(); c && configToken_ >= 0) c->OnChange.Remove(configToken_);
    configToken_ = -1;
}

void MainBoardTopBtnList::OnBtnSignClick() { MenuPages::SignBoard(); }
// Every leaderboard fetched first; the board opens on the first of them.
void MainBoardTopBtnList::OnBtnRankClick() {
    if (!GameClient::Interface::isNetworkConnected()) return;
    GameClient::ModRank* ranks = GameClient::ModRank::Current();
    if (!ranks) return;
    WaittingTip::Show(LocalizedUtil::ToLocalized("GAMEUI_TOPFUNCLASS_ONBTNRANKCLICK"));
    ranks->GetRank([](bool ok) {
        // Hidden before the result is looked at, so no outcome leaves the waiting tip on screen.
        WaittingTip::Hide();
        // Asked for again rather than captured, because the module may have gone while the request
        // was running. A failed fetch and an empty list get different messages.
        GameClient::ModRank* fetched = GameClient::ModRank::Current();
        if (!ok || !fetched)
            Tip("GAMEUI_TOPFUNCLASS_ONBTNRANKCLICK_2");
        else if (fetched->RankList.empty())
            Tip("GAMEUI_TOPFUNCLASS_ONBTNRANKCLICK_1");
        else
            MenuPages::RankBoard();
    });
}
void MainBoardTopBtnList::OnBtnServiceClick() {
    GameClient::ModConfig* c = Config();
    // The TV gets a dialog in place of the native view. The address is optional, so it is tested
    // before it is dereferenced.
    if (c && c->TVMode)
        MenuPages::ServiceDialog();
    else
        GameClient::ModNative::OpenNativeView(c && c->FeedbackURL ? *c->FeedbackURL : std::string());
}
void MainBoardTopBtnList::OnBtnMoreGameClick() { GameClient::ModNative::MoreGame(); }
void MainBoardTopBtnList::OnBtnRedeemCodeClick() { MenuPages::RedeemCodeDialog(); }
void MainBoardTopBtnList::OnBtnPhoneClick() { MenuPages::InvitePhoneDialog(); }

// ---- the board ----

void MainBoard::Reflect(Engine::TypeBuilder<MainBoard>& t) {
    t.Field("NickName", &MainBoard::NickName)
        .Field("txtTip", &MainBoard::txtTip)
        .Field("txtVersion", &MainBoard::txtVersion)
        .Field("PortraitIcon", &MainBoard::PortraitIcon)
        .Field("RedPoints", &MainBoard::RedPoints)
        .Field("Tweeners", &MainBoard::Tweeners)
        .Field("BtnTags", &MainBoard::BtnTags)
        .Field("TopBtnList", &MainBoard::TopBtnList)
        .Field("goFeedback", &MainBoard::goFeedback)
        .Method("OnBtnAdventureClick", &MainBoard::OnBtnAdventureClick)
        .Method("OnBtnChallageClick", &MainBoard::OnBtnChallageClick)
        .Method("OnBtnNetMatchClick", &MainBoard::OnBtnNetMatchClick)
        .Method("OnBtnChampionClick", &MainBoard::OnBtnChampionClick)
        .Method("OnBtnBikeClick", &MainBoard::OnBtnBikeClick)
        .Method("OnBtnHeroClick", &MainBoard::OnBtnHeroClick)
        .Method("OnBtnWeaponClick", &MainBoard::OnBtnWeaponClick)
        .Method("OnBtnPropShopClick", &MainBoard::OnBtnPropShopClick)
        .Method("OnBtnShopClick", &MainBoard::OnBtnShopClick)
        .Method("OnBtnAchiveClick", &MainBoard::OnBtnAchiveClick)
        .Method("OnBtnUserInfoClick", &MainBoard::OnBtnUserInfoClick)
        .Method("OnFeedbackShow", &MainBoard::OnFeedbackShow)
        .Method("OnFeedbackClose", &MainBoard::OnFeedbackClose)
        .Method("DoTerms", &MainBoard::DoTerms)
        .Method("DoPrivacy", &MainBoard::DoPrivacy)
        .Method("DoFeedback", &MainBoard::DoFeedback);
}

// Does nothing before the menu layer exists. The group is stored before the event goes out, so a
// listener can already use GroupIns; the spree module hears of the EnterGame show point last.
void MainBoard::Show() {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return;
    GroupIns = menu->Cover({UIPrefabPath, UICommonItem::TOP_BOARD}, "", false);
    if (GameClient::ModEventManager* bus = Client::Ins ? Client::EventMgr() : nullptr)
        bus->SendEvent(GameClient::EventEnum::UI_MainMenuBoard_Inited);
    if (auto* spree = Client::Ins ? Client::Spree<GameClient::ModSpree>() : nullptr)
        spree->OnArriveShowPoint(GameClient::ShowPoint::EnterGame, nullptr);
}

// IsShow is static and says nothing about the object itself, so the board must also exist and be
// active in the scene.
bool MainBoard::Shown() {
    MainBoard* b = Ins();
    return b && b->gameObject()->activeInHierarchy() && IsShow;
}

void MainBoard::ChangeNickName(const std::string& name) {
    if (Engine::Text* t = NickName.get()) t->SetText(name);
}

// The index is ignored: the portrait comes from the hero the user has chosen. If the user, the
// hero or the icon is missing, the current picture stays.
void MainBoard::ChangeAvatar(int) {
    GameClient::UserInfo* u = User();
    GameClient::HeroDataPtr hero = u && Client::Hero() ? Client::Hero()->Item(u->ChoosedHeroID()) : nullptr;
    if (Engine::Image* i = PortraitIcon.get(); i && hero && hero->Icon)
        i->SetSprite(dynamic_cast<Engine::Sprite*>(hero->Icon->Sprite()));
}

// Lights the tags of the given mode and dims the others, so with Season chosen the Stage tag goes
// dark. On TV this would compete with ModTagFocusable, and the chosen and the focused button could
// both be lit.
void MainBoard::SetBtnTag(ModeType type) {
    // In TV mode the focus lights the tags.
    if (Joystick::FocusManager::TVMode()) return;
    for (const auto& tag : BtnTags)
        if (ModeTag* t = tag.get()) t->SetSelectState(type == t->Type);
}

void MainBoard::SetRedPoint() {
    // Sent by name and without arguments: each red point works out its own state, and the board
    // need not know its class.
    for (const auto& p : RedPoints)
        if (Engine::GameObject* g = p.get()) g->SendMessage("SetState", {});
}

void MainBoard::ShowTip() {
    GameClient::ModConfig* c = Config();
    const std::optional<std::string> tip = c ? c->Switches.ShowTip : std::nullopt;
    // A missing tip and an empty one are treated alike: the whole panel around the text is hidden.
    // The text is written only when show is true, which also guarantees that tip holds a value.
    const bool show = tip && !tip->empty();
    if (Engine::Text* t = txtTip.get()) {
        if (Engine::Transform* panel = t->transform()->parent()) panel->gameObject()->SetActive(show);
        if (show) t->SetText(*tip);
    }
}

// Plays the entrance from OnEnable backwards, which clears the buttons away before the chosen
// mode's page opens.
void MainBoard::OnModeClick() {
    for (const auto& tw : Tweeners)
        if (UITweener* t = tw.get()) t->PlayReverse();
}

void MainBoard::OnEnable() {
    for (const auto& tw : Tweeners)
        if (UITweener* t = tw.get()) {
            // An earlier mode choice may have left the tween played back, so it is rewound before
            // it starts again.
            t->ResetToBeginning();
            t->PlayForward();
        }
    GameClient::ModConfig* c = Config();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, so 100 prints as 2000. The year follows the device's local clock,
    // and without a config the version is just "v".
    if (Engine::Text* v = txtVersion.get())
        v->SetText("v" + (c ? c->Version : std::string()) + "\n<size=25>\u00a9 Vantor " +
                   std::to_string(1900 + local.tm_year) + "</size>");
}

// Fills the board from scratch. modetype outlives the board, so the mode chosen last is lit again
// after a return to the menu.
void MainBoard::OnUISpawned() {
    SingleUIStackBehaviour::OnUISpawned();
    if (ModelShow* show = ModelShow::Ins()) {
        show->ChangeCameraPos(ModelShow::CameraPos::MainMenu);
        show->ShowChosenModels();
    }
    if (GameClient::SettingInfo* s = Settings()) ChangeNickName(s->Nickname());
    ChangeAvatar();
    SetBtnTag(DataDef::modetype);
    if (MainBoardTopBtnList* row = TopBtnList.get()) row->SetTopBtns();
    SetRedPoint();
    ShowTip();
    IsShow = true;
    // listening_ keeps a second spawn without a despawn in between from adding a second listener.
    // If there is no bus yet, the flag stays false and the next spawn tries again.
    if (GameClient::ModEventManager* bus = Client::Ins ? Client::EventMgr() : nullptr; bus && !listening_) {
        Engine::Ref<MainBoard> self(this);
        overDay_ = GameClient::EventListener([self](GameClient::EventEnum, const GameClient::EventArgs&) {
            if (MainBoard* me = self.get())
                if (MainBoardTopBtnList* row = me->TopBtnList.get()) row->SetTopBtns();
        });
        // The listener is a member because OnUIDespawn must hand the same one to RemoveListener.
        bus->AddListener(GameClient::EventEnum::System_OverDay, overDay_);
        listening_ = true;
    }
    // Sent once the board is filled and IsShow is true, so listeners find it ready.
    if (GameClient::ModEventManager* bus = Client::Ins ? Client::EventMgr() : nullptr)
        bus->SendEvent(GameClient::EventEnum::UI_EnterMenu, {std::string("MainBoard")});
    UIUtility::SetActive(goFeedback, false);
    if (!GameClient::Interface::isNetworkConnected()) Tip("GAMEUI_MAINMENUBOARD_NONETWORK");
}

// Repeats only part of OnUISpawned, the things a page on top may have changed: the name, the mode,
// the top buttons and the red points. Portrait, models and tip are not redone. It also sets IsShow
// again, which being covered or overlaid had cleared.
void MainBoard::Revealed() {
    if (GameClient::SettingInfo* s = Settings()) ChangeNickName(s->Nickname());
    SetBtnTag(DataDef::modetype);
    if (MainBoardTopBtnList* row = TopBtnList.get()) row->SetTopBtns();
    SetRedPoint();
    IsShow = true;
}

void MainBoard::OnUIDespawn() {
    SingleUIStackBehaviour::OnUIDespawn();
    if (ModelShow* show = ModelShow::Ins()) {
        show->HideHero();
        show->HideBike();
    }
    IsShow = false;
    // The flag is cleared even when the bus has already gone, so the next spawn registers afresh.
    if (listening_) {
        if (GameClient::ModEventManager* bus = Client::Ins ? Client::EventMgr() : nullptr)
            bus->RemoveListener(GameClient::EventEnum::System_OverDay, overDay_);
        listening_ = false;
    }
}

void MainBoard::OnUILeaveStack() {
    SingleUIStackBehaviour::OnUILeaveStack();
    // Released here and not in OnUIDespawn, so a despawn alone does not take away the group other
    // boards return to.
    GroupIns = nullptr;
}

// Waits in real time, so a changed time scale does not stretch the delay. The callback is taken by
// value on purpose: a coroutine keeps its parameters in its own frame, whereas a reference to the
// caller's temporary would dangle after the first wait.
Engine::Routine MainBoard::After(float realSeconds, std::function<void()> then) {
    co_await Engine::WaitForSecondsRealtime(realSeconds);
    then();
}

void MainBoard::OnBtnAdventureClick() {
    DataDef::modetype = ModeType::Stage;
    SetBtnTag(DataDef::modetype);
    OnModeClick();
    // The ModeDelay of 0.4 seconds leaves the buttons time to play back before the chapter board
    // opens. This mode and the challenge need neither a network nor a server id.
    StartRoutine(After(ModeDelay, [] { MenuPages::ChapterChooseBoard(); }));
}

void MainBoard::OnBtnChallageClick() {
    DataDef::modetype = ModeType::Challenge;
    SetBtnTag(DataDef::modetype);
    OnModeClick();
    StartRoutine(After(ModeDelay, [] { MenuPages::ChallengeBoard(); }));
}

// False means the dialog is already up and the caller should just return; nothing is retried when
// the dialog closes.
bool MainBoard::NetworkOrDialog() {
    if (GameClient::Interface::isNetworkConnected()) return true;
    NoNetworkDialog();
    return false;
}

// Runs the callback at once if the user has an id, later if the server finds one for the nickname,
// and otherwise not at all. It is not kept for after the nickname dialog, so the player has to
// press the mode button again.
void MainBoard::WithServerId(std::function<void()> then) {
    GameClient::SettingInfo* s = Settings();
    if (!s) return;
    // -1 marks a user without a server id.
    if (s->UserId() != -1) {
        then();
        return;
    }
    GameClient::ModUser* user = Client::User();
    // A nickname that is still the initial one is not looked up; the player has to choose one
    // first.
    if (!user || s->Nickname() == user->InitNickName()) {
        MenuPages::ChangeNickNameDialog();
        return;
    }
    auto* names = Client::Nickname<GameClient::ModNickName>();
    if (!names) return;
    // The callback is moved into the handler because the request can outlive this call.
    names->GetPlayerId(s->Nickname(), [then = std::move(then)](GameClient::ChangeNickBackType r) {
        using GameClient::ChangeNickBackType;
        if (r == ChangeNickBackType::Success)
            then();
        else if (r != ChangeNickBackType::NetworkFail)
            MenuPages::ChangeNickNameDialog();
    });
}

void MainBoard::OnBtnNetMatchClick() {
    DataDef::modetype = ModeType::Network;
    SetBtnTag(DataDef::modetype);
    // Nine stars are the minimum: 8 is refused, 9 goes on. This is tested before the network, so a
    // player short of stars gets the tip even when offline. The mode is already stored and lit at
    // this point, also when the entry is refused.
    if (GameClient::ClientSeams::TotalOwnedStars() <= 8) {
        Tip("GAMEUI_MAINMENUBOARD_ONBTNNETMATCHCLICK_1");
        return;
    }
    if (!NetworkOrDialog()) return;
    Engine::Ref<MainBoard> self(this);
    WithServerId([self] {
        // Only the button animation depends on the board; the page opens even if the board has
        // gone. Unlike the adventure, there is no delay between the two.
        if (MainBoard* me = self.get()) me->OnModeClick();
        MenuPages::ChooseOnlineMode();
    });
}

void MainBoard::OnBtnChampionClick() {
    DataDef::modetype = ModeType::Season;
    SetBtnTag(DataDef::modetype);
    if (!NetworkOrDialog()) return;
    Engine::Ref<MainBoard> self(this);
    // Two answers may have to arrive in turn, the id and then the championship query, and the Ref
    // is passed through both callbacks.
    WithServerId([self] {
        GameClient::ModChampionship* championships = GameClient::ModChampionship::Current();
        if (!championships) {
            Tip("GAMEUI_MAINMENUBOARD_SHOWCHAMPIONSHIPBOARD_1");
            return;
        }
        // The board only lists what the server offers now, so it opens once a championship runs.
        WaittingTip::Show(LocalizedUtil::ToLocalized("GAMEUI_TOPFUNCLASS_SHOWCHAMPIONSHIPBOARD"));
        championships->HaveChampionship([self](bool running) {
            WaittingTip::Hide();
            if (!running) {
                Tip("GAMEUI_MAINMENUBOARD_SHOWCHAMPIONSHIPBOARD_1");
                return;
            }
            // The buttons leave only after a positive answer, so a refusal finds the menu still in
            // place.
            if (MainBoard* me = self.get()) me->OnModeClick();
            MenuPages::ChampionshipBoard();
        });
    });
}

// The pages from here to the user info open directly, without touching modetype or the button
// animation.
void MainBoard::OnBtnBikeClick() { MenuPages::GarageBoard(); }
void MainBoard::OnBtnHeroClick() { MenuPages::HeroBoard(); }
void MainBoard::OnBtnWeaponClick() { MenuPages::WeaponBoard(); }
void MainBoard::OnBtnPropShopClick() { MenuPages::PropBoard(); }
void MainBoard::OnBtnShopClick() { MenuPages::ShopBoard(); }
void MainBoard::OnBtnAchiveClick() { MenuPages::TaskBoard(); }
void MainBoard::OnBtnUserInfoClick() { MenuPages::UserInfoBoard(); }

// On TV the service dialog replaces the panel. Elsewhere the panel stays up until OnFeedbackClose,
// or until the next spawn, which hides it as well.
void MainBoard::OnFeedbackShow() {
    GameClient::ModConfig* c = Config();
    if (c && c->TVMode)
        MenuPages::ServiceDialog();
    else
        UIUtility::SetActive(goFeedback, true);
}
void MainBoard::OnFeedbackClose() { UIUtility::SetActive(goFeedback, false); }
void MainBoard::DoFeedback() {
    GameClient::ModConfig* c = Config();
    GameClient::ModNative::OpenNativeView(c && c->FeedbackURL ? *c->FeedbackURL : std::string());
}
void MainBoard::DoTerms() { GameClient::ModNative::OpenNativeView(MakerPage("/ucenter/user/license.html")); }
void MainBoard::DoPrivacy() { GameClient::ModNative::OpenNativeView(MakerPage("/ucenter/user/privacy.html")); }

}  // namespace GameUI
