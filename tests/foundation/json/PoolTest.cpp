#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "foundation/json/Json.h"
#include "foundation/json/BlockPool.h"

using namespace Vantor::Data::Json;

namespace {
// Enough tokens of several sizes to take a few chunks of more than one size class.
std::string BigDocument() {
    std::string text = "[";
    for (int i = 0; i < 20000; ++i) text += (i ? ",{\"k\":" : "{\"k\":") + std::to_string(i) + ",\"s\":\"v\"}";
    return text + "]";
}
}  // namespace

TEST(JsonPool, ThreadsThatParseGiveTheirChunksBackWhenTheyEnd) {
    const std::string text = BigDocument();
    const std::size_t before = detail::PoolChunkCount();
    // A server thread per connection: each parses, answers and ends.
    for (int round = 0; round < 20; ++round) {
        std::thread worker([&] {
            auto tree = JArray::Parse(text);
            ASSERT_EQ(tree->Count(), 20000);
        });
        worker.join();
    }
    EXPECT_LE(detail::PoolChunkCount(), before);
}

TEST(JsonPool, TreesOutliveTheThreadThatParsedThem) {
    const std::string text = BigDocument();
    JRef<JArray> kept;
    std::thread parser([&] { kept = JArray::Parse(text); });
    parser.join();
    // Another thread runs short and takes the blocks the parser left over.
    std::thread other([&] { EXPECT_EQ(JArray::Parse(text)->Count(), 20000); });
    other.join();
    ASSERT_EQ(kept->Count(), 20000);
    EXPECT_EQ((*kept)[19999]["k"]->AsInt(), 19999);
    EXPECT_EQ((*kept)[5]["s"]->AsString(), "v");
    // Freed here, the tree's blocks join this thread's pool and serve it again.
    kept = nullptr;
    EXPECT_EQ(JArray::Parse(text)->Count(), 20000);
}
