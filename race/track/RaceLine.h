#pragma once
// The racing geometry of a track, spawned from a template when a race is prepared: the track's
// gate chain, the AI's parallel chain, the grid and the time check points. ObjLine marks the
// root of the objects placed along the track for a match. The time check points belong to the
// Timing race (race/modes/TimeCheckerManager.h): the line names the object that carries them.
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "race/track/SpawnpointManager.h"
#include "race/track/WaypointManager.h"

namespace Game {

class RaceLine : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(RaceLine, Engine::MonoBehaviour, "Game.RaceLine")
public:
    bool IsReverse = false;
    Engine::Ref<Game::WaypointManager> WaypointManager;
    Engine::Ref<Game::WaypointManager> WaypointManagerAI;
    Engine::Ref<Game::SpawnpointManager> SpawnpointManager;
    Engine::Ref<Engine::GameObject> TimeCheckerManager;

    static void Reflect(Engine::TypeBuilder<RaceLine>& t) {
        t.Field("IsReverse", &RaceLine::IsReverse)
            .Field("WaypointManager", &RaceLine::WaypointManager)
            .Field("WaypointManagerAI", &RaceLine::WaypointManagerAI)
            .Field("SpawnpointManager", &RaceLine::SpawnpointManager)
            .Field("TimeCheckerManager", &RaceLine::TimeCheckerManager);
    }
};

class ObjLine : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ObjLine, Engine::MonoBehaviour, "Game.ObjLine")
};

}  // namespace Game
