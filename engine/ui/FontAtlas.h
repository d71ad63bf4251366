#pragma once
// Glyphs for drawn text: TrueType fonts rasterised on demand into one texture (white, the glyph's
// coverage in alpha). Latin text uses DejaVu Sans, characters it lacks (the zh-CN texts) a CJK font;
// both are Debian's font packages, found under /usr/share/fonts or the folder in VANTOR_FONT_DIR.
// Only a drawing backend asks for glyphs, so the headless run never opens a font file.
#include "engine/math/Rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Texture2D;

struct Glyph {
    bool found = false;
    float advance = 0;            // pixels
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // box relative to the pen on the baseline, y up
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the atlas texture
};

class FontAtlas {
public:
    // The shared atlas (created on first use).
    static FontAtlas& Default();

    // The glyph of `codepoint` at `pixelSize`, rasterised on first use; a missing character gives
    // the glyph of "?".
    const Glyph& Get(uint32_t codepoint, int pixelSize);
    // Ascent and line height at that size.
    float Ascent(int pixelSize);
    float LineHeight(int pixelSize);
    Texture2D* texture();
    // False when no font file was found (text then draws nothing).
    bool available();

    // The font file used for Latin text, or for CJK text; empty when none is installed.
    static std::string FontFile(bool cjk);

    // The UTF-8 text's code points; invalid bytes read as U+FFFD.
    static std::vector<uint32_t> Decode(std::string_view utf8);

    ~FontAtlas();

private:
    FontAtlas();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
