/*
 * Takes the player from the list of modes to a running race. NetMatchBoard builds one NetMatchItem
 * per offered mode; a click there asks ModOnline for a complete match and hands it to
 * RandomNetPrepareDialog. The opponents are therefore known from the start, and the dialog only
 * reveals them slot by slot on random delays before it takes the stamina and starts the race. Its
 * timed steps share routine_, so a new step or closing the dialog can cancel the pending one. The
 * board also switches ModOnline's network polling on and off.
 */
#include "screens/online/random/RandomBoards.h"

#include <exception>

#include "client/Client.h"
#include "client/DataDef.h"
#include "client/ModGame.h"
#include "client/ModIcon.h"
#include "client/records/ModItem.h"
#include "client/records/ModStamina.h"
#include "client/records/ModUser.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "foundation/audio/SfxManager.h"
#include "screens/online/random/ModOnline.h"
#include "services/pay/ModIAP.h"
#include "ui/common/Atlas.h"
#include "ui/common/UIDataDef.h"
#include "ui/focus/FocusManager.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace GameUI {

using GameClient::Client;
using GameClient::GameMode;

namespace {

std::string L(const char* key) { return LocalizedUtil::ToLocalized(key); }

// Answers null when any link from hero to icon is missing, or when the icon's asset is not a
// Sprite, since dynamic_cast then yields null.
Engine::Sprite* HeroIcon(const GameClient::HeroInfoPtr& hero) {
    if (!hero || !hero->Data || !hero->Data->Icon) return nullptr;
    return dynamic_cast<Engine::Sprite*>(hero->Data->Icon->Sprite());
}

}  // namespace

// ---- a player slot ----

void NetPlayerItem::SetData(Engine::Sprite* sprite, const std::string& name, bool) {
    if (Engine::Image* i = Icon.get()) i->SetSprite(sprite);
    if (Engine::Text* t = Name.get()) {
        t->SetText(name);
        t->SetColor(UIDataDef::OnlineName);
    }
}

// Filling a slot does not touch the name, so SetData must follow SetActive(true); otherwise the
// waiting text stays in place.
void NetPlayerItem::SetActive(bool active) {
    Engine::Image* top = Top.get();
    if (active) {
        if (top) {
            top->SetSprite(AtlasManager::GetSprite("UI", "Frame_BG_Shop_Title"));
            top->SetColor(Engine::Color{1, 1, 1, 1});
        }
        if (Engine::Image* i = Icon.get()) i->gameObject()->SetActive(true);
        return;
    }
    if (Engine::Text* t = Name.get()) {
        t->SetText(L("NETPLAYERITEM_SETACTIVE"));
        t->SetColor(Engine::Color{1, 1, 1, 1});
    }
    if (top) {
        top->SetSprite(nullptr);
        top->SetColor(EmptyTop);
    }
    if (Engine::Image* i = Icon.get()) i->gameObject()->SetActive(false);
}

void NetPlayerItem::Reflect(Engine::TypeBuilder<NetPlayerItem>& t) {
    t.Field("Icon", &NetPlayerItem::Icon).Field("Top", &NetPlayerItem::Top).Field("Name", &NetPlayerItem::Name);
}

// ---- a mode cell ----

void NetMatchItem::SetData(NetMatchBoard* board, int index, GameMode m) {
    board_ = board;
    DataIndex = index;
    mode = m;
    // Rewound first so that the tween runs from its beginning even if it has already played.
    if (UITweener* tw = tweenalpha.get()) {
        tw->ResetToBeginning();
        tw->PlayForward();
    }
    if (Engine::Text* t = Name.get()) t->SetText(GameClient::DataDef::GameModeName(m));
    // The texture key ends in the enum's number, so renumbering GameMode would select other
    // pictures.
    if (Engine::RawImage* img = Img.get())
        img->SetTexture(UIDataDef::GetModeLinTexture("net" + std::to_string(static_cast<int>(m))));
    GameClient::ModOnline* online = GameClient::ModOnline::Current();
    const std::vector<GameClient::OnlineReward>* rewards = online ? online->GetReward(m) : nullptr;
    // Zero when there is no module or no reward for the mode, which hides each reward slot in the
    // loop below.
    const size_t shown = rewards ? rewards->size() : 0;
    // The resource's image list bounds the loop: rewards beyond it are not shown, and the text
    // list may be shorter than it.
    for (size_t i = 0; i < RewardImg.size(); ++i) {
        Engine::Image* icon = RewardImg[i].get();
        Engine::Text* num = i < RewardNum.size() ? RewardNum[i].get() : nullptr;
        if (num) num->gameObject()->SetActive(i < shown);
        if (!icon) continue;
        icon->gameObject()->SetActive(i < shown);
        // From here on shown is at least 1, so the unsigned shown - 1 cannot wrap. One reward sits
        // at 0; two sit at -45 and 45 with the spacing of 90.
        if (i >= shown) continue;
        // The shown slots sit centred in their row.
        if (Engine::Transform* slot = icon->transform()->parent())
            if (auto* place = slot->gameObject()->GetComponent<Engine::RectTransform>())
                place->SetAnchoredPosition(
                    {(static_cast<float>(i) - static_cast<float>(shown - 1) / 2.0f) * RewardSpacing, 0.0f});
        const GameClient::OnlineReward& r = (*rewards)[i];
        GameClient::ItemDataPtr item = Client::Item() ? Client::Item()->Item(r.ID) : nullptr;
        if (item && item->Icon) icon->SetSprite(dynamic_cast<Engine::Sprite*>(item->Icon->Sprite()));
        if (num) num->SetText("x" + std::to_string(static_cast<int>(r.Amount)));
    }
}

void NetMatchItem::OnBtnClick() {
    WaittingTip::Show(L("GAMEUI_MAINMENUBOARD_ONBTNNETMATCHCLICK_2"));
    // The match is made in a routine, so the waiting tip has OpenDelay seconds on screen before
    // the dialog covers the board.
    StartRoutine(OpenLater());
}

Engine::Routine NetMatchItem::OpenLater() {
    co_await Engine::WaitForSeconds(OpenDelay);
    // Hidden before the early exit below, or the tip would stay up when there is no module.
    WaittingTip::Hide();
    GameClient::ModOnline* online = GameClient::ModOnline::Current();
    if (!online) co_return;
    // GetMatchInfo throws when there is no scene; catching it here leaves the player on the board
    // with only a log entry.
    try {
        RandomNetPrepareDialog::Show(online->GetMatchInfo(mode, GameClient::MatchMode::OnlineRandom));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("NetMatchItem: no match to offer: ") + e.what());
    }
}

void NetMatchItem::Reflect(Engine::TypeBuilder<NetMatchItem>& t) {
    t.Field("Btn", &NetMatchItem::Btn)
        .Field("Name", &NetMatchItem::Name)
        .Field("Img", &NetMatchItem::Img)
        .Field("RewardImg", &NetMatchItem::RewardImg)
        .Field("RewardNum", &NetMatchItem::RewardNum)
        .Field("tweenalpha", &NetMatchItem::tweenalpha)
        .Method("OnBtnClick", &NetMatchItem::OnBtnClick);
}

// ---- the match board ----

void NetMatchBoard::Show(bool) {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return;
    // The group is kept because the network dialog's button goes back to it, and the stored group
    // answer in the wiring returns it.
    GroupIns = menu->Cover({UIPrefabPath, UICommonItem::TOP_BOARD}, UIName);
}

void NetMatchBoard::Start() {
    GameClient::ModOnline* online = GameClient::ModOnline::Current();
    // Without the module the list is empty and Reload builds no cells.
    Modes = online ? online->GetMatchMode() : std::vector<GameMode>{};
    Reload();
    DataIndex = 0;
    if (Joystick::FocusManager::TVMode()) StartRoutine(FocusFirst());
}

void NetMatchBoard::Reload() {
    Engine::GameObject* templ = CellTemplate.get();
    Engine::RectTransform* content = Content.get();
    if (!templ || !content) {
        Engine::Debug::LogError("NetMatchBoard: the resource has no cell template or content");
        return;
    }
    // The template itself stays hidden; its clones are activated one by one below.
    templ->SetActive(false);
    for (const auto& c : Cells)
        if (NetMatchItem* cell = c.get()) Engine::Destroy(cell->gameObject());
    Cells.clear();
    // Centres the row on the content's origin. Four modes with a CellSize of 280 start at -420 and
    // continue at -140, 140 and 420. The size becomes a float before the subtraction, so an empty
    // list does not wrap.
    const float start = -CellSize * (static_cast<float>(Modes.size()) - 1.0f) / 2.0f;
    for (size_t i = 0; i < Modes.size(); ++i) {
        Engine::GameObject* g = Engine::Instantiate(templ, content->transform());
        g->SetName("Cell" + std::to_string(i));
        g->SetActive(true);
        if (auto* rt = g->GetComponent<Engine::RectTransform>())
            rt->SetAnchoredPosition({start + CellSize * static_cast<float>(i), 0.0f});
        NetMatchItem* cell = g->GetComponent<NetMatchItem>();
        if (!cell) continue;
        cell->SetData(this, static_cast<int>(i), Modes[i]);
        Cells.emplace_back(cell);
    }
}

Engine::Routine NetMatchBoard::FocusFirst() {
    // The delay lets the new cells settle before one of them is looked up and focused.
    co_await Engine::WaitForSeconds(FocusDelay);
    Joystick::FocusManager* focus = Joystick::FocusManager::Ins();
    if (auto* first = gameObject()->GetComponentInChildren<Joystick::FocusItemBase>(); focus && first)
        focus->Focus(first);
}

void NetMatchBoard::OnUISpawned() {
    SingleUIStackBehaviour::OnUISpawned();
    // Spawning controls the polling timer, while entering the stack controls who hears of a failed
    // check; the two pairs of hooks are independent.
    if (GameClient::ModOnline* online = GameClient::ModOnline::Current()) online->StartOnline();
}

void NetMatchBoard::OnUIDespawn() {
    if (GameClient::ModOnline* online = GameClient::ModOnline::Current()) online->StopOnline();
    SingleUIStackBehaviour::OnUIDespawn();
}

void NetMatchBoard::OnUIEnterStack() {
    // The handler is a static function, so ModOnline holds no pointer to a board instance that
    // could be destroyed.
    if (GameClient::ModOnline* online = GameClient::ModOnline::Current())
        online->OnNetworkDisable = &NetMatchBoard::OnNetworkDisable;
}

void NetMatchBoard::OnUILeaveStack() {
    // Clearing the group turns the button of a network dialog that is still open into a no-op once
    // the board has left the stack.
    GroupIns = nullptr;
    if (GameClient::ModOnline* online = GameClient::ModOnline::Current()) online->OnNetworkDisable = nullptr;
}

void NetMatchBoard::OnNetworkDisable() {
    CommonDialog::Show(L("GAMEUI_MAINMENUBOARD_ONBTNNETMATCHCLICK_3"), L("GAMEUI_MAINMENUBOARD_ONBTNNETMATCHCLICK_4"),
                       L("GAMEUI_ANDROIDRETURNKEY_UPDATE_2"), [] {
                           if (ModMenu* menu = ModMenu::Ins(); menu && GroupIns) menu->BackTo(GroupIns);
                       });
}

void NetMatchBoard::Reflect(Engine::TypeBuilder<NetMatchBoard>& t) {
    t.Field("Content", &NetMatchBoard::Content)
        .Field("CellTemplate", &NetMatchBoard::CellTemplate)
        .Field("CellSize", &NetMatchBoard::CellSize);
}

// ---- the prepare dialog ----

RandomNetPrepareDialog* RandomNetPrepareDialog::Show(GameClient::MatchInfoPtr info) {
    ModMenu* menu = ModMenu::Ins();
    // Init reads info->Data without a test, so an incomplete match is turned away here, before any
    // menu is covered.
    if (!menu || !info || !info->Data) return nullptr;
    menu->Cover({MenuBG, UIPrefabPath, UICommonItem::TOP_BOARD_BACK}, "");
    // The dialog must have registered itself by the time Cover returns, because the instance is
    // read straight away.
    RandomNetPrepareDialog* d = Ins();
    if (!d) {
        Engine::Debug::LogError("RandomNetPrepareDialog: the dialog did not open");
        return nullptr;
    }
    d->Init(std::move(info));
    return d;
}

void RandomNetPrepareDialog::Init(GameClient::MatchInfoPtr info) {
    // Set before ResetPlayers, whose slots and matching routine both read matchInfo.
    matchInfo = std::move(info);
    CurrentMode = matchInfo->Data->GameMode;
    if (Engine::Text* t = Mode.get()) t->SetText(GameClient::DataDef::GameModeName(CurrentMode));
    ResetPlayers();
    if (CommonBtn* b = BtnChangeRoom.get()) b->gameObject()->SetActive(false);
}

void RandomNetPrepareDialog::ShowOpponent(int slot, int opponent) {
    const auto& enemies = matchInfo->Enemys();
    // Either list may be the shorter one: the resource decides the number of slots, and a Timing
    // match has no opponents. A pair outside the lists is ignored.
    if (slot < 0 || slot >= static_cast<int>(Players.size()) || opponent < 0 ||
        opponent >= static_cast<int>(enemies.size()))
        return;
    NetPlayerItem* item = Players[static_cast<size_t>(slot)].get();
    if (!item) return;
    const GameClient::PlayerInfoPtr& p = enemies[static_cast<size_t>(opponent)];
    item->SetActive(true);
    item->SetData(HeroIcon(p->ChoosedHero), p->NickName, false);
}

void RandomNetPrepareDialog::ResetPlayers() {
    // A matching still in progress has to end first, otherwise two routines would both fill slots
    // and raise NowPlayerCount.
    StopRoutine(routine_);
    for (const auto& p : Players)
        if (NetPlayerItem* item = p.get()) item->SetActive(false);
    if (CommonBtn* b = BtnChangeRoom.get()) b->SetEnable(true);
    const int already = GameClient::ModOnline::GetAlreadyInPlayerCount();
    for (int i = 0; i < already; ++i) ShowOpponent(i, i);
    // The local player takes the slot right after the opponents already in, so the position varies
    // from one matching to the next.
    if (already < static_cast<int>(Players.size())) {
        if (NetPlayerItem* self = Players[static_cast<size_t>(already)].get()) {
            GameClient::ModUser* user = Client::User();
            self->SetActive(true);
            self->SetData(user ? HeroIcon(user->ChoosedHeroInfo()) : nullptr,
                          user && user->UserInfo.Setting ? user->UserInfo.Setting->Nickname() : std::string(), true);
        }
    }
    // Counts the filled slots, the local player included, and so is also the index of the next
    // free slot. With already = 2, opponents 0 and 1 hold slots 0 and 1, the player holds slot 2,
    // the count is 3, and slot 3 shows opponent 2 next.
    NowPlayerCount = already + 1;
    isMatching = true;
    routine_ = StartRoutine(Matching());
    if (Engine::Text* t = Tip.get()) t->SetText(L("NETPREPAREDIALOG_SHOWTIP"));
}

Engine::Routine RandomNetPrepareDialog::Matching() {
    while (NowPlayerCount < matchInfo->PlayerNum()) {
        // Waits 2 to 6 whole seconds for each further opponent.
        co_await Engine::WaitForSeconds(static_cast<float>(Engine::Random::Range(2, 7)));
        // The local player holds a slot, so the slot's opponent is one lower.
        ShowOpponent(NowPlayerCount, NowPlayerCount - 1);
        ++NowPlayerCount;
    }
    // Runs inside this routine, and on success routine_ is replaced by the one for the delayed
    // start.
    StartGame();
}

void RandomNetPrepareDialog::StartGame() {
    isMatching = false;
    // Disabled before the stamina is taken, because changing room stops routine_ and would cancel
    // a start already paid for.
    if (CommonBtn* b = BtnChangeRoom.get()) b->SetEnable(false);
    const int need = matchInfo && matchInfo->Data ? matchInfo->Data->NeedStamina : 0;
    GameClient::ModStamina* stamina = Client::Stamina();
    // A missing stamina module is treated like a shortage. With need at 0 the call still happens
    // and its answer still decides.
    if (!stamina || !stamina->ChangeStamina(-need)) {
        // Nothing is taken; the player may buy stamina, change room or leave.
        CommonTip::Show(L("GAMEUI_CHAMPIONSHIPDETAILBOARD_ONENTERPREPARE_3"));
        GameClient::ModItem* items = Client::Item();
        if (auto* iap = Client::IAP<GameClient::ModIAP>(); iap && items && items->StaminaData)
            iap->ShowShopBoardForSupply(items->StaminaData->ID);
        if (CommonBtn* b = BtnChangeRoom.get()) b->SetEnable(true);
        return;
    }
    // Kept in routine_ so that OnDisable can stop the start while it is waiting.
    routine_ = StartRoutine(StartLater());
}

Engine::Routine RandomNetPrepareDialog::StartLater() {
    co_await Engine::WaitForSeconds(StartDelayTime);
    if (SfxManager* sfx = SfxManager::Ins()) sfx->PlayOneShot(SfxType::sfx_menu_start_race);
    try {
        Client::Game()->StartGame(matchInfo, nullptr);
    } catch (const std::exception& e) {
        // A match that cannot be raced costs nothing.
        Engine::Debug::LogError(std::string("RandomNetPrepareDialog: the race did not start: ") + e.what());
        // Gives back the same amount that StartGame took.
        if (GameClient::ModStamina* stamina = Client::Stamina()) stamina->ChangeStamina(matchInfo->Data->NeedStamina);
    }
}

void RandomNetPrepareDialog::OnBtnChangeRoomClick() {
    StopRoutine(routine_);
    routine_ = StartRoutine(ChangeRoom());
}

Engine::Routine RandomNetPrepareDialog::ChangeRoom() {
    WaittingTip::Show(L("NETPREPAREDIALOG_ONBTNCHANGEROOMCLICK"));
    // Changes the opponents inside the existing match, name and hero only; their bike, weapon,
    // prop and AI level stay, as do the scene and its lines.
    for (const GameClient::PlayerInfoPtr& p : matchInfo->Enemys()) {
        p->NickName = GameClient::ModOnline::RandomNickname ? GameClient::ModOnline::RandomNickname() : p->NickName;
        p->ChoosedHero = GameClient::ModOnline::GetRandomHeroInfo();
    }
    co_await Engine::WaitForSeconds(Engine::Random::Range(0.2f, 0.5f));
    WaittingTip::Hide();
    // Shows the changed opponents and starts a new matching, with a new draw of how many are
    // already in.
    ResetPlayers();
}

// Without this, a matching left running could still take stamina and start a race after the dialog
// has closed.
void RandomNetPrepareDialog::OnDisable() { StopRoutine(routine_); }

void RandomNetPrepareDialog::Reflect(Engine::TypeBuilder<RandomNetPrepareDialog>& t) {
    t.Field("Mode", &RandomNetPrepareDialog::Mode)
        .Field("Tip", &RandomNetPrepareDialog::Tip)
        .Field("BtnChangeRoom", &RandomNetPrepareDialog::BtnChangeRoom)
        .Field("Players", &RandomNetPrepareDialog::Players)
        .Field("StartDelayTime", &RandomNetPrepareDialog::StartDelayTime)
        .Method("OnBtnChangeRoomClick", &RandomNetPrepareDialog::OnBtnChangeRoomClick);
}

}  // namespace GameUI
