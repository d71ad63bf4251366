#pragma once
// What the story boards and the game-over board call in the services' advertising and gift-pack
// modules (see engine/core/Seam.h): the advertising and gift-pack points and the rewarded video.
// Each stand-in answers "not available" (logged) until its owner installs its own, and nothing
// else happens.
#include <functional>
#include <string>

#include "client/records/Items.h"
#include "engine/core/Seam.h"
#include "ui/stack/UIStack.h"

namespace GameUI {

// The gift-pack points the end of a race reaches.
enum class SpreePoint { GuideOver, GameWin, GameFail };

struct StoryStandIns {
    static void NotAvailable(const char* what);
};

struct StorySeams {
    using S = StoryStandIns;
    // The interstitial of the chapter board and that of the end of a race.
    static inline Engine::Seam<void()> ShowInterAdsInBoard{"StorySeams.ShowInterAdsInBoard", "services",
                                                           [] { S::NotAvailable("interstitial advert"); }};
    static inline Engine::Seam<void()> ShowInterAdsInOver{"StorySeams.ShowInterAdsInOver", "services",
                                                          [] { S::NotAvailable("interstitial advert"); }};
    static inline Engine::Seam<void(SpreePoint)> ArriveSpreePoint{
        "StorySeams.ArriveSpreePoint", "services", [](SpreePoint) { S::NotAvailable("gift-pack point"); }};
    // A rewarded video; `watched` runs only once it has been watched to its end.
    static inline Engine::Seam<void(std::function<void()> watched)> ShowVideoAds{
        "StorySeams.ShowVideoAds", "services", [](std::function<void()>) { S::NotAvailable("rewarded video"); }};

    // Puts every slot back to its stand-in (tests).
    static void Reset() { Engine::SeamBase::ResetGroup("StorySeams"); }
};

}  // namespace GameUI
