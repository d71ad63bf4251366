#pragma once
// Where the services call the libraries built on them (see engine/core/Seam.h): the UI layer (the
// waiting tip, the shared dialog, the menu layer, scene switching, the UI root, the language, the
// language-aware text loader) and the menu screens (the login and main boards). Each stand-in lets
// the login road and the game-server link run headless on their own.
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Seam.h"
#include "engine/core/Type.h"

namespace GameClient {

namespace detail {
// The scene, when the engine has it.
void LoadKnownScene(const std::string& scene);
// Replaces the scene object "UI" by a fresh one from "UI/Common/UI" when that template exists;
// else the old object is only removed.
void RebuildUIFromTemplate();
Engine::Object* LoadThroughFacade(const std::string& path, const Engine::TypeInfo& type);
}  // namespace detail

struct ServicesSeams {
    // ---- the UI layer ----
    // The waiting tip shown while a server step runs. Stand-ins: log lines.
    static inline Engine::Seam<void()> ShowWaittingTip{"ServicesSeams.ShowWaittingTip", "ui",
                                                       [] { Engine::Debug::Log("[WaittingTip] shown"); }};
    static inline Engine::Seam<void()> HideWaittingTip{"ServicesSeams.HideWaittingTip", "ui",
                                                       [] { Engine::Debug::Log("[WaittingTip] hidden"); }};
    // The shared dialog: title, content, confirm text (a UI-table key), confirm action. Stand-in:
    // an error log line; nobody confirms.
    static inline Engine::Seam<void(const std::string& title, const std::string& content,
                                    const std::string& confirmText, std::function<void()> onConfirm)>
        ShowDialog{"ServicesSeams.ShowDialog", "ui",
                   [](const std::string& title, const std::string& content, const std::string&, std::function<void()>) {
                       Engine::Debug::LogError("[CommonDialog] " + title + (content.empty() ? "" : ": " + content));
                   }};
    // The menu layer goes back one page without destroying it. Stand-in: nothing.
    static inline Engine::Seam<void()> MenuBack{"ServicesSeams.MenuBack", "ui", [] {}};
    // Scene switching behind the loading board. Stand-in: the engine's scene load when the scene exists.
    static inline Engine::Seam<void(const std::string& scene)> LoadScene{"ServicesSeams.LoadScene", "ui",
                                                                         detail::LoadKnownScene};
    // Replaces the scene object "UI" by a fresh one. Stand-in: from the template, when it exists.
    static inline Engine::Seam<void()> RebuildUI{"ServicesSeams.RebuildUI", "ui", detail::RebuildUIFromTemplate};
    // The number of the current language (zh_CN 1000, zh_TW 1001, en_US 2000, fr_FR 3000).
    // Stand-in: English.
    static inline Engine::Seam<int()> LanguageId{"ServicesSeams.LanguageId", "ui", [] { return 2000; }};
    // How the client's texts are found (the word list differs by language). Stand-in: the resource
    // facade.
    static inline Engine::Seam<Engine::Object*(const std::string& path, const Engine::TypeInfo& type)> LoadTextAsset{
        "ServicesSeams.LoadTextAsset", "ui", detail::LoadThroughFacade};

    // ---- the menu screens ----
    // The login board with its account, register and quick-login pages; the main board. Stand-ins:
    // log lines.
    static inline Engine::Seam<void()> ShowLoginBoard{"ServicesSeams.ShowLoginBoard", "screens_menus",
                                                      [] { Engine::Debug::Log("[LoginBoard] shown"); }};
    static inline Engine::Seam<void()> ShowMainBoard{"ServicesSeams.ShowMainBoard", "screens_menus",
                                                     [] { Engine::Debug::Log("[MainBoard] shown"); }};

    static void Reset() { Engine::SeamBase::ResetGroup("ServicesSeams"); }
};

}  // namespace GameClient
