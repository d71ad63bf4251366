#include <gtest/gtest.h>

#include "RecordsFixture.h"
#include "foundation/json/Json.h"

using namespace GameClient;
using RecordTests::RecordsFixture;

namespace {

// A restoring value with cap 5 and 300 s per point whose "now" is the fixture's clock.
class RestoreTest : public RecordsFixture {
protected:
    AutoRestoreValue value{false, 5, 300};
    std::vector<std::pair<int, int>> changes;
    void SetUp() override {
        RecordsFixture::SetUp();
        value.OnChange = [this](int o, int n) { changes.emplace_back(o, n); };
    }
};

}  // namespace

TEST_F(RestoreTest, RestoresOnePointPerIntervalUpToTheCap) {
    value.SetValue(2, AutoRestoreValue::Now());
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 2}}));
    AdvanceSeconds(299);
    EXPECT_EQ(value.NowValue(), 2);
    AdvanceSeconds(1);
    EXPECT_EQ(value.NowValue(), 3);
    AdvanceSeconds(150);
    EXPECT_EQ(value.RestoreNextTime(), 150);
    EXPECT_EQ(value.RestoreAllTime(), 450);
    EXPECT_TRUE(value.IsRestoring());
    AdvanceSeconds(450);
    EXPECT_EQ(value.NowValue(), 5);
    EXPECT_TRUE(value.IsReachMax());
    EXPECT_FALSE(value.IsRestoring());
    AdvanceSeconds(10000);
    EXPECT_EQ(value.NowValue(), 5);
}

TEST_F(RestoreTest, SpendingKeepsThePartOfTheIntervalAlreadyWaited) {
    value.SetValue(2, AutoRestoreValue::Now());
    changes.clear();
    EXPECT_FALSE(value.ChangeValue(-3));
    EXPECT_TRUE(changes.empty());

    AdvanceSeconds(300 + 120);  // 3 points, 120 s into the next interval
    ASSERT_TRUE(value.ChangeValue(-1));
    EXPECT_EQ(value.NowValue(), 2);
    AdvanceSeconds(179);
    EXPECT_EQ(value.NowValue(), 2);
    AdvanceSeconds(1);
    EXPECT_EQ(value.NowValue(), 3);
}

TEST_F(RecordsFixture, StaminaMayExceedItsCapAndRestartsRestoringBelowIt) {
    StaminaInfo stamina(5, 300, 0);
    stamina.SetValue(5, AutoRestoreValue::Now());
    ASSERT_TRUE(stamina.ChangeValue(10));
    EXPECT_EQ(stamina.NowValue(), 15);
    EXPECT_EQ(stamina.RestoreStart(), 0);
    EXPECT_FALSE(stamina.IsRestoring());
    AdvanceSeconds(1000);
    ASSERT_TRUE(stamina.ChangeValue(-11));
    EXPECT_EQ(stamina.NowValue(), 4);
    EXPECT_EQ(stamina.RestoreStart(), AutoRestoreValue::Now());
    EXPECT_EQ(stamina.RestoreNextTime(), 300);

    EXPECT_EQ(StaminaInfo(5, 300, 3).LimitValue, 5);
    const StaminaInfo unlimited(5, 300, 0);
    EXPECT_EQ(unlimited.LimitValue, 0);
    EXPECT_FALSE(unlimited.IsReachLimit());
}

TEST_F(RecordsFixture, NewPlayerStaminaStartsAtTheInitialValueAndChangesAreSaved) {
    StartRecords();
    const std::string cap = Client::System()->GetMiscValue("Stamina.LimitValue");
    EXPECT_EQ(User().Stamina->MaxValue, std::stoi(cap));
    EXPECT_EQ(User().Stamina->LimitValue, Client::System()->GetMiscValue<int>("Stamina.MaxValue"));
    EXPECT_EQ(User().Stamina->NowValue(), Client::System()->GetMiscValue<int>("Stamina.InitValue"));
    WatchEvents();
    ASSERT_TRUE(Client::Stamina()->ChangeStamina(-5));
    EXPECT_EQ(events.back().type, EventEnum::Player_StaminaChange);
    EXPECT_EQ(events.back().args, (std::vector<int>{30, 25}));
    EXPECT_FALSE(Client::Stamina()->ChangeStamina(-100));
    Engine::Runtime::RunFrame();
    const auto saved = Vantor::Data::Json::JObject::Parse(Saved("Stamina"));
    EXPECT_EQ(saved->Keys(), (std::vector<std::string>{"RestoreStart", "NowValue"}));
    EXPECT_EQ((*saved)["NowValue"]->AsInt(), 25);
}

TEST_F(RecordsFixture, PointsRestoredBeforeASaveAreNotCountedAgainOnLoad) {
    StartRecords();
    ModStamina* module = Client::Stamina();
    ASSERT_TRUE(module->ChangeStamina(-10));  // 20 of 30, restoring from now
    AdvanceSeconds(2 * 300 + 100);             // 2 points restored, 100 s into the third
    const std::string text = module->ToJson(nullptr);
    EXPECT_EQ((*Vantor::Data::Json::JObject::Parse(text))["NowValue"]->AsInt(), 22);

    // Read back at once it still holds 22 and the third point comes 200 s later.
    module->InitInfo(text);
    EXPECT_EQ(User().Stamina->NowValue(), 22);
    AdvanceSeconds(199);
    EXPECT_EQ(User().Stamina->NowValue(), 22);
    AdvanceSeconds(1);
    EXPECT_EQ(User().Stamina->NowValue(), 23);
    // Saved and loaded a second time, nothing is gained or lost either.
    module->InitInfo(module->ToJson(nullptr));
    EXPECT_EQ(User().Stamina->NowValue(), 23);
}

// Saved stamina and restoring starts near the integer limits are held to the game's range when
// read, so no restoring sum overflows (the sanitizer build runs this).
TEST_F(RecordsFixture, SavedStaminaAtTheIntegerLimitsIsHeldToTheGamesRange) {
    using Engine::PlayerPrefs;
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {R"({"NowValue":2147483647,"RestoreStart":9223372036854775807})", 999},
        {R"({"NowValue":-2147483648,"RestoreStart":-9223372036854775808})", 0},
        {R"({"NowValue":3,"RestoreStart":-9223372036854775808})", 3},
        {R"({"NowValue":3,"RestoreStart":9223372036854775807})", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Engine::Runtime::Reset();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("u1Stamina", c.text);
        Engine::LogCapture log;
        StartRecords();
        const StaminaInfo& stamina = *User().Stamina;
        EXPECT_EQ(stamina.NowValue(), c.value);
        EXPECT_TRUE(log.Contains("[Client] Saved stamina", Engine::LogLevel::Warning));
        // Restoring from the start of now: the next point in one interval, all of them in their sum.
        AdvanceSeconds(299);
        EXPECT_EQ(stamina.NowValue(), c.value);
        EXPECT_LE(stamina.RestoreAllTime(), 30 * 300);
    }
}
