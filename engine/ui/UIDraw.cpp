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

std::array<Vector2, 4> Corners(const RectTransform& rt) {
    const auto w = rt.GetWorldCorners();
    return {Vector2(w[0].x, w[0].y), Vector2(w[1].x, w[1].y), Vector2(w[2].x, w[2].y), Vector2(w[3].x, w[3].y)};
}

Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

void AddImage(const Image& img, const RectTransform& rt, Color c, UIDrawList& out) {
    UIQuad q;
    q.corners = Corners(rt);
    q.uv = {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};
    q.color = c;
    if (const Sprite* s = img.sprite(); s && !s->texture.empty())
        if (Texture2D* t = Resources::Load<Texture2D>(s->texture); t && t->hasPixels() && t->width > 0 && t->height > 0) {
            q.texture = t;
            const Rect r = s->rect.width > 0 ? s->rect : Rect(0, 0, static_cast<float>(t->width), static_cast<float>(t->height));
            const float u0 = r.x / t->width, v0 = r.y / t->height, u1 = r.xMax() / t->width, v1 = r.yMax() / t->height;
            q.uv = {Vector2(u0, v0), Vector2(u0, v1), Vector2(u1, v1), Vector2(u1, v0)};
        }
    if (img.type() == ImageType::Filled) {
        // Filled from the left by the fill amount.
        const float f = std::clamp(img.fillAmount(), 0.0f, 1.0f);
        if (f <= 0) return;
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
    Texture2D* t = img.texture();
    if (t && t->hasPixels()) q.texture = t;
    out.push_back(q);
}

// Each triangle as a quad whose last two corners meet.
void AddMesh(const MeshGraphic& g, Color c, UIDrawList& out) {
    const Mesh* m = g.mesh();
    if (!m) return;
    const auto& v = m->vertices();
    const auto& t = m->triangles();
    const auto& colors = m->colors();
    const bool tinted = colors.size() == v.size();
    const Transform* tr = g.transform();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        UIQuad q;
        for (int k = 0; k < 3; ++k) {
            const Vector3 p = tr->TransformPoint(v[static_cast<size_t>(t[i + k])]);
            q.corners[k] = Vector2(p.x, p.y);
        }
        q.corners[3] = q.corners[2];
        q.uv = {Vector2(0, 0), Vector2(0, 0), Vector2(0, 0), Vector2(0, 0)};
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
    if (r.width == 0 || r.height == 0) return;
    const auto wc = Corners(rt);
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
        if (!ok) continue;
        q.corners[3] = q.corners[2];
        q.uv[3] = q.uv[2];
        q.color = verts[static_cast<size_t>(idx[i])].color;
        q.color.a *= alpha;
        q.texture = texture;
        if (q.color.a > 0) out.push_back(q);
    }
}

// Graphics that `canvas` draws itself: not under a nested canvas that sorts on its own.
void Collect(const Transform* t, const Canvas* canvas, std::vector<const Graphic*>& out) {
    const GameObject* g = t->gameObject();
    if (!g->activeInHierarchy()) return;
    if (const Canvas* c = g->GetComponent<Canvas>(); c && c != canvas && c->enabled() && c->sortingSource() == c) return;
    for (const auto& comp : g->components())
        if (const auto* gr = dynamic_cast<const Graphic*>(comp.get()); gr && gr->enabled()) out.push_back(gr);
    for (const Transform* child : t->children()) Collect(child, canvas, out);
}

}  // namespace

void AppendText(const Text& text, float alpha, UIDrawList& out) {
    FontAtlas& atlas = FontAtlas::Default();
    const RectTransform* rt = text.rectTransform();
    if (!rt || !atlas.available()) return;
    const auto wc = rt->GetWorldCorners();
    const float left = wc[0].x, bottom = wc[0].y, right = wc[2].x, top = wc[2].y;
    const float width = right - left;

    struct Placed {
        uint32_t cp;
        int size;
        Color color;
    };
    std::vector<Placed> chars;
    if (text.isPlainText() || !text.supportRichText()) {
        for (uint32_t cp : FontAtlas::Decode(text.text())) chars.push_back({cp, text.fontSize(), text.color()});
    } else {
        for (const TextRun& r : text.runs())
            for (uint32_t cp : FontAtlas::Decode(r.text)) chars.push_back({cp, r.size > 0 ? r.size : text.fontSize(), r.color});
    }
    // Break into lines at newlines and, where a line would overflow, at the last space.
    struct Line {
        size_t begin = 0, end = 0;
        float width = 0;
        int size = 0;
    };
    std::vector<Line> lines(1);
    float pen = 0;
    size_t lastSpace = std::string::npos;
    for (size_t i = 0; i < chars.size(); ++i) {
        Line& line = lines.back();
        line.size = std::max(line.size, chars[i].size);
        if (chars[i].cp == '\n') {
            line.end = i;
            line.width = pen;
            lines.push_back({i + 1, i + 1, 0, 0});
            pen = 0, lastSpace = std::string::npos;
            continue;
        }
        const float adv = atlas.Get(chars[i].cp, chars[i].size).advance;
        if (chars[i].cp == ' ') lastSpace = i;
        if (pen + adv > width && pen > 0 && width > 0) {
            const size_t breakAt = lastSpace != std::string::npos && lastSpace > line.begin ? lastSpace : i;
            line.end = breakAt;
            float w = 0;
            for (size_t k = line.begin; k < breakAt; ++k) w += atlas.Get(chars[k].cp, chars[k].size).advance;
            line.width = w;
            const size_t next = breakAt < chars.size() && chars[breakAt].cp == ' ' ? breakAt + 1 : breakAt;
            lines.push_back({next, next, 0, chars[i].size});
            pen = 0;
            for (size_t k = next; k <= i; ++k) pen += atlas.Get(chars[k].cp, chars[k].size).advance;
            lastSpace = std::string::npos;
            continue;
        }
        pen += adv;
    }
    lines.back().end = chars.size();
    lines.back().width = pen;

    float total = 0;
    for (Line& l : lines) {
        if (l.size == 0) l.size = text.fontSize();
        total += atlas.LineHeight(l.size);
    }
    const int a = static_cast<int>(text.alignment);
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float y = row == 0 ? top : row == 1 ? (top + bottom + total) * 0.5f : bottom + total;
    Texture2D* tex = atlas.texture();
    for (const Line& l : lines) {
        const float baseline = y - atlas.Ascent(l.size);
        float x = column == 0 ? left : column == 1 ? (left + right - l.width) * 0.5f : right - l.width;
        for (size_t k = l.begin; k < l.end; ++k) {
            const Glyph& g = atlas.Get(chars[k].cp, chars[k].size);
            if (g.x1 > g.x0) {
                UIQuad q;
                const float x0 = std::round(x + g.x0), x1 = x0 + (g.x1 - g.x0);
                const float y0 = std::round(baseline + g.y0), y1 = y0 + (g.y1 - g.y0);
                q.corners = {Vector2(x0, y0), Vector2(x0, y1), Vector2(x1, y1), Vector2(x1, y0)};
                q.uv = {Vector2(g.u0, g.v0), Vector2(g.u0, g.v1), Vector2(g.u1, g.v1), Vector2(g.u1, g.v0)};
                Color c = chars[k].color;
                c.a *= alpha;
                q.color = c;
                q.texture = tex;
                out.push_back(q);
            }
            x += g.advance;
        }
        y -= atlas.LineHeight(l.size);
    }
}

UIDrawList BuildUIDrawList() {
    std::vector<const Canvas*> canvases;
    for (const Canvas* c : Canvas::ActiveCanvases())
        if (c->isActiveAndEnabled() && c->sortingSource() == c && c->renderMode() != RenderMode::WorldSpace)
            canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortKey() < b->sortKey(); });
    UIDrawList out;
    std::vector<const Graphic*> graphics;
    for (const Canvas* c : canvases) {
        graphics.clear();
        Collect(c->transform(), c, graphics);
        for (const Graphic* g : graphics) {
            const RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            const float alpha = CanvasGroup::EffectiveAlpha(g->gameObject());
            if (alpha <= 0) continue;
            Color col = g->color();
            col.a *= alpha;
            if (g->HasMeshEffects() && (dynamic_cast<const Image*>(g) || dynamic_cast<const RawImage*>(g))) {
                Texture2D* tex = nullptr;
                Rect uv;
                if (const auto* img = dynamic_cast<const Image*>(g)) tex = img->drawTexture(uv);
                else if (Texture2D* t = static_cast<const RawImage*>(g)->texture(); t && t->hasPixels()) tex = t;
                AddModified(*g, *rt, tex, alpha, out);
            } else if (const auto* img = dynamic_cast<const Image*>(g)) AddImage(*img, *rt, col, out);
            else if (const auto* raw = dynamic_cast<const RawImage*>(g)) AddRawImage(*raw, *rt, col, out);
            else if (const auto* text = dynamic_cast<const Text*>(g)) AppendText(*text, alpha, out);
            else if (const auto* mesh = dynamic_cast<const MeshGraphic*>(g)) AddMesh(*mesh, col, out);
        }
    }
    return out;
}

}  // namespace Engine
