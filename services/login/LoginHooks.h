#pragma once
// What the login road needs from the UI, analytics and payment, as replaceable functions. Each has
// a stand-in so that the road runs headless; the owning subsystem installs its own at start.
#include <functional>
#include <string>

namespace GameClient {

struct LoginHooks {
    // The waiting tip shown while a server step runs. Stand-in: log lines.
    static std::function<void()> ShowWaittingTip;
    static std::function<void()> HideWaittingTip;
    // The login board with its account, register and quick-login pages. Stand-in: a log line.
    static std::function<void()> ShowLoginBoard;
    // The shared dialog: title, content, confirm text (a UI-table key), confirm action.
    // Stand-in: an error log line; nobody confirms.
    static std::function<void(const std::string& title, const std::string& content, const std::string& confirmText,
                              std::function<void()> onConfirm)>
        ShowDialog;
    // The menu layer goes back one page without destroying it, then the main board opens.
    // Stand-ins: nothing, and a log line.
    static std::function<void()> MenuBack;
    static std::function<void()> ShowMainBoard;
    // Scene switching behind the loading board. Stand-in: the engine's scene load when the scene exists.
    static std::function<void(const std::string& scene)> LoadScene;
    // Replaces the scene object "UI" by a fresh one from "UI/Common/UI". Stand-in: the template
    // through the resource facade when it exists; else the old object is only removed.
    static std::function<void()> RebuildUI;
    // The player's nickname in the settings record. Stand-in: empty.
    static std::function<std::string()> Nickname;
    // The analytics account and the payment start after entering the game. Stand-ins: nothing.
    static std::function<void(const std::string& uid, const std::string& nickname)> SetAnalyticsAccount;
    static std::function<void()> InitIAP;

    static void Reset();
};

}  // namespace GameClient
