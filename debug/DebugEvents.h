#pragma once
// What the developer overlay tells the libraries built on it (see engine/core/Fact.h).
#include <string>

#include "engine/core/Fact.h"

namespace GameClient {

struct DebugEvents {
    // The GM menu asks for a board by its name: the boards no game road opens yet are reached from
    // there. The screens that own the name open it; the menu never knows who did.
    static inline Engine::Fact<const std::string&> BoardWanted{"DebugEvents.BoardWanted", "client_debug"};
};

}  // namespace GameClient
