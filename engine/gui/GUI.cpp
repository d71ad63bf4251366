/*
 * Records a frame's GUI calls as a list of elements and hands input back a pass later. Drawing
 * calls go through Add, which begins a new pass when the frame number has changed and stamps the
 * element with the current window, matrix and colour. A window call records itself, runs its
 * content function and then lays out what that added. Clicks and moves are queued and come into
 * use when the next pass begins.
 */
#include "engine/gui/GUI.h"

#include "engine/core/Time.h"
#include "engine/core/detail/World.h"

#include <algorithm>
#include <map>

namespace Engine {
namespace {

struct Click {
    std::string text;
    int window = -1;
};

struct GUIState {
    int frame = -1;  // the frame of `elements`
    std::vector<GUIElement> elements;
    Matrix4x4 matrix = Matrix4x4::identity();
    Color color = Color::white();
    int window = -1;          // the window whose contents are being made
    size_t windowStart = 0;   // its first content element
    std::vector<Click> queued, clicks;  // for the next pass; for this one
    std::map<int, Rect> queuedMoves, moves;
};

GUIState& S() {
    static GUIState s;
    return s;
}

[[maybe_unused]] const bool kHooked = [] {
    detail::AddResetHook([] { S() = GUIState{}; });
    return true;
}();

// The first call of a frame begins its pass: last pass's elements go, queued input comes in.
GUIState& Pass() {
    GUIState& s = S();
    const int frame = Time::frameCount();
    if (s.frame != frame) {
        s.frame = frame;
        s.elements.clear();
        // Replaces the old clicks, so one that no button took lasts a single pass. The clear after
        // the move is needed because a moved-from container's contents are unspecified.
        s.clicks = std::move(s.queued);
        s.queued.clear();
        s.moves = std::move(s.queuedMoves);
        s.queuedMoves.clear();
        s.window = -1;
    }
    return s;
}

// The returned reference holds only until the next Add, which may move the vector's storage.
GUIElement& Add(GUIItem kind, std::string text = {}) {
    GUIState& s = Pass();
    GUIElement e;
    e.kind = kind;
    e.window = s.window;
    e.text = std::move(text);
    e.matrix = s.matrix;
    e.color = s.color;
    s.elements.push_back(std::move(e));
    return s.elements.back();
}

int Lines(const std::string& text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Top to bottom within the window: fixed heights first, then flexible spaces share the rest.
void LayOut(std::vector<GUIElement>& elements, size_t first, Rect window) {
    const float width = std::max(0.0f, window.width - 2 * GUILayout::kPadding);
    float fixed = 0.0f;
    int flexible = 0, items = 0;
    for (size_t i = first; i < elements.size(); ++i) {
        GUIElement& e = elements[i];
        if (e.kind == GUIItem::FlexibleSpace)
            ++flexible;
        else
            fixed += e.rect.height;
        ++items;
    }
    const float inner = window.height - GUILayout::kTitleHeight - GUILayout::kPadding;
    const float gaps = items > 1 ? GUILayout::kSpacing * static_cast<float>(items - 1) : 0.0f;
    // In a window 120 high with a label, a flexible space and a button, inner is 120 - 20 - 6 =
    // 94, the fixed heights 20 + 22 = 42 and the gaps 8, so the share is 44 and the button ends at
    // 114. Contents too tall for the window leave the share at 0.
    const float share = flexible ? std::max(0.0f, inner - fixed - gaps) / static_cast<float>(flexible) : 0.0f;
    float y = GUILayout::kTitleHeight;
    for (size_t i = first; i < elements.size(); ++i) {
        GUIElement& e = elements[i];
        const float h = e.kind == GUIItem::FlexibleSpace ? share : e.rect.height;
        e.rect = Rect(GUILayout::kPadding, y, width, h);
        y += h + GUILayout::kSpacing;
    }
}

Rect AnyWindow(int id, Rect rect, const GUI::WindowFunction& content, const std::string& title, bool modal) {
    GUIState& s = Pass();
    if (auto it = s.moves.find(id); it != s.moves.end()) {
        // The move holds for this pass alone; the returned rect carries it to the caller, who must
        // pass it in again to keep the window there.
        rect = it->second;
        s.moves.erase(it);
    }
    {
        GUIElement& w = Add(GUIItem::Window, title);
        w.window = id;
        w.rect = rect;
        w.modal = modal;
    }
    // Kept as an index, since `content` adds elements and may move the vector's storage.
    const size_t windowIndex = s.elements.size() - 1;
    // Restored after the content, so that elements added later belong to the enclosing window, or
    // to none.
    const int outer = s.window;
    s.window = id;
    const size_t first = s.elements.size();
    if (content) content(id);
    LayOut(s.elements, first, rect);
    s.window = outer;
    return s.elements[windowIndex].rect;
}

}  // namespace

Matrix4x4 GUI::matrix() { return S().matrix; }
// Stays set across passes, since Pass does not reset it; the same goes for the colour.
void GUI::SetMatrix(const Matrix4x4& m) { S().matrix = m; }
Color GUI::color() { return S().color; }
void GUI::SetColor(Color c) { S().color = c; }

void GUI::DrawTexture(Rect position, Texture2D* texture) {
    GUIElement& e = Add(GUIItem::Texture);
    e.rect = position;
    e.texture = texture;
}

void GUI::Label(Rect position, const std::string& text, int fontSize) {
    GUIElement& e = Add(GUIItem::Label, text);
    e.rect = position;
    e.fontSize = fontSize;
}

Rect GUI::Window(int id, Rect rect, const WindowFunction& content, const std::string& title) {
    return AnyWindow(id, rect, content, title, false);
}

Rect GUI::ModalWindow(int id, Rect rect, const WindowFunction& content, const std::string& title) {
    return AnyWindow(id, rect, content, title, true);
}

void GUI::DragWindow(Rect area) {
    GUIState& s = Pass();
    // Searched from the newest back, so the window now being filled is found even if its id came
    // up earlier in the pass.
    for (auto it = s.elements.rbegin(); it != s.elements.rend(); ++it)
        if (it->kind == GUIItem::Window && it->window == s.window) {
            it->dragRect = area;
            return;
        }
}

const std::vector<GUIElement>& GUI::Elements() {
    static const std::vector<GUIElement> none;
    // Reads S() rather than Pass(), so looking at the list does not start a pass.
    const GUIState& s = S();
    return s.frame == Time::frameCount() ? s.elements : none;
}

const GUIElement* GUI::Find(GUIItem kind, const std::string& text, int window) {
    for (const GUIElement& e : Elements())
        if (e.kind == kind && e.text == text && (window < 0 || e.window == window)) return &e;
    return nullptr;
}

void GUI::Click(const std::string& text, int window) { S().queued.push_back({text, window}); }

// A second move of the same window before the next pass replaces the first.
void GUI::MoveWindow(int id, Rect rect) { S().queuedMoves[id] = rect; }

void GUILayout::Label(const std::string& text) {
    GUIElement& e = Add(GUIItem::Label, text);
    e.rect.height = kLineHeight * static_cast<float>(Lines(text));
}

bool GUILayout::Button(const std::string& text, GUILayoutOption option) {
    GUIElement& e = Add(GUIItem::Button, text);
    e.rect.height = option.height >= 0.0f ? option.height : kButtonHeight;
    GUIState& s = S();
    const int window = e.window;
    auto it = std::find_if(s.clicks.begin(), s.clicks.end(),
                           [&](const Click& c) { return c.text == text && (c.window < 0 || c.window == window); });
    if (it == s.clicks.end()) return false;
    // A click is used up by the first button it fits, so of two alike only the first reports it.
    s.clicks.erase(it);
    return true;
}

void GUILayout::Space(float pixels) {
    GUIElement& e = Add(GUIItem::Space);
    e.rect.height = pixels;
}

void GUILayout::FlexibleSpace() { Add(GUIItem::FlexibleSpace); }

}  // namespace Engine
