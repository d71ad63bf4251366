/*
 * Parses text cells into straight-line level curves and moves a level-and-experience record along
 * a table of totals. The cell readers throw CellFormatError for malformed text, so a curve is
 * never built from a half-read cell. In LevelModel, Exp is a running total, and Start and End turn
 * the subclass's table into the bounds of one level. SetValue and AddExp store the new level and
 * experience before listeners hear of a level change.
 */
#include "client/records/LevelCurve.h"

#include <algorithm>

#include "client/ModScene.h"
#include "foundation/util/NumberFormat.h"

namespace GameClient {

namespace NumberText = Vantor::Foundation::NumberText;

std::vector<std::string> NeedParts(const std::string& cell, std::size_t count, char separator) {
    std::vector<std::string> parts = SplitCell(cell, separator);
    // Extra parts are accepted and returned; only too few are an error.
    if (parts.size() < count)
        throw CellFormatError("the cell \"" + cell + "\" needs " + std::to_string(count) + " parts joined by \"" +
                              std::string(1, separator) + "\"");
    return parts;
}

int ParseIntCell(std::string_view text) {
    if (auto v = NumberText::TryParseInt(text)) return *v;
    throw CellFormatError("\"" + std::string(text) + "\" is not a whole number");
}

float ParseFloatCell(std::string_view text) {
    if (auto v = NumberText::TryParseFloat(text)) return *v;
    throw CellFormatError("\"" + std::string(text) + "\" is not a number");
}

std::vector<float> ParseFloatList(const std::string& cell) {
    std::vector<float> values;
    if (cell.empty()) return values;
    for (const std::string& part : SplitCell(cell)) values.push_back(ParseFloatCell(part));
    return values;
}

std::vector<std::string> ParseNameList(const std::string& cell) {
    if (cell.empty()) return {};
    return SplitCell(cell);
}

IntLevelData::IntLevelData(const std::vector<std::string>& parts) {
    if (parts.size() < 2) throw CellFormatError("an integer curve needs base and grow");
    Base = ParseIntCell(parts[0]);
    Grow = ParseIntCell(parts[1]);
}

// With Base 100 and Grow 50, level 3 gives 250 and level 0 gives Base itself.
std::int32_t IntLevelData::GetValue(int lv) const {
    // Wraps like the 32-bit arithmetic of the data's tools instead of overflowing.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Base) +
                                     static_cast<std::uint32_t>(lv) * static_cast<std::uint32_t>(Grow));
}

FloatLevelData::FloatLevelData(const std::vector<std::string>& parts) {
    if (parts.size() < 2) throw CellFormatError("a float curve needs base and grow");
    Base = ParseFloatCell(parts[0]);
    Grow = ParseFloatCell(parts[1]);
}

// "10|0.5|100|20" gives value 12 and cost 180 at level 4.
BikeUpgradeItemData::BikeUpgradeItemData(const std::vector<std::string>& parts) {
    if (parts.size() < 4) throw CellFormatError("a bike upgrade needs valueBase, valueGrow, costBase and costGrow");
    Value = FloatLevelData(ParseFloatCell(parts[0]), ParseFloatCell(parts[1]));
    Cost = IntLevelData(ParseIntCell(parts[2]), ParseIntCell(parts[3]));
}

// ---- LevelModel -------------------------------------------------------------------------------

LevelModel::LevelModel(int level, int exp) : Level(level), Exp(exp) {}

// Lifts a too small total to the start of its level, without telling listeners. It calls virtual
// methods, which is why the base constructor cannot do this itself.
void LevelModel::ApplyStart() {
    const int level = Level.Value();
    if (level > MinLevel() && Exp.Value() < Start(level)) Exp = Start(level);
}

// Fits the total into the level's bounds. If level 1 ends at 100 and level 2 at 250, SetValue(2,
// 40) stores 100 and SetValue(2, 300) stores 250.
void LevelModel::SetValue(int level, int exp) {
    const int old = Level.Value();
    Level = level;
    // A highest level with no bar has End 0, so the total is pinned to Start; the min below would
    // turn it into 0.
    if ((level == MaxLevel() && End(level) == 0) || exp < Start(level))
        Exp = Start(level);
    else
        Exp = std::min(exp, End(level));
    if (old != level) RaiseLevelChange(old, level);
}

void LevelModel::SetLevel(int level) { SetValue(level, Start(level)); }

void LevelModel::SetExp(int exp) {
    for (int l = MinLevel(); l <= MaxLevel(); ++l) {
        // A total equal to End belongs to the next level: with level 1 ending at 100, 99 is level
        // 1 and 100 is level 2. The highest level takes whatever remains.
        if (l == MaxLevel() || exp < End(l)) {
            SetValue(l, exp);
            return;
        }
    }
}

int LevelModel::NowLevelExp() const {
    const int level = Level.Value();
    if (level == MinLevel()) return Exp.Value();
    return Exp.Value() - Start(level);
}

int LevelModel::NowLevelMaxExp() const {
    const int level = Level.Value();
    if (level == MinLevel()) return End(level);
    if (level == MaxLevel() && End(level) == 0) return 0;
    // With ends at 100 and 250, level 2 has a span of 150.
    return End(level) - Start(level);
}

// Can climb several levels but tells listeners once. With ends at 100, 250 and 450, level 1 at 80
// plus 200 makes 280, which is level 3; listeners get (1, 3) and the result is 2.
int LevelModel::AddExp(int expAmount) {
    if (IsMaxExp()) return 0;
    Exp = Exp.Value() + expAmount;
    const int old = Level.Value();
    int level = old;
    if (old <= MaxLevel()) {
        // Starts at the current level, so a negative amount lowers the total but never the level.
        for (int l = old; l <= MaxLevel(); ++l) {
            if (l == MaxLevel()) {
                level = l;
                if (Exp.Value() > End(l)) Exp = End(l);
                break;
            }
            if (Exp.Value() < End(l)) {
                level = l;
                break;
            }
        }
    }
    if (level == old) return 0;
    Level = level;
    RaiseLevelChange(old, level);
    return level - old;
}

int LevelModel::AddLevelChange(std::function<void(int, int)> listener) {
    // Tokens only count up, so a removed one is not handed out again, and the map calls listeners
    // in the order they were added.
    const int token = nextToken_++;
    onLevelChange_.emplace(token, std::move(listener));
    return token;
}

void LevelModel::RemoveLevelChange(int token) { onLevelChange_.erase(token); }

// Calls the listeners present at the start: one added meanwhile waits for the next change, and one
// removed meanwhile is still called this time.
void LevelModel::RaiseLevelChange(int oldLevel, int newLevel) {
    // A listener may remove itself while it runs.
    const auto listeners = onLevelChange_;
    for (const auto& [token, listener] : listeners) listener(oldLevel, newLevel);
}

}  // namespace GameClient
