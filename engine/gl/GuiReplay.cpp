/*
 * Replays the recorded list of GUI elements through ImGui: textures outside a window become filled
 * rectangles behind everything, and each window element becomes an ImGui window holding the labels
 * and buttons that carry its id. Input flows back the other way, as button presses go to
 * GUI::Click and drags to GUI::MoveWindow. A map of last known rectangles, kept between frames,
 * decides whether the GUI or ImGui sets a window's position. Both functions need a current ImGui
 * context, and DrawEngineGui must run inside an ImGui frame.
 */
#include "engine/gl/GuiReplay.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/gui/GUI.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontAtlas.h"

namespace Engine {
namespace {

constexpr float kFontPixels = 16.0f;

// Where each window was last put by the GUI: a window the GUI moves is placed again, one the user
// drags keeps ImGui's place.
std::map<int, Rect>& Placed() {
    static std::map<int, Rect> placed;
    return placed;
}

bool Same(const Rect& a, const Rect& b) {
    return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f && std::fabs(a.width - b.width) < 0.01f &&
           std::fabs(a.height - b.height) < 0.01f;
}

ImU32 ToImColor(Color c) {
    // Rounds to nearest after clamping, so 0.5 gives 127.5 + 0.5 = 128 and values above 1 stay at
    // 255.
    const auto b = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

ImVec2 ToScreen(const Matrix4x4& m, float x, float y) {
    const Vector3 p = m.MultiplyPoint(Vector3(x, y, 0));
    return ImVec2(p.x, p.y);
}

void DrawWindow(const GUIElement& w, const std::vector<GUIElement>& all) {
    // The x scale serves both axes, so the matrix is taken to scale uniformly. The lower bound
    // keeps the divisions by scale further down from dividing by zero.
    const float scale = std::max(0.01f, w.matrix(0, 0));
    const ImVec2 at = ToScreen(w.matrix, w.rect.x, w.rect.y);
    Rect& placed = Placed()[w.window];
    // Position is forced only when the recorded rectangle differs from the remembered one; forcing
    // it every frame would undo the user's drag.
    if (!Same(placed, w.rect)) {
        ImGui::SetNextWindowPos(at, ImGuiCond_Always);
        placed = w.rect;
    }
    ImGui::SetNextWindowSize(ImVec2(w.rect.width * scale, w.rect.height * scale), ImGuiCond_Always);
    if (w.modal) ImGui::SetNextWindowFocus();
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;
    if (w.dragRect.height <= 0) flags |= ImGuiWindowFlags_NoMove;
    // ImGui shows only the text before "##" but hashes the whole string, so windows with equal
    // titles stay separate.
    const std::string title = w.text + "##gui" + std::to_string(w.window);
    ImGui::Begin(title.c_str(), nullptr, flags);
    ImGui::SetWindowFontScale(scale);
    int index = 0;
    for (const GUIElement& e : all) {
        if (e.window != w.window || e.kind == GUIItem::Window) continue;
        // Counting elements gives buttons with the same text different ImGui ids within the
        // window.
        ++index;
        ImGui::SetCursorPos(ImVec2(e.rect.x * scale, e.rect.y * scale));
        if (e.kind == GUIItem::Label) {
            ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + e.rect.width * scale);
            ImGui::TextUnformatted(e.text.c_str());
            ImGui::PopTextWrapPos();
        } else if (e.kind == GUIItem::Button) {
            const std::string id = e.text + "##" + std::to_string(index);
            if (ImGui::Button(id.c_str(), ImVec2(e.rect.width * scale, e.rect.height * scale))) GUI::Click(e.text, w.window);
        }
    }
    // A drag moves the GUI's window too.
    const ImVec2 now = ImGui::GetWindowPos();
    if (std::fabs(now.x - at.x) > 0.5f || std::fabs(now.y - at.y) > 0.5f) {
        // Undoes the matrix to get back to GUI units: with scale 2 and offset 100, a window at
        // pixel 300 has x = (300 - 100) / 2 = 100. Remembering the result stops the next frame
        // from placing the window again once the GUI reports that same rectangle.
        const Rect moved((now.x - w.matrix(0, 3)) / scale, (now.y - w.matrix(1, 3)) / scale, w.rect.width, w.rect.height);
        GUI::MoveWindow(w.window, moved);
        placed = moved;
    }
    // ImGui requires End for every Begin, whatever Begin returned.
    ImGui::End();
}

}  // namespace

void LoadGuiFonts() {
    ImGuiIO& io = ImGui::GetIO();
    const std::string latin = FontAtlas::FontFile(false), cjk = FontAtlas::FontFile(true);
    if (latin.empty() && cjk.empty()) return;  // ImGui's own font (no CJK)
    ImFontConfig config;
    if (!latin.empty()) io.Fonts->AddFontFromFileTTF(latin.c_str(), kFontPixels, &config);
    if (!cjk.empty()) {
        ImFontConfig merge;
        // Merging adds glyphs to the font loaded before it, so it is on only when there is a Latin
        // font; otherwise the CJK file stands as a font of its own.
        merge.MergeMode = !latin.empty();
        io.Fonts->AddFontFromFileTTF(cjk.c_str(), kFontPixels, &merge, io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
    }
}

void DrawEngineGui() {
    const std::vector<GUIElement>& all = GUI::Elements();
    if (all.empty()) return;
    ImDrawList* back = ImGui::GetBackgroundDrawList();
    for (const GUIElement& e : all) {
        if (e.kind != GUIItem::Texture || e.window >= 0) continue;
        // A flat texture (the dimming layer's 1 × 1 black) draws as its colour times the tint.
        Color c = e.color;
        if (e.texture && e.texture->hasPixels()) {
            const Color32 p = e.texture->GetPixel(0, 0);
            c = Color(c.r * p.r / 255.0f, c.g * p.g / 255.0f, c.b * p.b / 255.0f, c.a * p.a / 255.0f);
        }
        back->AddRectFilled(ToScreen(e.matrix, e.rect.x, e.rect.y), ToScreen(e.matrix, e.rect.xMax(), e.rect.yMax()),
                            ToImColor(c));
    }
    // Lower ids first: a raised window (a new id) comes out on top.
    std::vector<const GUIElement*> windows;
    for (const GUIElement& e : all)
        if (e.kind == GUIItem::Window) windows.push_back(&e);
    // Stable, so windows sharing an id keep their recorded order.
    std::stable_sort(windows.begin(), windows.end(), [](const GUIElement* a, const GUIElement* b) { return a->window < b->window; });
    for (const GUIElement* w : windows) DrawWindow(*w, all);
}

}  // namespace Engine
