#pragma once
// The immediate-mode GUI of debug overlays: behaviours call it from OnGUI, every frame anew. Each
// pass is kept as a list of elements (textures, windows and their laid-out contents) that a drawing
// backend shows after the pass (the window's Dear ImGui) and tests read; clicks and window moves
// come back the other way, for the next pass. Headless nothing is drawn and nothing is clicked
// unless a test says so.
//
// Units are GUI units: `GUI::matrix` maps them to screen pixels (x right, y down from the top left).
// Window contents are laid out top to bottom inside the window as the layout calls come (labels,
// buttons, fixed and flexible spaces); flexible spaces share what the window's height leaves.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Texture2D;

enum class GUIItem { Texture, Window, Label, Button, Space, FlexibleSpace };

struct GUIElement {
    GUIItem kind = GUIItem::Label;
    // The window it belongs to; a window's own id for a window; -1 outside every window.
    int window = -1;
    std::string text;  // a window's title, a label's or a button's text
    // Textures and windows: in GUI units under `matrix`. Contents: within their window.
    Rect rect;
    Matrix4x4 matrix = Matrix4x4::identity();
    Color color = Color::white();  // a texture's tint
    Texture2D* texture = nullptr;
    int fontSize = 0;  // a free label's, in pixels (0: the layout's)
    bool modal = false;
    // Windows: the strip within the window that drags it (empty: the window does not move).
    Rect dragRect;
};

class GUI {
public:
    static Matrix4x4 matrix();
    static void SetMatrix(const Matrix4x4& m);
    // The tint of what is drawn next.
    static Color color();
    static void SetColor(Color c);

    static void DrawTexture(Rect position, Texture2D* texture);
    // A label of its own outside every window (an overlay's line), in the current colour.
    static void Label(Rect position, const std::string& text, int fontSize);

    using WindowFunction = std::function<void(int id)>;
    // Runs `content` for the window's contents and returns its rectangle, moved when the window was
    // dragged since the last pass.
    static Rect Window(int id, Rect rect, const WindowFunction& content, const std::string& title);
    // The same for a window that takes all input while it is shown.
    static Rect ModalWindow(int id, Rect rect, const WindowFunction& content, const std::string& title);
    // Inside a window's contents: dragging within `area` (window units) moves the window.
    static void DragWindow(Rect area);

    // What this frame's pass drew, in order (empty before the pass or when nothing was drawn).
    static const std::vector<GUIElement>& Elements();
    // The first element of that kind and text (any window for -1), or null.
    static const GUIElement* Find(GUIItem kind, const std::string& text, int window = -1);

    // Input for the next pass: the next button of that text (in that window, or any for -1) reports
    // a click; the next pass of window `id` takes `rect`.
    static void Click(const std::string& text, int window = -1);
    static void MoveWindow(int id, Rect rect);
};

struct GUILayoutOption {
    float height = -1.0f;  // -1: the element's own height
};

class GUILayout {
public:
    static GUILayoutOption Height(float h) { return {h}; }

    // One line per text line.
    static void Label(const std::string& text);
    // True in the pass after it was clicked.
    static bool Button(const std::string& text, GUILayoutOption option = {});
    static void Space(float pixels);
    static void FlexibleSpace();

    // Layout measures, in GUI units.
    static constexpr float kLineHeight = 20.0f;
    static constexpr float kButtonHeight = 22.0f;
    static constexpr float kSpacing = 4.0f;
    static constexpr float kPadding = 6.0f;   // left, right and bottom of a window's contents
    static constexpr float kTitleHeight = 20.0f;
};

}  // namespace Engine
