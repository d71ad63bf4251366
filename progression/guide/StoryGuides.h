#pragma once
// The thirteen tutorial guides: each armed guide listens for its trigger event and starts when the
// event's payload passes its check (a board name, compared exactly). Guide 1 runs the first race as
// its own routine on the story module (FirstRaceGuide.cpp); every other guide runs its steps through
// the step queue and adds its end action to the queue's. The steps of the board and timing-race
// guides are still to come: such a guide announces itself and has nothing to run.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/input/KeyCode.h"
#include "client/records/SettingInfo.h"
#include "progression/BusListener.h"
#include "progression/guide/StoryGuideBase.h"

namespace Game {
class OrbbecSensingManager;
}

namespace GameClient {

// An armed guide's listener on the event bus.
class ListeningGuide : public StoryGuideBase {
public:
    void Enable() override;
    void Disable() override;
    void Disarm() override;
    void OnEvent(EventEnum eventType, const EventArgs& args) override;

protected:
    virtual EventEnum Trigger() const { return EventEnum::UI_EnterMenu; }
    // Whether this payload starts the guide.
    virtual bool Accepts(const EventArgs& args) const = 0;
    virtual void Start() = 0;

private:
    BusListener trigger_{[this](EventEnum e, const EventArgs& args) { OnEvent(e, args); }};
};

// A guide of steps run by the step queue.
class StepGuide : public ListeningGuide {
public:
    // Takes the step queue over with the guide's steps and end action and runs them.
    void StartGuide();

protected:
    void Start() override { StartGuide(); }
    // The steps in order and what runs after the last.
    virtual std::vector<std::function<void()>> Steps() { return {}; }
    virtual void OnGuideEnd() {}
};

// A step guide started by one board name.
class BoardGuide : public StepGuide {
protected:
    virtual std::string_view BoardName() const = 0;
    bool Accepts(const EventArgs& args) const override;
};

#define VANTOR_BOARD_GUIDE(Class, Board)                                            \
    class Class : public BoardGuide {                                               \
    public:                                                                         \
        std::string_view ClassName() const override { return #Class; }              \
                                                                                    \
    protected:                                                                      \
        std::string_view BoardName() const override { return Board; }               \
    };

// The first race: a fixed tutorial match on the tutorial track, whose seven trigger volumes start the
// lessons (welcome, turning, drifting, boosting, attacking, a prop, the closing word). A lesson stands
// the race at time scale 0 and waits, polling GoNext once per frame, for the input it teaches in the
// player's control mode. Finished only by the closing tap: a run ended before it plays it again.
class StoryGuide_1_Game : public ListeningGuide {
public:
    ~StoryGuide_1_Game() override;
    std::string_view ClassName() const override { return "StoryGuide_1_Game"; }

    void Enable() override;
    void Disable() override;
    void Disarm() override;

    // Set by whatever ends the current wait; cleared before each wait.
    bool GoNext = false;
    // The armed guide 1, or none.
    static inline StoryGuide_1_Game* Ins = nullptr;

    Engine::Ref<Engine::GameObject> Rank, Map, Pause, Bar;
    Engine::Ref<Engine::GameObject> TurnLeft, TurnRight, DriftLeft, DriftRight, BoostImage, PropImage;

    // The depth camera's left-hand raise during the prop lesson.
    void LeftHandRaiseAction() { GoNext = true; }

protected:
    EventEnum Trigger() const override { return EventEnum::UI_MainMenuBoard_Inited; }
    bool Accepts(const EventArgs&) const override { return true; }
    // Starts the first race's routine on the story module.
    void Start() override;

private:
    // A lesson on one control: the words of the player's mode, then the control's tap (touch modes,
    // a click counted at once or a press once the words are complete), the key (remote) or the lean
    // (body) after a first moment in which they are ignored; the race stands still meanwhile.
    struct ControlLessonSpec {
        GameControlMode mode;
        const char *touchWords, *remoteWords, *bodyWords;
        Engine::GameObject* control;
        bool clickCounts;
        float remoteDelay, bodyDelay;
        Engine::KeyCode key;
        bool (*leaned)(const Game::OrbbecSensingManager&);
    };

    Engine::Routine StartGuide();
    Engine::Routine ControlLesson(ControlLessonSpec lesson);
    void OnGamePlayBoardEnter(const EventArgs& args);
    // The HUD parts and the player's mode's controls, hidden (std::runtime_error for a missing one).
    void FindHud();

    BusListener hudListener_{[this](EventEnum, const EventArgs& args) { OnGamePlayBoardEnter(args); }};
    Engine::RoutineHandle routine_;
    // What failed out of the routine's sight (the HUD's listener, a lesson's own routine).
    std::string failure_;
};

VANTOR_BOARD_GUIDE(StoryGuide_12_UpgradeHero, "MainBoard")
VANTOR_BOARD_GUIDE(StoryGuide_13_UpgradeBike, "MainBoard")
// Its second phase waits for the chapter board, which the main board's adventure button opens.
VANTOR_BOARD_GUIDE(StoryGuide_14_GameNormal, "MainBoard")
VANTOR_BOARD_GUIDE(StoryGuide_17_HeroBoard, "OnHeroBoardInited")
VANTOR_BOARD_GUIDE(StoryGuide_18_BikeBoard, "OnGarageBoardInited")
VANTOR_BOARD_GUIDE(StoryGuide_19_WeaponBoard, "OnWeaponBoardInited")
VANTOR_BOARD_GUIDE(StoryGuide_20_PropBoard, "OnPropBoardInited")
VANTOR_BOARD_GUIDE(StoryGuide_22_ShopBoard, "ShopBoard")
VANTOR_BOARD_GUIDE(StoryGuide_23_OnlienBoard, "ChooseOnlineMode")
VANTOR_BOARD_GUIDE(StoryGuide_24_ChampionshipBoard, "ChampionshipBoard")

#undef VANTOR_BOARD_GUIDE

// The main board, once a task waits for its reward.
class StoryGuide_21_TaskBoard : public BoardGuide {
public:
    std::string_view ClassName() const override { return "StoryGuide_21_TaskBoard"; }

protected:
    std::string_view BoardName() const override { return "MainBoard"; }
    bool Accepts(const EventArgs& args) const override;
};

// The countdown's end of a timed check-point race.
class StoryGuide_25_GameModeTiming : public StepGuide {
public:
    std::string_view ClassName() const override { return "StoryGuide_25_GameModeTiming"; }

protected:
    EventEnum Trigger() const override { return EventEnum::Game_CountDownFinish; }
    bool Accepts(const EventArgs& args) const override;
};

// One guide of every class, in id order.
std::vector<std::unique_ptr<StoryGuideBase>> CreateStoryGuides();

}  // namespace GameClient
