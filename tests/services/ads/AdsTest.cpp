// Ads through the desktop host: the daily ladder of rewarded videos with its cool-down, the doubling
// video that ignores it, the counted interstitials and their pause while the first pack is
// claimable, and the placed ads without their UI element.
#include "../pay/PayFixture.h"

using namespace PayTests;

namespace {

class Ads : public PayFixture {
protected:
    static ModAds& Module() { return *Client::Ads<ModAds>(); }
    // Shows a rewarded video and lets the host answer it.
    void Video(bool isDouble, std::function<void()> onDouble = nullptr) {
        Module().ShowVideoAds(isDouble, std::move(onDouble));
        RunFrames(4);
    }
    std::size_t Shown(const std::string& function, const std::string& placement) const {
        std::size_t n = 0;
        for (const auto& c : host->CallsOf(function)) n += Engine::JavaString(c.args.at(0)) == placement;
        return n;
    }
};

TEST_F(Ads, TheLadderPaysHalfOfEachRowOncePerCoolDownAndStartsAgainOnANewDay) {
    StartClient();
    ASSERT_EQ(Module().RewardList.size(), 5u);
    EXPECT_EQ(static_cast<int>(Module().RewardList[0].Amount()), 100) << "half of 200";
    std::vector<int> tipped;
    ServicesEvents::VideoRewardPaid.Subscribe("test", [&](const RewardList& r) { tipped.push_back(static_cast<int>(r.at(0).Amount())); });
    const int coins = Coins();

    Video(false);
    EXPECT_EQ(Shown("showVideoAds", "reward"), 1u);
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(User().Ads->Schedule(), 1);
    EXPECT_EQ(tipped, (std::vector<int>{100}));
    AdvanceSeconds(100);
    EXPECT_EQ(Module().RemainTime(), 200) << "Ads.CD is 300";

    // Cooling down: the ladder's video is refused, a doubling one is shown and pays only its action.
    Video(false);
    EXPECT_EQ(tips, (std::vector<std::string>{"GAMECLIENT_MODADS_SHOWINTERADS"}));
    EXPECT_EQ(Shown("showVideoAds", "reward"), 1u);
    int doubled = 0;
    Video(true, [&] { ++doubled; });
    EXPECT_EQ(doubled, 1);
    EXPECT_EQ(User().Ads->Schedule(), 1);
    EXPECT_EQ(Coins(), coins + 100);

    // A video that was not watched to its end pays nothing.
    AdvanceSeconds(201);
    host->VideoWatched = false;
    Video(false);
    EXPECT_EQ(User().Ads->Schedule(), 1);
    host->VideoWatched = true;
    Video(false);
    EXPECT_EQ(Coins(), coins + 300);

    // No step left today: nothing is paid; the next day the first row pays again.
    User().Ads->SetSchedule(5);
    EXPECT_EQ(Module().RemainCount(), 0);
    EXPECT_EQ(Module().CurrentReward(), nullptr);
    AdvanceSeconds(301);
    Video(false);
    EXPECT_EQ(Coins(), coins + 300);
    AdvanceSeconds(24 * 3600);
    Client::EventMgr()->SendEvent(EventEnum::System_OverDay, {});
    EXPECT_EQ(User().Ads->Schedule(), 0);
    Video(false);
    EXPECT_EQ(Coins(), coins + 400);

    host->VideoReady = false;
    tips.clear();
    Video(true, [&] { ++doubled; });
    EXPECT_EQ(tips, (std::vector<std::string>{"GAMECLIENT_MODADS_SHOWINTERADS"}));
    EXPECT_EQ(doubled, 1);
}

TEST_F(Ads, InterstitialsComeEveryNthTimeAndAreNotCountedWhileTheFirstPackIsClaimable) {
    StartClient();
    for (int i = 0; i < 10; ++i) Module().ShowInterAdsInBoard();
    EXPECT_EQ(Shown("showInterAds", "board"), 2u) << "the fifth and the tenth";
    for (int i = 0; i < 4; ++i) Module().ShowInterAdsInPause();
    EXPECT_EQ(Shown("showInterAds", "pause"), 1u);
    User().Spree->SetCanGetFirstSpree(true);
    for (int i = 0; i < 6; ++i) Module().ShowInterAdsInOver();
    EXPECT_EQ(Shown("showInterAds", "over"), 0u);
    EXPECT_EQ(Module().showInterAdsInOver, 0);
    User().Spree->SetCanGetFirstSpree(false);
    for (int i = 0; i < 3; ++i) Module().ShowInterAdsInOver();
    EXPECT_EQ(Shown("showInterAds", "over"), 1u);
}

TEST_F(Ads, APlacedAdWithoutItsElementOnlyLogs) {
    StartClient();
    Engine::LogCapture log;
    ModAds::ShowNative(nullptr, nullptr, "p");
    ModAds::ShowFloat(nullptr, nullptr, "p");
    ModAds::ShowBox(nullptr, nullptr, "p");
    for (const char* line : {"[AdModule]:ShowNative Rect is NULL", "[AdModule]:ShowFloat Rect is NULL",
                             "[AdModule]:ShowBox Rect is NULL"})
        EXPECT_TRUE(log.Contains(line, Engine::LogLevel::Error)) << line;
    EXPECT_TRUE(host->CallsOf("showNativeAds").empty());
}

}  // namespace
