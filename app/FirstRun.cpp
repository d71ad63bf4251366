/*
 * Plays the game from an end-of-frame system, one action at a time, and logs what it meets.
 * RunFirstRun resets the shared FirstRun state; Tick then chooses between the login, the race, a
 * leading guide, the result screen and idling on the main board. The event listeners only print
 * and set flags, which Tick reads later. The run stops through End with exit code 0 or through
 * FatalFault, and both ways set `done`, which silences Tick.
 */
#include "app/FirstRun.h"

#include "app/ConfigOverride.h"
#include "app/FatalFaults.h"

#include <any>
#include <memory>
#include <cstdio>
#include <string>

#include "client/Client.h"
#include "client/ModEventManager.h"
#include "client/ModGame.h"
#include "client/records/MatchData.h"
#include "engine/android/DesktopHost.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/DepthCamera.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "progression/guide/FirstRaceGuide.h"
#include "progression/guide/ModGuide.h"
#include "progression/guide/StoryGuides.h"
#include "progression/guide/StoryTaskQueue.h"
#include "race/bike/BikeManager.h"
#include "race/game/RaceManager.h"
#include "screens/menus/MainBoard.h"
#include "screens/menus/account/LoginBoard.h"
#include "screens/race/StoryGuideBoard.h"
#include "screens/race/gameover/GameOverBoard.h"
#include "screens/race/hud/GamePlayBoard.h"
#include "ui/localization/Localization.h"
#include "ui/scenes/SceneSwitch.h"

namespace App {

namespace {

using GameClient::EventEnum;
using GameClient::GameControlMode;
using Engine::KeyCode;

// A player's pace: a tap, then a look at what it did.
constexpr int kTapPause = 30;
// How long the main board may stand without a guide before the road counts it as the end.
constexpr int kIdleOnMain = 300;

struct FirstRun {
    FirstRunOptions options;
    std::string log;
    bool done = false;
    bool listening = false;
    // Frames Tick still sits out before it acts again; Tap sets it, so the next decision sees what
    // the last tap changed.
    int wait = 0;
    int idle = 0;  // frames on the main board with no guide leading
    // The first two and resultSeen keep a repeated visit from logging its line again; `handed`
    // holds for one race and falls when the play board is gone.
    bool agreementSeen = false, loginSeen = false, handed = false, resultSeen = false;
    std::string lastBoard, lastWords;
    int racesSeen = 0;
    bool guideFinished14 = false;
    bool entered = false;
    bool mainGuidePlayed = false;  // in this run
};

FirstRun& Run() {
    static FirstRun r;
    return r;
}

// Flushed line by line, so the output is complete up to the last step even if the process is
// killed. The kept log goes without the printed prefix.
void Say(const std::string& line) {
    std::printf("vantor: first run: %s\n", line.c_str());
    std::fflush(stdout);
    Run().log += line + "\n";
}

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// A null object is not clicked but still costs the pause, so a missing button is looked for again
// after 30 frames, not in the next one.
void Tap(Engine::GameObject* g) {
    if (g) Engine::EventSystem::Click(g);
    Run().wait = kTapPause;
}

std::string SavedGuides() {
    GameClient::ModGuide* guides = GameClient::ModGuide::Current();
    return guides ? guides->ToJson(nullptr) : std::string("no guide module");
}

// The way out for a road that reached its end: exit code 0. Failures go through FatalFault
// instead.
void End(const std::string& why) {
    Say(why);
    Say("the \"Guide\" save reads " + SavedGuides());
    Run().done = true;
    Engine::Application::Quit(0);
}

// Reached from both the MainBoard event and Tick; whichever comes first prints the line, so it
// stands before "board MainBoard" in the log.
void Entered() {
    FirstRun& r = Run();
    if (r.entered) return;
    r.entered = true;
    Say(r.loginSeen ? "entered the game" : "entered the game with the remembered account, no login board");
}

void Listen() {
    GameClient::ModEventManager* bus = GameClient::Client::EventMgr();
    // `listening` stays false without a bus, so Tick tries again in its next frame.
    if (!bus) return;
    Run().listening = true;
    bus->AddListener(EventEnum::UI_EnterMenu, [](EventEnum, const GameClient::EventArgs& a) {
        // The pointer form of any_cast yields null for an argument of another type, where the
        // value form would throw.
        const auto* name = a.empty() ? nullptr : std::any_cast<std::string>(&a[0]);
        // Only a change of board is logged: the events A, A, B, A give the lines A, B, A.
        if (!name || name->empty() || *name == Run().lastBoard) return;
        if (*name == "MainBoard") Entered();
        Run().lastBoard = *name;
        Say("board " + *name);
    });
    // The guide's number from the event's first argument, or -1 when that is absent or no int.
    const auto id = [](const GameClient::EventArgs& a) {
        const int* n = a.empty() ? nullptr : std::any_cast<int>(&a[0]);
        return n ? *n : -1;
    };
    bus->AddListener(EventEnum::Guide_Start, [id](EventEnum, const GameClient::EventArgs& a) {
        const int n = id(a);
        Say("guide " + std::to_string(n) + " starts");
        // These count as main guides; the flag keeps Tick from concluding that they were done
        // before this run.
        if (n == 1 || n == 12 || n == 13 || n == 14) Run().mainGuidePlayed = true;
    });
    bus->AddListener(EventEnum::Guide_Finish, [id](EventEnum, const GameClient::EventArgs& a) {
        const int n = id(a);
        Say("guide " + std::to_string(n) + " finished");
        if (n == 14) Run().guideFinished14 = true;
    });
}

// Before the game is entered: the agreement, then the quick login.
bool AnswerLogin() {
    FirstRun& r = Run();
    if (GameUI::UserAgreementDialog* dialog = GameUI::UserAgreementDialog::Ins()) {
        if (!r.agreementSeen) Say("board UserAgreementDialog: the agreement is accepted");
        r.agreementSeen = true;
        Engine::Toggle* agree = dialog->Agree.get();
        // Takes two visits: the first ticks the box and returns, the next, 30 frames later, finds
        // it on and presses the enter button.
        if (agree && !agree->isOn()) return Tap(agree->gameObject()), true;
        if (dialog->BtnEnter) Tap(dialog->BtnEnter->gameObject());
        return true;
    }
    GameUI::LoginBoard* board = GameUI::LoginBoard::Ins();
    if (!board || !board->gameObject()->activeInHierarchy()) return false;
    if (!r.loginSeen) Say("board LoginBoard: quick login");
    r.loginSeen = true;
    Engine::Transform* quick = board->Login ? board->Login->transform()->Find("BtnQuickLogin") : nullptr;
    if (!quick) {
        // Set before the fault is raised: in a window FatalFault shows the reason without
        // quitting, and Tick would otherwise carry on.
        r.done = true;
        FatalFault("first run: the login board has no quick login button");
        return true;
    }
    Tap(quick->gameObject());
    // Must follow Tap, which has just set the shorter pause of 30.
    r.wait = 120;  // the server's answer
    return true;
}

// A lesson of the first race that waits for the control it teaches, answered by the player's mode.
void AnswerLesson(GameUI::StoryGuideBoard& overlay) {
    const std::string words = overlay.WordTextFill ? overlay.WordTextFill->text() : std::string();
    // Lessons are told apart by their displayed words, compared with the localized text of each
    // key, so this works in whichever language is shown.
    const auto is = [&words](const char* key) { return words == ::LocalizedUtil::ToLocalized(key); };
    switch (GameClient::ModGame::GetControlMode()) {
        case GameControlMode::Btn:
        case GameControlMode::GravitySwipe: {
            // The control the finger shows carries the guide's listener.
            Engine::GameObject* control = nullptr;
            if (auto* down = Engine::FindObjectOfType<GameClient::StoryGuide_1_Game_PointerDown>()) control = down->gameObject();
            // Looked up second, so a click listener wins over a pointer-down listener when both
            // exist.
            if (auto* click = Engine::FindObjectOfType<GameClient::StoryGuide_1_Game_Click>()) control = click->gameObject();
            if (control) Say("tap " + control->name()), Tap(control);
            return;
        }
        case GameControlMode::RemoteControl: {
            // Words matching none of the three arrow lessons get the confirm key.
            const KeyCode key = is("GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_19")   ? KeyCode::LeftArrow
                                : is("GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_21") ? KeyCode::RightArrow
                                : is("GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_9")  ? KeyCode::UpArrow
                                                                                   : KeyCode::Return;
            Say(std::string("key ") + (key == KeyCode::LeftArrow    ? "left"
                                       : key == KeyCode::RightArrow ? "right"
                                       : key == KeyCode::UpArrow    ? "up"
                                                                    : "confirm"));
            Engine::InputFeed::Tap(key);
            Run().wait = kTapPause;
            return;
        }
        case GameControlMode::Somatosensory: {
            // Starts from the body as it stands and changes only the leans and the left arm. Each
            // is set anew for each lesson: the words of key 22 give 0.6 right, 0 forward and the
            // arm down, which also undoes an earlier lean.
            Engine::SimulatedBody body = Engine::DepthCameraFeed::Body(1);
            body.leanRight = is("GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_20")   ? -0.3f
                             : is("GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_22") ? 0.6f
                                                                                : 0.0f;
            body.leanForward = is("GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_10") ? 0.45f : 0.0f;
            body.leftArm = is("GAMECLIENT_STORYGUIDE_1_GAME_STARTGUIDE_14") ? Engine::SimulatedBody::Arm::Up
                                                                            : Engine::SimulatedBody::Arm::Down;
            Say("lean " + std::to_string(body.leanRight) + " right, " + std::to_string(body.leanForward) + " forward" +
                (body.leftArm == Engine::SimulatedBody::Arm::Up ? ", left hand up" : ""));
            Engine::DepthCameraFeed::SetBody(1, body);
            Run().wait = kTapPause;
            return;
        }
        default: return;
    }
}

// The overlay's catcher that holds a guide's callback and takes taps now, or none.
GameUI::HelpOnClick* Catcher(GameUI::StoryGuideBoard& overlay) {
    // The finger's catcher is asked before the full-screen one; a catcher without a callback,
    // inactive or not a raycast target is passed over.
    for (GameUI::HelpOnClick* c : {overlay.HelpOnClickFinger.get(), overlay.HelpOnClickScreen.get()}) {
        if (!c || !c->HasClick() || !c->gameObject()->activeInHierarchy()) continue;
        const Engine::Graphic* g = c->GetComponent<Engine::Graphic>();
        if (g && g->raycastTarget()) return c;
    }
    return nullptr;
}

// A guide leads: its words are said once, and the tap it waits for goes to the overlay.
bool FollowGuide() {
    // True tells Tick that a guide has this frame, so nothing else is tapped and the idle count
    // restarts.
    GameUI::StoryGuideBoard* overlay = GameUI::StoryGuideBoard::Ins();
    if (!overlay || overlay->IsClosing()) return false;
    FirstRun& r = Run();
    const std::string words = overlay->WordTextFill ? OneLine(overlay->WordTextFill->text()) : std::string();
    if (!words.empty() && words != r.lastWords) Say("step: " + words);
    // Stored even when empty, so the same words shown again after a blank are logged again.
    r.lastWords = words;
    if (GameUI::HelpOnClick* catcher = Catcher(*overlay)) {
        // On a TV the remote's confirm key is the catcher's tap.
        if (r.options.tv) {
            Engine::InputFeed::Tap(KeyCode::Return);
            r.wait = kTapPause;
        } else {
            Tap(catcher->gameObject());
        }
        return true;
    }
    // No catcher, but time stands still in the first race's guide: the lesson wants the control
    // itself, not a tap on the overlay.
    if (Engine::Time::timeScale() == 0.0f && GameClient::StoryGuide_1_Game::Ins) {
        // The lesson's first moments ignore the player.
        if (!overlay->isTextFinish() || overlay->timer() < 0.8f) return true;
        AnswerLesson(*overlay);
        return true;
    }
    // Nothing to tap at the moment; the queue decides whether a guide is still leading.
    return GameClient::StoryTaskQueue::IsGuide();
}

void Tick() {
    FirstRun& r = Run();
    // A wait of 30 skips 30 frames, and the road acts in the 31st.
    if (r.wait > 0) {
        --r.wait;
        return;
    }
    // Heard from before the start-up ends: the main board and guide 1 come in its last frame.
    if (!r.listening && GameClient::Client::Ins && GameClient::Client::Ins->HasModule(GameClient::ModuleSlot::EventMgr))
        Listen();
    if (!GameClient::Client::IsInited()) {
        AnswerLogin();
        return;
    }
    Entered();
    // A race: the computer rides the player's bike between the lessons.
    if (GameUI::GamePlayBoard::Ins()) {
        // Once per race, in the first frame that has a current bike; until then it is tried again
        // each frame.
        if (!r.handed)
            if (Game::BikeManager* bikes = Game::BikeManager::Ins(); bikes && bikes->CurrentBike()) {
                bikes->SetBikeAsAi(bikes->CurrentBike(), 5);
                r.handed = true;
                ++r.racesSeen;
            }
    } else {
        r.handed = false;
    }
    if (FollowGuide()) {
        r.idle = 0;
        return;
    }
    GameClient::ModGuide* guides = GameClient::ModGuide::Current();
    // Guide 14 must have finished in this run and a RaceManager must exist, so the end is called
    // only when the race has really begun.
    if (r.guideFinished14 && guides && guides->IsMainGuideFinished() && Game::RaceManager::Ins()) {
        const GameClient::MatchInfo* match = GameClient::Client::Game()->MatchInfo.get();
        return End("the race preparation board's start was tapped, the race of level " +
                   std::to_string(match && match->Data ? match->Data->ID : 0) + " begins: the main guides are done");
    }
    if (GameUI::GameOverBoard* board = GameUI::GameOverBoard::Ins()) {
        if (!r.resultSeen) Say("the result screen: next");
        r.resultSeen = true;
        for (GameUI::BtnNext* next : board->gameObject()->GetComponentsInChildren<GameUI::BtnNext>())
            if (next->gameObject()->activeInHierarchy()) {
                Tap(next->gameObject());
                // Replaces Tap's 30 frames, so it has to come after the call.
                r.wait = 60;
                break;
            }
        return;
    }
    r.resultSeen = false;
    // A player whose main guides were done before this run: the free guides the main board starts are
    // followed to wherever they end.
    if (guides && guides->IsMainGuideFinished() && !r.mainGuidePlayed && !GameUI::LoadingBoard::Ins()) {
        // Counts consecutive frames: a guide taking over sets it back to 0, and the 300th idle
        // frame ends the run.
        if (++r.idle >= kIdleOnMain) End("no main guide played: they were done before this run");
        return;
    }
    // Loading or another board in front restarts the count, so only an unbroken stay on the main
    // board adds up.
    if (!GameUI::MainBoard::IsShow || GameUI::LoadingBoard::Ins()) {
        r.idle = 0;
        return;
    }
    if (++r.idle < kIdleOnMain) return;
    if (!guides) return End("no guide module");
    const int next = guides->MainGuideList.front();
    // Still 1 means the very first guide never started, which is a fault; another number means the
    // road got past it, which is a regular end.
    if (next != 1)
        return End("on the main board after the first race; guide " + std::to_string(next) +
                   " has no steps in this build: the board guides are not there");
    r.done = true;
    FatalFault("first run: guide 1 did not start on the main board");
}

}  // namespace

void RunFirstRun(const FirstRunOptions& options) {
    Run() = FirstRun{};
    Run().options = options;
    // The host application offers the maker's accounts.
    auto host = std::make_shared<Engine::DesktopHost>();
    host->InitConfig = R"({"UseQuorin":true})";
    Engine::AndroidJavaRuntime::Set(host);
    // Wraps the resource loader, so App::Compose must have run and "ClientConfig" must not have
    // been read yet.
    if (options.tv) OverrideConfig("TVMode", true);
    if (options.agreementRefused) {
        // Stored before the client starts, so that the login finds the agreement refused.
        Vantor::Security::PlayerPrefsAES::SetBool(GameUI::LoginBoard::AgreementKey, false);
        Engine::PlayerPrefs::Save();
    }
    // The host, TV mode and agreement settings above also apply to a person at the window; only
    // the driver is left out.
    if (!options.scripted) return;
    Engine::Runtime::AddSystem(Engine::Runtime::Phase::EndOfFrame, [] {
        if (!Run().done) Tick();
    });
}

// Also true after the road's own FatalFault calls; FatalFaultReason tells such an end from a good
// one.
bool FirstRunDone() { return Run().done; }

// Refers to the live state: the text grows with the run, and the next RunFirstRun empties it.
const std::string& FirstRunLog() { return Run().log; }

}  // namespace App
