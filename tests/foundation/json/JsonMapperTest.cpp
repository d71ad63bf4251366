/*
 * Checks how JsonMapper turns C++ values into JSON text and reads them back. The types in
 * mapper_test register their members on a JsonTypeBuilder through JsonDescribe; the tests then
 * compare exact texts, read values back and compare the messages caught by ErrorOf. Exact texts
 * depend on the order of output: a type's properties, then its fields, then the members of its
 * base. Reads are strict unless a JsonMemberDrops object is alive, which lets a bad member or
 * entry go and reports it. Registered exporters and importers outlast the call that adds them, so
 * the test that registers them also removes them.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <unordered_map>
#include <vector>

#include "foundation/json/Json.h"

using namespace Vantor::Data::Json;

namespace mapper_test {

// The gap before 7 tells a number from a position. As a member value Blue is written as 7; as a
// dictionary key it is written by the name given in JsonEnumNames below.
enum class Colour { Red = 1, Green = 2, Blue = 7 };
// Needs more than 32 bits: 1ull << 40 is 1099511627776, so a route through a 32-bit integer would
// change it.
enum class Wide : uint64_t { Big = 1ull << 40 };

struct Record {
    int count = 0;
    std::vector<int> list;
    int ignored = 42; // not described: stays out of the text
    float Ratio() const { return ratio_; }
    void SetRatio(float v) { ratio_ = v; }
    int Derived() const { return count * 2; } // read-only: written, dropped on read

private:
    float ratio_ = 0;
};
// Argument-dependent lookup can find this overload because mapper_test is the namespace of the
// builder's template argument. Fields and properties are registered in turn, yet the text puts
// Ratio and Derived before count and list, each group in its order of registration.
inline void JsonDescribe(JsonTypeBuilder<Record>& t) {
    t.Field("count", &Record::count)
        .Property("Ratio", &Record::Ratio, &Record::SetRatio)
        .Field("list", &Record::list)
        .Property("Derived", &Record::Derived);
}

struct Numbers {
    float f = 0;
    double d = 0;
    uint8_t b = 0;
    uint64_t u = 0;
    int64_t l = 0;
    int32_t i = 0;
    // Starts as 1, so an empty value after a read shows that the null in the text cleared it and
    // did not just leave the default.
    std::optional<int> maybe = 1;
    Colour colour = Colour::Red;
    Wide wide = Wide::Big;
    char c = 0;
    std::string s;
    // The description may also be a static member of the type; Record and others use a free
    // function in their namespace.
    static void JsonDescribe(JsonTypeBuilder<Numbers>& t) {
        t.Field("f", &Numbers::f)
            .Field("d", &Numbers::d)
            .Field("b", &Numbers::b)
            .Field("u", &Numbers::u)
            .Field("l", &Numbers::l)
            .Field("i", &Numbers::i)
            .Field("maybe", &Numbers::maybe)
            .Field("colour", &Numbers::colour)
            .Field("wide", &Numbers::wide)
            .Field("c", &Numbers::c)
            .Field("s", &Numbers::s);
    }
};

struct Base {
    int a = 1;
};
inline void JsonDescribe(JsonTypeBuilder<Base>& t) { t.Field("a", &Base::a); }
struct Derived : Base {
    int b = 2;
};
// Base<Base>() takes over what was described for Base. Those members come after the type's own, so
// b precedes a in the text although a comes first in the object.
inline void JsonDescribe(JsonTypeBuilder<Derived>& t) { t.Field("b", &Derived::b).Base<Base>(); }

// A link to its own type allows chains, which end in a null next, and also cycles, which have no
// end.
struct Node {
    int v = 0;
    std::shared_ptr<Node> next;
};
inline void JsonDescribe(JsonTypeBuilder<Node>& t) { t.Field("v", &Node::v).Field("next", &Node::next); }

// Stand-in for a scrambled value type: its saved form is {"Value": n}.
class Hidden {
public:
    using JsonValueRecord = void;
    // XOR with the same mask undoes itself: SetValue(250) stores 0x00FA ^ 0x5A5A = 0x5AA0, and
    // Value() turns that back into 250.
    int Value() const { return stored_ ^ 0x5A5A; }
    void SetValue(int v) { stored_ = v ^ 0x5A5A; }

private:
    // Equal to the mask, so a fresh object reads as 0.
    int stored_ = 0x5A5A;
};

struct Owned {
    Hidden Amount;
    int RedPointState = 0;
};
inline void JsonDescribe(JsonTypeBuilder<Owned>& t) {
    t.Field("Amount", &Owned::Amount).Field("RedPointState", &Owned::RedPointState);
}

struct Dup {
    int a = 0, b = 0;
};
// Two members claim one name. Writing a Dup raises a JsonException; x is not written twice.
inline void JsonDescribe(JsonTypeBuilder<Dup>& t) { t.Field("x", &Dup::a).Field("x", &Dup::b); }

// Converts implicitly from an int, as a wrapper type may.
struct Meters {
    Meters() = default;
    // Must stay implicit: it is what lets a plain 12 in the text become a Meters, although the
    // type is also described as an object with a member "value".
    Meters(int v) : value(v) {}
    int value = 0;
};
inline void JsonDescribe(JsonTypeBuilder<Meters>& t) { t.Field("value", &Meters::value); }
struct WithMeters {
    Meters m;
};
inline void JsonDescribe(JsonTypeBuilder<WithMeters>& t) { t.Field("m", &WithMeters::m); }

// Has no JsonDescribe, so it depends on the exporter and importer registered in
// CustomExportersAndImporters; once they are removed, reading one throws.
struct Stamp {
    int64_t ticks = 0;
};

} // namespace mapper_test

// These names serve for dictionary keys; a member of type Colour is still written as its number
// and refuses the text "Red". The specialisation has to be declared before the first use that
// would instantiate the template for Colour, and in a namespace that encloses the template, hence
// outside mapper_test and ahead of the tests.
template <>
struct Vantor::Data::Json::JsonEnumNames<mapper_test::Colour> {
    static constexpr std::pair<mapper_test::Colour, const char*> values[] = {
        {mapper_test::Colour::Red, "Red"}, {mapper_test::Colour::Green, "Green"}, {mapper_test::Colour::Blue, "Blue"}};
};

using namespace mapper_test;

namespace {
// Catches JsonException alone; another exception type passes through and fails the test. A call
// that does not throw gives "<no error>", which matches none of the expected messages, so a
// missing error shows as a text difference.
template <class F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const JsonException& e) {
        return e.what();
    }
    return "<no error>";
}
} // namespace

TEST(JsonMapper, WritesPropertiesThenFieldsAndSkipsUndescribedMembers) {
    Record r;
    r.count = 3;
    r.SetRatio(0.5f);
    r.list = {1, 2};
    EXPECT_EQ(JsonMapper::ToJson(r), R"({"Ratio":0.5,"Derived":6,"count":3,"list":[1,2]})");
    // The order of members in the text does not matter. Derived has no setter and "ignored" is not
    // described, so both are passed over without an error and back.ignored keeps 42.
    auto back = JsonMapper::ToObject<Record>(R"({"count":4,"Ratio":1.5,"Derived":99,"ignored":1,"list":[5]})");
    EXPECT_EQ(back.count, 4);
    EXPECT_EQ(back.Ratio(), 1.5f);
    EXPECT_EQ(back.list, std::vector<int>{5});
    EXPECT_EQ(back.ignored, 42);
    // The second argument selects the pretty layout: a line per member or element, one tab per
    // level and a blank after each colon.
    EXPECT_EQ(JsonMapper::ToJson(r, true), "{\n\t\"Ratio\": 0.5,\n\t\"Derived\": 6,\n\t\"count\": 3,\n\t\"list\": [\n\t\t1,\n\t\t2\n\t]\n}");
}

TEST(JsonMapper, BaseMembersFollowOwnAndDuplicateNamesRaise) {
    EXPECT_EQ(JsonMapper::ToJson(Derived{}), R"({"b":2,"a":1})");
    EXPECT_EQ(JsonMapper::ToObject<Derived>(R"({"a":5,"b":6})").a, 5);
    EXPECT_THROW(JsonMapper::ToJson(Dup{}), JsonException);
}

TEST(JsonMapper, DictionariesHaveTextKeys) {
    std::map<int, std::string> byId{{1, "a"}, {2, "b"}};
    EXPECT_EQ(JsonMapper::ToJson(byId), R"({"1":"a","2":"b"})");
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((JsonMapper::ToObject<std::map<int, std::string>>(JsonMapper::ToJson(byId))), byId);
    std::map<Colour, int> byColour{{Colour::Green, 5}, {Colour::Blue, 6}};
    // std::map sorts by the enum's value, so Green (2) comes before Blue (7).
    EXPECT_EQ(JsonMapper::ToJson(byColour), R"({"Green":5,"Blue":6})");
    EXPECT_EQ(JsonMapper::ToObject<decltype(byColour)>(JsonMapper::ToJson(byColour)), byColour);
    // A key that is a number instead of a name is taken as the enum's value: "7" is Blue.
    EXPECT_EQ((JsonMapper::ToObject<std::map<Colour, int>>(R"({"7":1})").at(Colour::Blue)), 1);
    std::unordered_map<std::string, std::vector<Record>> nested;
    nested["k"].push_back(Record{});
    auto again = JsonMapper::ToObject<decltype(nested)>(JsonMapper::ToJson(nested));
    EXPECT_EQ(again.at("k").size(), 1u);
    // A repeated key is an error here, whereas JObject::Parse keeps the last value.
    EXPECT_NE(ErrorOf([] { JsonMapper::ToObject<std::map<std::string, int>>(R"({"a":1,"a":2})"); }).find("same key"),
              std::string::npos);
    EXPECT_THROW((JsonMapper::ToObject<std::map<int, int>>(R"({"x":1})")), JsonException);
}

TEST(JsonMapper, ScalarConversionsAndTheirErrors) {
    Numbers n;
    n.f = 2.5f;
    n.d = 0.1;
    n.b = 200;
    // The largest 64-bit unsigned value, 2^64 - 1. It does not fit int64_t, so it comes back
    // intact only by an unsigned route.
    n.u = 18446744073709551615ull;
    n.l = -5;
    n.maybe.reset();
    n.colour = Colour::Blue;
    n.c = 'x';
    n.s = "t";
    const std::string text = JsonMapper::ToJson(n);
    EXPECT_EQ(text,
              R"({"f":2.5,"d":0.1,"b":200,"u":18446744073709551615,"l":-5,"i":0,"maybe":null,"colour":7,)"
              R"("wide":1099511627776,"c":"x","s":"t"})");
    Numbers back = JsonMapper::ToObject<Numbers>(text);
    EXPECT_EQ(back.f, 2.5f);
    EXPECT_EQ(back.d, 0.1); // full double precision although the reader scans 0.1 as a single
    EXPECT_EQ(back.b, 200);
    EXPECT_EQ(back.u, n.u);
    EXPECT_FALSE(back.maybe.has_value());
    EXPECT_EQ(back.colour, Colour::Blue);
    EXPECT_EQ(back.wide, Wide::Big);
    EXPECT_EQ(back.c, 'x');
    // Integer tokens may fill floating members: 2 becomes 2.0.
    EXPECT_EQ(JsonMapper::ToObject<Numbers>(R"({"d":2,"l":7,"u":5})").d, 2.0);
    EXPECT_EQ(JsonMapper::ToObject<Numbers>(R"({"u":5000000000})").u, 5000000000ull);

    struct Case {
        const char* text;
        // Compared in full, down to the type names: int32_t appears as System.Int32, an enum under
        // its C++ name. The type shown for the value is that of the token read: 2.5 arrives as a
        // single, while 1e39 lies beyond the largest float (about 3.4e38), arrives as a double and
        // cannot go into f.
        const char* message;
    } errors[] = {
        {R"({"b":300})", "Value was either too large or too small for a Byte."},
        {R"({"i":null})", "Can't assign null to an Instance of type System.Int32"},
        {R"({"i":2.5})", "Can't assign value '2.5' (type System.Single) to type System.Int32"},
        {R"({"i":"5"})", "Can't assign value '5' (type System.String) to type System.Int32"},
        {R"({"f":1e39})", "Can't assign value '1E+39' (type System.Double) to type System.Single"},
        {R"({"colour":"Red"})", "Can't assign value 'Red' (type System.String) to type mapper_test::Colour"},
        {R"({"s":[1]})", "Type System.String can't act as an array"},
    };
    for (const auto& e : errors) EXPECT_EQ(ErrorOf([&] { JsonMapper::ToObject<Numbers>(e.text); }), e.message);
    EXPECT_EQ(JsonMapper::ToObject<Numbers>(R"({"maybe":4})").maybe, 4);
}

TEST(JsonMapper, SkipsUnknownMembersWithNestedValues) {
    // The whole value of an unknown member must be consumed, with all its nested brackets;
    // otherwise "count" would be looked for at the wrong depth.
    auto r = JsonMapper::ToObject<Record>(R"({"other":{"x":[[1,{"y":[]}],2]},"count":9,"more":[{}]})");
    EXPECT_EQ(r.count, 9);
    // The option belongs to the reader, so ToObject is given the reader itself and not a text.
    // With skipping off, an unknown name is an error that quotes it.
    JsonReader strict(std::string(R"({"other":1})"));
    strict.SetSkipNonMembers(false);
    EXPECT_NE(ErrorOf([&] { JsonMapper::ToObject<Record>(strict); }).find("doesn't have the property 'other'"),
              std::string::npos);
}

// A saved "null" is nothing: an empty value of the type, as an empty text is, never an error.
TEST(JsonMapper, ANullTextIsAnEmptyValueOfTheType) {
    for (const char* text : {"null", " null\n"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(JsonMapper::ToObject<std::shared_ptr<Record>>(text));
        EXPECT_EQ(JsonMapper::ToObject<Record>(text).count, 0);
        EXPECT_TRUE(JsonMapper::ToObject<std::vector<int>>(text).empty());
        EXPECT_TRUE((JsonMapper::ToObject<std::map<int, std::shared_ptr<Record>>>(text).empty()));
        // The optional itself stays empty; it does not come back holding an empty map.
        EXPECT_FALSE((JsonMapper::ToObject<std::optional<std::map<std::string, int>>>(text)));
        std::istringstream in(text);
        EXPECT_TRUE(JsonMapper::ToObject<std::vector<int>>(in).empty());
    }
    // Only a null: anything after it is still bad text.
    EXPECT_THROW(JsonMapper::ToObject<std::vector<int>>("null []"), JsonException);
    // A cut-off word is bad text, not a null.
    EXPECT_THROW(JsonMapper::ToObject<std::vector<int>>("nul"), JsonException);
}

TEST(JsonMapper, ArraysIntoRecordsAndEmptyTexts) {
    EXPECT_NE(ErrorOf([] { JsonMapper::ToObject<Record>("[1]"); }).find("can't act as an array"), std::string::npos);
    EXPECT_FALSE(JsonMapper::ToObject<std::shared_ptr<Record>>(""));
    EXPECT_FALSE(JsonMapper::ToObject<std::shared_ptr<Record>>("   "));
    // A null element keeps its place as nullopt, so the positions of the others do not shift.
    EXPECT_EQ(JsonMapper::ToObject<std::vector<std::optional<int>>>("[1,null,3]"),
              (std::vector<std::optional<int>>{1, std::nullopt, 3}));
    EXPECT_EQ(JsonMapper::ToObject<std::vector<std::vector<int>>>("[[1],[],[2,3]]").size(), 3u);
    // The root of a text must be an object or an array, so the writer refuses a bare number.
    EXPECT_EQ(ErrorOf([] { JsonMapper::ToJson(5); }), "Can't add a value here");
    // Not symmetric with reading: the text "null" reads as an empty pointer, but an empty pointer
    // cannot be written as a root.
    EXPECT_THROW(JsonMapper::ToJson(std::shared_ptr<Record>()), JsonException);
}

TEST(JsonMapper, SelfReferenceHitsTheDepthLimit) {
    auto n = std::make_shared<Node>();
    // The node now owns itself. The writer's walk has no natural end, so the depth limit must stop
    // it, and the reference count cannot reach zero until next is cleared below.
    n->next = n;
    EXPECT_NE(ErrorOf([&] { JsonMapper::ToJson(n); }).find("Max allowed object depth reached"), std::string::npos);
    n->next = nullptr; // break the cycle
    // The shared writer is usable after a failed write.
    EXPECT_EQ(JsonMapper::ToJson(*n), R"({"v":0,"next":null})");
    auto chain = JsonMapper::ToObject<Node>(R"({"v":1,"next":{"v":2,"next":null}})");
    EXPECT_EQ(chain.next->v, 2);
}

TEST(JsonMapper, ValueWrappersSaveTheirPlainValue) {
    Owned o;
    o.Amount.SetValue(250);
    o.RedPointState = 1;
    // The text holds the plain 250, not the stored 0x5AA0.
    EXPECT_EQ(JsonMapper::ToJson(o), R"({"Amount":{"Value":250},"RedPointState":1})");
    EXPECT_EQ(JsonMapper::ToObject<Owned>(R"({"Amount":{"Value":7},"RedPointState":2})").Amount.Value(), 7);
    EXPECT_EQ(JsonMapper::ToObject<WithMeters>(R"({"m":12})").m.value, 12);
}

TEST(JsonMapper, CustomExportersAndImporters) {
    JsonMapper::RegisterExporter<Stamp>([](const Stamp& s, JsonWriter& w) { w.Write("T" + std::to_string(s.ticks)); });
    // The first type argument is what the token supplies, so this importer serves string tokens.
    // substr(1) takes off the leading T: "T9" gives 9 ticks.
    JsonMapper::RegisterImporter<std::string, Stamp>(
        [](const std::string& s) { return Stamp{std::stoll(s.substr(1))}; });
    std::vector<Stamp> stamps{{5}, {6}};
    EXPECT_EQ(JsonMapper::ToJson(stamps), R"(["T5","T6"])");
    EXPECT_EQ(JsonMapper::ToObject<std::vector<Stamp>>(R"(["T9"])")[0].ticks, 9);
    // The registrations are not tied to a scope. Both lists are emptied here, and the read below
    // shows the effect: without an importer a string no longer makes a Stamp.
    JsonMapper::UnregisterExporters();
    JsonMapper::UnregisterImporters();
    EXPECT_THROW(JsonMapper::ToObject<std::vector<Stamp>>(R"(["T9"])"), JsonException);
}

TEST(JsonMapper, TokensAsMembersAndConcurrentWrites) {
    // A token as the mapped type accepts whatever shape stands in the text, here an object and a
    // null, and writes it back unchanged.
    auto t = JsonMapper::ToObject<std::map<std::string, JRef<JToken>>>(R"({"a":{"b":[1]},"c":null})");
    EXPECT_EQ(t.at("a")->ToString(), R"({"b":[1]})");
    EXPECT_EQ(JsonMapper::ToJson(t), R"({"a":{"b":[1]},"c":null})");

    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int k = 0; k < 4; ++k)
        threads.emplace_back([&, k] {
            for (int i = 0; i < 200; ++i) {
                Record r;
                // Since i stays below 200, no two threads share a count (thread 3 covers 3000 to
                // 3199), so a mix-up between their texts would show.
                r.count = k * 1000 + i;
                if (JsonMapper::ToObject<Record>(JsonMapper::ToJson(r)).count != r.count) ++wrong;
            }
        });
    // The threads only add to the atomic counter; its final value is known once all have been
    // joined.
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(JsonMapper, DateTimesUseTheInvariantPattern) {
    using namespace std::chrono;
    // 5 March tells the order of the parts: the text below puts the month first, as 03/05.
    const sys_seconds t = sys_days(2024y / March / 5) + 7h + 8min + 9s;
    std::vector<sys_seconds> times{t};
    EXPECT_EQ(JsonMapper::ToJson(times), R"(["03/05/2024 07:08:09"])");
    EXPECT_EQ(JsonMapper::ToObject<std::vector<sys_seconds>>(R"(["03/05/2024 07:08:09"])")[0], t);
    EXPECT_EQ(JsonMapper::ToObject<std::vector<sys_seconds>>(R"(["2024-03-05T07:08:09"])")[0], t);
    // A date without a time reads as midnight.
    EXPECT_EQ(JsonMapper::ToObject<std::vector<sys_seconds>>(R"(["03/05/2024"])")[0], sys_days(2024y / March / 5));
    // Month 13 and day 45 are refused, not carried over into a later date.
    EXPECT_THROW(JsonMapper::ToObject<std::vector<sys_seconds>>(R"(["13/45/2024 07:08:09"])"), JsonException);
    EXPECT_THROW(JsonMapper::ToObject<std::vector<sys_seconds>>(R"([5])"), JsonException);
}

// The scope works by its lifetime and is not passed to ToObject: while a JsonMemberDrops object
// lives, a value that does not fit is left out and reading goes on behind it.
TEST(JsonMapper, UnderADropScopeABadMemberOrEntryCostsOnlyItself) {
    using Chapters = std::map<int, std::shared_ptr<Record>>;
    struct Case {
        const char* what;
        const char* text;
        std::map<int, int> counts;  // what is kept: chapter -> count
        // Keys and member names joined by dots. The path stops at the described member: the bad
        // element inside list gives "1.list" without an index, and the whole list is given up.
        const char* dropped;        // the path reported
    } cases[] = {
        {"a wrong type", R"({"1":{"count":"x","list":[1]},"2":{"count":5}})", {{1, 0}, {2, 5}}, "1.count"},
        {"out of range", R"({"1":{"count":9999999999999},"2":{"count":5}})", {{1, 0}, {2, 5}}, "1.count"},
        {"a bad array element", R"({"1":{"count":3,"list":[1,true,{"a":[2]}],"Ratio":0.5},"2":{"count":5}})",
         {{1, 3}, {2, 5}}, "1.list"},
        {"an object for a number", R"({"1":{"count":{"deep":[1,{"x":2}]}},"2":{"count":5}})", {{1, 0}, {2, 5}},
         "1.count"},
        {"a bad key", R"({"one":{"count":1},"2":{"count":5}})", {{2, 5}}, "one"},
        {"a null for a number", R"({"1":{"count":null},"2":{"count":5}})", {{1, 0}, {2, 5}}, "1.count"},
        {"a repeated key", R"({"2":{"count":5},"2":{"count":6}})", {{2, 5}}, "2"},
    };
    // What is lost depends on where the fault lies. A bad value costs its member, so chapter 1
    // stays with count 0; the key "one" is no int, so that whole entry goes; of two entries for 2
    // the first stays, with count 5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before drops is created, since this same call does not throw once the scope
        // is open.
        EXPECT_THROW(JsonMapper::ToObject<Chapters>(c.text), JsonException) << "strict without a scope";
        std::vector<std::string> reports;
        JsonMemberDrops drops([&](const std::string&, const std::string& path, const std::string& why) {
            reports.push_back(path);
            EXPECT_FALSE(why.empty());
        });
        const Chapters read = JsonMapper::ToObject<Chapters>(c.text);
        std::map<int, int> counts;
        // The -1 marks a null record. No expected count is negative, so a null cannot pass for a
        // record with count 0.
        for (const auto& [id, record] : read) counts[id] = record ? record->count : -1;
        EXPECT_EQ(counts, c.counts);
        // Exactly one report per text: the entry around a dropped member is not reported as well.
        EXPECT_EQ(reports, std::vector<std::string>{c.dropped});
        EXPECT_EQ(drops.Count(), 1);
    }
    // The members after a dropped one are read: Ratio follows the bad list.
    JsonMemberDrops drops(nullptr);
    // The scope was opened with a null callback: the bad list is still dropped, just without a
    // report.
    EXPECT_EQ(JsonMapper::ToObject<Chapters>(cases[2].text).at(1)->Ratio(), 0.5f);
    // Text that is not JSON fails as a whole, scope or not.
    EXPECT_THROW(JsonMapper::ToObject<Chapters>(R"({"1":{"count":1,},"2":{"count":)"), JsonException);
    EXPECT_THROW(JsonMapper::ToObject<Chapters>(R"({"1":{"count":[1,2}})"), JsonException);
    // A root of the wrong shape has no member or entry to give up, so it throws within the scope
    // too.
    EXPECT_THROW(JsonMapper::ToObject<Chapters>(R"([1])"), JsonException);
}
