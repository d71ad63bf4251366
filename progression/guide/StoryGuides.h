#pragma once
// The thirteen tutorial guides: each armed guide listens for its trigger event and starts when the
// event's payload passes its check (a board name, compared exactly). Guide 1 runs the first race as
// its own routine on the story module (FirstRaceGuide.cpp); every other guide runs its steps through
// the step queue (their tables in BoardGuides.cpp) and adds its end action to the queue's.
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
    // No longer waits for the trigger (the guide stays armed).
    void StopListening() { trigger_.Stop(); }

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
    // The steps in order and what runs after the last: the overlay closes, and a guide that has
    // not finished itself during its steps finishes now.
    virtual std::vector<std::function<void()>> Steps() { return {}; }
    virtual void OnGuideEnd();
    virtual bool DisableAtEnd() const { return false; }
};

// A step guide started by one board name.
class BoardGuide : public StepGuide {
protected:
    virtual std::string_view BoardName() const = 0;
    bool Accepts(const EventArgs& args) const override;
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

#define VANTOR_BOARD_GUIDE(Class, Board, DisablesAtEnd)                            \
    class Class : public BoardGuide {                                               \
    public:                                                                         \
        std::string_view ClassName() const override { return #Class; }              \
                                                                                    \
    protected:                                                                      \
        std::string_view BoardName() const override { return Board; }               \
        std::vector<std::function<void()>> Steps() override;                        \
        bool DisableAtEnd() const override { return DisablesAtEnd; }                \
    };

// 12 and 13 finish themselves in their last step, so the next main guide starts on the main
// board's return while the overlay is still up.
VANTOR_BOARD_GUIDE(StoryGuide_12_UpgradeHero, "MainBoard", false)
VANTOR_BOARD_GUIDE(StoryGuide_13_UpgradeBike, "MainBoard", false)
VANTOR_BOARD_GUIDE(StoryGuide_17_HeroBoard, "OnHeroBoardInited", true)
VANTOR_BOARD_GUIDE(StoryGuide_18_BikeBoard, "OnGarageBoardInited", true)
// 19 and 20 finish themselves right after the buy tap.
VANTOR_BOARD_GUIDE(StoryGuide_19_WeaponBoard, "OnWeaponBoardInited", false)
VANTOR_BOARD_GUIDE(StoryGuide_20_PropBoard, "OnPropBoardInited", false)
VANTOR_BOARD_GUIDE(StoryGuide_22_ShopBoard, "ShopBoard", true)
VANTOR_BOARD_GUIDE(StoryGuide_23_OnlienBoard, "ChooseOnlineMode", true)
VANTOR_BOARD_GUIDE(StoryGuide_24_ChampionshipBoard, "ChampionshipBoard", true)

#undef VANTOR_BOARD_GUIDE

// The first normal race, in two phases: on the main board, the adventure button; then, on every
// opening of the chapter board (which comes a moment after that tap) until the guide finishes, the
// first chapter, the level and the preparation board's start.
class StoryGuide_14_GameNormal : public BoardGuide {
public:
    std::string_view ClassName() const override { return "StoryGuide_14_GameNormal"; }
    void Disable() override;
    void Disarm() override;

    void StartGuide1();
    void StartGuide2();
    void OnEvent2(EventEnum eventType, const EventArgs& args);

protected:
    std::string_view BoardName() const override { return "MainBoard"; }
    void Start() override { StartGuide1(); }

private:
    BusListener chapterBoard_{[this](EventEnum e, const EventArgs& args) { OnEvent2(e, args); }};
};

// The main board, once a task waits for its reward.
class StoryGuide_21_TaskBoard : public BoardGuide {
public:
    std::string_view ClassName() const override { return "StoryGuide_21_TaskBoard"; }

protected:
    std::string_view BoardName() const override { return "MainBoard"; }
    bool Accepts(const EventArgs& args) const override;
    std::vector<std::function<void()>> Steps() override;
    bool DisableAtEnd() const override { return true; }
};

// The countdown's end of a timed check-point race: two words with the race frozen, and no pause
// until the second tap.
class StoryGuide_25_GameModeTiming : public StepGuide {
public:
    std::string_view ClassName() const override { return "StoryGuide_25_GameModeTiming"; }

protected:
    EventEnum Trigger() const override { return EventEnum::Game_CountDownFinish; }
    bool Accepts(const EventArgs& args) const override;
    void Start() override;
    std::vector<std::function<void()>> Steps() override;
    void OnGuideEnd() override;

private:
    // The continue tip of the player's control mode, chosen at the start.
    std::string tip_;
};

// One guide of every class, in id order.
std::vector<std::unique_ptr<StoryGuideBase>> CreateStoryGuides();

}  // namespace GameClient
