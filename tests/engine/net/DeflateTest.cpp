// Raw DEFLATE both ways: what is compressed inflates back, and a stream that is cut short, is not
// DEFLATE, has bytes after its end or inflates past the limit is refused.
#include <gtest/gtest.h>

#include <string>

#include "engine/net/Deflate.h"

namespace {

TEST(Deflate, RoundTripsAndRefusesStreamsThatAreNotWholeOrTooLarge) {
    for (const std::string text : {std::string(), std::string(R"({"P":{"logs":[]}})"), std::string(100000, 'x')}) {
        const auto packed = Engine::RawDeflate(text);
        ASSERT_FALSE(packed.empty());
        EXPECT_EQ(Engine::RawInflate(packed, text.size()), text);
        // No zlib header: the first byte of a zlib stream would be 0x78.
        EXPECT_NE(packed[0], 0x78);
    }
    const std::string text(100000, 'x');
    auto packed = Engine::RawDeflate(text);
    EXPECT_FALSE(Engine::RawInflate(packed, text.size() - 1)) << "one byte over the limit";
    auto cut = packed;
    cut.resize(cut.size() / 2);
    EXPECT_FALSE(Engine::RawInflate(cut, 1 << 20));
    auto trailing = packed;
    trailing.push_back(0);
    EXPECT_FALSE(Engine::RawInflate(trailing, 1 << 20));
    EXPECT_FALSE(Engine::RawInflate(std::string_view("not deflate at all"), 1 << 20));
    EXPECT_FALSE(Engine::RawInflate(std::string_view(), 1 << 20));
}

}  // namespace
