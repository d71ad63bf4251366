#pragma once
// A reader of the QR symbols the encoder makes, for tests: byte mode, versions 1 to 5 (one block of
// error correction, read past, not used), any level and mask. It reads what a scanner would: the
// format bits, the mask, the codewords in their zigzag order, the mode, count and bytes.
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace EngineTest {

using QRModules = std::vector<std::vector<bool>>;  // [row][column], true for dark

inline std::optional<std::string> DecodeQR(const QRModules& m) {
    const int n = static_cast<int>(m.size());
    const int version = (n - 17) / 4;
    if (version < 1 || version > 5 || n != 17 + 4 * version) return std::nullopt;
    auto dark = [&](int x, int y) { return bool(m[y][x]); };
    // The format bits beside the top-left finder.
    int format = 0;
    auto bit = [&](int i, int x, int y) { format |= int(dark(x, y)) << i; };
    for (int i = 0; i <= 5; ++i) bit(i, 8, i);
    bit(6, 8, 7);
    bit(7, 8, 8);
    bit(8, 7, 8);
    for (int i = 9; i < 15; ++i) bit(i, 14 - i, 8);
    format ^= 0x5412;
    const int mask = (format >> 10) & 7, level = (format >> 13) & 3;  // L 1, M 0, Q 3, H 2
    // The function modules: finders with separators and format areas, timing, one alignment pattern.
    std::vector<std::vector<bool>> function(n, std::vector<bool>(n));
    auto block = [&](int x0, int y0, int w, int h) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) function[y][x] = true;
    };
    block(0, 0, 9, 9);
    block(n - 8, 0, 8, 9);
    block(0, n - 8, 9, 8);
    block(6, 0, 1, n);
    block(0, 6, n, 1);
    if (version >= 2) block(n - 9, n - 9, 5, 5);
    auto masked = [&](int x, int y) {
        switch (mask) {
            case 0: return (x + y) % 2 == 0;
            case 1: return y % 2 == 0;
            case 2: return x % 3 == 0;
            case 3: return (x + y) % 3 == 0;
            case 4: return (x / 3 + y / 2) % 2 == 0;
            case 5: return x * y % 2 + x * y % 3 == 0;
            case 6: return (x * y % 2 + x * y % 3) % 2 == 0;
            default: return ((x + y) % 2 + x * y % 3) % 2 == 0;
        }
    };
    std::vector<int> bits;
    for (int right = n - 1; right >= 1; right -= 2) {
        if (right == 6) right = 5;
        for (int vert = 0; vert < n; ++vert)
            for (int j = 0; j < 2; ++j) {
                const int x = right - j;
                const bool upward = ((right + 1) & 2) == 0;
                const int y = upward ? n - 1 - vert : vert;
                if (!function[y][x]) bits.push_back(dark(x, y) != masked(x, y));
            }
    }
    size_t at = 0;
    auto take = [&](int count) {
        int v = 0;
        for (int i = 0; i < count; ++i) v = v << 1 | (at < bits.size() ? bits[at++] : 0);
        return v;
    };
    (void)level;
    if (take(4) != 0b0100) return std::nullopt;  // byte mode
    const int length = take(8);
    if (static_cast<size_t>(12 + 8 * length) > bits.size()) return std::nullopt;
    std::string text;
    for (int i = 0; i < length; ++i) text.push_back(static_cast<char>(take(8)));
    return text;
}

// The modules of a texture the encoder drew: `scale` pixels a module inside a 4-module quiet zone,
// rows bottom to top.
inline QRModules ModulesOfTexture(const Engine::Texture2D& t, int scale) {
    const int side = t.width / scale - 8;
    QRModules m(side, std::vector<bool>(side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            m[y][x] = t.GetPixel((x + 4) * scale + scale / 2, t.height - 1 - ((y + 4) * scale + scale / 2)).r < 128;
    return m;
}

// The level the format bits name: 1 for L.
inline int QRLevel(const QRModules& m) {
    int format = 0;
    auto bit = [&](int i, int x, int y) { format |= int(bool(m[y][x])) << i; };
    for (int i = 0; i <= 5; ++i) bit(i, 8, i);
    bit(6, 8, 7);
    bit(7, 8, 8);
    bit(8, 7, 8);
    for (int i = 9; i < 15; ++i) bit(i, 14 - i, 8);
    return ((format ^ 0x5412) >> 13) & 3;
}

}  // namespace EngineTest
