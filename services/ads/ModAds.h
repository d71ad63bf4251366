#pragma once
// Advertisements through the host application (client module "Ads"): the counted interstitials of
// the menu boards, the pause dialog and the result board (every n-th opening, never while the first
// gift pack is still claimable), the daily ladder of rewarded videos (one step per watched video,
// reset every local day, with a cool-down between two), and the videos that double a result's
// reward without paying the ladder.
//
// Saved text: the player's ads record {"LastResetAdsTime", "LastRewardTime", "Schedule"}.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/ClientModule.h"
#include "client/ModEventManager.h"
#include "client/records/Items.h"

namespace Engine {
class Camera;
class RectTransform;
}  // namespace Engine

namespace GameClient {

class AdsInfo;

class ModAds : public ClientModule {
    VANTOR_COMPONENT(ModAds, ClientModule, "GameClient.ModAds")
public:
    // Entry k is what the (k+1)-th video of the day pays.
    std::vector<ItemInfo> RewardList;
    std::function<void()> OnTryDouble;
    bool IsTryDouble = false;
    int showInterAdsInBoardTime = 0;
    int showInterAdsInPause = 0;
    int showInterAdsInOver = 0;
    bool IsRemoveAds = false;

    void InitData(Vantor::Data::SQLite::DbAccess& db) override;
    void ResetData() override { RewardList.clear(); }
    void InitInfo(const std::string& json) override;
    std::string ToJson(UserInfo* user) override;
    void OnDestroy() override;

    int RemainCount() const;
    // None when no ladder step is left today.
    const ItemInfo* CurrentReward() const;
    int CD() const;
    std::int64_t RemainTime() const;

    static bool IsVideoReady(const std::string& placement);
    // Whether a video's end report tells a view watched to its end (its "Status" true).
    static bool Watched(const JObjectRef& answer);
    void ShowVideo(const std::string& placement, std::function<void(JObjectRef)> start,
                   std::function<void(JObjectRef)> finish);
    // The game's rewarded video: the ladder's, or (isDouble) one that runs `onDouble` once watched.
    void ShowVideoAds(bool isDouble, std::function<void()> onDouble);
    void ShowInterAds(const std::string& placement);
    void ShowInter(const std::string& placement, std::function<void(JObjectRef)> start,
                   std::function<void(JObjectRef)> finish);
    void ShowInterAdsInBoard();
    void ShowInterAdsInPause();
    void ShowInterAdsInOver();
    void ShowBanner(const std::string& placement, std::function<void(JObjectRef)> start,
                    std::function<void(JObjectRef)> finish);
    static void HideBanner();
    static void HideNative();
    static void HideFloat();
    static void HideBox();
    // The host's ads at a UI element's rectangle ("left|top|width|height" in viewport fractions).
    static void ShowNative(const Engine::RectTransform* rect, const Engine::Camera* camera, const std::string& placement);
    static void ShowFloat(const Engine::RectTransform* rect, const Engine::Camera* camera, const std::string& placement);
    static void ShowBox(const Engine::RectTransform* rect, const Engine::Camera* camera, const std::string& placement);
    // "left|top|width|height" of the element; none without one.
    static std::optional<std::string> ViewportRect(const Engine::RectTransform* rect, const Engine::Camera* camera);
    void UpdateAdsConfig();

    void ResetAds();
    bool NeedDailyReset() const;
    void GetVideoAdsReward();

    // The module of the running client, or none.
    static ModAds* Current();

    static void Reflect(Engine::TypeBuilder<ModAds>& t) { t.Field("IsRemoveAds", &ModAds::IsRemoveAds); }

private:
    AdsInfo& Info() const;
    void CountedInterstitial(int& counter, int limit, const char* placement);
    void OnOverDay(EventEnum, const EventArgs&);
};

}  // namespace GameClient
