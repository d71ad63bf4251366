// Fonts that are cut or damaged never reach the rasteriser, and without a font that reads the
// built-in one draws.
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/FontCheck.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

using namespace Engine;

namespace {

// Where Debian-like systems install these fonts. They may be absent, so the tests look for a file
// before they depend on it.
const char* kLatin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// A collection: one file holding several fonts, picked by index.
const char* kCjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// What the atlas and Dear ImGui do with a font: every printable character's box and bitmap.
void RasteriseAscii(const std::string& bytes) {
    // The rasteriser takes a bare pointer with no length and trusts the offsets it finds in the
    // data, so damaged bytes can send it past the end. That is why FontDataIsSound has to come
    // first.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    stbtt_fontinfo info{};
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&info, data, offset)) return;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, 24.0f);
    for (int c = 32; c < 127; ++c) {
        // A character the font lacks gives glyph 0, the missing-glyph shape, which is drawn like
        // the others.
        const int glyph = stbtt_FindGlyphIndex(&info, c);
        int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
        stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
        // A space has no outline and so an empty box; there is nothing to allocate or draw.
        if (x1 <= x0 || y1 <= y0) continue;
        std::vector<unsigned char> bitmap(static_cast<size_t>(x1 - x0) * (y1 - y0));
        // The row stride equals the width, so the bitmap is packed and exactly fills the vector.
        stbtt_MakeGlyphBitmap(&info, bitmap.data(), x1 - x0, y1 - y0, x1 - x0, scale, scale, glyph);
    }
}

}  // namespace

TEST(FontCheck, InstalledFontsReadAndCutOrDamagedCopiesAreRefusedOrReadSafely) {
    if (!std::filesystem::exists(kLatin)) GTEST_SKIP() << "DejaVu Sans is not installed";
    const std::string good = EngineTest::ReadFile(kLatin);
    std::string why;
    EXPECT_TRUE(FontDataIsSound(good, 0, why)) << why;
    if (std::filesystem::exists(kCjk)) {
        const std::string cjk = EngineTest::ReadFile(kCjk);
        EXPECT_TRUE(FontDataIsSound(cjk, 0, why)) << why;
        EXPECT_FALSE(FontDataIsSound(cjk, 9, why)) << "a collection's missing font";
        EXPECT_FALSE(FontDataIsSound(cjk.substr(0, cjk.size() * 3 / 4), 0, why));
    }

    // The cuts run from nothing, through 11 bytes, one short of a font file's 12-byte header, to a
    // file that lacks just its last byte.
    for (size_t size : {size_t{0}, size_t{11}, size_t{300}, good.size() / 3, good.size() / 2, good.size() - 1}) {
        EXPECT_FALSE(FontDataIsSound(good.substr(0, size), 0, why)) << "cut at " << size;
        // A refusal has to give a reason, even for empty input.
        EXPECT_FALSE(why.empty());
    }
    // A fixed seed makes the noise and the damage the same on every run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    EXPECT_FALSE(FontDataIsSound(noise, 0, why));
    // The length is passed because the tag begins with a zero byte; built from the bare literal
    // the string would be empty.
    EXPECT_FALSE(FontDataIsSound(std::string("\0\1\0\0", 4) + noise, 0, why)) << "a font's tag before noise";

    // Damage anywhere: what is not refused is read without running off its bytes (the sanitizer
    // build watches the reads).
    int refused = 0;
    for (int run = 0; run < 300; ++run) {
        std::string bytes = good;
        // One to eight hits a run. The mask is between 1 and 255, never 0, so a hit always changes
        // the byte it lands on.
        for (int n = 1 + run % 8; n > 0; --n) bytes[random() % bytes.size()] ^= static_cast<char>(1 + random() % 255);
        if (FontDataIsSound(bytes, 0, why))
            RasteriseAscii(bytes);
        else
            ++refused;
    }
    // Guards against a check that lets everything through, which would make the loop prove little.
    EXPECT_GT(refused, 0);
}

TEST(FontAtlas, WithoutAFontThatReadsTheFilesAreNamedAndTheBuiltInFontDraws) {
    EngineTest::TempFolder fonts;
    // Without the installed font a run of 'x' stands in; half of either is no readable font, so
    // the test needs no skip.
    const std::string latin = std::filesystem::exists(kLatin) ? EngineTest::ReadFile(kLatin) : std::string(5000, 'x');
    EngineTest::WriteFile(fonts / "DejaVuSans.ttf", latin.substr(0, latin.size() / 2));
    EngineTest::WriteFile(fonts / "wqy-microhei.ttc", std::string(70000, '\x5a'));
    ::setenv("VANTOR_FONT_DIR", fonts.path().c_str(), 1);
    LogCapture log;
    // The folder variable must be set before this, since reopening is what makes the shared atlas
    // look for its fonts again.
    FontAtlas::ReopenForTests();
    FontAtlas& atlas = FontAtlas::Default();
    EXPECT_EQ(FontAtlas::FontFile(false), "") << "so Dear ImGui keeps its own font";
    EXPECT_EQ(FontAtlas::FontFile(true), "");
    // The slash binds tighter than the plus, so the folder and file name are joined first and the
    // message is built around the full path.
    EXPECT_TRUE(log.Contains("Can't read the font '" + fonts / "DejaVuSans.ttf" + "'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Can't read the font '" + fonts / "wqy-microhei.ttc" + "'", LogLevel::Error));

    EXPECT_TRUE(atlas.usesBuiltinFont());
    EXPECT_TRUE(atlas.available());
    const Glyph a = atlas.Get('A', 30);
    ASSERT_TRUE(a.found);
    EXPECT_GT(a.x1 - a.x0, 5.0f);
    // The step to the next letter is wider than the drawn box, which leaves a gap between letters.
    EXPECT_GT(a.advance, a.x1 - a.x0);
    EXPECT_GT(atlas.LineHeight(30), atlas.Ascent(30));
    // The glyph's pixels are in the atlas: the letter's cells are lit, not a blank square.
    Texture2D* tex = atlas.texture();
    int lit = 0, dark = 0;
    for (int y = static_cast<int>(a.v0 * tex->width); y < static_cast<int>(a.v1 * tex->height); ++y)
        for (int x = static_cast<int>(a.u0 * tex->width); x < static_cast<int>(a.u1 * tex->width); ++x)
            (tex->GetPixel(x, y).a > 0 ? lit : dark)++;
    EXPECT_GT(lit, 20);
    // A solid rectangle would pass the first count alone; dark pixels as well show that the box
    // holds a shape.
    EXPECT_GT(dark, 20);
    EXPECT_TRUE(atlas.Get(0x4E2D, 30).found) << "a character it lacks draws as '?'";

    ::unsetenv("VANTOR_FONT_DIR");
    // The shared atlas would otherwise go on drawing with the built-in font after this test.
    FontAtlas::ReopenForTests();
    if (std::filesystem::exists(kLatin)) EXPECT_FALSE(FontAtlas::Default().usesBuiltinFont());
}
