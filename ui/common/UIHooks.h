#pragma once
// What the UI layer needs from the client core and the menus. The defaults ask the client core (and
// stay quiet while there is no client); the hooks whose owners are built above the UI have a
// harmless stand-in until their owner installs its own.
#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>

namespace VantorUI {

class UIGroup;

struct UIHooks {
    // Client.EventMgr.SendEvent(UI_EnterMenu, {uiName}); nothing without a client.
    static std::function<void(const std::string& uiName)> SendEnterMenu;
    // Client.IsInited.
    static std::function<bool()> ClientInited;
    // Client.Hint.GetHint(); "" without a client.
    static std::function<std::string()> GetHint;
    // SfxManager.SetMusicVolume of the user's music volume (SfxManager's seam); nothing without one.
    static std::function<void()> RestoreMusicVolume;
    // Client.Config SupportQuit; false without a client.
    static std::function<bool()> SupportQuit;
    // ModNative.Quit() when the client has a bridge; else (or when the host fails) Application::Quit.
    static std::function<void()> NativeQuit;
    // The back key (Escape) was released this frame (the input state).
    static std::function<bool()> BackKeyReleased;
    // LoginBoard.Ins exists and its object is active; stand-in: false.
    static std::function<bool()> LoginBoardShown;
    // MainBoard.Ins exists, its object is active and MainBoard.IsShow; stand-in: false.
    static std::function<bool()> MainBoardShown;
    // StoryGuideBoard.Ins exists; stand-in: false.
    static std::function<bool()> StoryGuideBoardShown;
    // MainBoard.GroupIns, where a menu-layer BackTo to a lost group goes; stand-in: none.
    static std::function<std::shared_ptr<UIGroup>()> MainBoardGroup;
    // MainBoard.Show(), for when the menu layer was emptied with no main board to go back to.
    static std::function<void()> ShowMainBoard;

    static void Reset();
};

}  // namespace VantorUI
