/*
 * Checks form bodies in both directions: fields encoded here must decode to the same ordered list,
 * and bodies as others write them must decode leniently, with odd input kept and not refused.
 */
#include "engine/net/FormEncoding.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;

TEST(FormEncoding, RoundTripsAwkwardFields) {
    FormFields fields = {{"uid", "1001"},
                         {"pack", R"([{"A":"Login","P":["a&b=c d"],"M":"Login"}])"},
                         {"name with space", "100% + more"},
                         {"utf8", "车手 ü"},
                         {"empty", ""},
                         {"uid", "repeat"}};
    std::string body = FormEncoding::Encode(fields);
    EXPECT_EQ(body.find(' '), std::string::npos);
    // Six fields need five separators, so the ampersand inside the pack value must have been
    // escaped.
    EXPECT_EQ(std::count(body.begin(), body.end(), '&'), 5);
    EXPECT_EQ(FormEncoding::Decode(body), fields);
    // uid occurs twice in the list; the first one, 1001, wins over repeat.
    EXPECT_EQ(FormEncoding::Find(fields, "uid"), "1001");
    EXPECT_EQ(FormEncoding::Find(fields, "missing"), "");
}

TEST(FormEncoding, DecodesWhatOtherPeersSend) {
    struct Case {
        const char* body;
        FormFields expected;
    };
    // An empty piece between two ampersands is dropped, a piece splits at its first equals sign,
    // and a broken escape such as %4 or %zz stays as written.
    const Case cases[] = {
        {"a=1+2&b=%41%62", {{"a", "1 2"}, {"b", "Ab"}}},
        {"a=1&&b=", {{"a", "1"}, {"b", ""}}},
        {"flag&x=%", {{"flag", ""}, {"x", "%"}}},
        {"x=%4&y=%zz&z=50%", {{"x", "%4"}, {"y", "%zz"}, {"z", "50%"}}},
        {"k=a=b", {{"k", "a=b"}}},
        {"%00=%FF", {{std::string(1, '\0'), std::string(1, '\xff')}}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(FormEncoding::Decode(c.body), c.expected) << c.body;
}
