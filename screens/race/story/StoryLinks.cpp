#include "screens/race/story/StoryLinks.h"

#include "engine/core/Log.h"

namespace GameUI {

void StoryStandIns::NotAvailable(const char* what) { Engine::Debug::Log(std::string("[UI] not available: ") + what); }

// Whatever owners had installed is dropped, so they must install again afterwards.
void StoryLinks::Reset() {
    ShowInterAdsInBoard = &S::NoInterAds;
    ShowInterAdsInOver = &S::NoInterAds;
    ArriveSpreePoint = &S::NoSpree;
    ShowVideoAds = &S::NoVideo;
    ShowRewardDialog = &S::NoRewardDialog;
    ShowOnlinePanel = &S::NoOnlinePanel;
    RoomConnected = &S::RoomDown;
    OnlineRoomGroup = &S::NoGroup;
}

}  // namespace GameUI
