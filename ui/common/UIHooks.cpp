#include "ui/common/UIHooks.h"

#include "client/Client.h"
#include "client/ModConfig.h"
#include "client/ModEventManager.h"
#include "client/ModHint.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "foundation/audio/SfxManager.h"
#include "services/native/ModNative.h"

namespace VantorUI {

std::function<void(const std::string&)> UIHooks::SendEnterMenu;
std::function<bool()> UIHooks::ClientInited;
std::function<std::string()> UIHooks::GetHint;
std::function<void()> UIHooks::RestoreMusicVolume;
std::function<bool()> UIHooks::SupportQuit;
std::function<void()> UIHooks::NativeQuit;
std::function<bool()> UIHooks::BackKeyReleased;
std::function<bool()> UIHooks::LoginBoardShown;
std::function<bool()> UIHooks::MainBoardShown;
std::function<bool()> UIHooks::StoryGuideBoardShown;
std::function<std::shared_ptr<UIGroup>()> UIHooks::MainBoardGroup;
std::function<void()> UIHooks::ShowMainBoard;

namespace {
// Must stay below the hook definitions: objects in one source are initialised in order, and Reset
// assigns to hooks that have to be constructed first.
[[maybe_unused]] const bool kDefaults = (UIHooks::Reset(), true);
}

// Overwrites every hook, including those an owner has installed, so owners must install theirs
// again afterwards.
void UIHooks::Reset() {
    using GameClient::Client;
    SendEnterMenu = [](const std::string& uiName) {
        if (Client::Ins && Client::EventMgr())
            Client::EventMgr()->SendEvent(GameClient::EventEnum::UI_EnterMenu, {std::string(uiName)});
    };
    ClientInited = [] { return Client::IsInited(); };
    GetHint = [] { return Client::Ins && Client::Hint() ? Client::Hint()->GetHint() : std::string(); };
    RestoreMusicVolume = [] {
        if (SfxManager* sfx = SfxManager::Ins()) sfx->SetMusicVolume(SfxManager::UserMusicVolume());
    };
    SupportQuit = [] { return Client::Ins && Client::Config() && Client::Config()->SupportQuit; };
    // Through the host when there is a bridge; a host that cannot be reached must not keep the game
    // from quitting.
    NativeQuit = [] {
        // A successful request returns here; a missing bridge or a std::exception falls through to
        // Application::Quit.
        if (Client::Ins && Client::Native()) {
            try {
                GameClient::ModNative::Quit();
                return;
            } catch (const std::exception& e) {
                Engine::Debug::LogError(std::string("The host could not quit the game: ") + e.what());
            }
        }
        Engine::Application::Quit();
    };
    BackKeyReleased = [] { return Engine::Input::GetKeyUp(Engine::KeyCode::Escape); };
    LoginBoardShown = [] { return false; };
    MainBoardShown = [] { return false; };
    StoryGuideBoardShown = [] { return false; };
    MainBoardGroup = [] { return std::shared_ptr<UIGroup>(); };
    ShowMainBoard = [] {};
}

}  // namespace VantorUI
