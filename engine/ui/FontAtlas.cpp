/*
 * Turns a code point and a pixel size into a glyph whose pixels sit in one shared texture. Font
 * files are read and checked first, the bytes that pass go to stb_truetype, and the opened faces
 * stay in Impl beside the texture and the glyph cache. A lookup that misses the cache picks a
 * face, reserves room with Place, draws into a temporary bitmap and copies it over with Store.
 * Place and Store share the pen position, so they run as a pair with no other placement between
 * them.
 */
#include "engine/ui/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/render/Texture.h"
#include "engine/ui/FallbackFont.h"
#include "engine/ui/FontCheck.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace Engine {

namespace {

constexpr int kAtlasSize = 1024;

// The font info keeps pointers into `data`, so the bytes must stay unchanged and a Face must not
// be copied once it is open.
struct Face {
    std::string data;
    stbtt_fontinfo info{};
    bool ok = false;
};

// The font file's bytes when it reads whole; a file that does not is logged once, by name.
const std::string* SoundFont(const std::string& path) {
    static std::mutex lock;
    // Kept for the whole run and never erased, so the returned pointers stay good after the lock
    // is released. ReopenForTests does not empty it: a path already tried keeps its first result.
    static std::map<std::string, std::unique_ptr<std::string>> checked;
    std::lock_guard guard(lock);
    // The new entry starts out null and stays so on failure, which is why a bad file is neither
    // read nor logged a second time.
    auto [it, fresh] = checked.try_emplace(path);
    if (!fresh) return it->second.get();
    std::string why;
    auto bytes = ReadWholeFile(path, &why, {FileCap::kAsset});
    if (bytes && FontDataIsSound(*bytes, 0, why)) {
        it->second = std::make_unique<std::string>(std::move(*bytes));
        return it->second.get();
    }
    Debug::LogError("Can't read the font '" + path + "': " + (why.empty() ? std::string("it is missing") : why) +
                    "; another font or the built-in one draws instead");
    return nullptr;
}

// The first of the candidate files that exists and reads whole, looked for in VANTOR_FONT_DIR
// when it is set, else in the system's folders.
std::string FindFont(std::initializer_list<const char*> names) {
    std::vector<std::string> dirs;
    // An empty variable counts as unset.
    if (const char* d = std::getenv("VANTOR_FONT_DIR"); d && *d)
        dirs.emplace_back(d);
    else
        dirs = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/wqy", "/usr/share/fonts/opentype/noto",
                "/usr/share/fonts/truetype/droid"};
    std::error_code ec;
    // Folders are the outer loop, so a later name in an earlier folder wins over the first name in
    // a later folder.
    for (const std::string& d : dirs)
        for (const char* n : names) {
            const std::string path = d + "/" + n;
            // The test for existence comes first so that candidates which are simply not installed
            // log no error.
            if (std::filesystem::exists(path, ec) && SoundFont(path)) return path;
        }
    return {};
}

bool Open(Face& f, const std::string& path) {
    const std::string* bytes = path.empty() ? nullptr : SoundFont(path);
    if (!bytes) return false;
    f.data = *bytes;
    const auto* data = reinterpret_cast<const unsigned char*>(f.data.data());
    // Font 0 of a collection, the same one SoundFont had checked; another index here would read
    // unchecked tables.
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    f.ok = offset >= 0 && stbtt_InitFont(&f.info, data, offset);
    if (!f.ok) Debug::LogError("Can't read the font '" + path + "'");
    return f.ok;
}

// The built-in font's cell at that size: a 5 by 7 grid under a cap height of about 0.7 em.
float FallbackCell(int size) { return static_cast<float>(size) / 10.0f; }

}  // namespace

struct FontAtlas::Impl {
    Face latin, cjk;
    bool opened = false;
    std::unique_ptr<Texture2D> tex;
    // The pen is the lower left corner of the next free spot in the current row. It starts at 1 to
    // leave a clear texel at the texture's edge.
    int penX = 1, penY = 1, rowHeight = 0;
    std::map<std::pair<uint32_t, int>, Glyph> glyphs;

    void EnsureOpen() {
        if (opened) return;
        // Set before the work, so fonts that fail to open are not looked for again on each call.
        opened = true;
        Open(latin, FontFile(false));
        Open(cjk, FontFile(true));
        tex = std::make_unique<Texture2D>(kAtlasSize, kAtlasSize);
        tex->SetName("FontAtlas");
        // White even where transparent, so filtering at a glyph's edge blends only the alpha and
        // brings in no dark colour.
        std::vector<Color32> clear(static_cast<size_t>(kAtlasSize) * kAtlasSize, Color32(255, 255, 255, 0));
        tex->SetPixels32(std::move(clear));
        tex->Apply();
    }

    // The face that has the character: the Latin one first.
    Face* FaceFor(uint32_t cp, int& index) {
        // Index 0 is the font's "missing character" glyph, so it counts as not found and the next
        // face is asked.
        for (Face* f : {&latin, &cjk})
            if (f->ok && (index = stbtt_FindGlyphIndex(&f->info, static_cast<int>(cp))) != 0) return f;
        return nullptr;
    }

    // Space in the atlas for a bitmap of w × h; false when it cannot hold one that large.
    bool Place(int w, int h) {
        // Refused before the pen moves; otherwise a bitmap that can never fit would wipe the atlas
        // for nothing.
        if (w + 2 >= kAtlasSize || h + 2 >= kAtlasSize) return false;
        // Starts a new row above the tallest glyph of this one. With penX at 1000 a bitmap 30 wide
        // would reach 1031, so it goes to column 1 of the next row.
        if (penX + w + 1 >= kAtlasSize) penX = 1, penY += rowHeight + 1, rowHeight = 0;
        if (penY + h + 1 >= kAtlasSize) {
            // Full: start again (glyphs drawn this frame may show wrong once, then settle).
            glyphs.clear();
            std::vector<Color32> clear(static_cast<size_t>(kAtlasSize) * kAtlasSize, Color32(255, 255, 255, 0));
            tex->SetPixels32(std::move(clear));
            penX = penY = 1, rowHeight = 0;
        }
        // The pen still marks the reserved spot; Store moves it on.
        return true;
    }

    // Puts a placed bitmap (top row first) into the atlas and the glyph's texture corners.
    void Store(Glyph& g, const std::vector<unsigned char>& bitmap, int w, int h) {
        // Atlas rows run bottom to top; the bitmap's top row goes highest.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                tex->SetPixel(penX + x, penY + (h - 1 - y), Color32(255, 255, 255, bitmap[static_cast<size_t>(y) * w + x]));
        tex->Apply();
        g.u0 = static_cast<float>(penX) / kAtlasSize;
        g.u1 = static_cast<float>(penX + w) / kAtlasSize;
        g.v0 = static_cast<float>(penY) / kAtlasSize;
        g.v1 = static_cast<float>(penY + h) / kAtlasSize;
        // One clear column stays between neighbours so that filtering does not pick up the next
        // glyph.
        penX += w + 1;
        rowHeight = std::max(rowHeight, h);
    }

    // A character of the built-in font, its cells scaled to the size.
    Glyph Builtin(uint32_t cp, int size) {
        Glyph g;
        const uint8_t* rows = FallbackFont::Rows(cp);
        if (!rows) return g;
        const float cell = FallbackCell(size);
        g.found = true;
        // One empty column follows the five drawn ones. At size 20 a cell is 2 pixels: the bitmap
        // is 10 by 14 and the advance 12.
        g.advance = (FallbackFont::kColumns + 1) * cell;
        const int w = std::max(1, static_cast<int>(std::lround(FallbackFont::kColumns * cell)));
        const int h = std::max(1, static_cast<int>(std::lround(FallbackFont::kRows * cell)));
        // A space, or a bitmap without room, still counts as found and moves the pen, but has an
        // empty box.
        if (cp == ' ' || !Place(w, h)) return g;
        std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Maps each pixel back to its nearest source cell: with h = 14, pixel rows 6 and 7
                // both give y * 7 / 14 = 3.
                const int row = std::min(FallbackFont::kRows - 1, y * FallbackFont::kRows / h);
                const int column = std::min(FallbackFont::kColumns - 1, x * FallbackFont::kColumns / w);
                // Column 0 is bit 4 and column 4 is bit 0.
                if (rows[row] >> (FallbackFont::kColumns - 1 - column) & 1) bitmap[static_cast<size_t>(y) * w + x] = 255;
            }
        g.x0 = 0;
        g.x1 = static_cast<float>(w);
        g.y0 = 0;
        g.y1 = static_cast<float>(h);
        Store(g, bitmap, w, h);
        return g;
    }

    Glyph Rasterise(uint32_t cp, int size) {
        Glyph g;
        int index = 0;
        Face* f = FaceFor(cp, index);
        // With a font file open, a character it lacks comes back as not found, so Get can fall
        // back to "?". The built-in shapes serve only when neither face opened.
        if (!f) return latin.ok || cjk.ok ? g : Builtin(cp, size);
        const float scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(size));
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&f->info, index, &adv, &lsb);
        g.found = true;
        g.advance = adv * scale;
        int x0, y0, x1, y1;
        stbtt_GetGlyphBitmapBox(&f->info, index, scale, scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        if (w <= 0 || h <= 0 || !Place(w, h)) return g;
        std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h);
        stbtt_MakeGlyphBitmap(&f->info, bitmap.data(), w, h, w, scale, scale, index);
        g.x0 = static_cast<float>(x0);
        g.x1 = static_cast<float>(x1);
        // stb_truetype counts y downwards from the baseline, the glyph's box upwards, so the two
        // edges swap and change sign: y0 = -14, y1 = 3 becomes a box from -3 to 14.
        g.y0 = static_cast<float>(-y1);
        g.y1 = static_cast<float>(-y0);
        Store(g, bitmap, w, h);
        return g;
    }
};

FontAtlas::FontAtlas() : impl_(std::make_unique<Impl>()) {}
FontAtlas::~FontAtlas() = default;

FontAtlas& FontAtlas::Default() {
    static FontAtlas* a = new FontAtlas;  // kept for the run: its texture is shared by every text
    return *a;
}

// Destroys the old texture and glyphs, so pointers and references obtained earlier must not be
// used afterwards.
void FontAtlas::ReopenForTests() { Default().impl_ = std::make_unique<Impl>(); }

bool FontAtlas::available() {
    impl_->EnsureOpen();
    return true;  // the built-in font at least
}

bool FontAtlas::usesBuiltinFont() {
    impl_->EnsureOpen();
    return !impl_->latin.ok && !impl_->cjk.ok;
}

Texture2D* FontAtlas::texture() {
    impl_->EnsureOpen();
    return impl_->tex.get();
}

const Glyph& FontAtlas::Get(uint32_t codepoint, int pixelSize) {
    impl_->EnsureOpen();
    // Sizes outside 4 to 160 share the glyph of the nearest limit, which bounds both the cache and
    // the bitmaps.
    pixelSize = std::clamp(pixelSize, 4, 160);
    const auto key = std::make_pair(codepoint, pixelSize);
    auto it = impl_->glyphs.find(key);
    if (it != impl_->glyphs.end()) return it->second;
    Glyph g = impl_->Rasterise(codepoint, pixelSize);
    // The test on '?' ends the recursion when the fonts lack that character too.
    if (!g.found && codepoint != '?') return Get('?', pixelSize);
    // Stored only after Rasterise, because Place may clear the map on the way. The reference holds
    // until the next such clearing.
    return impl_->glyphs[key] = g;
}

float FontAtlas::Ascent(int pixelSize) {
    impl_->EnsureOpen();
    Face& f = impl_->latin.ok ? impl_->latin : impl_->cjk;
    if (!f.ok) return (FallbackFont::kRows + 1) * FallbackCell(pixelSize);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
    return ascent * stbtt_ScaleForMappingEmToPixels(&f.info, static_cast<float>(pixelSize));
}

float FontAtlas::LineHeight(int pixelSize) {
    impl_->EnsureOpen();
    Face& f = impl_->latin.ok ? impl_->latin : impl_->cjk;
    if (!f.ok) return (FallbackFont::kRows + 4) * FallbackCell(pixelSize);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
    // The descent is negative below the baseline, so subtracting it adds its depth.
    return (ascent - descent + gap) * stbtt_ScaleForMappingEmToPixels(&f.info, static_cast<float>(pixelSize));
}

std::string FontAtlas::FontFile(bool cjk) {
    return cjk ? FindFont({"wqy-microhei.ttc", "NotoSansCJK-Regular.ttc", "DroidSansFallbackFull.ttf"})
               : FindFont({"DejaVuSans.ttf"});
}

std::vector<uint32_t> FontAtlas::Decode(std::string_view s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length; 0 marks a stray continuation byte or an
        // impossible lead.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Drops the length bits: for C3 A9 the lead leaves 3, and (3 << 6) | 0x29 gives U+00E9.
        uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b >> 6) != 2) ok = false;
            cp = (cp << 6) | (b & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only the lead is skipped, so a valid character that begins inside
        // it is still read.
        i += ok ? n : 1;
    }
    return out;
}

}  // namespace Engine
