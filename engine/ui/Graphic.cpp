#include "engine/ui/Graphic.h"

#include "engine/EngineSeams.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cstdlib>

namespace Engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
    for (const Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

Sprite* Image::sprite() const {
    if (!resolved_) {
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
    for (size_t k = 0; k * 2 + 1 < v.size(); ++k) {
        char buf[3] = {v[1 + k * 2], v[2 + k * 2], 0};
        char* end = nullptr;
        const long n = std::strtol(buf, &end, 16);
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

std::vector<TextRun> Text::Parse(std::string_view s, Color base, int size) {
    std::vector<Style> stack{{base, size, false, false, ""}};
    std::vector<TextRun> runs;
    std::string cur;
    auto flush = [&] {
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
                    if (stack.size() > 1 && stack.back().closer == name) {
                        flush();
                        stack.pop_back();
                        i = end + 1;
                        continue;
                    }
                } else {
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
                        known = !num.empty() && *e == 0 && n > 0;
                        st.size = int(n);
                        st.closer = "size";
                    } else {
                        known = false;
                    }
                    if (known) {
                        flush();
                        stack.push_back(st);
                        i = end + 1;
                        continue;
                    }
                }
            }
        }
        cur += s[i++];
    }
    flush();
    return runs;
}

std::vector<TextRun> Text::runs() const {
    if (literal_ || !richText_) return {{text_, color(), fontSize_, false, false}};
    return Parse(text_, color(), fontSize_);
}

std::string Text::displayText() const {
    std::string out;
    for (const TextRun& r : runs()) out += r.text;
    return out;
}

}  // namespace Engine
