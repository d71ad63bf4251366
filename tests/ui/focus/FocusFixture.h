#pragma once
// Focus navigation tests: a client whose configuration says whether the game is on a television (the
// manager reads it at its start; the client's own start-up is held back), a manager with the remote
// and a frame, focus roots, and elements placed on the screen.
#include "client/Client.h"
#include "client/ClientSeams.h"
#include "client/ModConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/UIFixture.h"
#include "tests/ui/focus/Remote.h"
#include "ui/focus/FocusManager.h"
#include "ui/focus/JoystickInput.h"

#include <functional>
#include <string>

namespace FocusTests {

// Notes what the manager tells it.
class Recorder : public Joystick::FocusItemBase {
    VANTOR_COMPONENT(Recorder, Joystick::FocusItemBase, "Tests.FocusRecorder")
public:
    Engine::Ref<Joystick::FocusItemBase> PassTo;  // passes the focus on when it gets it
    void OnFocused(FocusItemBase* last) override {
        UITest::Note(name() + ".focused(" + (last ? last->name() : "none") + ")");
        if (FocusItemBase* to = PassTo.get()) Joystick::FocusManager::Ins()->Focus(to);
    }
    void OnLostFocuse(FocusItemBase* next) override {
        UITest::Note(name() + ".lost(" + (next ? next->name() : "none") + ")");
    }
    void OnConfirmDown() override {
        FocusItemBase::OnConfirmDown();
        UITest::Note(name() + ".confirmDown");
    }
    void OnConfirmUp() override { UITest::Note(name() + ".confirmUp"); }
};

}  // namespace FocusTests

class FocusTest : public UITest {
protected:
    // The client's native start-up never answers, so the client never starts up and its configuration
    // stays as the test sets it.
    void SetUp() override {
        UITest::SetUp();
        GameClient::ClientSeams::NativeInit.Install([](std::function<void()>) { return true; });
    }

    // A client with only its configuration; `tv` is what the configuration says.
    static void MakeClient(bool tv) {
        Engine::GameObject* g = Engine::GameObject::Create("Client");
        g->AddComponent<GameClient::ModConfig>();
        g->AddComponent<GameClient::Client>();
        GameClient::Client::Config()->TVMode = tv;
    }

    // The remote, the manager and its frame (a box with a visible child), as the UI root has them.
    Joystick::FocusManager* MakeManager() { return FocusTests::MakeRemote(); }

    // TV mode on (or off) and the manager started.
    Joystick::FocusManager* StartTV(bool tv = true) {
        MakeClient(tv);
        Joystick::FocusManager* m = MakeManager();
        Engine::Runtime::RunFrame();
        return m;
    }

    // A focus root on its own object, as a layer puts one on a group.
    static Joystick::FocusRoot* MakeRoot(const std::string& name) {
        Engine::GameObject* g = Engine::GameObject::Create(name);
        return g->AddComponent<Joystick::FocusRoot>();
    }

    // An element at a world position under `parent`.
    template <class T = FocusTests::Recorder>
    static T* Item(Engine::GameObject* parent, const std::string& name, Engine::Vector3 position) {
        Engine::GameObject* g = Engine::GameObject::Create(name);
        if (parent) g->transform()->SetParent(parent->transform(), false);
        g->transform()->SetPosition(position);
        return g->AddComponent<T>();
    }

    // A key pressed and released: the remote acts in the second frame.
    static void Press(Engine::KeyCode key) {
        Engine::InputFeed::Tap(key);
        Engine::Runtime::RunFrames(2);
    }

    static Joystick::FocusItemBase* Current() {
        Joystick::FocusManager* m = Joystick::FocusManager::Ins();
        return m ? m->CurrentFocusItem.get() : nullptr;
    }
    static std::string CurrentName() {
        Joystick::FocusItemBase* c = Current();
        return c ? c->name() : "none";
    }
};
