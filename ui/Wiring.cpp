#include "ui/Wiring.h"

#include "client/ClientSeams.h"
#include "engine/EngineSeams.h"
#include "foundation/FoundationSeams.h"
#include "services/ServicesEvents.h"
#include "services/ServicesSeams.h"
#include "engine/scene/SceneManager.h"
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

void InstallClient() {
    using GameClient::ClientSeams;
    using Vantor::Localization::LanguageEnum;
    using Vantor::Localization::Localization;
    ClientSeams::ShowLoadingBoard.Install([](const std::string& text, float progress, bool showHint) {
        if (EnsureLayers()) LoadingBoard::Show(text, progress, showHint);
    });
    ClientSeams::ShowTip.Install([](const std::string& text) {
        if (EnsureLayers()) CommonTip::Show(text);
    });
    ClientSeams::GetSprite.Install([](const std::string& atlas, const std::string& sprite) -> Engine::Object* {
        return AtlasManager::GetSprite(atlas, sprite);
    });
    ClientSeams::InitLanguage.Install([] { Localization::InitLanguage(LanguageEnum::System); });
    // The control mode asks whether the game is on a television.
    ClientSeams::TVMode.Install([] { return Joystick::FocusManager::TVMode(); });
}

void InstallServices() {
    using GameClient::ServicesSeams;
    using Vantor::Localization::Localization;
    // The client's texts (configuration, word list) language-aware: the configuration is read before
    // a language is chosen, so it comes from the bare path as before.
    ServicesSeams::LoadTextAsset.Install([](const std::string& path, const Engine::TypeInfo& type) {
        return Vantor::Localization::LResources::Load(path, type);
    });
    ServicesSeams::LanguageId.Install([] { return Localization::LanguageId(); });
    // The login road's screens; the login and main boards themselves belong to the menus.
    ServicesSeams::ShowWaittingTip.Install([] {
        if (EnsureLayers()) WaittingTip::Show();
    });
    ServicesSeams::HideWaittingTip.Install([] { WaittingTip::Hide(); });
    ServicesSeams::ShowDialog.Install([](const std::string& title, const std::string& content,
                                         const std::string& confirmKey, std::function<void()> onConfirm) {
        if (EnsureLayers())
            CommonDialog::Show(title, content, LocalizedUtil::ToLocalized(confirmKey), std::move(onConfirm));
    });
    ServicesSeams::MenuBack.Install([] {
        if (ModMenu* menu = ModMenu::Ins()) menu->Back(false);
    });
    ServicesSeams::LoadScene.Install([](const std::string& scene) {
        if (GameUIInterface* ui = GameUIInterface::Ins())
            ui->LoadScene(scene);
        else if (Vantor::Update::UResources::ReqScene(scene))
            Engine::SceneManager::LoadScene(scene);
    });
    ServicesSeams::RebuildUI.Install([] { UIRoot::Rebuild(); });
    // A question a service puts to the player (a paid rename): the shared two-button dialog. One
    // listener however often the wiring runs.
    static int confirmListener = -1;
    auto& asked = GameClient::ServicesEvents::ConfirmAsked();
    if (confirmListener >= 0) asked.Remove(confirmListener);
    confirmListener = asked.Add([](const GameClient::ConfirmQuestion& q) {
        if (EnsureLayers())
            CommonDialog::Show(q.Title.c_str(), q.Content, q.ConfirmText, q.CancelText, q.Confirm, nullptr);
    });
}

void InstallFoundation() {
    using Vantor::Foundation::FoundationSeams;
    FoundationSeams::ToLocalized.Install([](std::string_view key) { return LocalizedUtil::ToLocalized(key); });
    FoundationSeams::LoadDictionary.Install([](std::string_view path) { LocalizedDict::Ins().Load(path); });
    FoundationSeams::CurrentLanguageFolder.Install([] { return Vantor::Localization::Localization::CurrentPath(); });
}

}  // namespace

void UIWiring::Install() {
    InstallClient();
    InstallServices();
    InstallFoundation();
    Engine::EngineSeams::SpriteLookup.Install([](std::string_view atlas, std::string_view name) {
        return AtlasManager::GetSprite(atlas.empty() ? std::string_view("UI") : atlas, name);
    });
}

}  // namespace GameUI
