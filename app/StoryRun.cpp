/*
 * Plays one story race as a state machine that advances at the end of each frame.
 * RunStoryWhenEntered stores the options and installs a callback that, once the client is
 * initialised, calls Tick until the step is Done. Tick looks at which boards exist, moves on
 * through Next when the awaited one appears, and otherwise answers with single key taps, mostly
 * chosen by StepTowards. The helpers and the two event listeners share the one StoryRun behind
 * Run(), where the listeners record board names and new stars. Fail stops the machine from any
 * step, and an unscripted run stops as soon as the chapter board has opened.
 */
#include "app/StoryRun.h"

#include "app/FatalFaults.h"

#include <any>
#include <cmath>
#include <cstdio>
#include <string>

#include "client/Client.h"
#include "client/ModEventManager.h"
#include "client/records/MatchData.h"
#include "client/records/ModItem.h"
#include "client/records/ModStamina.h"
#include "client/records/ModUser.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "progression/ModMatch.h"
#include "progression/tasks/RaceTasks.h"
#include "race/bike/BikeManager.h"
#include "race/game/RaceManager.h"
#include "screens/race/gameover/GameOverBoard.h"
#include "screens/race/prepare/GamePrepareBoard.h"
#include "screens/race/story/StoryBoards.h"
#include "ui/focus/FocusManager.h"
#include "ui/layers/Layers.h"
#include "ui/scenes/SceneSwitch.h"

namespace App {

namespace {

using GameClient::EventEnum;
using Engine::KeyCode;

// Steps are listed in the order a scripted run passes through them. Done is final: the frame
// callback returns before Tick once it is set.
enum class Step { Enter, Chapter, Level, Prepare, Race, Result, Back, Saving, Done };

struct StoryRun {
    StoryOptions options;
    Step step = Step::Enter;
    int frames = 0;   // in the current step
    int wait = 0;     // frames before the next key
    int presses = 0;  // arrow keys on the way to the current target
    // The last board name printed; it suppresses direct repeats, while a board that returns after
    // another one is printed again.
    std::string lastBoard;
    int newStars = 0;
    // Taken when the preparation board closes, before the race can pay anything out, so that
    // SayResult can print a before and after.
    int coinsBefore = 0;
    // Recorded while the level board is up, because the stamina check and the result report need
    // it after that board has gone.
    GameClient::MatchInfoPtr level;
    bool handed = false;
    bool reported = false;
    bool counted = false;  // the coin count was seen running (or never started)
    float boardAt = 0.0f;  // real time the result screen opened
    int framesOver = 0;    // since the race was over, until the result screen
};

// The state is created on first use and lives until exit, so the listeners and the frame callback
// can reach it without capturing anything.
StoryRun& Run() {
    static StoryRun r;
    return r;
}

void Say(const std::string& line) { std::printf("vantor: story: %s\n", line.c_str()); }

int Coins() {
    // A client, item module or coin record that is not there counts as 0 coins, so the reports
    // need no checks of their own.
    if (!GameClient::Client::Ins || !GameClient::Client::Ins->HasModule(GameClient::ModuleSlot::Item)) return 0;
    auto coin = GameClient::Client::Item()->Coin();
    return coin ? static_cast<int>(coin->Amount()) : 0;
}

Joystick::FocusItemBase* Focused() {
    Joystick::FocusManager* fm = Joystick::FocusManager::Ins();
    return fm ? fm->CurrentFocusItem.get() : nullptr;
}

void Press(KeyCode key) {
    Engine::InputFeed::Tap(key);
    // Tick skips six frames and acts again on the seventh. Without the pause, the next decision
    // would be made from a focus that has not moved yet.
    Run().wait = 6;  // down, up, and the board's reaction
}

// One remote key towards `target`: confirm once it holds the focus, else the arrow of the larger
// distance along the screen. False once the way is too long.
bool StepTowards(Joystick::FocusItemBase* target) {
    StoryRun& r = Run();
    Joystick::FocusItemBase* at = Focused();
    // True here means "nothing wrong yet": no key is pressed, the caller tries again next time,
    // and the step's time limit ends a wait that never resolves.
    if (!target || !at) return true;  // the focus is not placed yet
    if (at == target) {
        Press(KeyCode::Return);
        r.presses = 0;
        return true;
    }
    // Twenty arrows are allowed and the 21st attempt gives up, which stops a focus that circles
    // without meeting the target. The count restarts after a confirm and at each new step.
    if (++r.presses > 20) return false;
    const Engine::Vector3 d = target->GetScreenPos() - at->GetScreenPos();
    // A distance of (120, -80) gives the right arrow, since 120 is the larger part; from (10, -80)
    // the down arrow follows. Equal parts go sideways, and positive y is up.
    if (std::fabs(d.x) >= std::fabs(d.y))
        Press(d.x > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow);
    else
        Press(d.y > 0 ? KeyCode::UpArrow : KeyCode::DownArrow);
    return true;
}

std::string Progress(int chapterId) {
    GameClient::ModMatch* chapters = GameClient::ModMatch::Current();
    if (!chapters) return "no chapter module";
    // Null when the chapter has no level to offer, which is printed as "none".
    const GameClient::MatchInfoPtr next = chapters->GetCurrentMatch(chapterId);
    return "chapter " + std::to_string(chapterId) + " has " + std::to_string(chapters->GetChapterOwnedStar(chapterId)) +
           " of " + std::to_string(chapters->GetChapterTotalStar(chapterId)) + " stars, the level to play next: " +
           (next ? std::to_string(next->Data->ID) + " '" + next->Data->Name + "'" : std::string("none"));
}

// The markers as the level board shows them.
void SayLevelBoard(const GameUI::LevelChooseBoard& board) {
    const Joystick::FocusItemBase* focus = Focused();
    for (const auto& ref : board.Items) {
        const GameUI::LevelItem* item = ref.get();
        // Hidden items and items without a level record are passed over, so the lines printed
        // match the markers in use.
        if (!item || !item->gameObject()->activeSelf() || !item->Info || !item->Info->Data) continue;
        const bool focused = focus && focus->gameObject() == item->gameObject();
        // Read from the marker's own visible parts, both of which must be active, and not from the
        // chapter module. A board that was rebuilt wrongly therefore shows in the output.
        const bool current = item->Board.get() && item->Board->gameObject()->activeSelf() && item->Outside.get() &&
                             item->Outside->gameObject()->activeSelf();
        Say("  level " + std::to_string(item->Info->Data->ID) + " '" + item->Info->Data->Name + "': " +
            (item->Info->IsUnlocked() ? std::to_string(item->Info->GetStarCount()) + " of 3 stars" : "locked") +
            (current ? ", current" : "") + (focused ? ", focused" : ""));
    }
}

void SayResult() {
    StoryRun& r = Run();
    Say("stars: " + std::to_string(r.newStars) + " new, " + std::to_string(r.level ? r.level->GetStarCount() : 0) +
        " of 3 for the level");
    int taskCoins = 0;
    for (const auto& t : GameClient::RaceTasks::Tasks()) {
        if (!t || !t->Data) continue;
        const bool done = t->State == GameClient::TaskState::Completed;
        // Only the first reward of a completed task is counted; an unfinished task or an empty
        // reward list adds 0.
        const int coins = done && !t->Data->RewardList.empty() ? static_cast<int>(t->Data->RewardList[0].Amount()) : 0;
        taskCoins += coins;
        Say("  task: " + t->Data->Description + " " + t->ProgressStr() +
            (done ? ", done, +" + std::to_string(coins) + " coins" : ", not done"));
    }
    // The task total is summed here, while the two coin counts come from the item module, so the
    // output lets one be checked against the other.
    Say("rewards: " + std::to_string(taskCoins) + " coins from the level tasks, coins " + std::to_string(r.coinsBefore) +
        " -> " + std::to_string(Coins()));
}

void Fail(const std::string& why) {
    // Done is set before the fault is raised, so the frame callback stays quiet should FatalFault
    // return.
    Run().step = Step::Done;
    FatalFault("story: " + why);
}

// Zero stamina is a player's legal state, but an unattended run cannot wait for the next point.
bool OutOfStamina(const GameClient::MatchInfo* level) {
    // Incomplete data counts as enough stamina. With a need of 5, a value of 5 passes and 4 stops
    // the run; true means Fail has already been called, so the caller only has to return.
    if (!level || !level->Data || !GameClient::Client::Ins) return false;
    const auto& stamina = GameClient::Client::User()->UserInfo.Stamina;
    if (!stamina || stamina->NowValue() >= level->Data->NeedStamina) return false;
    Fail("no stamina left: the next point comes in " + std::to_string(stamina->RestoreNextTime()) + " s");
    return true;
}

void Next(Step s) {
    // The key pause in wait is left as it is, so a key pressed right before a change of step still
    // gets its frames.
    Run().step = s;
    Run().frames = 0;
    Run().presses = 0;
}

// What each step waits for, and how long it may: a board that never opens (its template missing,
// say) would otherwise hold the run to its frame limit.
const char* Awaited(Step s) {
    switch (s) {
        case Step::Enter: return "the game to be entered";
        case Step::Chapter: return "the level board";
        case Step::Level: return "the preparation board";
        case Step::Prepare: return "the race to load";
        case Step::Race: return "the result screen";
        case Step::Result: return "the way back from the result screen";
        case Step::Back: return "the level board again";
        // Saving and Done get null, which switches off the time limit in Tick; Saving bounds its
        // own wait.
        default: return nullptr;
    }
}

void Tick() {
    StoryRun& r = Run();
    ++r.frames;
    // A race takes minutes; every board comes within seconds, the result screen too once the race is over.
    const Game::RaceManager* race = Game::RaceManager::Ins();
    // Counted apart from the step's frames, because the long race allowance would otherwise also
    // cover a result screen that never opens.
    if (r.step == Step::Race && race && race->GamePhase() == Game::GamePhase::Over) {
        if (++r.framesOver > 60 * 60) return Fail("waited 60 s after the race for the result screen (see the errors above)");
    }
    // Limits are counted in frames at 60 to the second: 54000 for the race, 7200 for entering and
    // 3600 for the other steps. At another frame rate the real time differs from the seconds in
    // the message.
    const int longest = 60 * (r.step == Step::Race ? 900 : r.step == Step::Enter ? 120 : 60);
    if (const char* awaited = Awaited(r.step); awaited && r.options.scripted && r.frames > longest)
        return Fail(std::string("waited ") + std::to_string(longest / 60) + " s for " + awaited + " (see the errors above)");
    // This comes after the limits, so frames spent pausing between keys still count towards them.
    if (r.wait > 0) {
        --r.wait;
        return;
    }
    GameUI::ModMenu* menu = GameUI::ModMenu::Ins();
    switch (r.step) {
        case Step::Enter: {
            // The listeners are added just before the first Tick, and waiting for the second frame
            // and for the loading board to go keeps the first key road from starting on a menu
            // that is not ready.
            if (!GameClient::Client::IsInited() || !menu || GameUI::LoadingBoard::Ins() || r.frames < 2) return;
            // The whole road depends on focus navigation, so without TV mode it stops here with a
            // clear reason instead of timing out later.
            if (!Joystick::FocusManager::TVMode()) return Fail("the game is not in TV mode");
            Say("as saved, " + Progress(0));
            // The main menu's story button.
            if (!GameUI::ChapterChooseBoard::Show()) return Fail("the chapter board did not open");
            return Next(r.options.scripted ? Step::Chapter : Step::Done);
        }
        case Step::Chapter: {
            GameUI::ChapterChooseBoard* board = GameUI::ChapterChooseBoard::Ins();
            // The next board is looked for before any key is chosen, so a confirm that has already
            // worked is not followed by another. Level does the same with the preparation board.
            if (GameUI::LevelChooseBoard::Ins()) return Next(Step::Level);
            if (!board || !board->focus) return;
            if (!StepTowards(board->focus.get())) return Fail("the current chapter cannot be reached");
            return;
        }
        case Step::Level: {
            GameUI::LevelChooseBoard* board = GameUI::LevelChooseBoard::Ins();
            if (GameUI::GamePrepareBoard::GroupIns) return Next(Step::Prepare);
            if (!board || r.frames < 10) return;
            GameClient::ModMatch* chapters = GameClient::ModMatch::Current();
            const GameClient::MatchInfoPtr current = chapters->GetCurrentMatch(board->CurrentChapterID);
            if (!current) return Fail("no level of the chapter is left to play");
            // Stays null when no item carries the current level. StepTowards then presses nothing,
            // and the step runs on until its time limit.
            Joystick::FocusItemBase* target = nullptr;
            for (const auto& item : board->Items)
                if (item && item->Info == current) target = item->GetComponent<Joystick::FocusItemBase>();
            // The counter is 10 in a single tick, so the board is printed and the level recorded
            // once. No key is pressed earlier in this step, so no pause can skip over that tick.
            if (r.frames == 10) {
                Say("the level board shows:");
                SayLevelBoard(*board);
                r.level = current;
            }
            if (!StepTowards(target)) return Fail("the current level cannot be reached");
            return;
        }
        case Step::Prepare: {
            auto group = GameUI::GamePrepareBoard::GroupIns;
            if (!group) {
                // The start closed the board: the race is loading.
                r.coinsBefore = Coins();
                return Next(Step::Race);
            }
            if (r.frames < 10) return;
            Engine::GameObject* root = group->Instance(0);
            // The button is found by its path in the board's hierarchy; renaming "Bottom" or
            // "Start" there ends the run with the failure below.
            Engine::Transform* start = root ? root->transform()->Find("Bottom/Start") : nullptr;
            Joystick::FocusItemBase* target = start ? start->gameObject()->GetComponent<Joystick::FocusItemBase>() : nullptr;
            if (!target) return Fail("the preparation board has no start button");
            if (OutOfStamina(group->Instance(0) ? r.level.get() : nullptr)) return;
            // Seeded in the same tick that confirms, so random numbers drawn on the way to the
            // button cannot shift those drawn after the start. Seeding earlier would make the race
            // depend on how long the walk took.
            if (Focused() == target && r.options.seed) Engine::Random::InitState(*r.options.seed);
            if (!StepTowards(target)) return Fail("the start button cannot be reached");
            return;
        }
        case Step::Race: {
            Game::BikeManager* bm = Game::BikeManager::Ins();
            // The current bike can appear many frames after the step begins, so this is tried each
            // tick until it succeeds, and handed keeps it from happening twice.
            if (!r.handed && bm && bm->CurrentBike()) {
                r.handed = true;
                bm->SetBikeAsAi(bm->CurrentBike(), 5);
                Say("the computer rides the player's bike");
            }
            if (GameUI::GameOverBoard::Ins()) {
                r.boardAt = Engine::Time::realtimeSinceStartup();
                return Next(Step::Result);
            }
            return;
        }
        case Step::Result: {
            GameUI::GameOverBoard* board = GameUI::GameOverBoard::Ins();
            // The board can also close without the press below; the run then goes on without
            // printing a result.
            if (!board) return Next(Step::Back);
            // The cast gives null while no panel is set and for a panel of another kind; both just
            // wait, up to the step's limit.
            auto* panel = dynamic_cast<GameUI::UIGameOverInfoNormal*>(board->UIGameOverInfo.get());
            if (!panel) return;
            if (!r.reported) {
                r.reported = true;
                char after[64];
                std::snprintf(after, sizeof after, "%.1f s", Engine::Time::realtimeSinceStartup() - r.boardAt);
                Say(std::string("the result panel ") + after + " after the result screen");
            }
            Joystick::FocusItemBase* focus = Focused();
            // Return acts on whatever holds the focus, so nothing is pressed until that is the
            // next button.
            if (!focus || !focus->GetComponent<GameUI::BtnNext>()) return;
            // A player watches the stars come before pressing next.
            if (!panel->SetRewardStart && !r.counted && r.frames < 60 * 5) return;
            // Set once the count is seen running or 300 frames have passed without it. If it is
            // running, the first Return completes it; after the pause SetRewardStart should read
            // false, and this flag then lets the tick go straight to the report and the second
            // Return instead of waiting again.
            r.counted = true;
            // Confirm on next: while the coins count, the first press only completes the count.
            if (panel->SetRewardStart) {
                Say("next while the coins count: the count completes");
                Press(KeyCode::Return);
                return;
            }
            SayResult();
            Press(KeyCode::Return);
            return Next(Step::Back);
        }
        case Step::Back: {
            GameUI::LevelChooseBoard* board = GameUI::LevelChooseBoard::Ins();
            // The level board may exist before it is usable, so it must also be the top group,
            // with loading finished and ten frames passed, before its markers are read.
            if (!board || !menu || GameUI::LoadingBoard::Ins() || menu->TopGroup() != GameUI::LevelChooseBoard::GroupIns ||
                r.frames < 10)
                return;
            Say("back on the level board, rebuilt:");
            SayLevelBoard(*board);
            return Next(Step::Saving);
        }
        case Step::Saving: {
            const GameClient::ModMatch* chapters = GameClient::ModMatch::Current();
            // Quitting while the chapter module is dirty could lose the new stars, so up to 600
            // frames are given for the save; after that, or without a module, the run ends anyway.
            if ((chapters && chapters->IsDirty()) && r.frames < 600) return;
            GameUI::LevelChooseBoard* board = GameUI::LevelChooseBoard::Ins();
            Say("after the race, " + Progress(board ? board->CurrentChapterID : 0));
            Next(Step::Done);
            Engine::Application::Quit(0);
            return;
        }
        case Step::Done: return;
    }
}

}  // namespace

void RunStoryWhenEntered(const StoryOptions& options) {
    Run().options = options;
    Engine::Runtime::AddSystem(Engine::Runtime::Phase::EndOfFrame, [] {
        StoryRun& r = Run();
        if (r.step == Step::Done) return;
        // Frames stays 0 until the client is initialised and Tick raises it right after this
        // block, so the listeners are added at most once.
        if (GameClient::Client::IsInited() && r.step == Step::Enter && r.frames == 0)
            if (GameClient::ModEventManager* bus = GameClient::Client::EventMgr()) {
                bus->AddListener(EventEnum::UI_EnterMenu, [](EventEnum, const GameClient::EventArgs& a) {
                    // The pointer form of any_cast gives null for another type instead of
                    // throwing, so an event with an unexpected argument is ignored.
                    const auto* name = a.empty() ? nullptr : std::any_cast<std::string>(&a[0]);
                    if (!name || name->empty() || *name == Run().lastBoard) return;
                    Run().lastBoard = *name;
                    Say("board " + *name);
                });
                bus->AddListener(EventEnum::Game_Star, [](EventEnum, const GameClient::EventArgs& a) {
                    // The type is checked first because any_cast by value throws on a mismatch.
                    // One race may send several star events, so they are added up.
                    if (!a.empty() && a[0].type() == typeid(int)) Run().newStars += std::any_cast<int>(a[0]);
                });
            }
        // Holding Tick back here also means that the time limit for entering starts only once the
        // client is initialised.
        if (!GameClient::Client::IsInited() && r.step == Step::Enter) return;
        Tick();
    });
}

bool StoryDone() { return Run().step == Step::Done; }

}  // namespace App
