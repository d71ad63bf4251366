#include "ui/common/UIHooks.h"

#include "engine/platform/Application.h"

namespace VantorUI {

std::function<void(const std::string&)> UIHooks::SendEnterMenu;
std::function<bool()> UIHooks::TVMode;
std::function<void(Engine::GameObject*)> UIHooks::AddFocusRoot;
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
[[maybe_unused]] const bool kDefaults = (UIHooks::Reset(), true);
}

void UIHooks::Reset() {
    SendEnterMenu = [](const std::string&) {};
    TVMode = [] { return false; };
    AddFocusRoot = [](Engine::GameObject*) {};
    ClientInited = [] { return false; };
    GetHint = [] { return std::string(); };
    RestoreMusicVolume = [] {};
    SupportQuit = [] { return false; };
    NativeQuit = [] { Engine::Application::Quit(); };
    BackKeyReleased = [] { return false; };
    LoginBoardShown = [] { return false; };
    MainBoardShown = [] { return false; };
    StoryGuideBoardShown = [] { return false; };
    MainBoardGroup = [] { return std::shared_ptr<UIGroup>(); };
    ShowMainBoard = [] {};
}

}  // namespace VantorUI
