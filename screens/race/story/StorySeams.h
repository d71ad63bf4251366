#pragma once
// What the story boards and the game-over board call in parts built beside or above them (see
// engine/core/Seam.h): the reward dialog, the online result panel and the online room's
// connection. Each stand-in answers "not available" (logged) until its owner installs its own, and
// nothing else happens.
#include <functional>
#include <string>

#include "client/records/Items.h"
#include "engine/core/Seam.h"
#include "ui/stack/UIStack.h"

namespace GameUI {

struct StoryStandIns {
    static void NotAvailable(const char* what);
};

struct StorySeams {
    using S = StoryStandIns;
    // The dialog listing the rewards just granted.
    static inline Engine::Seam<void(const GameClient::RewardList&)> ShowRewardDialog{
        "StorySeams.ShowRewardDialog", "screens_menus",
        [](const GameClient::RewardList&) { S::NotAvailable("reward dialog"); }};
    // The online races' result panel over the game-over board.
    static inline Engine::Seam<void()> ShowOnlinePanel{"StorySeams.ShowOnlinePanel", "online",
                                                       [] { S::NotAvailable("online result panel"); }};
    // The online room: whether its connection is up, and the room board's stored group.
    static inline Engine::Seam<bool()> RoomConnected{"StorySeams.RoomConnected", "online", [] { return false; }};
    static inline Engine::Seam<VantorUI::UIGroupPtr()> OnlineRoomGroup{
        "StorySeams.OnlineRoomGroup", "online", [] { return VantorUI::UIGroupPtr(); }};

    // Puts every slot back to its stand-in (tests).
    static void Reset() { Engine::SeamBase::ResetGroup("StorySeams"); }
};

}  // namespace GameUI
