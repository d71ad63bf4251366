#pragma once
// Development aids for the page stack and its pool, for a test scene ("Scenes/UIStackTest"): buttons
// of the debug GUI that spawn, park and destroy pages or cover, overlay and go back, and a component
// that logs every stack message its page receives, so the messages' order shows at run time. They
// draw nothing unless the developer switch is on.
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "ui/stack/UIStack.h"

namespace VantorUI {

// Logs "<object name> <message>" for each of the eight messages.
class MsgTest : public UIStackBehaviour {
    VANTOR_COMPONENT(MsgTest, UIStackBehaviour, "VantorUI.MsgTest")
public:
    void OnUISpawned() override { Note(" OnUISpawned"); }
    void OnUIDespawn() override { Note(" OnUIDespawn"); }
    void OnUIEnterStack() override { Note(" OnUIEnterStack"); }
    void OnUILeaveStack() override { Note(" OnUILeaveStack"); }
    void OnUIBeenCover() override { Note(" OnUIBeenCover"); }
    void OnUIDeCover() override { Note(" OnUIDeCover"); }
    void OnUIBeenOverlay() override { Note(" OnUIBeenOverlay"); }
    void OnUIDeOverlay() override { Note(" OnUIDeOverlay"); }

private:
    void Note(const char* message);
};

// "ins", "despawn", "destroy": the pool's three operations on one page.
class UIPoolTest : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(UIPoolTest, Engine::MonoBehaviour, "UIPoolTest")
public:
    Ref<UIPool> pool;
    Ref<GameObject> prefab1;
    Ref<GameObject> ins;

    void OnGUI() override;

    static void Reflect(Engine::TypeBuilder<UIPoolTest>& t) {
        t.Field("pool", &UIPoolTest::pool).Field("prefab1", &UIPoolTest::prefab1);
    }
};

// The stack's typical use, from the main board to a level and back.
class UIStackTest : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(UIStackTest, Engine::MonoBehaviour, "UIStackTest")
public:
    Ref<UIStack> stack;
    Ref<GameObject> up, down, BGDrak, BGImage, ActivityPanel, HeroListBoard;
    UIGroupPtr toBack;

    void OnGUI() override;

    static void Reflect(Engine::TypeBuilder<UIStackTest>& t) {
        t.Field("stack", &UIStackTest::stack)
            .Field("up", &UIStackTest::up)
            .Field("down", &UIStackTest::down)
            .Field("BGDrak", &UIStackTest::BGDrak)
            .Field("BGImage", &UIStackTest::BGImage)
            .Field("ActivityPanel", &UIStackTest::ActivityPanel)
            .Field("HeroListBoard", &UIStackTest::HeroListBoard);
    }
};

}  // namespace VantorUI
