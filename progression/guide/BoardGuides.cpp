// The steps of the board guides and the timed-race guide, one table each.
//
// Paths: a board whose guide starts while it is being spawned (the main board, the prop board) is
// still directly under "UI/Modules/Menu"; every later step finds the boards under the page's
// "Group".
#include <string>

#include "client/Client.h"
#include "client/ModGame.h"
#include "client/records/ModItem.h"
#include "client/records/ModProp.h"
#include "client/records/ModWeapon.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "progression/ProgressionSeams.h"
#include "progression/guide/GuideOverlay.h"
#include "progression/guide/GuideSteps.h"
#include "progression/guide/StoryGuides.h"
#include "progression/guide/StoryTaskQueue.h"
#include "race/game/GameModeBase.h"
#include "ui/localization/Localization.h"

namespace GameClient {

using namespace GuideSteps;

namespace {

// The order of these constants matters: kMainEntries is built from kSpawning and kBack from
// kBoards, and strings at namespace scope are initialised from top to bottom within a file.
const std::string kSpawning = "UI/Modules/Menu/";
const std::string kBoards = "UI/Modules/Menu/Group/";
const std::string kMainEntries = kSpawning + "MainBoard(Clone)/Bottom/Left/GameObject/";
const std::string kBack = kBoards + "TopBoard(Clone)/BtnBack";

// The player holds at least the price of the item the step points at (exactly it when less).
void AffordItem(const ItemDataPtr& currency, int price) {
    ModItem* items = Client::Item();
    if (!currency || !items) {
        Engine::Debug::LogWarning("<color=green>[Story]</color> no currency to top up for the guide's item");
        return;
    }
    std::shared_ptr<ItemInfo> held = items->GetItem(currency->ID);
    // An item without a record is left alone; no record is created for it here.
    if (!held) return;
    // Holding 200 against a price of 500 adds 300; holding 800 changes nothing, so the player
    // never loses currency to a guide.
    const int have = held->Amount();
    if (have < price) held->ChangeAmount(price - have);
}

// The price comes from the weapon's own row, so the top-up follows the table when a price changes.
// An unknown id does nothing, while a row without a currency reaches the warning in AffordItem.
void AffordWeapon(int id) {
    ModWeapon* weapons = Client::Weapon();
    WeaponDataPtr w = weapons ? weapons->Item(id) : nullptr;
    if (w) AffordItem(w->Currency, w->CurrencyAmount);
}

// Works as AffordWeapon does, over the prop rows.
void AffordProp(int id) {
    ModProp* props = Client::Prop();
    PropDataPtr p = props ? props->Item(id) : nullptr;
    if (p) AffordItem(p->Currency, p->CurrencyAmount);
}

}  // namespace

// Leads from the main board to the hero board, on to the upgrade button and back out. The main
// board step uses the spawning path and the others the Group path. The back step hides its words
// and therefore names no text key.
std::vector<std::function<void()>> StoryGuide_12_UpgradeHero::Steps() {
    return Build(*this, {
        {.note = "指向人物", .target = kMainEntries + "Player/Player", .finger = Screen(0.6207f, 0.0562f),
         .words = Screen(0.5669f, 0.2863f), .key = "GAMECLIENT_STORYGUIDE_12_UPGRADEHERO_STARTGUIDE"},
        {.note = "指向升级按钮", .target = kBoards + "HeroBoard(Clone)/Hero/Right/Update",
         .finger = TargetAt(-0.05f, 0.5f), .words = TargetAt(-0.05f, 0.7f),
         .key = "GAMECLIENT_STORYGUIDE_12_UPGRADEHERO_STARTGUIDE_1"},
        {.note = "指向返回按钮", .target = kBack, .finger = TargetAt(0.55f, 0.45f), .words = Hidden(),
         .finish = Finish::BeforeWait},
    });
}

// The player ends two boards deep, in MotorUpdateBoard opened from GarageBoard, so the back button
// has to be pointed at twice. Both steps use the same path because the button sits on TopBoard;
// only the second carries the finish setting, so that the guide does not count as finished while
// one board is still to be left.
std::vector<std::function<void()>> StoryGuide_13_UpgradeBike::Steps() {
    return Build(*this, {
        {.note = "指向车辆", .target = kMainEntries + "Garage/Garage", .finger = Screen(0.7682f, 0.0824f),
         .words = TargetAt(-0.5f, 0.5f), .key = "GAMECLIENT_STORYGUIDE_13_UPGRADEBIKE_STARTGUIDE"},
        {.note = "指向改装按钮", .target = kBoards + "GarageBoard(Clone)/Right/Image/Update",
         .finger = Screen(0.1164f, 0.0619f), .words = Screen(0.3459f, 0.2592f),
         .key = "GAMECLIENT_STORYGUIDE_13_UPGRADEBIKE_STARTGUIDE_1"},
        {.note = "指向升级按钮", .target = kBoards + "MotorUpdateBoard(Clone)/Right/Bottom/Speed/Update",
         .finger = ScreenByAspect(0.9205f, 0.7582f, 0.9205f, 0.8259f), .words = TargetAt(0.1f, 0.7f),
         .key = "GAMECLIENT_STORYGUIDE_13_UPGRADEBIKE_STARTGUIDE_2"},
        {.note = "指向返回按钮", .target = kBack, .finger = TargetAt(0.55f, 0.45f), .words = Hidden()},
        {.note = "指向返回按钮", .target = kBack, .finger = TargetAt(0.55f, 0.45f), .words = Hidden(),
         .finish = Finish::BeforeWait},
    });
}

// First half of a guide that is split in two, because the chapter board does not exist yet when
// the mode button is tapped. This half queues that one tap; its end handler arms chapterBoard_,
// and OnEvent2 goes on to StartGuide2. The handler has to be added before Excute sets the queue
// going.
void StoryGuide_14_GameNormal::StartGuide1() {
    StoryTaskQueue::Reset();
    for (auto& step : Build(*this, {{.note = "指向闯关模式", .target = kSpawning + "MainBoard(Clone)/SelectedMode/StartMode",
                                     .finger = TargetAt(0.3f, 0.5f), .words = TargetAt(0, 0.3f),
                                     .key = "GAMECLIENT_STORYGUIDE_14_GAMENORMAL_STARTGUIDE1", .holeRadius = 350}}))
        StoryTaskQueue::Append(std::move(step));
    // The overlay stays up: the chapter board comes a moment after the tap.
    StoryTaskQueue::End() += Engine::Delegate<>([this] {
        // The guide's first listener is stopped before the second one starts, so a further menu
        // event cannot begin this half again while the chapter board is awaited.
        StopListening();
        chapterBoard_.Listen(EventEnum::UI_EnterMenu);
    });
    StoryTaskQueue::Excute();
}

// Second half: one tap each on the chapter, level and preparation boards, each step finding its
// target on the board the tap before it opens. Its own end handler closes the overlay that the
// first half left up and disables the guide.
void StoryGuide_14_GameNormal::StartGuide2() {
    for (auto& step :
         Build(*this,
               {
                   {.note = "指向第一章",
                    .target = kBoards + "ChapterChooseBoard(Clone)/Content/ScrollView/Container/chapterItem0/Content",
                    .finger = OnTarget(), .words = TargetAt(0.9f, 0.5f),
                    .key = "GAMECLIENT_STORYGUIDE_14_GAMENORMAL_STARTGUIDE2", .holeRadius = 350},
                   {.note = "指向第二关", .target = kBoards + "LevelChooseBoard(Clone)/ScrollView/RawImage/levelItem0",
                    .finger = OnTarget(), .words = TargetAt(0.9f, 0.5f),
                    .key = "GAMECLIENT_STORYGUIDE_14_GAMENORMAL_STARTGUIDE2_1"},
                   {.note = "指向开始游戏按钮", .target = kBoards + "GamePrepareBoard(Clone)/Bottom/Start",
                    .finger = Screen(0.7901f, 0.0823f), .words = Screen(0.5901f, 0.323f),
                    .key = "GAMECLIENT_STORYGUIDE_14_GAMENORMAL_STARTGUIDE2_2"},
               },
               false))
        StoryTaskQueue::Append(std::move(step));
    StoryTaskQueue::End() += Engine::Delegate<>([this] {
        // The overlay can be absent here, hence the test; Disable has to run either way.
        if (IGuideOverlay* overlay = ProgressionSeams::GuideOverlay(false)) overlay->Close();
        Disable();
    });
    StoryTaskQueue::Excute();
}

// Every menu that opens raises this event, so the board's name is compared, and an event without a
// text argument is ignored.
void StoryGuide_14_GameNormal::OnEvent2(EventEnum, const EventArgs& args) {
    const std::optional<std::string> board = EventText(args, 0);
    if (board && *board == "ChapterChooseBoard") StartGuide2();
}

// The base class knows nothing of chapterBoard_, so both ways of ending the guide stop it as well.
// Otherwise a chapter board opened later would start the second half of a guide that is already
// over.
void StoryGuide_14_GameNormal::Disable() {
    BoardGuide::Disable();
    chapterBoard_.Stop();
}

void StoryGuide_14_GameNormal::Disarm() {
    BoardGuide::Disarm();
    chapterBoard_.Stop();
}

// List items are numbered from 0, so heroItem1 is the second entry, a hero other than the first.
std::vector<std::function<void()>> StoryGuide_17_HeroBoard::Steps() {
    return Build(*this, {{.note = "指向人物列表，其他人物",
                          .target = kBoards + "HeroBoard(Clone)/HeroList/List/List/Container/heroItem1",
                          .finger = TargetAt(0.74f, 0.5f), .words = TargetAt(1, 0.3f),
                          .key = "GAMECLIENT_STORYGUIDE_17_HEROBOARD_STARTGUIDE"}});
}

std::vector<std::function<void()>> StoryGuide_18_BikeBoard::Steps() {
    return Build(*this, {{.note = "指向车辆列表，其他车辆", .target = kBoards + "GarageBoard(Clone)/SelectMotor/Left",
                          .finger = TargetAt(0.6f, 0.5f), .words = TargetAt(1, 0.5f),
                          .key = "GAMECLIENT_STORYGUIDE_18_BIKEBOARD_STARTGUIDE"}});
}

// Pick, buy and equip on one board. The buy step tops up the currency for weapon 5002 before it
// waits for the tap, so the purchase cannot fail for lack of money. That id has to stay the weapon
// shown as weaponItem1, or the wrong price is covered.
std::vector<std::function<void()>> StoryGuide_19_WeaponBoard::Steps() {
    const std::string board = kBoards + "WeaponBoard(Clone)/";
    return Build(*this, {
        {.note = "指向武器列表，棒球", .target = board + "WeaponList/List/List/Container/weaponItem1",
         .finger = TargetAt(0.74f, 0.5f), .words = TargetAt(1, 0.3f),
         .key = "GAMECLIENT_STORYGUIDE_19_WEAPONBOARD_STARTGUIDE"},
        {.note = "指向购买按钮", .target = board + "Weapon/Right/Buy", .finger = OnTarget(),
         .words = TargetAt(0.3f, 0.7f), .key = "GAMECLIENT_STORYGUIDE_19_WEAPONBOARD_STARTGUIDE_1",
         .finish = Finish::AfterTap, .beforeWait = [] { AffordWeapon(5002); }},
        {.note = "指向装备按钮", .target = board + "Weapon/Right/Select", .finger = OnTarget(),
         .words = TargetAt(0.3f, 0.7f), .key = "GAMECLIENT_STORYGUIDE_19_WEAPONBOARD_STARTGUIDE_2"},
    });
}

// The buy and equip steps show the weapon guide's words.
std::vector<std::function<void()>> StoryGuide_20_PropBoard::Steps() {
    // The same board is named by two paths: the first step meets it while it is still spawning,
    // the other two after it has moved under the Group. Prop 6001, whose price is covered before
    // the buy tap, has to match propItem0 in the list.
    return Build(*this, {
        {.note = "指向道具列表，导弹", .target = kSpawning + "PropBoard(Clone)/PropList/List/List/Container/propItem0",
         .finger = OnTarget(), .words = TargetAt(0.8f, 0.3f), .key = "GAMECLIENT_STORYGUIDE_20_PROPBOARD_STARTGUIDE"},
        {.note = "指向购买按钮", .target = kBoards + "PropBoard(Clone)/Prop/Right/Buy", .finger = OnTarget(),
         .words = TargetAt(0.3f, 0.7f), .key = "GAMECLIENT_STORYGUIDE_19_WEAPONBOARD_STARTGUIDE_1",
         .finish = Finish::AfterTap, .beforeWait = [] { AffordProp(6001); }},
        {.note = "指向装备按钮", .target = kBoards + "PropBoard(Clone)/Prop/Right/Select", .finger = OnTarget(),
         .words = TargetAt(0.3f, 0.7f), .key = "GAMECLIENT_STORYGUIDE_19_WEAPONBOARD_STARTGUIDE_2"},
    });
}

// The claim step points at the button of taskItem0, the top row, so it relies on the task to be
// claimed being listed first.
std::vector<std::function<void()>> StoryGuide_21_TaskBoard::Steps() {
    return Build(*this, {
        {.note = "指向任务按钮", .target = kMainEntries + "Task/Task", .finger = TargetAt(0.55f, 0.55f),
         .words = Centre(), .key = "GAMECLIENT_STORYGUIDE_21_TASKBOARD_STARTGUIDE"},
        {.note = "指向领取按钮", .target = kBoards + "TaskBoard(Clone)/BG/List/Container/taskItem0/Btn",
         .finger = OnTarget(), .words = Centre(), .key = "GAMECLIENT_STORYGUIDE_21_TASKBOARD_STARTGUIDE_1"},
    });
}

namespace {

// An explaining step: the black back, the words at the centre, a tap anywhere.
std::vector<std::function<void()>> Explain(StoryGuideBase& guide, const char* note, const char* key) {
    // No target is given, so there is nothing for a finger to point at, and the step waits for a
    // tap on the screen instead of on a control.
    return Build(guide, {{.note = note, .finger = Hidden(), .words = Centre(), .key = key, .wait = Wait::ScreenTap}});
}

}  // namespace

std::vector<std::function<void()>> StoryGuide_22_ShopBoard::Steps() {
    return Explain(*this, "指向商城", "GAMECLIENT_STORYGUIDE_22_SHOPBOARD_STARTGUIDE");
}

std::vector<std::function<void()>> StoryGuide_23_OnlienBoard::Steps() {
    return Explain(*this, "指向网络对战", "GAMECLIENT_STORYGUIDE_23_ONLIENBOARD_STARTGUIDE");
}

std::vector<std::function<void()>> StoryGuide_24_ChampionshipBoard::Steps() {
    return Explain(*this, "指向锦标赛", "GAMECLIENT_STORYGUIDE_24_CHAMPIONSHIPBOARD_STARTGUIDE");
}

// Pausing is blocked before the first step freezes the game, and OnGuideEnd allows it again.
// Without a running game mode the guide still starts.
void StoryGuide_25_GameModeTiming::Start() {
    if (Game::GameModeBase* mode = Game::GameModeBase::Ins()) mode->IsAllowPause = false;
    StartGuide();
}

std::vector<std::function<void()>> StoryGuide_25_GameModeTiming::Steps() {
    // This text stays for a control mode that the switch does not name.
    const char* tip = "GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE";
    switch (ModGame::GetControlMode()) {
        case GameControlMode::Btn:
        case GameControlMode::GravitySwipe: tip = "GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_1"; break;
        case GameControlMode::RemoteControl:
        case GameControlMode::Somatosensory: tip = "GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_2"; break;
    }
    // Filled before Build because both steps below take it.
    tip_ = LocalizedUtil::ToLocalized(tip);
    // Only the first step asks for the freeze; neither sets the time running again, which is left
    // to OnGuideEnd.
    return Build(*this, {
        {.note = "指向计时赛", .finger = Hidden(), .words = Centre(),
         .key = "GAMECLIENT_STORYGUIDE_25_GAMEMODETIMING_STARTGUIDE", .wait = Wait::ScreenTap, .tip = tip_,
         .freeze = true},
        {.finger = Hidden(), .words = Centre(), .key = "GAMECLIENT_STORYGUIDE_25_GAMEMODETIMING_STARTGUIDE_1",
         .wait = Wait::ScreenTap, .tip = tip_},
    });
}

// Undoes what Start and the first step changed: time runs again and pausing is allowed. An end
// path that left this out would leave the race frozen or without a pause.
void StoryGuide_25_GameModeTiming::OnGuideEnd() {
    if (IGuideOverlay* overlay = ProgressionSeams::GuideOverlay(false)) overlay->Close();
    Engine::Time::SetTimeScale(1);
    if (Game::GameModeBase* mode = Game::GameModeBase::Ins()) mode->IsAllowPause = true;
    Disable();
}

}  // namespace GameClient
