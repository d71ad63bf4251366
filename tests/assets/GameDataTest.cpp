// Checks the built game-data database against what the game reads from it, so that a change of the SQL source
// that would break a reader fails here instead of at start-up or in a race.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The storage class a reader takes a cell as; the "OrNull" kinds may also hold NULL.
enum class Cell { Int, Real, Text, IntOrNull, TextOrNull };

// How a text cell is split and parsed.
enum class Form {
    // The text is taken as it is: CheckForm reports no error and no ids for it, so only the
    // storage class of the cell is tested.
    Plain,
    Names,         // non-empty names joined by "|"
    Floats,        // numbers joined by "|"
    LevelTaskIds,  // level-task ids joined by "|"
    Curve,         // base|grow
    HeroCurves,    // base|grow curves joined by "_"
    Upgrade,       // valueBase|valueGrow|costBase|costGrow: two numbers, two ints
    Price,         // itemId|amount
    LevelPrice,    // itemId|base|grow
    JsonPairs,     // [[itemId, amount], ...]
    JsonPoints,    // [[x, y], ...]
    JsonEnemies,   // [{"Nickname", "Bike", "BikeLv", "Hero", "HeroLv", "AI", "Weapon", "Prop"}, ...]
};

// One expectation about one column. The cell kind is tested first and applies to every row; the
// form is tested only on cells that passed it and are not NULL.
struct Column {
    std::string name;
    Cell cell;
    Form form = Form::Plain;
};

// One table to check. Columns are queried one at a time by name, so their order here does not
// matter and the database may hold further columns without failing.
struct Table {
    std::string name;
    std::string key;  // names a row in the messages
    std::vector<Column> columns;
};

using C = Cell;
using F = Form;

// Match and Challenge rows are both read as match descriptors; each table adds columns of its own.
std::vector<Column> MatchColumns(const std::vector<Column>& own) {
    // The shared columns come first and the table's own are appended, so a column added here is
    // demanded of both Match and Challenge. Put a column that only one of them has into that
    // table's argument instead.
    std::vector<Column> columns = {{"ID", C::Int},
                                   {"GameMode", C::Int},
                                   {"Name", C::Text},
                                   {"SceneId", C::Int},
                                   {"Turn", C::Int},
                                   {"RaceLine", C::Text},
                                   {"ObjLine", C::Text},
                                   {"TimeLimit", C::Real},
                                   {"EnemyCount", C::Int},
                                   {"EnemyDensity", C::Real},
                                   {"Task", C::Text, F::LevelTaskIds},
                                   {"NeedHero", C::Int},
                                   {"NeedBike", C::Int},
                                   {"NeedStamina", C::Int},
                                   {"Enemy", C::Text, F::JsonEnemies}};
    columns.insert(columns.end(), own.begin(), own.end());
    return columns;
}

// Every table and column that the game reads, with the cell kind its reader expects.
const std::vector<Table>& ReadTables() {
    // Built once on the first call and then shared by reference. An entry such as {"Cost",
    // C::Text, F::Price} makes three demands on each row: the cell is stored as TEXT, it splits
    // into two ints as "1001|500" does, and 1001 is the ID of an Item row. A form left out means
    // Plain.
    static const std::vector<Table> tables = {
        {"Misc", "Key", {{"Key", C::Text}, {"Value", C::Text}}},
        {"Icon", "ID", {{"ID", C::Int}, {"AtlasName", C::Text}, {"SpriteName", C::Text}}},
        {"Item",
         "ID",
         {{"ID", C::Int},
          {"Name", C::Text},
          {"Icon", C::IntOrNull},
          {"Description", C::Text},
          {"ItemType", C::Int}}},
        {"Hero",
         "ID",
         {{"ID", C::Int},
          {"Sort", C::Int},
          {"Prefab", C::Text},
          {"N2oAdd", C::Text, F::Curve},
          {"Control", C::Text, F::Curve},
          {"AbilityFuncName", C::Text, F::Names},
          {"AbilityDesc", C::Text},
          {"AbilityValue", C::Text, F::HeroCurves},
          {"LvUpCost", C::Text, F::LevelPrice},
          {"Cost", C::Text, F::Price}}},
        {"Bike",
         "ID",
         {{"ID", C::Int},
          {"Sort", C::Int},
          {"Prefab", C::Text},
          {"LimitNormalSpeed", C::Text, F::Upgrade},
          {"LimitBoostSpeed", C::Text, F::Upgrade},
          {"Power", C::Text, F::Upgrade},
          {"DriftReduce", C::Text, F::Upgrade},
          {"Cost", C::Text, F::Price},
          {"AbilityFuncName", C::Text, F::Names},
          {"AbilityDesc", C::Text},
          {"AbilityValue", C::Text, F::Floats},
          {"LvUpgradeCost", C::Int},
          {"Rank", C::Int},
          {"MaxCost", C::Text, F::Price}}},
        {"Weapon",
         "ID",
         {{"ID", C::Int},
          {"Sort", C::Int},
          {"Prefab", C::Text},
          {"CurrencyID", C::Int},
          {"CurrencyAmount", C::Int},
          {"AtkRange", C::Real},
          {"AbilityDesc", C::Text},
          {"AbilityFuncName", C::Text, F::Names},
          {"AbilityValue", C::Text, F::Floats},
          {"Consum", C::Int},
          {"Type", C::Int}}},
        {"Prop",
         "ID",
         {{"ID", C::Int},
          {"Sort", C::Int},
          {"PropType", C::Int},
          {"CDTime", C::Real},
          {"CurrencyID", C::Int},
          {"CurrencyAmount", C::Int}}},
        {"Scene",
         "ID",
         {{"ID", C::Int},
          {"Name", C::Text},
          {"Icon", C::Text},
          {"Description", C::Text},
          {"SceneName", C::Text},
          {"RaceLine", C::Text, F::Names},
          {"RaceObjLine", C::Text, F::Names},
          {"PropObjLine", C::Text, F::Names},
          {"TimingObjLine", C::Text, F::Names},
          {"Forward", C::Int}}},
        {"Chapter",
         "ID",
         {{"ID", C::Int},
          {"ChapterIndex", C::Int},
          {"Name", C::Text},
          {"Icon", C::Text},
          {"Description", C::Text},
          {"UnlockStarCount", C::Int},
          {"CurrencyID", C::Int},
          {"CurrencyAmount", C::Int},
          {"RewardList", C::Text, F::JsonPairs},
          {"LevelBg", C::Int},
          {"LevelLine", C::TextOrNull, F::JsonPoints}}},
        {"Match", "ID",
         MatchColumns({{"ChapterID", C::IntOrNull},
                       {"IndexInChapter", C::Int},
                       {"TimeRate", C::Real},
                       {"UnlockStarCount", C::Int}})},
        {"Challenge", "ID", MatchColumns({{"LevelBike", C::Int}, {"MatchTimes", C::Int}, {"BG", C::Text}})},
        {"Story",
         "ID",
         {{"ID", C::Int},
          {"MatchID", C::Int},
          {"IndexInMatch", C::Int},
          {"Icon", C::IntOrNull},
          {"Msg", C::Text},
          {"IsLeft", C::Int}}},
        {"Hint", "ID", {{"ID", C::Int}, {"Content", C::Text}}},
        {"Task",
         "ID",
         {{"ID", C::Int},
          {"Name", C::Text},
          {"Icon", C::IntOrNull},
          {"Description", C::TextOrNull},
          {"TaskMode", C::Int},
          {"RequireLevel", C::Int},
          {"RequireTask", C::IntOrNull},
          {"TaskType", C::Text},
          {"TaskParam", C::Text},
          {"TaskGoal", C::Int},
          {"GotoViewName", C::Text},
          {"GotoViewArgs", C::Text},
          {"Reward1_ID", C::IntOrNull},
          {"Reward1_Amount", C::IntOrNull},
          {"Reward2_ID", C::IntOrNull},
          {"Reward2_Amount", C::IntOrNull},
          {"Reward3_ID", C::IntOrNull},
          {"Reward3_Amount", C::IntOrNull},
          {"Reward4_ID", C::IntOrNull},
          {"Reward4_Amount", C::IntOrNull},
          {"TaskScore", C::IntOrNull}}},
        {"Sign", "Day", {{"Day", C::Int}, {"ItemID", C::Int}, {"Amount", C::Int}}},
        {"Spree",
         "ID",
         {{"ID", C::Int},
          {"Name", C::Text},
          {"Description", C::Text},
          {"IsHot", C::Int},
          {"Icon", C::IntOrNull},
          {"PayCode", C::Int},
          {"SpreeType", C::Int},
          {"PayValue", C::Int},
          {"IsBuyMore", C::Int},
          {"BtnName", C::Text},
          {"Sort", C::Int},
          {"ShowType", C::Int},
          {"BtnCloseType", C::Int},
          {"AwardList", C::Text, F::JsonPairs}}},
        {"SpreeShow", "ShowPoint", {{"ShowPoint", C::Int}, {"Free", C::Int}, {"RMB", C::Int}}},
        {"IAP",
         "ID",
         {{"ID", C::Int},
          {"Name", C::Text},
          {"IsHot", C::Int},
          {"Icon", C::IntOrNull},
          {"PayCode", C::Int},
          {"IAPType", C::Int},
          {"Item", C::Int},
          {"Amount", C::Int},
          {"Rebate", C::Int},
          {"CurrencyID", C::Int},
          {"CurrencyAmount", C::Int}}},
        {"Ads", "ID", {{"Item_ID", C::IntOrNull}, {"Item_Amount", C::Int}}},
    };
    return tables;
}

// One cell as SQLite returned it. The type is the storage class of that single cell, not the
// declared type of its column, because SQLite can hold different classes in one column. For NULL
// the text is empty, so only the type tells NULL from an empty string.
struct Value {
    int type = SQLITE_NULL;
    std::string text;
};
using Row = std::vector<Value>;

// Owns one read-only SQLite connection and turns SQLite errors into std::runtime_error. Results
// are copied out as plain text rows, so nothing a caller keeps depends on a live statement or on
// the connection.
class Database {
public:
    explicit Database(const std::string& path) {
        // Read-only mode does not create a file, so a wrong path is an error here and not a new,
        // empty database. SQLite reads the content lazily, so a file that is not a database can
        // pass this call and fail in the first Query.
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // A failed open normally still hands back a handle that carries the message; the
            // handle is null only when SQLite could not allocate it. The message is copied before
            // the close below frees it.
            std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            // The destructor does not run for an object whose constructor throws, so the handle
            // has to be released by hand. Closing a null handle does nothing.
            sqlite3_close(db_);
            throw std::runtime_error("cannot open " + path + ": " + message);
        }
    }
    ~Database() { sqlite3_close(db_); }
    // The raw handle has exactly one owner; a copy would close the same connection a second time.
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Every row of the statement; the column names go to `names` when asked for.
    std::vector<Row> Query(const std::string& sql, std::vector<std::string>* names = nullptr) const {
        sqlite3_stmt* raw = nullptr;
        // When preparing fails, SQLite sets the statement to null, so throwing before the smart
        // pointer takes it leaks nothing. Only the first statement of the text is compiled;
        // anything after its semicolon is ignored.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in: " + sql);
        // Finalizes the statement on each way out, including the throw after the loop. A statement
        // left open would make sqlite3_close refuse to close the connection.
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
        const int count = sqlite3_column_count(raw);
        if (names) {
            names->clear();
            // The names are taken before any row is stepped, so they are filled in even when the
            // result is empty. Duplicate names, as a join produces them, are kept in column order.
            for (int i = 0; i < count; ++i) names->push_back(sqlite3_column_name(raw, i));
        }
        std::vector<Row> rows;
        int rc;
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
            Row row(count);
            for (int i = 0; i < count; ++i) {
                // The type must be read before the text: asking for text may convert the cell in
                // place, and the type SQLite reports after such a conversion is undefined. With
                // the order swapped, an INTEGER cell could be taken for TEXT.
                row[i].type = sqlite3_column_type(raw, i);
                // Numbers are turned into their decimal text, so an INTEGER 42 becomes "42". NULL
                // gives a null pointer and leaves the text empty. The pointer is good only until
                // the next step, hence the copy into the string.
                if (const unsigned char* text = sqlite3_column_text(raw, i))
                    row[i].text = reinterpret_cast<const char*>(text);
            }
            rows.push_back(std::move(row));
        }
        // The loop also ends when a step fails. Without this test an error halfway would look like
        // a short result, and for queries that list offending rows a short or empty result means
        // success.
        if (rc != SQLITE_DONE) throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in: " + sql);
        return rows;
    }

    // The names of the table's columns. SQLite answers with no rows for a table it does not know,
    // so an empty set means that the table is missing. The name is spliced between single quotes
    // and must not contain one.
    std::set<std::string> Columns(const std::string& table) const {
        std::set<std::string> names;
        for (const Row& row : Query("SELECT name FROM pragma_table_info('" + table + "')"))
            names.insert(row[0].text);
        return names;
    }

    // Collects the first column of the query as ints. std::stoi throws on empty text, so the query
    // must not return NULL in that column.
    std::set<int> Ids(const std::string& sql) const {
        std::set<int> ids;
        for (const Row& row : Query(sql)) ids.insert(std::stoi(row[0].text));
        return ids;
    }

private:
    sqlite3* db_ = nullptr;
};

// Puts each line on its own indented row. The leading line break sets the list off from the text
// that the test framework prints before it, and an empty list gives an empty string.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "\n  " + line;
    return out;
}

// Keeps empty parts, so the number of parts is the number of separators plus one: "a||b" gives
// "a", "" and "b", and an empty text gives one empty part. The checks rely on this to notice a
// doubled or trailing separator.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        // For the last part end is npos, so the count is far larger than what is left, and substr
        // cuts it down to the rest of the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// Decimal text as the readers take it: no blanks, no sign other than a leading "-", "." as the decimal mark.
bool IsInt(const std::string& text) {
    int value;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The pointer test demands that the whole text was used: "12x" and "5.0" stop early and fail.
    // A value outside int, such as "3000000000", sets an error code. Callers run std::stoi on a
    // text only after it has passed here, so that call cannot throw.
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

bool IsNumber(const std::string& text) {
    float value;
    const char* end = text.data() + text.size();
    // Fixed format takes no exponent: on "1e5" parsing stops at the "e" and the end test fails. A
    // whole number such as "5" is accepted.
    const auto result = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // from_chars also understands "inf" and "nan", which would pass the first three tests;
    // isfinite turns them down.
    return !text.empty() && result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// A JSON integer that the readers can take as a 32-bit int.
bool IsJsonInt(const nlohmann::json& value) {
    // The parser stores a non-negative integer as unsigned, and is_number_integer is true for it
    // as well, so this case has to come first. Read as a signed 64-bit number,
    // 18446744073709551615 would turn into -1 and pass the range test below.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    // A number written with a fraction, such as 5.0, is stored as a float and is refused even
    // though its value is whole.
    if (!value.is_number_integer()) return false;
    const auto n = value.get<std::int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

// The kinds of row that an id inside a text cell can point to. Each value needs an entry in both
// maps of the first test, which looks them up with at() and would throw for a kind without one.
enum class Ref { Item, LevelTask, Bike, Hero, Weapon, Prop };

// What CheckForm found in one cell. The ids are only collected here; whether the rows exist is
// decided by the test, which holds the id sets. Both members can be filled at once, since a list
// with one bad part still yields the ids of its good parts.
struct Parsed {
    std::string error;  // empty when well-formed
    std::vector<std::pair<Ref, int>> refs;
};

// Parts of a "|" cell, each checked to be an int (i) or a number (f): "ffii" is the upgrade form.
std::string CheckParts(const std::string& text, char separator, const std::string& kinds) {
    // The count is compared before any part is looked at, which keeps the index into kinds within
    // range. With kinds "ff", the text "1|2|3" gives "3 parts, wants 2", and "1|x" names the part
    // "x". Only the first bad part is reported.
    const auto parts = Split(text, separator);
    if (parts.size() != kinds.size())
        return std::to_string(parts.size()) + " parts, wants " + std::to_string(kinds.size());
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!(kinds[i] == 'i' ? IsInt(parts[i]) : IsNumber(parts[i])))
            return "part \"" + parts[i] + "\" is no number";
    return {};
}

// Tests one text against its form and gathers the ids it names. It does not throw on malformed
// text but describes the problem in the error. In the forms that loop over names, numbers, ids or
// JSON elements a later problem overwrites an earlier one, so a cell is reported once with its
// last problem.
Parsed CheckForm(Form form, const std::string& text) {
    Parsed out;
    switch (form) {
        case Form::Plain:
            break;
        case Form::Names:
            // An empty cell splits into one empty part, so it fails as well: a list of names needs
            // at least one.
            for (const auto& part : Split(text, '|'))
                if (part.empty()) out.error = "empty name";
            break;
        case Form::Floats:
            for (const auto& part : Split(text, '|'))
                if (!IsNumber(part)) out.error = "part \"" + part + "\" is no number";
            break;
        case Form::LevelTaskIds:
            // The loop goes on after a bad part. "12|x|14" gives an error for "x" and still
            // returns 12 and 14, so unknown ids in the same cell show up in the same run.
            for (const auto& part : Split(text, '|')) {
                if (!IsInt(part))
                    out.error = "part \"" + part + "\" is no id";
                else
                    out.refs.emplace_back(Ref::LevelTask, std::stoi(part));
            }
            break;
        case Form::Curve:
            out.error = CheckParts(text, '|', "ff");
            break;
        case Form::HeroCurves:
            // The underscore separates the curves and the bar separates the two numbers inside
            // one: "1|0.5_2|0.25" holds two curves. Here the first error is kept, because a later
            // good curve would otherwise reset it to empty.
            for (const auto& curve : Split(text, '_'))
                if (out.error.empty()) out.error = CheckParts(curve, '|', "ff");
            break;
        case Form::Upgrade:
            out.error = CheckParts(text, '|', "ffii");
            break;
        case Form::Price:
        case Form::LevelPrice:
            out.error = CheckParts(text, '|', form == Form::Price ? "ii" : "iii");
            // Runs only after the parts have passed as ints, so the first part exists and
            // std::stoi accepts it. In both price forms the item id is the first part.
            if (out.error.empty()) out.refs.emplace_back(Ref::Item, std::stoi(Split(text, '|')[0]));
            break;
        case Form::JsonPairs:
        case Form::JsonPoints:
        case Form::JsonEnemies: {
            // The last argument turns exceptions off, so malformed text comes back as a discarded
            // value, which the next line tests, and does not end the whole test with a throw.
            const auto json = nlohmann::json::parse(text, nullptr, false);
            if (json.is_discarded() || !json.is_array()) {
                out.error = "not a JSON array";
                break;
            }
            for (const auto& element : json) {
                if (form == Form::JsonEnemies) {
                    if (!element.is_object()) {
                        out.error = "opponent is no object";
                        continue;
                    }
                    // These four members are required, and each one is also the id of a row of its
                    // kind. The value 0 gets no special treatment, so an opponent with "Prop": 0
                    // passes only if a Prop row 0 exists.
                    for (auto [member, ref] :
                         {std::pair{"Bike", Ref::Bike}, std::pair{"Hero", Ref::Hero},
                          std::pair{"Weapon", Ref::Weapon}, std::pair{"Prop", Ref::Prop}}) {
                        // The contains test has to come first: the JSON value is const, and
                        // indexing a const object with an absent key is not allowed by the
                        // library.
                        if (!element.contains(member) || !IsJsonInt(element[member]))
                            out.error = std::string("opponent without integer \"") + member + "\"";
                        else
                            out.refs.emplace_back(ref, element[member].get<int>());
                    }
                    // These members and "Nickname" may be left out; only a present value of the
                    // wrong type is an error. They name no rows, so no id is collected.
                    for (const char* member : {"BikeLv", "HeroLv", "AI"})
                        if (element.contains(member) && !IsJsonInt(element[member]))
                            out.error = std::string("opponent's \"") + member + "\" is no integer";
                    if (element.contains("Nickname") && !element["Nickname"].is_string())
                        out.error = "opponent's \"Nickname\" is no string";
                    continue;
                }
                const bool integers = form == Form::JsonPairs;
                // The array and size tests guard the two index accesses that follow. Pairs need
                // 32-bit integers, so [1001, 2.5] fails, while points take any JSON number, so
                // [10, 2.5] passes.
                if (!element.is_array() || element.size() != 2 ||
                    !(integers ? IsJsonInt(element[0]) && IsJsonInt(element[1])
                               : element[0].is_number() && element[1].is_number())) {
                    out.error =
                        integers ? "element is no [itemId, amount] pair" : "element is no [x, y] point";
                    continue;
                }
                // Only a pair starts with an item id; the numbers of a point refer to nothing.
                if (integers) out.refs.emplace_back(Ref::Item, element[0].get<int>());
            }
            break;
        }
    }
    return out;
}

// Integer cells are read as 32-bit ints, so a wider value fails like a cell of another kind.
bool HasStorageClass(Cell cell, const Value& value) {
    // SQLite integers are up to 64 bits wide, so the class alone is not enough: a stored
    // 3000000000 is INTEGER but does not fit an int.
    const bool isInt = value.type == SQLITE_INTEGER && IsInt(value.text);
    switch (cell) {
        case Cell::Int:
            return isInt;
        case Cell::Real:
            // An INTEGER cell is refused here although it would convert without loss. A whole
            // number passes when its column has REAL affinity, because SQLite then reports it as
            // FLOAT.
            return value.type == SQLITE_FLOAT;
        case Cell::Text:
            return value.type == SQLITE_TEXT;
        case Cell::IntOrNull:
            return isInt || value.type == SQLITE_NULL;
        case Cell::TextOrNull:
            return value.type == SQLITE_TEXT || value.type == SQLITE_NULL;
    }
    return false;
}

// Opens the database once for all tests of the suite and shares it read-only, so no test can
// change what another sees. Opening happens before the first test, SetUp checks it before each
// one, and the connection is closed after the last.
class GameData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // There is no single test to blame at this point, so the message is kept in openError_ and
        // every test reports it from SetUp.
        try {
            db_ = std::make_unique<Database>(VANTOR_GAME_DATA_DB);
        } catch (const std::exception& e) {
            openError_ = e.what();
        }
    }
    static void TearDownTestSuite() { db_.reset(); }
    // A fatal failure in SetUp keeps the test body from running, and that is what allows Db() to
    // dereference the pointer without a check.
    void SetUp() override { ASSERT_TRUE(db_) << openError_; }
    static const Database& Db() { return *db_; }

private:
    static inline std::unique_ptr<Database> db_;
    static inline std::string openError_;
};

TEST_F(GameData, EveryReadCellExistsWithTheKindAndFormItsReaderParses) {
    // The id sets are loaded once, so each reference costs a lookup and not a query. A level task
    // must be a Task row with TaskMode 1; an id of a task of another mode counts as unknown.
    const std::map<Ref, std::set<int>> known = {
        {Ref::Item, Db().Ids("SELECT ID FROM Item")},
        {Ref::LevelTask, Db().Ids("SELECT ID FROM Task WHERE TaskMode = 1")},
        {Ref::Bike, Db().Ids("SELECT ID FROM Bike")},
        {Ref::Hero, Db().Ids("SELECT ID FROM Hero")},
        {Ref::Weapon, Db().Ids("SELECT ID FROM Weapon")},
        {Ref::Prop, Db().Ids("SELECT ID FROM Prop")},
    };
    const std::map<Ref, std::string> refName = {{Ref::Item, "item"},     {Ref::LevelTask, "level task"},
                                                {Ref::Bike, "bike"},     {Ref::Hero, "hero"},
                                                {Ref::Weapon, "weapon"}, {Ref::Prop, "prop"}};
    // Problems are collected and reported together at the end, so one run shows them all.
    std::vector<std::string> faults;
    for (const Table& table : ReadTables()) {
        const auto present = Db().Columns(table.name);
        if (present.empty()) {
            faults.push_back("table " + table.name + " is missing");
            continue;
        }
        std::size_t rows = 0;
        for (const Column& column : table.columns) {
            const std::string where = table.name + "." + column.name;
            // This test must come before the query. SQLite reads a double-quoted name that matches
            // no column as a string literal, so a missing "Icon" would not fail but return the
            // text "Icon" for every row.
            if (!present.count(column.name)) {
                faults.push_back(where + " is missing");
                continue;
            }
            const auto cells =
                Db().Query("SELECT \"" + table.key + "\", \"" + column.name + "\" FROM " + table.name);
            // Each column query returns every row of the table, so whichever column ran last gives
            // the right count.
            rows = cells.size();
            for (const Row& cell : cells) {
                const std::string at = where + " of " + cell[0].text + ": ";
                // A cell of the wrong kind is reported once and skipped, since parsing its text
                // would only add a second message about the same cell.
                if (!HasStorageClass(column.cell, cell[1])) {
                    faults.push_back(at + "cell of the wrong kind \"" + cell[1].text + "\"");
                    continue;
                }
                // A NULL that gets this far was allowed by its kind. Its text is empty and would
                // fail most forms, so it must not reach CheckForm.
                if (cell[1].type == SQLITE_NULL) continue;
                const Parsed parsed = CheckForm(column.form, cell[1].text);
                if (!parsed.error.empty())
                    faults.push_back(at + parsed.error + " in \"" + cell[1].text + "\"");
                for (const auto& [ref, id] : parsed.refs)
                    if (!known.at(ref).count(id))
                        faults.push_back(at + "names no " + refName.at(ref) + " " + std::to_string(id));
            }
        }
        if (rows == 0) faults.push_back("table " + table.name + " has no rows");
    }
    EXPECT_TRUE(faults.empty()) << Join(faults);
}

// The row kinds read through "select * from X left join Item on Item.ID == X.ID": a cell is read by the first
// column of its name, so the kind's own columns must not shadow Item's, and every row needs its Item row.
TEST_F(GameData, JoinedKindsKeepTheItemColumnsAndMatchTheirItemRows) {
    // Each kind's table with the ItemType that its Item rows must carry.
    const std::vector<std::pair<std::string, int>> kinds = {
        {"Hero", 3000}, {"Bike", 4000}, {"Weapon", 5000}, {"Prop", 6000}};
    std::vector<std::string> faults;
    for (const auto& [table, itemType] : kinds) {
        std::vector<std::string> names;
        // The left join keeps a row without an Item partner and fills the Item columns with NULL.
        // Its ItemType text is then empty and differs from "3000", so the row is reported below;
        // an inner join would silently drop it.
        const auto rows =
            Db().Query("select * from " + table + " left join Item on Item.ID == " + table + ".ID", &names);
        // With "select *" the columns of the left table come first, so an index below this count
        // belongs to the kind itself. If Hero had 10 columns, a first "Name" at index 4 would be
        // Hero's own and hide Item's, while one at index 11 would be Item's.
        const std::size_t own = Db().Columns(table).size();
        std::map<std::string, std::size_t> first;
        // emplace does not replace an existing entry, so each name keeps the index of its first
        // column, the one by which a cell is read.
        for (std::size_t i = 0; i < names.size(); ++i) first.emplace(names[i], i);
        if (first.at("ID") != 0) faults.push_back(table + ": ID is not its own first column");
        for (const char* itemColumn : {"Name", "Icon", "Description", "ItemType"})
            if (!first.count(itemColumn) || first.at(itemColumn) < own)
                faults.push_back(table + " shadows or lacks Item." + itemColumn);
        if (!first.count("ItemType")) continue;
        for (const Row& row : rows)
            if (row[first.at("ItemType")].text != std::to_string(itemType))
                faults.push_back(table + " " + row[0].text + ": its Item row is missing or not of kind " +
                                 std::to_string(itemType));
        // The opposite direction: an item of this type without a row in the kind's table never
        // appears in the join above, so it needs a query of its own.
        for (const Row& row : Db().Query("SELECT ID FROM Item WHERE ItemType = " + std::to_string(itemType) +
                                         " AND ID NOT IN (SELECT ID FROM " + table + ")"))
            faults.push_back("Item " + row[0].text + " of kind " + std::to_string(itemType) + " has no " +
                             table + " row");
    }
    EXPECT_TRUE(faults.empty()) << Join(faults);
}

TEST_F(GameData, IdsAreUnique) {
    // Some tables have a second column that must be unique besides the id, such as Prop.PropType
    // and the PayCode of Spree and IAP. A unique Chapter.ID also completes the numbering rule in
    // the last test: three ids that all lie in 0 to 2 leave no gap only if no two are equal.
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"Misc", "Key"},
        {"Icon", "ID"},
        {"Item", "ID"},
        {"Hero", "ID"},
        {"Bike", "ID"},
        {"Weapon", "ID"},
        {"Prop", "ID"},
        {"Prop", "PropType"},
        {"Scene", "ID"},
        {"Chapter", "ID"},
        {"Chapter", "ChapterIndex"},
        {"Match", "ID"},
        {"Challenge", "ID"},
        {"Story", "ID"},
        {"Hint", "ID"},
        {"Task", "ID"},
        {"Sign", "Day"},
        {"Spree", "ID"},
        {"Spree", "PayCode"},
        {"SpreeShow", "ShowPoint"},
        {"IAP", "ID"},
        {"IAP", "PayCode"},
    };
    std::vector<std::string> faults;
    // One message per repeated value: a PayCode 7 on two rows gives "7" used 2 times. GROUP BY
    // puts all NULLs into one group, and the second condition reports that group even if it holds
    // a single row, because a key must not be NULL.
    for (const auto& [table, key] : keys)
        for (const Row& row : Db().Query("SELECT \"" + key + "\", COUNT(*) FROM " + table + " GROUP BY \"" +
                                         key + "\" HAVING COUNT(*) > 1 OR \"" + key + "\" IS NULL"))
            faults.push_back(table + "." + key + " \"" + row[0].text + "\" is used " + row[1].text +
                             " times");
    EXPECT_TRUE(faults.empty()) << Join(faults);
}

TEST_F(GameData, MiscHoldsEveryKeyReadWithItsType) {
    // All values in Misc are stored as text, so the storage class says nothing about them and the
    // type has to be listed per key. Rows with keys that are not listed here are ignored.
    const std::vector<std::pair<std::string, char>> keys = {
        // i int, f number, t text
        {"Version", 'i'},
        {"User.InitCoin", 'i'},
        {"User.InitDiamond", 'i'},
        {"User.InitNickname", 't'},
        {"User.InitAvatar", 't'},
        {"User.InitHero", 'i'},
        {"User.InitBike", 'i'},
        {"User.InitWeapon", 'i'},
        {"User.AvatarCount", 'i'},
        {"Bike.LevelMax", 'i'},
        {"Hero.LevelMax", 'i'},
        {"Bike.NormalSpeedBase", 'f'},
        {"Bike.BoostSpeedBase", 'f'},
        {"Bike.DriftReduceBase", 'f'},
        {"Bike.PowerBase", 'f'},
        {"Bike.NormalSpeedMax", 'f'},
        {"Bike.BoostSpeedMax", 'f'},
        {"Bike.DriftReduceMax", 'f'},
        {"Bike.PowerMax", 'f'},
        {"Hero.N2oAddBase", 'f'},
        {"Hero.N2oAddMax", 'f'},
        {"Hero.InitControlBase", 'f'},
        {"Hero.InitControlMax", 'f'},
        {"Speed.Weight", 'f'},
        {"N2o.Weight", 'f'},
        {"Accelerate.Weight", 'f'},
        {"Operation.Weight", 'f'},
        {"Stamina.InitValue", 'i'},
        {"Stamina.LimitValue", 'i'},
        {"Stamina.MaxValue", 'i'},
        {"Stamina.RestoreTime", 'i'},
        {"Ads.CD", 'i'},
        {"Ads.GameReward.End", 'i'},
        {"NickName.Cost", 'i'},
        {"Spree.FirstCost", 'i'},
        {"Sign.AdPic", 't'},
        {"Sign.Help", 't'},
        {"Service.Info", 't'},
        {"Service.About", 't'},
    };
    std::map<std::string, std::string> misc;
    for (const Row& row : Db().Query("SELECT Key, Value FROM Misc")) misc[row[0].text] = row[1].text;
    std::vector<std::string> faults;
    for (const auto& [key, type] : keys) {
        const auto found = misc.find(key);
        // A chain of conditions in which true means a fault. An int key refuses "5.0", a number
        // key accepts both "5" and "5.0", and a text key only has to be non-empty.
        if (found == misc.end())
            faults.push_back(key + " is missing");
        else if (type == 'i'   ? !IsInt(found->second)
                 : type == 'f' ? !IsNumber(found->second)
                               : found->second.empty())
            faults.push_back(key + " = \"" + found->second + "\" is no " +
                             (type == 'i'   ? "int"
                              : type == 'f' ? "number"
                                            : "text"));
    }
    EXPECT_TRUE(faults.empty()) << Join(faults);
}

// Each query lists the rows that break a rule some code or board relies on; an empty answer passes.
TEST_F(GameData, RowsKeepTheRulesTheGameReliesOn) {
    // Spliced in after IN, so it carries its own parentheses. The rule that uses it accepts digits
    // only: "12" passes, while an empty text, "-5" and "1.5" are reported.
    const std::string kParamCheckers =
        "('GameHero','GameBike','GameMode','MatchMode','GainItem','UseItem','GainProp','UseProp','"
        "UpgradeBike',"
        "'UpgradeHero')";
    // True when both lines of a level are in the lists of its scene; the query must name the level
    // m and the scene s. Bars are put around both the list and the name so that only whole names
    // match: "L1" is not found in "L10|L2", because "|L1|" does not occur in "|L10|L2|". Modes 3,
    // 4 and 5 take their object line from other columns than the rest.
    const std::string kLines =
        "instr('|' || s.RaceLine || '|', '|' || m.RaceLine || '|') > 0 AND instr('|' || CASE m.GameMode "
        "WHEN 3 THEN s.TimingObjLine WHEN 4 THEN s.PropObjLine WHEN 5 THEN s.PropObjLine ELSE s.RaceObjLine "
        "END "
        "|| '|', '|' || m.ObjLine || '|') > 0";
    // Builds a subquery for one Misc value, which is NULL when the key is absent. The cast makes
    // comparisons numeric; as text, "10" would sort before "9". The key lands between single
    // quotes, which the garage rule uses to splice in a column: "Bike.' || column1 || 'Max"
    // becomes 'Bike.' || column1 || 'Max', which is Bike.PowerMax for the row 'Power'.
    const auto misc = [](const std::string& key) {
        return "(SELECT CAST(Value AS REAL) FROM Misc WHERE Key = '" + key + "')";
    };
    // Pairs of a message and a query whose first column names the offending row. Three patterns
    // recur. VALUES lists what must exist, under SQLite's own name column1, and the query keeps
    // what is absent. The length of a text minus its length without a separator counts the
    // separators, so a Task of "11|12|13" gives 2, meaning three tasks. UNION ALL joins the same
    // check over several tables, with a prefix to tell them apart.
    const std::vector<std::pair<std::string, std::string>> rules = {
        {"declared references hold", "SELECT \"table\" || ' row ' || rowid FROM pragma_foreign_key_check"},
        {"one item row per currency kind",
         "SELECT column1 FROM (VALUES (1000), (1001), (1002), (1004)) "
         "WHERE (SELECT COUNT(*) FROM Item WHERE ItemType = column1) <> 1"},
        {"items 1000 and 1001 are the diamond and the coin (the boards name them)",
         "SELECT column1 FROM (VALUES (1000), (1001)) "
         "WHERE NOT EXISTS (SELECT 1 FROM Item WHERE ID = column1 AND ItemType = column1)"},
        {"a prop row for each usable prop kind and the coin",
         "SELECT column1 FROM (VALUES (6001), (6002), (6005), (6666)) WHERE column1 NOT IN (SELECT PropType "
         "FROM Prop)"},
        {"the rows the tutorial race and the board guides use",
         "SELECT 'hero ' || column1 FROM (VALUES (3001), (3002), (3005)) WHERE column1 NOT IN (SELECT ID "
         "FROM Hero) "
         "UNION ALL SELECT 'bike ' || column1 FROM (VALUES (4004), (4005), (4006)) "
         "WHERE column1 NOT IN (SELECT ID FROM Bike) "
         "UNION ALL SELECT 'weapon ' || column1 FROM (VALUES (5001), (5002)) WHERE column1 NOT IN (SELECT ID "
         "FROM Weapon) "
         "UNION ALL SELECT 'prop 6001' WHERE 6001 NOT IN (SELECT ID FROM Prop) "
         "UNION ALL SELECT 'scene 2' WHERE 2 NOT IN (SELECT ID FROM Scene)"},
        {"the starting hero, bike and weapon are rows",
         "SELECT Key FROM Misc WHERE (Key = 'User.InitHero' AND CAST(Value AS INTEGER) NOT IN (SELECT ID "
         "FROM Hero)) "
         "OR (Key = 'User.InitBike' AND CAST(Value AS INTEGER) NOT IN (SELECT ID FROM Bike)) "
         "OR (Key = 'User.InitWeapon' AND CAST(Value AS INTEGER) NOT IN (SELECT ID FROM Weapon))"},
        {"the garage bars have a range (max above base)",
         "SELECT column1 FROM (VALUES ('NormalSpeed'), ('BoostSpeed'), ('DriftReduce'), ('Power')) "
         "WHERE " +
             misc("Bike.' || column1 || 'Max") + " IS NULL OR " + misc("Bike.' || column1 || 'Max") +
             " <= " + misc("Bike.' || column1 || 'Base")},
        {"level caps leave room for the random online rivals' levels 1 to cap - 1",
         "SELECT Key FROM Misc WHERE Key IN ('Bike.LevelMax', 'Hero.LevelMax') AND CAST(Value AS INTEGER) < "
         "2"},
        {"every ability name has its value (hero curves, weapon and bike values)",
         "SELECT 'Hero ' || ID FROM Hero WHERE length(AbilityFuncName) - length(replace(AbilityFuncName, "
         "'|', '')) "
         "<> length(AbilityValue) - length(replace(AbilityValue, '_', '')) "
         "UNION ALL SELECT 'Weapon ' || ID FROM Weapon WHERE length(AbilityFuncName) - "
         "length(replace(AbilityFuncName, '|', '')) <> length(AbilityValue) - length(replace(AbilityValue, "
         "'|', '')) "
         "UNION ALL SELECT 'Bike ' || ID FROM Bike WHERE length(AbilityFuncName) - "
         "length(replace(AbilityFuncName, '|', '')) <> length(AbilityValue) - length(replace(AbilityValue, "
         "'|', ''))"},
        {"chapters are numbered from 0 without gaps, ID = ChapterIndex",
         "SELECT ID FROM Chapter WHERE ID <> ChapterIndex OR ID < 0 OR ID >= (SELECT COUNT(*) FROM Chapter)"},
        {"every chapter has levels and the first chapter has one open from the start",
         "SELECT ID FROM Chapter WHERE ID NOT IN (SELECT ChapterID FROM Match WHERE ChapterID IS NOT NULL) "
         "UNION ALL SELECT 'chapter 0' WHERE NOT EXISTS "
         "(SELECT 1 FROM Match WHERE ChapterID = 0 AND UnlockStarCount = 0) "
         "UNION ALL SELECT ID FROM Chapter WHERE ChapterIndex = 0 AND UnlockStarCount <> 0"},
        {"level positions are unique within a chapter",
         "SELECT ChapterID || '/' || IndexInChapter FROM Match WHERE ChapterID IS NOT NULL "
         "GROUP BY ChapterID, IndexInChapter HAVING COUNT(*) > 1"},
        {"a chapter's level line has one point per level",
         "SELECT ID FROM Chapter WHERE LevelLine IS NOT NULL AND json_valid(LevelLine) AND "
         "json_array_length(LevelLine) "
         "<> (SELECT COUNT(*) FROM Match WHERE ChapterID = Chapter.ID)"},
        {"the story levels cover every game mode",
         "SELECT column1 FROM (VALUES (1), (2), (3), (4), (5)) "
         "WHERE column1 NOT IN (SELECT GameMode FROM Match WHERE ChapterID IS NOT NULL)"},
        {"every match and challenge has three level tasks",
         "SELECT 'Match ' || ID FROM Match WHERE length(Task) - length(replace(Task, '|', '')) <> 2 "
         "UNION ALL SELECT 'Challenge ' || ID FROM Challenge WHERE length(Task) - length(replace(Task, '|', "
         "'')) <> 2"},
        {"level tasks have three rewards (the boards add them up slot by slot)",
         "SELECT ID FROM Task WHERE TaskMode = 1 AND (Reward1_ID IS NULL OR Reward2_ID IS NULL OR Reward3_ID "
         "IS NULL)"},
        {"a level's race line and object line are on its track",
         "SELECT 'Match ' || m.ID FROM Match m JOIN Scene s ON s.ID = m.SceneId WHERE NOT (" + kLines +
             ") "
             "UNION ALL SELECT 'Challenge ' || m.ID FROM Challenge m JOIN Scene s ON s.ID = m.SceneId WHERE "
             "NOT (" +
             kLines + ")"},
        {"a required hero or bike is a row (0 for none)",
         "SELECT 'Match ' || ID FROM Match WHERE (NeedHero <> 0 AND NeedHero NOT IN (SELECT ID FROM Hero)) "
         "OR (NeedBike <> 0 AND NeedBike NOT IN (SELECT ID FROM Bike)) "
         "UNION ALL SELECT 'Challenge ' || ID FROM Challenge WHERE (NeedHero <> 0 AND NeedHero NOT IN "
         "(SELECT ID FROM Hero)) OR (NeedBike <> 0 AND NeedBike NOT IN (SELECT ID FROM Bike))"},
        {"task types name condition checkers",
         "SELECT ID FROM Task WHERE TaskType NOT IN ('NullTask', 'DefaultTask', 'NotOpen', 'TaskLess', "
         "'ComboAnd', "
         "'ComboOr', 'Game', 'GameRank', 'GameTime', 'GameTimeLeft', 'GameCrash', 'GameHero', 'GameBike', "
         "'GameMode', 'MatchMode', 'GameOnline', 'GameChampionship', 'GameStar', 'KillEnemy', 'GainItem', "
         "'GainProp', 'UseItem', 'UseProp', 'UpgradeBike', 'UpgradeHero', 'UpgradeAnyBike', "
         "'UpgradeAnyHero', "
         "'PassAccelerateField', 'BoostDisSingle', 'BoostDisTotal', 'BoostTimeSingle', 'BoostTimeTotal', "
         "'DriftDisSingle', 'DriftDisTotal', 'DriftTimeSingle', 'DriftTimeTotal')"},
        {"every checker that listens to the game is used by some task",
         "SELECT column1 FROM (VALUES ('Game'), ('GameRank'), ('GameTime'), ('GameTimeLeft'), ('GameCrash'), "
         "('GameHero'), ('GameBike'), ('GameMode'), ('MatchMode'), ('GameOnline'), ('GameChampionship'), "
         "('GameStar'), ('KillEnemy'), ('GainItem'), ('GainProp'), ('UseItem'), ('UseProp'), ('UpgradeBike'), "
         "('UpgradeHero'), ('UpgradeAnyBike'), ('UpgradeAnyHero'), ('PassAccelerateField'), ('BoostDisSingle'), "
         "('BoostDisTotal'), ('BoostTimeSingle'), ('BoostTimeTotal'), ('DriftDisSingle'), ('DriftDisTotal'), "
         "('DriftTimeSingle'), ('DriftTimeTotal')) WHERE column1 NOT IN (SELECT TaskType FROM Task)"},
        {"checkers with a parameter get a decimal one",
         "SELECT ID FROM Task WHERE TaskType IN " + kParamCheckers +
             " AND (TaskParam = '' OR TaskParam GLOB '*[^0-9]*')"},
        {"a required task is a task of the same mode",
         "SELECT t.ID FROM Task t LEFT JOIN Task r ON r.ID = t.RequireTask "
         "WHERE t.RequireTask IS NOT NULL AND (r.ID IS NULL OR r.TaskMode <> t.TaskMode)"},
        {"a sign-in row for each day of the week",
         "SELECT column1 FROM (VALUES (0), (1), (2), (3), (4), (5), (6)) WHERE column1 NOT IN (SELECT Day "
         "FROM Sign)"},
        {"a row for each gift-pack show point, naming a free and a paid pack or 0",
         "SELECT column1 FROM (VALUES (0), (1), (2), (3), (4), (5), (6), (7), (8), (9), (10), (11), (12), "
         "(13)) "
         "WHERE column1 NOT IN (SELECT ShowPoint FROM SpreeShow) "
         "UNION ALL SELECT ShowPoint FROM SpreeShow WHERE (Free <> 0 AND Free NOT IN "
         "(SELECT ID FROM Spree WHERE SpreeType = 0)) OR (RMB <> 0 AND RMB NOT IN (SELECT ID FROM Spree "
         "WHERE SpreeType = 1))"},
        {"a first-purchase pack", "SELECT 'none' WHERE NOT EXISTS (SELECT 1 FROM Spree WHERE SpreeType = 2)"},
    };
    std::vector<std::string> faults;
    for (const auto& [rule, sql] : rules) {
        // Each rule has its own try, so a query that fails, for example on a renamed column,
        // becomes a fault of that rule and the remaining rules still run.
        try {
            for (const Row& row : Db().Query(sql)) faults.push_back(rule + ": " + row[0].text);
        } catch (const std::exception& e) {
            faults.push_back(rule + ": " + e.what());
        }
    }
    EXPECT_TRUE(faults.empty()) << Join(faults);
}

}  // namespace
