#pragma once
// Glyphs for drawn text: TrueType fonts rasterised on demand into one texture (white, the glyph's
// coverage in alpha). Latin text uses DejaVu Sans, characters it lacks (the zh-CN texts) a CJK font;
// both are Debian's font packages, found under /usr/share/fonts (or only in the folder
// VANTOR_FONT_DIR names, when it is set).
// A font file that is cut or damaged is refused (an error names it) before the rasteriser reads
// it; with neither font the built-in one (FallbackFont.h) draws printable ASCII.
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
    // Always true: without a font file the built-in font draws.
    bool available();
    // True when no font file read, so the built-in font draws.
    bool usesBuiltinFont();

    // The font file used for Latin text, or for CJK text: the first installed one that reads
    // whole; empty when none does.
    static std::string FontFile(bool cjk);

    // The shared atlas forgets its fonts and glyphs and looks for the fonts again on next use.
    static void ReopenForTests();

    // The UTF-8 text's code points; invalid bytes read as U+FFFD.
    static std::vector<uint32_t> Decode(std::string_view utf8);

    ~FontAtlas();

private:
    FontAtlas();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
