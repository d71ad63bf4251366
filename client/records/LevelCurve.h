#pragma once
// Values that grow in a straight line with a level (bike qualities and their prices, hero qualities,
// abilities and level prices), the text cells they are stored in, and the abstract
// level-and-experience record.
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "client/records/RecordJson.h"

namespace GameClient {

// A game-data cell that does not have the form its reader needs.
class CellFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The parts of a cell split at the separator, at least `count` of them (else CellFormatError
// naming the cell).
std::vector<std::string> NeedParts(const std::string& cell, std::size_t count, char separator = '|');
// Decimal numbers with '.', whatever the process locale; anything else is a CellFormatError.
int ParseIntCell(std::string_view text);
float ParseFloatCell(std::string_view text);
// Every part of a "|" list as floats (an empty cell gives none).
std::vector<float> ParseFloatList(const std::string& cell);
// The names of a "|" list (an empty cell gives none).
std::vector<std::string> ParseNameList(const std::string& cell);

struct IntLevelData {
    std::int32_t Base = 0;
    std::int32_t Grow = 0;

    IntLevelData() = default;
    IntLevelData(std::int32_t base, std::int32_t grow) : Base(base), Grow(grow) {}
    explicit IntLevelData(const std::vector<std::string>& parts);
    // Base + lv x Grow in wrapping 32-bit arithmetic; no clamp.
    std::int32_t GetValue(int lv) const;
};

struct FloatLevelData {
    float Base = 0.0f;
    float Grow = 0.0f;

    FloatLevelData() = default;
    FloatLevelData(float base, float grow) : Base(base), Grow(grow) {}
    explicit FloatLevelData(const std::vector<std::string>& parts);
    float GetValue(int lv) const { return Base + Grow * static_cast<float>(lv); }
};

struct BikeUpgradeItemData {
    FloatLevelData Value;
    IntLevelData Cost;

    BikeUpgradeItemData() = default;
    // valueBase, valueGrow, costBase, costGrow.
    explicit BikeUpgradeItemData(const std::vector<std::string>& parts);
    float GetValue(int lv) const { return Value.GetValue(lv); }
    std::int32_t GetCost(int lv) const { return Cost.GetValue(lv); }
};

struct ExpState {
    std::int32_t Level = 0;
    std::int32_t Exp = 0;
    std::int32_t NowLevelExp = 0;
    std::int32_t NowLevelMaxExp = 0;
    void Reset() { *this = ExpState{1, 0, 0, 0}; }
    bool operator==(const ExpState&) const = default;
};

// A level with its total experience; subclasses give the level range and the experience table.
class LevelModel {
public:
    LevelModel() = default;
    LevelModel(int level, int exp);
    virtual ~LevelModel() = default;

    cint Level;
    // Total experience gathered, not the part within the level.
    cint Exp;

    virtual std::string ToString() const { return std::to_string(Level.Value()); }
    virtual int MaxLevel() const = 0;
    // Total experience at which `level` is complete; 0 at the highest level means no bar there.
    virtual int GetExpByLevel(int level) const = 0;
    // Levels gained.
    virtual int AddExp(int expAmount);
    virtual int MinLevel() const { return 1; }
    virtual int NowLevelMaxExp() const;
    virtual int NowLevelExp() const;

    void SetLevel(int level);
    void SetValue(int level, int exp);
    void SetValue(const LevelModel& other) { SetValue(other.Level.Value(), other.Exp.Value()); }
    void SetExp(int exp);
    bool IsMaxLevel() const { return Level.Value() >= MaxLevel(); }
    bool IsMaxExp() const { return IsMaxLevel() && NowLevelExp() == NowLevelMaxExp(); }
    int NextLevelExp() const { return GetExpByLevel(Level.Value()); }
    ExpState DumpState() const { return {Level.Value(), Exp.Value(), NowLevelExp(), NowLevelMaxExp()}; }
    explicit operator int() const { return Level.Value(); }

    // (old level, new level); returns a token for RemoveLevelChange.
    int AddLevelChange(std::function<void(int, int)> listener);
    void RemoveLevelChange(int token);

protected:
    // Called by a subclass constructor once MaxLevel and GetExpByLevel can answer.
    void ApplyStart();
    int Start(int level) const { return level > MinLevel() ? GetExpByLevel(level - 1) : 0; }
    int End(int level) const { return GetExpByLevel(level); }

private:
    void RaiseLevelChange(int oldLevel, int newLevel);
    std::map<int, std::function<void(int, int)>> onLevelChange_;
    int nextToken_ = 1;
};

// The level of a model; 0 for none.
inline int LevelOf(const LevelModel* model) { return model ? model->Level.Value() : 0; }

}  // namespace GameClient
