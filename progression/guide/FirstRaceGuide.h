#pragma once
// What the first race's guide attaches to the scene: the trigger volumes of the tutorial track's
// "guide" object line, and the two tap listeners it puts on the HUD control a lesson points at. Each
// releases the armed guide 1's wait; with no guide 1 armed they do nothing.
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
class Collider;
}

namespace GameClient {

// A lesson's trigger volume: the player's bike entering it starts the next lesson, once.
class StoryGuide_1_Game_Trigger : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(StoryGuide_1_Game_Trigger, Engine::MonoBehaviour, "GameClient.StoryGuide_1_Game_Trigger")
public:
    void OnTriggerEnter(Engine::Collider* other) override;
};

// A press on the control, counted once the overlay's words are complete (an earlier press only
// completes them).
class StoryGuide_1_Game_PointerDown : public Engine::MonoBehaviour, public Engine::IPointerDownHandler {
    VANTOR_COMPONENT(StoryGuide_1_Game_PointerDown, Engine::MonoBehaviour, "GameClient.StoryGuide_1_Game_PointerDown")
public:
    void OnPointerDown(Engine::PointerEventData& e) override;
};

// A click on the control, counted at once.
class StoryGuide_1_Game_Click : public Engine::MonoBehaviour, public Engine::IPointerClickHandler {
    VANTOR_COMPONENT(StoryGuide_1_Game_Click, Engine::MonoBehaviour, "GameClient.StoryGuide_1_Game_Click")
public:
    void OnPointerClick(Engine::PointerEventData& e) override;
};

// The body-lean lessons' ends, with the body-lean input's factors: turning leans left past twice the
// dead zone, drifting right past the drift threshold, boosting forward past the boost threshold.
struct FirstRaceLean {
    static bool Turned(float horizontal);
    static bool Drifted(float horizontal);
    static bool Boosted(float vertical);
};

}  // namespace GameClient
