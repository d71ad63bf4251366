/*
 * Runs GUI code inside the engine's GUI pass and then inspects the list of elements that pass
 * recorded: their kind, rectangle, matrix and colour. Clicks and window moves are requested
 * between frames and picked up by the GUI calls of the following pass, so a test makes the
 * request, runs a frame and looks at the outcome.
 */
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Runtime.h"
#include "engine/gui/GUI.h"

#include "../core/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;

namespace {

class GUITest : public EngineTest {};

// Draws whatever the test hands it in the GUI pass.
class Drawer : public MonoBehaviour {
    VANTOR_COMPONENT(Drawer, MonoBehaviour, "Tests.GUIDrawer")
public:
    // May be empty, in which case the pass draws nothing. The tests' functions refer to local
    // variables, so frames must run while those still exist.
    std::function<void()> draw;
    void OnGUI() override {
        if (draw) draw();
    }
};

}  // namespace

TEST_F(GUITest, WindowContentsAreLaidOutTopToBottomWithFlexibleSpacesSharingTheRest) {
    auto* d = GameObject::Create("gui")->AddComponent<Drawer>();
    Rect shown;
    d->draw = [&] {
        shown = GUI::Window(3, Rect(10, 10, 100, 300), [](int) {
            GUILayout::Label("two\nlines");
            GUILayout::FlexibleSpace();
            GUILayout::Button("AI", GUILayout::Height(30));
            GUILayout::Button("close");
        }, "GM");
    };
    Runtime::RunFrame();
    const GUIElement* w = GUI::Find(GUIItem::Window, "GM");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->window, 3);
    const GUIElement* label = GUI::Find(GUIItem::Label, "two\nlines", 3);
    const GUIElement* ai = GUI::Find(GUIItem::Button, "AI", 3);
    const GUIElement* close = GUI::Find(GUIItem::Button, "close", 3);
    ASSERT_TRUE(label && ai && close);
    // Rectangles of the contents count from the window's own corner: its y of 10 appears neither
    // here nor in the bottom edge checked below.
    EXPECT_EQ(label->rect.y, GUILayout::kTitleHeight);
    EXPECT_EQ(label->rect.height, 2 * GUILayout::kLineHeight);
    EXPECT_EQ(ai->rect.height, 30.0f);
    EXPECT_EQ(label->rect.width, 100 - 2 * GUILayout::kPadding);
    // The flexible space pushes the buttons to the bottom of the window.
    EXPECT_FLOAT_EQ(close->rect.yMax(), 300 - GUILayout::kPadding);
    EXPECT_FLOAT_EQ(ai->rect.yMax() + GUILayout::kSpacing, close->rect.y);
    EXPECT_EQ(shown.x, 10.0f);

    d->draw = nullptr;
    Runtime::RunFrame();
    EXPECT_TRUE(GUI::Elements().empty()) << "a frame without a pass shows nothing";
}

TEST_F(GUITest, ClicksAndMovesReachTheNextPassOnly) {
    auto* d = GameObject::Create("gui")->AddComponent<Drawer>();
    int clicked = 0;
    Rect rect(0, 0, 50, 50);
    d->draw = [&] {
        GUI::SetMatrix(Matrix4x4::Scale(Vector3(2, 2, 1)));
        // The colour stays set for later calls, so it goes back to white before the window is
        // drawn.
        GUI::SetColor(Color(0, 0, 0, 0.7f));
        GUI::DrawTexture(Rect(-5, -5, 10, 10), nullptr);
        GUI::SetColor(Color::white());
        // The returned rectangle is stored and passed in again next frame; without that, a
        // requested move would be lost.
        rect = GUI::ModalWindow(1, rect, [&](int) {
            GUI::DragWindow(Rect(0, 0, 50, 20));
            if (GUILayout::Button("ok")) ++clicked;
        }, "w");
    };
    GUI::Click("ok", 2);  // another window's button
    Runtime::RunFrame();
    EXPECT_EQ(clicked, 0);
    GUI::Click("ok");
    GUI::MoveWindow(1, Rect(30, 40, 50, 50));
    Runtime::RunFrame();
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(rect.x, 30.0f);
    Runtime::RunFrame();
    EXPECT_EQ(clicked, 1) << "a click is used once";
    const GUIElement* w = GUI::Find(GUIItem::Window, "w");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->modal);
    EXPECT_EQ(w->dragRect.height, 20.0f);
    EXPECT_EQ(w->matrix.MultiplyPoint(Vector3(1, 1, 0)).x, 2.0f);
    // Elements are kept in drawing order, so the texture drawn before the window comes first.
    const GUIElement& dim = GUI::Elements().front();
    EXPECT_EQ(dim.kind, GUIItem::Texture);
    EXPECT_FLOAT_EQ(dim.color.a, 0.7f);
}
