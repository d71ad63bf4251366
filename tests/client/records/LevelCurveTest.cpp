/*
 * Checks cell parsing, straight-line level curves and the experience model without loading tables
 * or a player. A curve gives base plus level times step. The model keeps level and total
 * experience in agreement, whichever of the two is set.
 */
#include <gtest/gtest.h>

#include <locale>
#include <utility>
#include <vector>

#include "client/records/LevelCurve.h"
#include "client/records/RecordTexts.h"
#include "client/records/Records.h"

using namespace GameClient;

namespace {

// Levels 1 to 3 complete at 100, 250 and 450 experience.
class ThreeLevels : public LevelModel {
public:
    // The start is applied here and not in the base constructor, where virtual calls would not yet
    // reach the overrides below.
    ThreeLevels(int level, int exp) : LevelModel(level, exp) { ApplyStart(); }
    int MaxLevel() const override { return 3; }
    int GetExpByLevel(int level) const override {
        static const int ends[] = {0, 100, 250, 450};
        return level >= 0 && level <= 3 ? ends[level] : 0;
    }
};

// A process locale that writes and reads "2,5".
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

}  // namespace

TEST(LevelCurve, CellsReadTheSameWhateverTheProcessLocale) {
    // The locale takes ownership of the facet, so nothing deletes it here.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    EXPECT_FLOAT_EQ(ParseFloatCell("2.5"), 2.5f);
    EXPECT_THROW(ParseFloatCell("2,5"), CellFormatError);
    EXPECT_EQ(FormatOneDecimal(0.8f), "0.8");
    EXPECT_EQ(FillPlaceholders("#1%", {12.5f}), "12.5%");
    // The global locale is shared by the whole process, so it must be put back for later tests.
    std::locale::global(before);
}

TEST(LevelCurve, LinesGiveTheirValueAtAnyLevel) {
    const IntLevelData price(100, 20);
    EXPECT_EQ(price.GetValue(0), 100);
    EXPECT_EQ(price.GetValue(5), 200);
    // Levels are not clamped: level -1 gives 100 - 20 = 80.
    EXPECT_EQ(price.GetValue(-1), 80);
    const BikeUpgradeItemData upgrade(NeedParts("120|2.5|300|50", 4));
    EXPECT_FLOAT_EQ(upgrade.GetValue(4), 130.0f);
    EXPECT_EQ(upgrade.GetCost(4), 500);
    EXPECT_EQ(ParseFloatList("1|2.5"), (std::vector<float>{1.0f, 2.5f}));
    EXPECT_TRUE(ParseFloatList("").empty());
}

TEST(LevelCurve, ExperienceClimbsLevelsAndStopsAtTheTop) {
    ThreeLevels model(1, 0);
    std::vector<std::pair<int, int>> changes;
    model.AddLevelChange([&](int from, int to) { changes.emplace_back(from, to); });
    // 260 passes the ends at 100 and 250, so two levels are gained but listeners hear one change,
    // from 1 to 3.
    EXPECT_EQ(model.AddExp(260), 2);
    EXPECT_EQ(model.Level, 3);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 3}}));
    // Within level 3, 260 - 250 = 10 is earned out of 450 - 250 = 200.
    EXPECT_EQ(model.NowLevelExp(), 10);
    EXPECT_EQ(model.NowLevelMaxExp(), 200);
    // 760 would pass the end of the top level, so the total stops at 450.
    EXPECT_EQ(model.AddExp(500), 0);
    EXPECT_EQ(model.Exp, 450);
    EXPECT_TRUE(model.IsMaxExp());
    EXPECT_EQ(model.AddExp(1), 0);
    EXPECT_EQ(model.DumpState(), (ExpState{3, 450, 200, 200}));

    EXPECT_EQ(ThreeLevels(2, 10).Exp, 100);  // raised to the level's start
    ThreeLevels set(1, 0);
    set.SetExp(260);
    EXPECT_EQ(set.Level, 3);
    // Setting a level moves experience to that level's start, here down from 260 to 100.
    set.SetLevel(2);
    EXPECT_EQ(set.Exp, 100);
    EXPECT_EQ(static_cast<int>(set), 2);
    EXPECT_EQ(LevelOf(nullptr), 0);
    ExpState state;
    state.Reset();
    EXPECT_EQ(state, (ExpState{1, 0, 0, 0}));
}
