/*
 * Fills the callback slots through which the client, services and foundation layers reach the UI.
 * Install assigns the lambdas, and a constant at the end of the file runs it while the program's
 * statics are initialised. The lambdas therefore look up the layers, the menu and the UI interface
 * when called, not when installed. Those that open a board, tip or dialog go through EnsureLayers
 * first, which makes the UI root on demand; those that hide or go back do not.
 */
#include "ui/common/ClientLinks.h"

#include "client/ClientSeams.h"
#include "client/ModGame.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "foundation/util/ScreenHooks.h"
#include "services/login/LoginHooks.h"
#include "services/net/GameServerHooks.h"
#include "services/resources/ClientResourceSeams.h"
#include "services/resources/UResources.h"
#include "ui/common/Atlas.h"
#include "ui/common/Dialogs.h"
#include "ui/focus/FocusManager.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"
#include "ui/scenes/SceneSwitch.h"

namespace GameUI {

namespace {

// The layers come with the UI root; the first board or tip of the run makes it.
bool EnsureLayers() { return (ModMenu::Ins() && ModTip::Ins()) || UIRoot::Create(); }

}  // namespace

// The lambdas capture nothing, so none holds a pointer that a rebuild of the UI root could leave
// dangling.
void ClientLinks::Install() {
    using GameClient::ClientSeams;
    using Vantor::Localization::LanguageEnum;
    using Vantor::Localization::Localization;
    ClientSeams::ShowLoadingBoard = [](const std::string& text, float progress, bool showHint) {
        // If the root cannot be made, the request is dropped and the caller gets no sign of it.
        if (EnsureLayers()) LoadingBoard::Show(text, progress, showHint);
    };
    ClientSeams::ShowTip = [](const std::string& text) {
        if (EnsureLayers()) CommonTip::Show(text);
    };
    // The return type is spelled out so that the Sprite pointer converts to the Object the slot
    // hands back.
    ClientSeams::GetSprite = [](const std::string& atlas, const std::string& sprite) -> Engine::Object* {
        return AtlasManager::GetSprite(atlas, sprite);
    };
    ClientSeams::InitLanguage = [] { Localization::InitLanguage(LanguageEnum::System); };
    // The client's texts (configuration, word list) language-aware: the configuration is read before
    // a language is chosen, so it comes from the bare path as before.
    Vantor::Update::ClientResourceSeams::LoadTextAsset = [](const std::string& path, const Engine::TypeInfo& type) {
        return Vantor::Localization::LResources::Load(path, type);
    };
    GameClient::GameServerHooks::LanguageId = [] { return Localization::LanguageId(); };

    // The login road's screens; the login and main boards themselves belong to the menus.
    using GameClient::LoginHooks;
    LoginHooks::ShowWaittingTip = [] {
        if (EnsureLayers()) WaittingTip::Show();
    };
    // No EnsureLayers here: hiding a tip is no reason to create the UI root.
    LoginHooks::HideWaittingTip = [] { WaittingTip::Hide(); };
    LoginHooks::ShowDialog = [](const std::string& title, const std::string& content, const std::string& confirmKey,
                                std::function<void()> onConfirm) {
        // Only confirmKey is looked up as a text key; title and content are shown as passed.
        // Without layers no dialog appears and onConfirm is not run.
        if (EnsureLayers())
            CommonDialog::Show(title, content, LocalizedUtil::ToLocalized(confirmKey), std::move(onConfirm));
    };
    LoginHooks::MenuBack = [] {
        if (ModMenu* menu = ModMenu::Ins()) menu->Back(false);
    };
    LoginHooks::LoadScene = [] (const std::string& scene) {
        // The UI interface does the switch when it exists. Otherwise the engine loads the scene
        // directly, but only once ReqScene has returned true; on false the current scene stays.
        if (GameUIInterface* ui = GameUIInterface::Ins())
            ui->LoadScene(scene);
        else if (Vantor::Update::UResources::ReqScene(scene))
            Engine::SceneManager::LoadScene(scene);
    };
    LoginHooks::RebuildUI = [] { UIRoot::Rebuild(); };
    LocalizedUtil::InstallHooks();
    AtlasManager::Install();
    // The control mode asks whether the game is on a television.
    GameClient::ModGame::hooks().TVMode = [] { return Joystick::FocusManager::TVMode(); };

    using Vantor::Foundation::ScreenHooks;
    // Read afresh on each call, so a changed screen size is picked up.
    ScreenHooks::ScreenSize = [] {
        return Engine::Vector2(static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()));
    };
    ScreenHooks::PointerPosition = [] { return Engine::Input::mousePosition(); };
    ScreenHooks::PrimaryButtonDown = [] { return Engine::Input::GetMouseButtonDown(0); };
    ScreenHooks::PlaceRect = [](Engine::GameObject& g, const Vantor::Foundation::RectPlacement& p) {
        auto* rt = g.GetComponent<Engine::RectTransform>();
        // False tells the caller that the object has no RectTransform and nothing was moved.
        if (!rt) return false;
        rt->SetAnchorMin(p.anchorMin);
        rt->SetAnchorMax(p.anchorMax);
        rt->SetAnchoredPosition(p.anchoredPosition);
        rt->SetSizeDelta(p.sizeDelta);
        return true;
    };
}

namespace {
// The comma expression runs Install and then yields true as the constant's value. The order
// against statics in other source files is not fixed by the language, so code running that early
// cannot count on the slots being filled.
[[maybe_unused]] const bool kInstalled = (ClientLinks::Install(), true);
}

}  // namespace GameUI
