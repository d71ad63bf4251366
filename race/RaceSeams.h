#pragma once
// What the race asks the libraries built on it (see engine/core/Seam.h): the race screens (the
// camera that draws the UI, the pool the labels over the bikes come from, a nickname for a rival
// that has none) and progression (the level tasks' state and rewards). Each stand-in lets a race
// run headless on its own. What the race only tells them goes up as facts (RaceEvents.h).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Fact.h"
#include "engine/core/Seam.h"

namespace Engine {
class Camera;
}

namespace Game {

// Where the labels over the bikes come from and go back to (the HUD layer's pool).
class IHudLabelPool {
public:
    // An active instance of the label template, an idle one first.
    virtual Engine::GameObject* Spawn(const Engine::GameObject& labelTemplate) = 0;
    // Whether the label came from this pool; back into it.
    virtual bool Owns(const Engine::GameObject& label) const = 0;
    virtual void Despawn(Engine::GameObject& label) = 0;
    // Every label dropped (the race ends).
    virtual void Clean() = 0;

protected:
    ~IHudLabelPool() = default;
};

struct RaceSeams {
    // ---- the race screens ----
    // The camera that draws the UI. Stand-in: none (a label then stays where it is).
    static inline Engine::Seam<Engine::Camera*()> UICamera{"RaceSeams.UICamera", "screens_race",
                                                          []() -> Engine::Camera* { return nullptr; }};
    // The labels' pool while the HUD layer is there. Stand-in: none (a label is made from its
    // template and destroyed again).
    static inline Engine::Seam<IHudLabelPool*()> HudLabelPool{"RaceSeams.HudLabelPool", "screens_race",
                                                             []() -> IHudLabelPool* { return nullptr; }};
    // A random name for a rival that has none. Stand-in: "" (names stay as they are).
    static inline Engine::Seam<std::string()> RandomNickName{"RaceSeams.RandomNickName", "screens_race",
                                                             [] { return std::string(); }};

    // ---- progression ----
    // Whether the first level task is done; the sum over the done tasks of each one's reward at a
    // position. Stand-ins: false, 0.
    static inline Engine::Seam<bool()> FirstTaskCompleted{"RaceSeams.FirstTaskCompleted", "progression",
                                                          [] { return false; }};
    static inline Engine::Seam<int(int rewardIndex)> TaskReward{"RaceSeams.TaskReward", "progression",
                                                                [](int) { return 0; }};

    // Back to the stand-ins, with no subscribers to the race's facts (tests).
    static void Reset() {
        Engine::SeamBase::ResetGroup("RaceSeams");
        Engine::FactBase::ResetGroup("RaceEvents");
    }
};

}  // namespace Game
