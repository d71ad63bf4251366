#pragma once
// What the UI layer and the screens built on it tell the menu screens (see engine/core/Fact.h).
// The menus are built on the UI layer only, so what the race screens have for them is declared here
// too, where both see it: the race screens publish it, the menus subscribe.
#include <string>

#include "client/records/Items.h"
#include "engine/core/Fact.h"

namespace VantorUI {

struct UIEvents {
    // The menu layer was emptied with no group to go back to (the main board opens).
    static inline Engine::Fact<> MenuStackLost{"UIEvents.MenuStackLost", "ui"};
    // Rewards were just granted to the player, by the race screens (a chapter's chest): the reward
    // dialog lists them.
    static inline Engine::Fact<const GameClient::RewardList&> RewardsGranted{"UIEvents.RewardsGranted", "ui"};
    // A race of an online room was left while the room is gone, and the menus are loaded: the
    // online-mode chooser takes the menu layer back to its group and the lobby connection starts.
    static inline Engine::Fact<> LeftForLobby{"UIEvents.LeftForLobby", "ui"};
    // A main-board button asked for a board of the screens beside the menus, by its page name (the
    // online-mode chooser, the chapter, challenge, championship and leaderboard lists): the
    // screens that hold it open it through its own Show, which fills it and announces it.
    static inline Engine::Fact<const std::string&> BoardWanted{"UIEvents.BoardWanted", "ui"};

    static void Reset() { Engine::FactBase::ResetGroup("UIEvents"); }
};

}  // namespace VantorUI
