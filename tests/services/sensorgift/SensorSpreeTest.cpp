// The depth-camera gift: once per local date, whatever the hour, and again after the clock goes back.
#include <gtest/gtest.h>

#include "../../client/records/RecordsFixture.h"
#include "client/records/ModItem.h"
#include "client/records/Progress.h"
#include "client/records/UserInfo.h"
#include "services/sensorgift/ModSensorSpree.h"

namespace {

using namespace GameClient;

// Runs the gift component on top of the shared records fixture, with the clock moved by the tests.
class SensorSpreeTest : public RecordTests::RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        StartRecords([](Engine::GameObject* go) { go->AddComponent<ModSensorSpree>(); });
    }
    // Dereferences the current instance, so it may be called only after SetUp has started the
    // records.
    static ModSensorSpree& Gift() { return *ModSensorSpree::Current(); }
    // Day `day` after 2026-01-01 at hh:mm, local time (UTC here).
    void At(int day, int hour, int minute) {
        // At(3, 23, 59) adds (3 * 24 + 23) * 60 + 59 = 5759 minutes, or 345,540,000 ms. The 64-bit
        // cast matters because 25 days in milliseconds no longer fit in 32 bits.
        nowMs = kStartUnixMs + ((static_cast<std::int64_t>(day) * 24 + hour) * 60 + minute) * 60'000;
    }
    static int Amount(int item) { return Client::Item()->GetItem(item)->Amount(); }
};

TEST_F(SensorSpreeTest, ANewPlayerClaimsAtOnceAndTheGiftIsGranted) {
    EXPECT_EQ(User().SensorSpreeInfo->LastRecieveTime(), 0);
    ASSERT_TRUE(Gift().CanReceive());
    const int diamonds = Amount(1000), coins = Amount(1001);
    const auto got = Gift().Receive();
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(got->size(), 3u);
    EXPECT_EQ(std::make_pair((*got)[2].Data->ID, static_cast<int>((*got)[2].Amount())), std::make_pair(6001, 2));
    EXPECT_EQ(Amount(1000), diamonds + 10);
    EXPECT_EQ(Amount(1001), coins + 600);
    // A refused claim gives null and leaves the amounts as they were.
    EXPECT_EQ(Gift().Receive(), nullptr) << "once a day";
    EXPECT_EQ(Amount(1000), diamonds + 10);
    EXPECT_NE(Gift().ToJson(nullptr).find("\"LastRecieveTime\""), std::string::npos);
}

TEST_F(SensorSpreeTest, EveryOtherDateClaimsOnceEvenWithTheClockSetBack) {
    struct Step {
        int day, hour, minute;
        bool claims;
    };
    // Two minutes separate the first two claims, but the date differs. Day 4 is claimed again at
    // the end because day 2 was claimed in between: only the latest claim's date counts.
    const Step steps[] = {{3, 23, 59, true}, {4, 0, 1, true},  {4, 23, 58, false},
                          {2, 12, 0, true},  {2, 13, 0, false}, {4, 0, 2, true}};
    for (const Step& s : steps) {
        At(s.day, s.hour, s.minute);
        EXPECT_EQ(Gift().Receive() != nullptr, s.claims) << "day " << s.day << " " << s.hour << ":" << s.minute;
    }
}

}  // namespace
