#include "engine/platform/QRCode.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Engine::QRCode;

namespace {

// A finder pattern: a dark 7×7 ring, a light ring inside it, a dark 3×3 core.
bool IsFinder(const std::vector<std::vector<bool>>& m, int top, int left) {
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            const int ring = std::min(std::min(x, y), std::min(6 - x, 6 - y));
            if (m[top + y][left + x] != (ring != 1)) return false;
        }
    return true;
}

}  // namespace

// The byte capacities of level L are what tell it from the other levels: 17 bytes fit version 1 only at
// L (M holds 14), 32 fit version 2 only at L, and 2953 bytes are the most one symbol holds.
TEST(QRCode, TheSmallestVersionAtLevelLHoldsTheText) {
    const struct { size_t bytes; size_t side; } cases[] = {
        {1, 21}, {17, 21}, {18, 25}, {32, 25}, {33, 29}, {2953, 177}, {2954, 0},
    };
    for (const auto& c : cases) {
        const auto modules = QRCode::Encode(std::string(c.bytes, 'a'));
        ASSERT_EQ(modules.size(), c.side) << c.bytes << " bytes";
        for (const auto& row : modules) EXPECT_EQ(row.size(), c.side);
        if (c.side == 0) continue;
        const int far = static_cast<int>(c.side) - 7;
        EXPECT_TRUE(IsFinder(modules, 0, 0) && IsFinder(modules, 0, far) && IsFinder(modules, far, 0)) << c.bytes;
        EXPECT_FALSE(IsFinder(modules, far, far)) << c.bytes;
    }
}

TEST(QRCode, TheTextureIsTheSymbolTopUpInsideAQuietZone) {
    const auto modules = QRCode::Encode("https://example.com/?a=1");
    const auto texture = QRCode::Texture("https://example.com/?a=1", 3);
    ASSERT_TRUE(texture);
    const int side = static_cast<int>(modules.size()), size = (side + 8) * 3;
    ASSERT_EQ(texture->width, size);
    ASSERT_EQ(texture->height, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int mx = x / 3 - 4, my = (size - 1 - y) / 3 - 4;  // texture rows run bottom up
            const bool dark = mx >= 0 && my >= 0 && mx < side && my < side && modules[my][mx];
            ASSERT_EQ(texture->GetPixel(x, y).r, dark ? 0 : 255) << x << "," << y;
        }
    EXPECT_FALSE(QRCode::Texture(std::string(3000, 'a')));
}
