#include "services/login/LoginHooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "services/resources/UResources.h"

#include <typeinfo>

namespace GameClient {

std::function<void()> LoginHooks::ShowWaittingTip;
std::function<void()> LoginHooks::HideWaittingTip;
std::function<void()> LoginHooks::ShowLoginBoard;
std::function<void(const std::string&, const std::string&, const std::string&, std::function<void()>)>
    LoginHooks::ShowDialog;
std::function<void()> LoginHooks::MenuBack;
std::function<void()> LoginHooks::ShowMainBoard;
std::function<void(const std::string&)> LoginHooks::LoadScene;
std::function<void()> LoginHooks::RebuildUI;
std::function<std::string()> LoginHooks::Nickname;
std::function<void(const std::string&, const std::string&)> LoginHooks::SetAnalyticsAccount;
std::function<void()> LoginHooks::InitIAP;

namespace {

void EngineRebuildUI() {
    // The old object goes before the template is looked up, so a failed load leaves no "UI" object
    // at all. It is destroyed immediately so that a search by name cannot find it beside the new
    // one.
    if (Engine::GameObject* old = Engine::GameObject::Find("UI")) Engine::DestroyImmediate(old);
    const Engine::GameObject* source = nullptr;
    try {
        source = Vantor::Update::UResources::Load<Engine::GameObject>("UI/Common/UI");
    } catch (const std::bad_cast&) {
    }
    if (!source) {
        Engine::Debug::LogWarning("[Login] no UI resource \"UI/Common/UI\"; the UI object is not rebuilt");
        return;
    }
    // The name is what the next rebuild searches for.
    Engine::Instantiate(source)->SetName("UI");
}

}  // namespace

void LoginHooks::Reset() {
    ShowWaittingTip = [] { Engine::Debug::Log("[WaittingTip] shown"); };
    HideWaittingTip = [] { Engine::Debug::Log("[WaittingTip] hidden"); };
    ShowLoginBoard = [] { Engine::Debug::Log("[LoginBoard] shown"); };
    // The confirm action is discarded, so a flow that continues only on confirmation stops here.
    ShowDialog = [](const std::string& title, const std::string& content, const std::string&, std::function<void()>) {
        Engine::Debug::LogError("[CommonDialog] " + title + (content.empty() ? "" : ": " + content));
    };
    MenuBack = [] {};
    ShowMainBoard = [] { Engine::Debug::Log("[MainBoard] shown"); };
    LoadScene = [](const std::string& scene) {
        if (Engine::SceneManager::SceneExists(scene)) Engine::SceneManager::LoadScene(scene);
    };
    RebuildUI = EngineRebuildUI;
    // Returns empty text; an unset std::function would throw when called.
    Nickname = [] { return std::string(); };
    SetAnalyticsAccount = [](const std::string&, const std::string&) {};
    InitIAP = [] {};
}

namespace {
// Must stay below the hook definitions: objects in one source file are initialised in order, so
// the hooks are constructed before Reset assigns them.
[[maybe_unused]] const bool kInstalled = (LoginHooks::Reset(), true);
}

}  // namespace GameClient
