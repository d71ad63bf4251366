/*
 * Turns the UI of the active canvases, except those in world space, into one flat list of quads in
 * drawing order. UIDrawOrder sorts the canvases and walks the objects of each; BuildUIDrawList
 * then works out the opacity of each graphic and hands it to the routine for its kind, which
 * appends quads in world coordinates. Text is laid out here as well: broken into lines at a pixel
 * size, shrunk or cut to its box, then written as a quad for each glyph that has a width. Meshes
 * and reshaped images are lists of triangles, and these travel as quads with the last corner
 * doubled.
 */
#include "engine/ui/UIDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// Drops z and keeps the order lower-left, upper-left, upper-right, lower-right, which the uv
// arrays, the fill and the mapping in AddModified rely on.
std::array<Vector2, 4> Corners(const RectTransform& rt) {
    const auto w = rt.GetWorldCorners();
    return {Vector2(w[0].x, w[0].y), Vector2(w[1].x, w[1].y), Vector2(w[2].x, w[2].y), Vector2(w[3].x, w[3].y)};
}

Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

void AddImage(const Image& img, const RectTransform& rt, Color c, UIDrawList& out) {
    if (img.spriteMissing()) return;
    UIQuad q;
    q.corners = Corners(rt);
    // The whole picture; replaced below when the sprite names a texture that loads with pixels.
    q.uv = {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};
    q.color = c;
    if (const Sprite* s = img.sprite(); s && !s->texture.empty())
        if (Texture2D* t = Resources::Load<Texture2D>(s->texture); t && t->hasPixels() && t->width > 0 && t->height > 0) {
            q.texture = t;
            // A sprite rectangle without a width stands for the whole texture. One at x 64 and 32
            // wide, in a texture 256 wide, gives u from 0.25 to 0.375.
            const Rect r = s->rect.width > 0 ? s->rect : Rect(0, 0, static_cast<float>(t->width), static_cast<float>(t->height));
            const float u0 = r.x / t->width, v0 = r.y / t->height, u1 = r.xMax() / t->width, v1 = r.yMax() / t->height;
            q.uv = {Vector2(u0, v0), Vector2(u0, v1), Vector2(u1, v1), Vector2(u1, v0)};
        }
    if (img.type() == ImageType::Filled) {
        // Filled from the left by the fill amount.
        const float f = std::clamp(img.fillAmount(), 0.0f, 1.0f);
        if (f <= 0) return;
        // Corners 2 and 3 are the right edge, which moves towards the left one. The uv moves by
        // the same share, so the picture is cropped and not squeezed: a fill of 0.25 shows the
        // left quarter of it.
        q.corners[2] = Lerp(q.corners[1], q.corners[2], f);
        q.corners[3] = Lerp(q.corners[0], q.corners[3], f);
        q.uv[2] = Lerp(q.uv[1], q.uv[2], f);
        q.uv[3] = Lerp(q.uv[0], q.uv[3], f);
    }
    out.push_back(q);
}

void AddRawImage(const RawImage& img, const RectTransform& rt, Color c, UIDrawList& out) {
    UIQuad q;
    q.corners = Corners(rt);
    q.uv = {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};
    q.color = c;
    Texture* t = img.texture();
    const auto* picture = dynamic_cast<const Texture2D*>(t);
    // A Texture2D counts only once it has pixels; a texture of another kind is taken as it is.
    if (t && (!picture || picture->hasPixels())) q.texture = t;
    out.push_back(q);
}

// Each triangle as a quad whose last two corners meet.
void AddMesh(const MeshGraphic& g, Color c, UIDrawList& out) {
    const Mesh* m = g.mesh();
    if (!m) return;
    const auto& v = m->vertices();
    const auto& t = m->triangles();
    const auto& colors = m->colors();
    // Vertex colours are used only when there is exactly one for each vertex.
    const bool tinted = colors.size() == v.size();
    const Transform* tr = g.transform();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        UIQuad q;
        for (int k = 0; k < 3; ++k) {
            // Mesh points go straight through the object's transform, so the size of the rectangle
            // does not stretch them.
            const Vector3 p = tr->TransformPoint(v[static_cast<size_t>(t[i + k])]);
            q.corners[k] = Vector2(p.x, p.y);
        }
        q.corners[3] = q.corners[2];
        q.uv = {Vector2(0, 0), Vector2(0, 0), Vector2(0, 0), Vector2(0, 0)};
        // A quad has one colour, so the triangle's first vertex decides it.
        q.color = tinted ? c * colors[static_cast<size_t>(t[i])] : c;
        if (q.color.a > 0) out.push_back(q);
    }
}

// A graphic whose mesh effects reshaped it: its triangles, each as a quad whose last two corners
// meet, placed through the rectangle's world corners (so layout, scale and rotation apply).
void AddModified(const Graphic& g, const RectTransform& rt, Texture2D* texture, float alpha, UIDrawList& out) {
    VertexHelper vh;
    g.BuildMesh(vh);
    const Rect r = rt.rect();
    // `place` divides by both sides.
    if (r.width == 0 || r.height == 0) return;
    const auto wc = Corners(rt);
    // Turns a point in the rectangle's own space into its share across and up the box, then
    // follows the box's world edges from the lower-left corner. Shares beyond 0 to 1 are kept, so
    // an effect can draw outside the box: x 60 in a box that starts at -50 and is 100 wide gives
    // 1.1.
    const auto place = [&](Vector3 p) {
        const float u = (p.x - r.x) / r.width, v = (p.y - r.y) / r.height;
        return wc[0] + (wc[3] - wc[0]) * u + (wc[1] - wc[0]) * v;
    };
    const auto& verts = vh.vertices();
    const auto& idx = vh.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        UIQuad q;
        bool ok = true;
        for (int k = 0; k < 3; ++k) {
            const auto n = static_cast<size_t>(idx[i + k]);
            if (n >= verts.size()) ok = false;
            if (!ok) break;
            q.corners[k] = place(verts[n].position);
            q.uv[k] = verts[n].uv0;
        }
        // A triangle that names a vertex outside the list is dropped whole.
        if (!ok) continue;
        q.corners[3] = q.corners[2];
        q.uv[3] = q.uv[2];
        q.color = verts[static_cast<size_t>(idx[i])].color;
        // The colour comes from the built vertices, so only the group's alpha is still to be
        // applied.
        q.color.a *= alpha;
        q.texture = texture;
        if (q.color.a > 0) out.push_back(q);
    }
}

// Graphics that `canvas` draws itself: not under a nested canvas that sorts on its own.
void Collect(const Transform* t, const Canvas* canvas, std::vector<const Graphic*>& out) {
    const GameObject* g = t->gameObject();
    if (!g->activeInHierarchy()) return;
    // A nested canvas that is its own sorting source is left to UIDrawOrder; walking into it here
    // would list its graphics twice. One that is disabled or sorts with another canvas stays part
    // of this walk.
    if (const Canvas* c = g->GetComponent<Canvas>(); c && c != canvas && c->enabled() && c->sortingSource() == c) return;
    // An object's own graphics come before those of its children, so children are drawn over their
    // parent and later siblings over earlier ones.
    for (const auto& comp : g->components())
        if (const auto* gr = dynamic_cast<const Graphic*>(comp.get()); gr && gr->enabled()) out.push_back(gr);
    for (const Transform* child : t->children()) Collect(child, canvas, out);
}

}  // namespace

namespace {

// One character with the size and colour of its run, so that lines can break without regard to
// runs.
struct Placed {
    uint32_t cp;
    int size;  // in the text's own units
    Color color;
};
// A range of the characters, `end` not included. The width is in screen pixels and counts the
// ellipsis once there is one, so that alignment allows for it.
struct Line {
    size_t begin = 0, end = 0;
    float width = 0;
    int size = 0;  // screen pixels
    bool ellipsis = false;
    bool splitWord = false;  // broken inside a word of a script that spaces its words
};

constexpr uint32_t kEllipsis = 0x2026;

// Whole pixels, never below 1: size 14 at scale 1.5 gives 21, size 1 at 0.2 gives 1. Measuring and
// drawing both go through here, so they ask the atlas for the same glyph size.
int Pixels(int size, float scale) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale))); }

// Lines of `chars` at `scale` (screen pixels per text unit) in a box `width` wide: broken at
// newlines and, when wrapping, where a line would overflow, at the last space (or between
// characters in a word longer than the line, and in scripts without spaces).
std::vector<Line> Lay(FontAtlas& atlas, const std::vector<Placed>& chars, float scale, float width, bool wrap,
                      int baseSize) {
    // Even a text without characters has one line, so `back()` is always valid.
    std::vector<Line> lines(1);
    float pen = 0;
    size_t lastSpace = std::string::npos;
    const auto adv = [&](size_t k) { return atlas.Get(chars[k].cp, Pixels(chars[k].size, scale)).advance; };
    for (size_t i = 0; i < chars.size(); ++i) {
        Line& line = lines.back();
        line.size = std::max(line.size, Pixels(chars[i].size, scale));
        if (chars[i].cp == '\n') {
            // The newline itself belongs to no line, and a text that ends in one gets an empty
            // last line.
            line.end = i;
            line.width = pen;
            lines.push_back({i + 1, i + 1, 0, 0});
            pen = 0, lastSpace = std::string::npos;
            continue;
        }
        const float a = adv(i);
        if (chars[i].cp == ' ') lastSpace = i;
        // Since `pen > 0` is required, a line takes at least one character even in a box narrower
        // than a glyph, and the loop still moves on. A box without width never wraps.
        if (wrap && pen + a > width && pen > 0 && width > 0) {
            // A space at the very start of the line is no place to break, as it would leave the
            // line empty.
            const size_t breakAt = lastSpace != std::string::npos && lastSpace > line.begin ? lastSpace : i;
            // Scripts from CJK on break between any two characters.
            line.splitWord = breakAt == i && i > 0 && chars[i - 1].cp != ' ' && chars[i].cp < 0x2E80 &&
                             chars[i - 1].cp < 0x2E80;
            line.end = breakAt;
            float w = 0;
            for (size_t k = line.begin; k < breakAt; ++k) w += adv(k);
            line.width = w;
            // The space at the break is dropped: it ends no line and starts none.
            const size_t next = breakAt < chars.size() && chars[breakAt].cp == ' ' ? breakAt + 1 : breakAt;
            // `line` refers into this vector and the push may move its elements, so the old line
            // is finished before it.
            lines.push_back({next, next, 0, Pixels(chars[i].size, scale)});
            pen = 0;
            // Characters after the break that were already passed move to the new line. When `one
            // two` overflows at the `w`, the first line is `one` and the pen restarts at the width
            // of `tw`.
            for (size_t k = next; k <= i; ++k) pen += adv(k);
            lastSpace = std::string::npos;
            continue;
        }
        pen += a;
    }
    lines.back().end = chars.size();
    lines.back().width = pen;
    // Only a line without even a newline has no size yet, as in an empty text or after a final
    // newline. The base size lets it still take up height.
    for (Line& l : lines)
        if (l.size == 0) l.size = Pixels(baseSize, scale);
    return lines;
}

float Height(FontAtlas& atlas, const std::vector<Line>& lines) {
    float total = 0;
    for (const Line& l : lines) total += atlas.LineHeight(l.size);
    return total;
}

bool Fits(FontAtlas& atlas, const std::vector<Line>& lines, float width, float height) {
    // Half a pixel of slack, so that small rounding differences do not make a text that just fills
    // its box count as too big.
    if (Height(atlas, lines) > height + 0.5f) return false;
    for (const Line& l : lines)
        if (l.width > width + 0.5f) return false;
    return true;
}

}  // namespace

// Lays the text out in steps: break into lines, shrink to fit, cut at the bottom, shorten with
// ellipses, place the glyphs. The later steps measure with `scale`, so it must stay the one that
// `lines` was last laid out with.
void AppendText(const Text& text, float alpha, UIDrawList& out) {
    FontAtlas& atlas = FontAtlas::Default();
    const RectTransform* rt = text.rectTransform();
    if (!rt || !atlas.available()) return;
    const auto wc = rt->GetWorldCorners();
    const float left = wc[0].x, bottom = wc[0].y, right = wc[2].x, top = wc[2].y;
    const float width = right - left, height = top - bottom;
    // Glyphs are drawn at the screen's pixel size of the text: its units times the canvas's scale.
    const Rect local = rt->rect();
    // The height stands in for a box without width, and 1 for one without either. A box 200 units
    // wide that covers 300 pixels gives 1.5.
    const float unit = local.width > 0 ? width / local.width : local.height > 0 ? height / local.height : 1.0f;

    std::vector<Placed> chars;
    if (text.isPlainText() || !text.supportRichText()) {
        for (uint32_t cp : FontAtlas::Decode(text.text())) chars.push_back({cp, text.fontSize(), text.color()});
    } else {
        for (const TextRun& r : text.runs())
            for (uint32_t cp : FontAtlas::Decode(r.text)) chars.push_back({cp, r.size > 0 ? r.size : text.fontSize(), r.color});
    }
    const bool wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    const bool truncate = text.verticalOverflow == VerticalWrapMode::Truncate;
    float scale = unit;
    std::vector<Line> lines = Lay(atlas, chars, scale, width, wrap, text.fontSize());
    if (text.resizeTextForBestFit && text.fontSize() > 0) {
        // The largest size between the limits at which the whole text fits its box with its words
        // whole; failing that, the largest at which it fits at all (or the smallest).
        const int hi = std::max(text.resizeTextMinSize, text.resizeTextMaxSize), lo = std::max(1, text.resizeTextMinSize);
        // Scales the whole text, so runs with a size of their own keep their proportion: trying 20
        // for a font size of 40 lays out a run of 60 at 30.
        const auto at = [&](int size) {
            scale = unit * static_cast<float>(size) / static_cast<float>(text.fontSize());
            lines = Lay(atlas, chars, scale, width, wrap, text.fontSize());
        };
        int fits = 0, chosen = 0;
        // Sizes go downwards, so the first that fits without a split word ends the search, while
        // `fits` remembers the largest that fits with one.
        for (int size = hi; size >= lo && !chosen; --size) {
            at(size);
            if (!Fits(atlas, lines, width, height)) continue;
            if (std::none_of(lines.begin(), lines.end(), [](const Line& l) { return l.splitWord; })) chosen = size;
            else if (!fits) fits = size;
        }
        // The loop has left the lines of the last size it tried, so they are laid out again for
        // the size wanted.
        if (!chosen) at(fits ? fits : lo);
    }
    // Lines past the bottom of the box are cut (the first always stays), the last one kept ending in
    // an ellipsis when the text says so; so is a line too wide for a box it may not wrap in.
    bool cut = false;
    if (truncate) {
        float used = 0;
        size_t keep = 0;
        while (keep < lines.size() && (keep == 0 || used + atlas.LineHeight(lines[keep].size) <= height + 0.5f))
            used += atlas.LineHeight(lines[keep++].size);
        if (keep < lines.size()) {
            cut = true;
            // The last line kept takes as much of the rest as fits before its ellipsis.
            if (text.ellipsis) lines[keep - 1].end = chars.size();
            lines.resize(keep);
        }
    }
    if (text.ellipsis) {
        const auto adv = [&](size_t k) { return atlas.Get(chars[k].cp, Pixels(chars[k].size, scale)).advance; };
        for (size_t n = 0; n < lines.size(); ++n) {
            Line& l = lines[n];
            float w = 0;
            size_t end = l.begin;
            // Measured anew, because the last line may just have been extended to the end of the
            // text. A newline stops it, so the next paragraph is not pulled up into this line.
            for (; end < l.end && chars[end].cp != '\n'; ++end) w += adv(end);
            const bool last = n + 1 == lines.size();
            // The last line of a cut text gets its ellipsis whatever its width, other lines only
            // when they are too wide.
            if (!(last && cut) && w <= width + 0.5f) continue;
            // Characters come off the end until the dots fit as well, then any spaces before the
            // dots. With 100 pixels and dots 12 wide, about 88 are left for the text; in a box
            // narrower than the dots, the dots alone remain.
            const float dots = atlas.Get(kEllipsis, l.size).advance;
            while (end > l.begin && w + dots > width + 0.5f) w -= adv(--end);
            while (end > l.begin && chars[end - 1].cp == ' ') w -= adv(--end);
            l.end = end;
            l.width = w + dots;
            l.ellipsis = true;
        }
    }

    const float total = Height(atlas, lines);
    const int a = static_cast<int>(text.alignment);
    // Alignment values run row by row, three to a row: 5 gives column 2 and row 1, right and
    // middle.
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    // `y` is the top edge of the next line and moves down. In a box from 0 to 100, a text 40 tall
    // set in the middle starts at 70, with 30 left above and below.
    float y = row == 0 ? top : row == 1 ? (top + bottom + total) * 0.5f : bottom + total;
    Texture2D* tex = atlas.texture();
    const auto emit = [&](const Glyph& g, float x, float baseline, Color c) {
        // A glyph without width adds no quad, but the loop below still moves on by its advance.
        if (g.x1 <= g.x0) return;
        UIQuad q;
        // Only the lower-left corner is rounded and the size is added to it, so rounding never
        // changes a glyph's width or height.
        const float x0 = std::round(x + g.x0), x1 = x0 + (g.x1 - g.x0);
        const float y0 = std::round(baseline + g.y0), y1 = y0 + (g.y1 - g.y0);
        q.corners = {Vector2(x0, y0), Vector2(x0, y1), Vector2(x1, y1), Vector2(x1, y0)};
        q.uv = {Vector2(g.u0, g.v0), Vector2(g.u0, g.v1), Vector2(g.u1, g.v1), Vector2(g.u1, g.v0)};
        // Characters hold their colours without the group's alpha, which is why the caller passes
        // it separately.
        c.a *= alpha;
        q.color = c;
        q.texture = tex;
        out.push_back(q);
    };
    for (const Line& l : lines) {
        const float baseline = y - atlas.Ascent(l.size);
        float x = column == 0 ? left : column == 1 ? (left + right - l.width) * 0.5f : right - l.width;
        for (size_t k = l.begin; k < l.end; ++k) {
            const Glyph& g = atlas.Get(chars[k].cp, Pixels(chars[k].size, scale));
            emit(g, x, baseline, chars[k].color);
            x += g.advance;
        }
        if (l.ellipsis) {
            // The ellipsis takes the colour of the last character kept, or the text's own when
            // none is left.
            const Color c = l.end > l.begin ? chars[l.end - 1].color : text.color();
            emit(atlas.Get(kEllipsis, l.size), x, baseline, c);
        }
        y -= atlas.LineHeight(l.size);
    }
}

std::vector<const Graphic*> UIDrawOrder() {
    std::vector<const Canvas*> canvases;
    for (const Canvas* c : Canvas::ActiveCanvases())
        if (c->isActiveAndEnabled() && c->sortingSource() == c && c->renderMode() != RenderMode::WorldSpace)
            canvases.push_back(c);
    // Stable, so canvases with equal keys keep the order in which they were listed.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortKey() < b->sortKey(); });
    std::vector<const Graphic*> graphics;
    for (const Canvas* c : canvases) Collect(c->transform(), c, graphics);
    return graphics;
}

UIDrawList BuildUIDrawList() {
    UIDrawList out;
    for (const Graphic* g : UIDrawOrder()) {
        const RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        const float alpha = CanvasGroup::EffectiveAlpha(g->gameObject());
        if (alpha <= 0) continue;
        Color col = g->color();
        // For the routines that take a finished colour; those that read colours from vertices or
        // characters get `alpha` instead, so that it is applied once.
        col.a *= alpha;
        // Comes before the tests by kind, so that an image with effects is drawn from its built
        // mesh, whatever its type.
        if (g->HasMeshEffects() && (dynamic_cast<const Image*>(g) || dynamic_cast<const RawImage*>(g))) {
            Texture2D* tex = nullptr;
            Rect uv;
            if (const auto* img = dynamic_cast<const Image*>(g)) {
                if (img->spriteMissing()) continue;
                tex = img->drawTexture(uv);
            }
            else if (auto* t = dynamic_cast<Texture2D*>(static_cast<const RawImage*>(g)->texture()); t && t->hasPixels())
                tex = t;
            AddModified(*g, *rt, tex, alpha, out);
        } else if (const auto* img = dynamic_cast<const Image*>(g); img && img->type() == ImageType::Sliced &&
                                                                     !img->spriteMissing()) {
            // Nine parts: the sprite's borders keep their size, the middle stretches.
            Rect uv;
            AddModified(*g, *rt, img->drawTexture(uv), alpha, out);
        } else if (const auto* img = dynamic_cast<const Image*>(g)) AddImage(*img, *rt, col, out);
        else if (const auto* raw = dynamic_cast<const RawImage*>(g)) AddRawImage(*raw, *rt, col, out);
        else if (const auto* text = dynamic_cast<const Text*>(g)) AppendText(*text, alpha, out);
        else if (const auto* mesh = dynamic_cast<const MeshGraphic*>(g)) AddMesh(*mesh, col, out);
    }
    return out;
}

}  // namespace Engine
