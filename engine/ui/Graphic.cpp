/*
 * Turns UI components into quads and text into styled runs. BuildMesh asks the graphic's own
 * PopulateMesh for vertices in the object's rectangle, then passes them through the mesh effects
 * beside it. Image finds its sprite on first read and takes the texture region from it, while Text
 * parses its markup afresh on each call to runs. Results go back to the caller; what is kept
 * between calls is the resolved sprite and the shared default material.
 */
#include "engine/ui/Graphic.h"

#include "engine/EngineSeams.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstdlib>

namespace Engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
    // The walk starts at this object and passes over disabled canvases, so a graphic under a
    // disabled inner canvas belongs to the next enabled one above.
    for (const Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

Material* Graphic::defaultGraphicMaterial() {
    static MaterialPtr shared;
    // Built on first use, and built again if the material has lost its shader.
    if (!shared || !shared->shader()) {
        shared = Material::Create("Hidden/UI");
        shared->name = "Default UI Material";
        shared->hideAndDontSave = true;
    }
    return shared.get();
}

Material* Graphic::material() const { return material_ ? material_.get() : defaultGraphicMaterial(); }

void Graphic::PopulateMesh(VertexHelper& vh) const { vh.Clear(); }

void Graphic::BuildMesh(VertexHelper& vh) const {
    PopulateMesh(vh);
    // Effects change the same vertices in turn, so each one sees the output of those before it and
    // component order affects the result.
    for (const auto& comp : gameObject()->components())
        if (auto* fx = dynamic_cast<BaseMeshEffect*>(comp.get()); fx && fx->IsActive()) fx->ModifyMesh(vh);
}

bool Graphic::HasMeshEffects() const {
    for (const auto& comp : gameObject()->components())
        if (auto* fx = dynamic_cast<const BaseMeshEffect*>(comp.get()); fx && fx->enabled()) return true;
    return false;
}

namespace {

// One quad of the rectangle (x0, y0)-(x1, y1) with the texture region (u0, v0)-(u1, v1).
void AddQuad(VertexHelper& vh, Vector2 p0, Vector2 p1, Vector2 t0, Vector2 t1, Color c) {
    // Indices count from the vertices already present, so quads can be appended: a second quad
    // starts at 4 and uses triangles 4, 5, 6 and 6, 7, 4.
    const int k = vh.currentVertCount();
    vh.AddVert({p0.x, p0.y, 0}, c, {t0.x, t0.y});
    vh.AddVert({p0.x, p1.y, 0}, c, {t0.x, t1.y});
    vh.AddVert({p1.x, p1.y, 0}, c, {t1.x, t1.y});
    vh.AddVert({p1.x, p0.y, 0}, c, {t1.x, t0.y});
    vh.AddTriangle(k, k + 1, k + 2);
    vh.AddTriangle(k + 2, k + 3, k);
}

}  // namespace

Texture2D* Image::drawTexture(Rect& uv) const {
    // Set before the early returns, so a caller that gets null still has a usable region.
    uv = Rect(0, 0, 1, 1);
    const Sprite* s = sprite();
    if (!s || s->texture.empty()) return nullptr;
    Texture2D* t = Resources::Load<Texture2D>(s->texture);
    if (!t || !t->hasPixels() || t->width <= 0 || t->height <= 0) return nullptr;
    // A sprite rectangle without width means the whole texture. Otherwise pixels become fractions:
    // a 32 by 32 sprite at (64, 0) in a 256 by 128 texture gives (0.25, 0, 0.125, 0.25).
    const Rect r = s->rect.width > 0 ? s->rect : Rect(0, 0, static_cast<float>(t->width), static_cast<float>(t->height));
    uv = Rect(r.x / t->width, r.y / t->height, r.width / t->width, r.height / t->height);
    return t;
}

void Image::PopulateMesh(VertexHelper& vh) const {
    vh.Clear();
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    Rect uv;
    Texture2D* tex = drawTexture(uv);
    const Color c = color();
    if (type_ == ImageType::Simple || type_ == ImageType::Filled) {
        // Clamped again because the reflected field can be loaded without going through
        // SetFillAmount. The fill cuts quad and texture alike: at 0.25 a 200 wide image draws 50
        // wide with the left quarter of its picture, not a squeezed whole.
        const float f = type_ == ImageType::Filled ? std::clamp(fillAmount_, 0.0f, 1.0f) : 1.0f;
        if (f <= 0) return;
        AddQuad(vh, {r.x, r.y}, {r.x + r.width * f, r.yMax()}, {uv.x, uv.y}, {uv.x + uv.width * f, uv.yMax()}, c);
        return;
    }
    // Nine parts: the borders keep their pixel size, the middle stretches.
    Vector4 b = sprite() ? sprite()->border : Vector4();
    const float tw = tex ? static_cast<float>(tex->width) : 1, th = tex ? static_cast<float>(tex->height) : 1;
    // Each border is held to half the rectangle so that opposite borders cannot cross. With
    // borders of 20 in a width of 30 both become 15 and the middle column has no width.
    b.x = std::min(b.x, r.width / 2), b.z = std::min(b.z, r.width / 2);
    b.y = std::min(b.y, r.height / 2), b.w = std::min(b.w, r.height / 2);
    const float xs[4] = {r.x, r.x + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.y, r.y + b.y, r.yMax() - b.w, r.yMax()};
    const float us[4] = {uv.x, uv.x + (tex ? b.x / tw : 0), uv.xMax() - (tex ? b.z / tw : 0), uv.xMax()};
    const float vs[4] = {uv.y, uv.y + (tex ? b.y / th : 0), uv.yMax() - (tex ? b.w / th : 0), uv.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            AddQuad(vh, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
}

void RawImage::PopulateMesh(VertexHelper& vh) const {
    vh.Clear();
    if (const RectTransform* rt = rectTransform()) {
        const Rect r = rt->rect();
        AddQuad(vh, {r.x, r.y}, {r.xMax(), r.yMax()}, {0, 0}, {1, 1}, color());
    }
}

Sprite* Image::sprite() const {
    if (!resolved_) {
        // Marked before the look-up, so a name that finds nothing is not looked up again on every
        // read. SetSprite sets the same flag, which keeps a sprite set by code from being replaced
        // by the named one.
        resolved_ = true;
        if (!spriteName_.empty()) sprite_ = EngineSeams::SpriteLookup(atlas_, spriteName_);
    }
    return sprite_.get();
}

void Image::SetSprite(Sprite* s) {
    sprite_ = s;
    resolved_ = true;
}

void Image::SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

// ----- rich text -----

namespace {

bool ParseColor(std::string_view v, Color& out) {
    static const std::pair<std::string_view, Color> named[] = {
        {"red", Color::red()},       {"green", Color(0, 0.5f, 0)}, {"blue", Color::blue()},
        {"white", Color::white()},   {"black", Color::black()},    {"yellow", Color(1, 1, 0)},
        {"cyan", Color::cyan()},     {"magenta", Color::magenta()}, {"grey", Color::grey()},
        {"gray", Color::gray()},     {"orange", Color(1, 0.647f, 0)}, {"purple", Color(0.5f, 0, 0.5f)}};
    for (const auto& [n, c] : named)
        if (v == n) {
            out = c;
            return true;
        }
    if (v.size() != 7 && v.size() != 9) return false;
    if (v[0] != '#') return false;
    float ch[4] = {0, 0, 0, 1};
    // Two digits per channel: seven characters fill red, green and blue and leave alpha at 1, nine
    // fill alpha too. "#FF8000" gives about 1, 0.5, 0, 1.
    for (size_t k = 0; k * 2 + 1 < v.size(); ++k) {
        char buf[3] = {v[1 + k * 2], v[2 + k * 2], 0};
        char* end = nullptr;
        const long n = std::strtol(buf, &end, 16);
        // Parsing that stops before the second digit, as in "1G", refuses the whole colour; `out`
        // is written only on success.
        if (end != buf + 2) return false;
        ch[k] = float(n) / 255.0f;
    }
    out = Color(ch[0], ch[1], ch[2], ch[3]);
    return true;
}

struct Style {
    Color color;
    int size;
    bool bold = false, italic = false;
    std::string closer;  // the tag that ends this style
};

}  // namespace

// Walks the text once with a stack of styles whose bottom entry, the base style, is never popped.
// Characters gather in `cur` and become a run with the top style whenever that style is about to
// change. "a<b>b</b>c" gives three runs: a, bold b, c.
std::vector<TextRun> Text::Parse(std::string_view s, Color base, int size) {
    std::vector<Style> stack{{base, size, false, false, ""}};
    std::vector<TextRun> runs;
    std::string cur;
    auto flush = [&] {
        // Adjacent tags therefore make no empty runs, and an empty text gives no runs at all.
        if (cur.empty()) return;
        const Style& st = stack.back();
        runs.push_back({cur, st.color, st.size, st.bold, st.italic});
        cur.clear();
    };
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            const size_t end = s.find('>', i);
            if (end != std::string_view::npos) {
                const std::string_view tag = s.substr(i + 1, end - i - 1);
                if (!tag.empty() && tag[0] == '/') {
                    const std::string_view name = tag.substr(1);
                    // A closing tag counts only for the innermost open style. In "<b><i>x</b>" the
                    // top style waits for "i", so "</b>" stays visible and the run reads "x</b>"
                    // in bold italic.
                    if (stack.size() > 1 && stack.back().closer == name) {
                        flush();
                        stack.pop_back();
                        i = end + 1;
                        continue;
                    }
                } else {
                    // Starts from the current style, so nested tags add up: a size inside a bold
                    // span stays bold.
                    Style st = stack.back();
                    bool known = true;
                    if (tag == "b") {
                        st.bold = true;
                        st.closer = "b";
                    } else if (tag == "i") {
                        st.italic = true;
                        st.closer = "i";
                    } else if (tag.rfind("color=", 0) == 0) {
                        std::string_view v = tag.substr(6);
                        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
                        known = ParseColor(v, st.color);
                        st.closer = "color";
                    } else if (tag.rfind("size=", 0) == 0) {
                        char* e = nullptr;
                        const std::string num(tag.substr(5));
                        const long n = std::strtol(num.c_str(), &e, 10);
                        // The value must be a positive number up to its last character, so "12px"
                        // leaves the tag as visible text.
                        known = !num.empty() && *e == 0 && n > 0;
                        st.size = int(n);
                        st.closer = "size";
                    } else {
                        known = false;
                    }
                    if (known) {
                        // The text so far must go out before the push, or it would take the new
                        // style.
                        flush();
                        stack.push_back(st);
                        i = end + 1;
                        continue;
                    }
                }
            }
        }
        // Anything not taken as a tag is copied one character at a time, so the search resumes
        // just after the "<". In "1 < 2 <b>x</b>" the first "<" pairs with the ">" of "<b>", is
        // not a known tag and is kept, and the real "<b>" is still found.
        cur += s[i++];
    }
    flush();
    return runs;
}

std::vector<TextRun> Text::runs() const {
    // Plain text wins over the rich text setting, so its markup is never parsed. This path returns
    // one run even for an empty text.
    if (literal_ || !richText_) return {{text_, color(), fontSize_, false, false}};
    return Parse(text_, color(), fontSize_);
}

std::string Text::displayText() const {
    std::string out;
    for (const TextRun& r : runs()) out += r.text;
    return out;
}

}  // namespace Engine
