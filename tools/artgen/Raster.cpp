/*
 * Paints shapes and text into a float RGBA picture and turns it into bytes. Fill and Text work out
 * a coverage for each pixel and pass it to Over, which clips and blends; Badge is a stack of
 * Fills, so the order of calls decides what lies on top. Blit copies pixels without blending. Text
 * lays out the glyphs that Font renders from a font file kept in memory for the font's life.
 */
#include "Raster.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace Art {

void Picture::Over(int x, int y, RGBA c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    RGBA& d = at(x, y);
    // Channels are stored without alpha multiplied in, hence the division. White at 0.5 over
    // opaque black gives out 1 and channels 0.5; over an empty pixel out is 0.5 and the white
    // stays 1.
    const float out = a + d.a * (1 - a);
    if (out <= 0) return;
    d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
    d.a = out;
}

void Picture::Fill(const Sdf& shape, const Paint& paint) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            const float d = shape(fx, fy);
            if (d >= 0.5f) continue;
            // The distance at the pixel's centre becomes coverage: 0.5 on the edge, 1 from half a
            // pixel inside, 0 from half a pixel outside.
            Over(x, y, paint(fx, fy), std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

void Picture::Badge(const Sdf& shape, RGBA fill, float rim, bool shadow) {
    if (shadow) Fill(Move(Grow(shape, 1), 0, 3), RGBA{0, 0, 0, 0.35f});
    Fill(shape, Shade(fill, 0.55f));
    // Shrinking by `rim` leaves the dark shape beneath visible as a border. The gradient and glint
    // below are measured on the picture's height, not the shape's.
    const Sdf inner = Grow(shape, -rim);
    // Lit from above: lighter at the top of the shape.
    Fill(inner, [fill, this](float, float y) { return Mix(Shade(fill, 1.25f), fill, y / float(h_)); });
    // A glint along the upper inside edge.
    Fill(Intersect(Ring(Grow(inner, -rim), 0.8f), [this](float, float y) { return y - float(h_) * 0.45f; }),
         RGBA{1, 1, 1, 0.35f});
}

void Picture::Blit(const Picture& src, int x0, int y0) {
    for (int y = 0; y < src.h_; ++y)
        for (int x = 0; x < src.w_; ++x)
            if (x0 + x >= 0 && y0 + y >= 0 && x0 + x < w_ && y0 + y < h_) at(x0 + x, y0 + y) = src.at(x, y);
}

std::vector<unsigned char> Picture::Bytes() const {
    std::vector<unsigned char> out(px_.size() * 4);
    for (size_t i = 0; i < px_.size(); ++i) {
        const RGBA& p = px_[i];
        const auto b = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        // Fully transparent pixels carry no colour, so the files stay small and the same every run.
        out[i * 4 + 0] = p.a > 0 ? b(p.r) : 0;
        out[i * 4 + 1] = p.a > 0 ? b(p.g) : 0;
        out[i * 4 + 2] = p.a > 0 ? b(p.b) : 0;
        out[i * 4 + 3] = b(p.a);
    }
    return out;
}

std::vector<unsigned> Decode(const std::string& s) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The first byte gives the length and the top bits, and each later byte adds six: C3 A9 is
        // 3 << 6 | 0x29 = 0xE9. A sequence cut off by the end of the string yields the bits read
        // so far.
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        unsigned cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

void Picture::Text(const Font& font, const std::string& utf8, float size, float cx, float cy, RGBA c, float outline,
                   RGBA outlineColour) {
    if (!font.ok()) return;
    std::vector<Font::Glyph> glyphs;
    float width = 0;
    for (unsigned cp : Decode(utf8)) {
        glyphs.push_back(font.Render(cp, size));
        width += glyphs.back().advance;
    }
    const float asc = font.Ascent(size), desc = font.Descent(size);
    (void)desc;
    const float baseline = cy + asc * 0.47f;  // the middle of a capital on the centre line
    const auto stamp = [&](float ox, float oy, RGBA colour) {
        // The pen stays fractional and each glyph is rounded on its own, so rounding errors do not
        // add up along the line.
        float pen = cx - width / 2;
        for (const Font::Glyph& g : glyphs) {
            const int gx = int(std::lround(pen + ox)) + g.x0, gy = int(std::lround(baseline + oy)) + g.y0;
            for (int y = 0; y < g.h; ++y)
                for (int x = 0; x < g.w; ++x) Over(gx + x, gy + y, colour, g.coverage[size_t(y) * g.w + x] / 255.0f);
            pen += g.advance;
        }
    };
    if (outline > 0)
        for (int k = 0; k < 16; ++k) {
            const float a = float(k) * float(M_PI) / 8;
            stamp(outline * std::cos(a), outline * std::sin(a), outlineColour);
        }
    stamp(0, 0, c);
}

Font::Font(const std::vector<std::string>& candidates) {
    static const char* dirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/truetype/wqy/",
                                 "/usr/share/fonts/truetype/", "/usr/share/fonts/"};
    // All directories are tried for one name before the next name, so the order of `candidates` is
    // the preference.
    for (const std::string& name : candidates)
        for (const char* dir : dirs) {
            std::ifstream in(std::string(dir) + name, std::ios::binary);
            if (!in) continue;
            data_.assign(std::istreambuf_iterator<char>(in), {});
            auto* info = new stbtt_fontinfo;
            // stb_truetype keeps a pointer into data_ instead of copying it, so data_ must not
            // change or be freed while info_ is used.
            if (stbtt_InitFont(info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
                info_ = info;
                return;
            }
            delete info;
            // ok() looks at data_, so a failed file must leave it empty.
            data_.clear();
        }
}

Font::~Font() { delete static_cast<stbtt_fontinfo*>(info_); }

Font::Glyph Font::Render(unsigned cp, float pixelHeight) const {
    Glyph g;
    auto* info = static_cast<stbtt_fontinfo*>(info_);
    const float scale = stbtt_ScaleForPixelHeight(info, pixelHeight);
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(info, int(cp), &adv, &lsb);
    g.advance = float(adv) * scale;
    int x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(info, int(cp), scale, scale, &g.x0, &g.y0, &x1, &y1);
    g.w = x1 - g.x0, g.h = y1 - g.y0;
    // Blank glyphs such as a space have no box but keep their advance, so the text still moves on.
    if (g.w <= 0 || g.h <= 0) return g.w = g.h = 0, g;
    g.coverage.resize(size_t(g.w) * g.h);
    stbtt_MakeCodepointBitmap(info, g.coverage.data(), g.w, g.h, g.w, scale, scale, int(cp));
    return g;
}

// Font units scaled to pixels, with pixelHeight spanning ascent to descent: 1900 and -500 units at
// 24 px give a scale of 0.01 and an ascent of 19.
float Font::Ascent(float pixelHeight) const {
    auto* info = static_cast<stbtt_fontinfo*>(info_);
    int a = 0, d = 0, l = 0;
    stbtt_GetFontVMetrics(info, &a, &d, &l);
    return float(a) * stbtt_ScaleForPixelHeight(info, pixelHeight);
}
float Font::Descent(float pixelHeight) const {
    auto* info = static_cast<stbtt_fontinfo*>(info_);
    int a = 0, d = 0, l = 0;
    stbtt_GetFontVMetrics(info, &a, &d, &l);
    return float(d) * stbtt_ScaleForPixelHeight(info, pixelHeight);
}

}  // namespace Art
