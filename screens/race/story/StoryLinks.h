#pragma once
// What the story boards and the game-over board call in parts built beside or above them: the
// advertising and gift-pack points, the rewarded video, the reward dialog, the online result panel
// and the online room's connection. Each slot holds a stand-in until its owner installs its own; a
// service that is not there answers "not available" (logged) and nothing else happens.
#include <functional>
#include <string>

#include "client/records/Items.h"
#include "ui/stack/UIStack.h"

namespace GameUI {

// The gift-pack points the end of a race reaches.
enum class SpreePoint { GuideOver, GameWin, GameFail };

struct StoryStandIns {
    static void NotAvailable(const char* what);
    static void NoInterAds() { NotAvailable("interstitial advert"); }
    static void NoSpree(SpreePoint) { NotAvailable("gift-pack point"); }
    static void NoVideo(std::function<void()>) { NotAvailable("rewarded video"); }
    static void NoRewardDialog(const GameClient::RewardList&) { NotAvailable("reward dialog"); }
    static void NoOnlinePanel() { NotAvailable("online result panel"); }
    static bool RoomDown() { return false; }
    static VantorUI::UIGroupPtr NoGroup() { return nullptr; }
};

struct StoryLinks {
    using S = StoryStandIns;
    // The interstitial of the chapter board and that of the end of a race.
    static inline std::function<void()> ShowInterAdsInBoard = &S::NoInterAds;
    static inline std::function<void()> ShowInterAdsInOver = &S::NoInterAds;
    static inline std::function<void(SpreePoint)> ArriveSpreePoint = &S::NoSpree;
    // A rewarded video; `watched` runs only once it has been watched to its end.
    static inline std::function<void(std::function<void()> watched)> ShowVideoAds = &S::NoVideo;
    // The dialog listing the rewards just granted.
    static inline std::function<void(const GameClient::RewardList&)> ShowRewardDialog = &S::NoRewardDialog;
    // The online races' result panel over the game-over board.
    static inline std::function<void()> ShowOnlinePanel = &S::NoOnlinePanel;
    // The online room: whether its connection is up, and the room board's stored group.
    static inline std::function<bool()> RoomConnected = &S::RoomDown;
    static inline std::function<VantorUI::UIGroupPtr()> OnlineRoomGroup = &S::NoGroup;

    // Puts every slot back to its stand-in (tests).
    static void Reset();
};

}  // namespace GameUI
