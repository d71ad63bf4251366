/*
 * Pins the texts and numbers of several utility classes, mostly at the values where a result
 * changes. The device score, the localisation seam and the running stopwatches are static state
 * that outlasts a test, so the tests that touch them leave them zeroed, reset or stopped. A log
 * capture has to exist before the call whose line it checks.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "foundation/FoundationSeams.h"
#include "foundation/util/CommonUtil.h"
#include "foundation/util/DeviceLevel.h"
#include "foundation/util/FastIntToString.h"
#include "foundation/util/QelUtility.h"

namespace {

TEST(CommonUtilTest, TimeTexts) {
    // The fractions .25 and .5 are exact in a float, so the milliseconds carry no rounding error.
    // Minutes do not roll over into hours: 7527.25 is 125 * 60 + 27.25 and reads 125:27.250.
    const std::vector<std::pair<float, std::string>> race = {
        {65.25f, "01:05.250"}, {0.0f, "00:00.000"}, {7527.25f, "125:27.250"}, {59.5f, "00:59.500"}};
    for (const auto& [time, text] : race) EXPECT_EQ(CommonUtil::GetFormatTime(time), text);
    EXPECT_EQ(CommonUtil::GetFormatTimeMinSec(605), "10:05");
    // Seconds are cut, not rounded: 5.9 gives 05.
    EXPECT_EQ(CommonUtil::GetFormatTimeMinSec(5.9f), "00:05");
    EXPECT_EQ(CommonUtil::GetFormatTimeMinSec(6000), "100:00");
}

TEST(CommonUtilTest, DurationUsesTheLocalisedWords) {
    using Vantor::Foundation::FoundationSeams;
    FoundationSeams::ToLocalized.Install([](std::string_view key) -> std::string {
        if (key == "COMMONUTIL_GETFORMATTIMEDHMS") return "d";
        if (key == "COMMONUTIL_GETFORMATTIMEDHMS_1") return "h";
        if (key == "COMMONUTIL_GETFORMATTIMEDHMS_2") return "m";
        return "s";
    });
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. Units of zero are still written, as 59
    // shows.
    EXPECT_EQ(CommonUtil::GetFormatTimeDHMS(90061), "1d1h1m1s");
    EXPECT_EQ(CommonUtil::GetFormatTimeDHMS(59), "0d0h0m59s");
    FoundationSeams::Reset();
}

TEST(DeviceLevelTest, OnlyScoresAboveFiftyGetFullDetail) {
    Engine::LogCapture log;
    DeviceLevel::SetScore(50);
    EXPECT_EQ(DeviceLevel::Score(), 50);
    EXPECT_EQ(DeviceLevel::ShaderMaximumLOD(), 500);
    EXPECT_EQ(DeviceLevel::ModelMaximumLODLevel(), 1);
    EXPECT_TRUE(log.Contains("Set Device Performance Score: 50"));
    DeviceLevel::SetScore(51);
    EXPECT_EQ(DeviceLevel::ShaderMaximumLOD(), 100000);
    EXPECT_EQ(DeviceLevel::ModelMaximumLODLevel(), 0);

    // The pairs straddle both limits: 512 still scores 10 and 513 scores 50, 1024 still scores 50
    // and 1025 scores 90.
    const std::vector<std::pair<std::int64_t, int>> memory = {{256, 10}, {512, 10}, {513, 50}, {1024, 50}, {1025, 90}};
    for (const auto& [mb, score] : memory) EXPECT_EQ(DeviceLevel::ScoreForMemory(mb), score);
    DeviceLevel::CalcDeviceScore();
    EXPECT_EQ(DeviceLevel::Score(), 90);  // any build machine has more than a gigabyte
    DeviceLevel::SetScore(0);
}

TEST(FastIntToStringTest, CachedRangeSharesItsTexts) {
    // Addresses are compared, so both calls must return the same stored string, not equal copies.
    EXPECT_EQ(&FastIntToString::ToStringFast(100), &FastIntToString::ToStringFast(100));
    EXPECT_EQ(&FastIntToString::ToStringFast(-100), &FastIntToString::ToStringFast(-100));
    EXPECT_EQ(FastIntToString::ToStringFast(-100), "-100");
    EXPECT_FALSE(FastIntToString::IsCached(101));
    EXPECT_EQ(FastIntToString::ToStringFast(101), "101");
    // Written as a subtraction because 2147483648 does not fit an int.
    EXPECT_EQ(FastIntToString::ToStringFast(-2147483647 - 1), "-2147483648");
}

TEST(StopWatchUtilTest, LogsElapsedAndRejectsMisuse) {
    Engine::LogCapture log;
    QelUtility::StopWatchUtil::Start("load");
    EXPECT_THROW(QelUtility::StopWatchUtil::Start("load"), std::invalid_argument);
    QelUtility::StopWatchUtil::Stop("load");
    EXPECT_TRUE(log.Contains("load : "));
    EXPECT_THROW(QelUtility::StopWatchUtil::Stop("load"), std::out_of_range);
    QelUtility::StopWatchUtil::Start("load");  // the name is free again
    QelUtility::StopWatchUtil::Stop("load");
}

TEST(RangeFloatTest, RangeEndsAndDraws) {
    QelUtility::RangeFloat range(2, 5);
    EXPECT_TRUE(range.InsideRange(2));
    // The lower end counts as inside and the upper end does not, while the draws below may reach
    // 5.
    EXPECT_FALSE(range.InsideRange(5));
    EXPECT_FALSE(range.InsideRange(1.99f));
    for (int i = 0; i < 1000; ++i) {
        float v = range.Random();
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 5.0f);
    }
    EXPECT_EQ(QelUtility::RangeFloat(3, 3).Random(), 3.0f);
    EXPECT_EQ(QelUtility::RangeFloat().max, 1.0f);
}

}  // namespace
