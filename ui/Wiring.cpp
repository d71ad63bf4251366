#include "ui/Wiring.h"

#include "client/ClientEvents.h"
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

constexpr const char* me = "ui";

void ShowMessage(const std::string& title, const std::string& content, const std::string& confirmKey,
                 std::function<void()> onConfirm) {
    if (EnsureLayers()) CommonDialog::Show(title, content, LocalizedUtil::ToLocalized(confirmKey), std::move(onConfirm));
}

void InstallClient() {
    using GameClient::ClientEvents;
    using GameClient::ClientSeams;
    using Vantor::Localization::LanguageEnum;
    using Vantor::Localization::Localization;
    ClientEvents::Loading.Subscribe(me, [](const std::string& text, float progress, bool showHint) {
        if (EnsureLayers()) LoadingBoard::Show(text, progress, showHint);
    });
    ClientEvents::Notice.Subscribe(me, [](const std::string& text) {
        if (EnsureLayers()) CommonTip::Show(text);
    });
    ClientEvents::Localizing.Subscribe(me, [] { Localization::InitLanguage(LanguageEnum::System); });
    ClientSeams::GetSprite.Install([](const std::string& atlas, const std::string& sprite) -> Engine::Object* {
        return AtlasManager::GetSprite(atlas, sprite);
    });
    // The control mode asks whether the game is on a television.
    ClientSeams::TVMode.Install([] { return Joystick::FocusManager::TVMode(); });
}

void InstallServices() {
    using GameClient::ServicesEvents;
    using GameClient::ServicesSeams;
    using Vantor::Localization::Localization;
    // The client's texts (configuration, word list) language-aware: the configuration is read before
    // a language is chosen, so it comes from the bare path as before.
    ServicesSeams::LoadTextAsset.Install([](const std::string& path, const Engine::TypeInfo& type) {
        return Vantor::Localization::LResources::Load(path, type);
    });
    ServicesSeams::LanguageId.Install([] { return Localization::LanguageId(); });
    // The login road's screens; the login and main boards themselves belong to the menus.
    ServicesEvents::Asking.Subscribe(me, [] {
        if (EnsureLayers()) WaittingTip::Show();
    });
    ServicesEvents::Answered.Subscribe(me, [] { WaittingTip::Hide(); });
    // The login's failure and the services' messages: the shared one-button dialog.
    ServicesEvents::EnterFailed.Subscribe(me, ShowMessage);
    ServicesEvents::Alert.Subscribe(me, ShowMessage);
    // Into the game: the menu layer goes back one page (the main board of the menus follows).
    ServicesEvents::EnteredGame.Subscribe(me, [] {
        if (ModMenu* menu = ModMenu::Ins()) menu->Back(false);
    });
    ServicesEvents::LoggingOut.Subscribe(me, [](const std::string& scene) {
        if (GameUIInterface* ui = GameUIInterface::Ins())
            ui->LoadScene(scene);
        else if (Vantor::Update::UResources::ReqScene(scene))
            Engine::SceneManager::LoadScene(scene);
    });
    ServicesEvents::LoggedOut.Subscribe(me, [] { UIRoot::Rebuild(); });
    // A question a service puts to the player (a paid rename): the shared two-button dialog.
    ServicesEvents::ConfirmAsked.Subscribe(me, [](const GameClient::ConfirmQuestion& q) {
        if (EnsureLayers())
            CommonDialog::Show(q.Title.c_str(), q.Content, q.ConfirmText, q.CancelText, q.Confirm, nullptr);
    });
}

void InstallFoundation() {
    using Vantor::Foundation::FoundationSeams;
    FoundationSeams::ToLocalized.Install([](std::string_view key) { return LocalizedUtil::ToLocalized(key); });
    FoundationSeams::TextDictionary.Install([]() -> Vantor::Foundation::ITextDictionary* { return &LocalizedDict::Ins(); });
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
