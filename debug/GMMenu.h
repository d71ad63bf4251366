#pragma once
// The GM menu: a narrow window down the left of the overlay, toggled by F1 or a touch of three or
// more fingers (Escape closes it), with the developer's actions: the computer driver for the
// player's bike while a race runs, the frame-rate display, the test window. Everything here acts
// only while the developer switch is on.
//
// `ClientTest` is the sample window (it survives scene changes); `GMReset` stands in the menu's
// list of entries as the reset entry.
#include "debug/ClientGUI.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/resources/Resources.h"

#include <string>
#include <utility>
#include <vector>

namespace GameClient {

class ClientTest;

class GMReset : public Engine::ScriptableObject {
    VANTOR_ASSET(GMReset, Engine::ScriptableObject, "GameClient.GMReset")
};

class GMMenu : public Engine::MonoBehaviour, public GUIWindowOwner {
    VANTOR_COMPONENT(GMMenu, Engine::MonoBehaviour, "GameClient.GMMenu")
public:
    static constexpr const char* kTitle = "GM控制台";
    static constexpr float kWidth = 90;
    // The boards its buttons ask for (DebugEvents::BoardWanted), by button caption and board name.
    static const std::vector<std::pair<const char*, const char*>>& Boards();

    GMMenu();
    // The entries by name, and the one chosen (none on opening).
    const std::vector<std::pair<std::string, Engine::Ref<Engine::Object>>>& entries() const { return entries_; }
    Engine::Object* selected() const { return selected_.get(); }
    ClientTest* clientTest() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void WinFunc();
    void OnWinOpen();
    void OnWinClose();

    static void Reflect(Engine::TypeBuilder<GMMenu>& t) {
        t.Method("WinFunc", &GMMenu::WinFunc).Method("OnWinOpen", &GMMenu::OnWinOpen).Method("OnWinClose", &GMMenu::OnWinClose);
    }

private:
    void Toggle();
    std::vector<std::pair<std::string, Engine::Ref<Engine::Object>>> entries_;
    std::unique_ptr<GMReset> reset_;
    Engine::Ref<Engine::Object> selected_;
    Engine::Ref<Engine::MonoBehaviour> clientTest_;
    int touches_ = 0;
};

class ClientTest : public Engine::MonoBehaviour, public GUIWindowOwner {
    VANTOR_COMPONENT(ClientTest, Engine::MonoBehaviour, "GameClient.ClientTest")
public:
    bool LoadUI = false;  // not read

    void Awake() override;
    void WinFunc();
    void OnWinOpen();

    static void Reflect(Engine::TypeBuilder<ClientTest>& t) {
        t.Field("LoadUI", &ClientTest::LoadUI).Method("WinFunc", &ClientTest::WinFunc).Method("OnWinOpen", &ClientTest::OnWinOpen);
    }
};

// With the developer switch on: a scene object that survives scene loads, carrying the overlay, the
// GM menu and the test window. Null (and nothing made) with the switch off.
Engine::GameObject* CreateDebugOverlay();

}  // namespace GameClient
