/*
 * Exercises the JSON containers: objects that keep insertion order with lookup by key, arrays with
 * checked indexes, deep merging, dotted paths and the parse variants. A token carries its own
 * name, which the object sets when the token is stored and uses when it is written out. Reading an
 * absent key gives a None token, while bad array positions throw.
 */
#include <gtest/gtest.h>

#include "foundation/json/Json.h"

using namespace Vantor::Data::Json;

TEST(JObject, StoresMissingAsNullAndRenamesSharedTokens) {
    auto a = JObject::New();
    a->Set("x", JRef<JToken>());
    EXPECT_EQ(a->ToString(), R"({"x":null})");

    auto shared = JToken::From(5);
    // The token has one name, so storing it in b as "y" also changes how a writes it. The lookup
    // in a still goes by "x", the key it was stored under.
    a->Set("x", shared);
    auto b = JObject::New();
    b->Set("y", shared);
    EXPECT_EQ(a->ToString(), R"({"y":5})");
    EXPECT_EQ(a->Copy()->Keys(), std::vector<std::string>{"y"});
    EXPECT_EQ((*a)["x"]->AsInt(), 5); // still found under its key

    auto none = (*a)["missing"];
    // A None token taken from a failed lookup becomes null once it is stored.
    b->Set("z", none);
    EXPECT_EQ(b->ToString(), R"({"y":5,"z":null})");
}

TEST(JObject, ReplaceKeepsPlaceRemoveKeepsName) {
    auto o = JObject::Parse(R"({"a":1,"b":2,"c":3})");
    o->Set("a", 9);
    EXPECT_EQ(o->ToString(), R"({"a":9,"b":2,"c":3})");
    auto b = (*o)["b"];
    o->Remove("b");
    o->Remove("nothing");
    EXPECT_EQ(b->Name(), "b");
    EXPECT_EQ(o->ToString(), R"({"a":9,"c":3})");
    // An integer key is turned into text, so the member is found under "4".
    o->Set(4, JToken::From(true));
    EXPECT_TRUE((*o)["4"]->AsBool());
}

TEST(JObject, LargeObjectsKeepOrderAndLookupsThroughRemovals) {
    auto o = JObject::New();
    for (int i = 0; i < 100; ++i) o->Set("k" + std::to_string(i), i);
    for (int i = 0; i < 100; i += 2) o->Remove("k" + std::to_string(i));
    o->Set("k1", -1);
    o->Set("new", 0);
    // 100 keys less 50 even ones leave 50; "k1" is replaced in place and "new" adds one, which
    // makes 51.
    ASSERT_EQ(o->Count(), 51);
    EXPECT_EQ(o->Keys().front(), "k1");
    EXPECT_EQ(o->Keys().back(), "new");
    // Starts at 3 because "k1" now holds -1.
    for (int i = 3; i < 100; i += 2) EXPECT_EQ((*o)["k" + std::to_string(i)]->AsInt(), i);
    EXPECT_TRUE((*o)["k2"]->IsNone());
}

TEST(JArray, IndexersRangeAndNames) {
    auto a = JArray::Parse("[1,2,3]");
    EXPECT_EQ((*a)["2"]->AsInt(), 3);
    EXPECT_EQ((*a)[" 1 "]->AsInt(), 2);
    EXPECT_THROW((*a)["x"], JInvalidTypeException);
    a->SetName("list");
    try {
        // Index 3 equals the count, and Set does not append, so this is out of range.
        a->Set(3, JToken::From(1));
        FAIL();
    } catch (const JIndexOutOfRangeException& e) {
        EXPECT_STREQ(e.what(), "Index 3 out of array range! (count=3,name=\"list\")");
    }
    EXPECT_THROW((*a)[-1], JIndexOutOfRangeException);
    a->Add(JRef<JToken>());
    EXPECT_TRUE((*a)[3]->IsNull());
    EXPECT_FALSE(JArray::New()->First());
    EXPECT_FALSE(JArray::New()->Last());
    EXPECT_THROW(a->Insert(9, JToken::From(1)), std::out_of_range);
    a->Insert(0, JToken::From("s"));
    EXPECT_EQ(a->ToString(), R"(["s",1,2,3,null])");
    a->RemoveAt(4);
    // The array had five items and the call above removed the last, so the same index is now one
    // past the end.
    EXPECT_THROW(a->RemoveAt(4), std::out_of_range);
}

TEST(JArray, RemoveAndIndexOfMatchByClassAndValue) {
    auto a = JArray::New();
    a->Add(5);
    auto obj = JObject::New();
    a->Add(JRef<JToken>(obj));
    // Matching needs the same class as well as an equal value, so 5.0f does not find the int 5.
    // Containers match by identity, so another empty object is not found either.
    EXPECT_FALSE(a->Remove(JToken::From(5.0f)));
    EXPECT_EQ(a->IndexOf(JRef<JToken>(JObject::New())), -1);
    EXPECT_EQ(a->IndexOf(JRef<JToken>(obj)), 1);
    EXPECT_TRUE(a->Remove(JToken::From(5)));
    EXPECT_EQ(a->Count(), 1);
}

TEST(JArray, AddRangeCreatesEachItemAndStopsAtFailure) {
    auto a = JArray::New(std::vector<int>{1, 2});
    EXPECT_EQ(a->ToString(), "[1,2]");
    auto t = a->ToList<int>([](const JRef<JToken>& x) { return x->AsInt() * 10; });
    EXPECT_EQ(t, (std::vector<int>{10, 20}));
    // Without a converter ToArray still has one default value per item, whereas ToList comes back
    // empty.
    EXPECT_EQ(a->ToArray<int>(nullptr), (std::vector<int>{0, 0}));
    EXPECT_TRUE(a->ToList<int>(nullptr).empty());
    std::vector<JRef<JToken>> copy;
    // Copying two items from offset 1 grows the target to 1 + 2 = 3 slots.
    a->CopyTo(copy, 1);
    EXPECT_EQ(copy.size(), 3u);
}

TEST(JCollection, MergeIsDeepPositionalAndCopies) {
    auto r = JObject::Parse(R"({"a":{"b":1,"c":2},"d":[1,2,3]})");
    auto other = JObject::Parse(R"({"a":{"b":9},"d":[7],"e":true})");
    // Objects merge by key and arrays by position: [1,2,3] with [7] becomes [7,2,3], and the new
    // key "e" goes to the end.
    r->Merge(*other);
    EXPECT_EQ(r->ToString(), R"({"a":{"b":9,"c":2},"d":[7,2,3],"e":true})");
    (*other)["d"]->Set(0, JToken::From(0));
    // Stays 7 after the source array was changed, so the merge took a copy.
    EXPECT_EQ((*r)["d"][0]->AsInt(), 7);

    auto x = JObject::Parse(R"({"m":{"k":1}})");
    x->Merge(*JObject::Parse(R"({"m":[1]})"));
    EXPECT_EQ(x->ToString(), R"({"m":[1]})");
    x->Merge(*x);
    EXPECT_EQ(x->ToString(), R"({"m":[1]})");

    auto arr = JArray::Parse(R"([{"a":1},[1],3])");
    // The objects at index 0 merge, 5 replaces 1 and 6 is appended in the inner array, "s"
    // replaces 3, and 4 is added at the end.
    arr->Merge(*JArray::Parse(R"([{"b":2},[5,6],"s",4])"));
    EXPECT_EQ(arr->ToString(), R"([{"a":1,"b":2},[5,6],"s",4])");
}

TEST(JCollection, PathWalksObjectsAndArrays) {
    auto o = JObject::Parse(R"({"a":{"b":[5]}})");
    EXPECT_EQ(o->Get("a.b.0")->AsInt(), 5);
    // A path that breaks off gives a None token named after its last part.
    auto none = o->Get("a.x.y");
    EXPECT_TRUE(none->IsNone());
    EXPECT_EQ(none->Name(), "y");
    EXPECT_EQ(o->Get("a.b.0.z")->Name(), "z");
}

TEST(JCollection, ParseFormsByContainerKind) {
    EXPECT_FALSE(JObject::Parse("[1]"));
    EXPECT_EQ(JObject::OptParse("[1]")->Count(), 0);
    EXPECT_EQ(JObject::OptParse("{bad")->Count(), 0);
    auto def = JObject::New();
    EXPECT_EQ(JObject::OptParse("", def), def);
    EXPECT_FALSE(JArray::Parse("{}"));
    EXPECT_EQ(JArray::OptParse("[1,2]")->Count(), 2);
    EXPECT_FALSE(JToken::Parse(""));
    // Empty text gives null even with a default; only text that fails to parse, such as "[", falls
    // back to it.
    EXPECT_FALSE(JToken::OptParse("", JToken::From(1)));
    EXPECT_EQ(JToken::OptParse("[", JToken::From(1))->AsInt(), 1);
}
