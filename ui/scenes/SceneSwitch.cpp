/*
 * Moves between scenes and shows progress meanwhile. GameUIInterface passes each scene name to the
 * resource service before the engine loads it, and its exit routine feeds LoadingBoard until the
 * menu scene is loaded, then restores the music volume and the menu stack. LoadingSceneHelper runs
 * a load of its own and holds the new scene back until its smoothed progress is full.
 */
#include "ui/scenes/SceneSwitch.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "services/resources/UResources.h"
#include "client/Client.h"
#include "client/ModHint.h"
#include "foundation/FoundationSeams.h"
#include "foundation/audio/SfxManager.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace GameUI {


void GameUIInterface::LoadScene(const std::string& sceneName) {
    Vantor::Update::UResources::ReqScene(sceneName);
    Engine::SceneManager::LoadScene(sceneName);
}

std::shared_ptr<Engine::SceneLoadOperation> GameUIInterface::LoadSceneAsync(const std::string& sceneName) {
    Vantor::Update::UResources::ReqScene(sceneName);
    return Engine::SceneManager::LoadSceneAsync(sceneName);
}

void GameUIInterface::ExitGame(VantorUI::UIGroupPtr backGroup, std::function<void()> onDone) {
    StartRoutine(ExitGameRoutine(std::move(backGroup), std::move(onDone)));
}

Engine::Routine GameUIInterface::ExitGameRoutine(VantorUI::UIGroupPtr backGroup, std::function<void()> onDone) {
    std::shared_ptr<Engine::AsyncOperation> op = LoadSceneAsync(MenuSceneName);
    const std::string text = LocalizedUtil::ToLocalized("GAMEUI_GAMEUIINTERFACE_LOADSCENE");
    // A null operation skips the loop but not the steps after it, so the menu is still restored
    // and onDone still called.
    while (op && !op->isDone()) {
        LoadingBoard::Show(text, op->progress(), true);
        co_await op;
    }
    // A frame passes on either side of the full bar, so BackTo runs in a later frame than the one
    // that set the bar to 100%.
    co_await Engine::NextFrame{};
    LoadingBoard::Show(text, 1.0f, true);
    co_await Engine::NextFrame{};
    // The music comes back at the player's volume (the race's end faded it out).
    const float music = Vantor::Foundation::FoundationSeams::UserMusicVolume();
    if (SfxManager* sfx = SfxManager::Ins()) sfx->SetMusicVolume(music);
    if (ModMenu* menu = ModMenu::Ins()) menu->BackTo(backGroup, false);
    if (onDone) onDone();
}

void LoadingBoard::Show(const std::string& text, float percent, bool showHint) {
    if (!Ins()) {
        ModMenu* menu = ModMenu::Ins();
        if (!menu) return;
        // Cover is given one path, so the board is item 0. BoardOf closes the group again when the
        // component is missing, and nothing is updated then.
        if (!menu->BoardOf<LoadingBoard>(menu->Cover({UIPrefabName}, "", false), 0)) return;
    }
    if (LoadingBoard* b = Ins()) b->UpdateContent(b->Txt ? b->Txt->text() : std::string(), percent, showHint);
}

void LoadingBoard::UpdateContent(const std::string& text, float percent, bool showHint) {
    if (Txt) Txt->SetText(text);
    SetLoadingBarValue(percent);
    if (goBar) goBar->SetActive(showHint);
    if (goWaiting) goWaiting->SetActive(!showHint);
    if (Txt) Txt->gameObject()->SetActive(showHint);
    // Replaces the text set above with a hint, asked for anew on each call, or with an empty
    // string when there is no client or hint module.
    if (showHint && Txt) {
        using GameClient::Client;
        Txt->SetText(Client::Ins && Client::Hint() ? Client::Hint()->GetHint() : std::string());
    }
    if (rawLogo) rawLogo->SetTexture(Vantor::Localization::LResources::Load<Engine::Texture2D>("Logo"));
}

void LoadingBoard::SetLoadingBarValue(float percent) {
    Engine::RectTransform* bar = barRect.get();
    if (!bar) return;
    if (!parentRect) parentRect = bar->parentRectTransform();
    percent = Engine::Mathf::Clamp01(percent);
    const float parentWidth = parentRect ? parentRect->rect().width : bar->parentRect().width;
    // The full bar stays 10 units narrower than its parent: at a parent width of 410, 0.5 gives
    // 200 and 1 gives 400. The clamp above keeps larger values from going past that.
    bar->SetSizeWithCurrentAnchors(0, percent * (parentWidth - 10.0f));
}

void LoadingBoard::OnUISpawned() {
    SingleUIStackBehaviour<LoadingBoard>::OnUISpawned();
    SetLoadingBarValue(0);
    timer = 0;
}

void LoadingSceneHelper::Start() {
    progress = 0.0f;
    StartRoutine(Run());
}

Engine::Routine LoadingSceneHelper::Run() {
    // Leaves at once when another load is running, so progress stays at 0 and async is not set by
    // this run.
    if (Engine::SceneManager::IsLoading()) co_return;
    async = Engine::SceneManager::LoadSceneAsync(LoadingSceneName);
    if (!async) co_return;
    async->allowSceneActivation = false;
    while (true) {
        co_await Engine::WaitForEndOfFrame{};
        if (progress < 0.99f) {
            // An operation progress of 0.9 counts as full, so 0.45 gives a target of 0.5.
            const float target = async->progress() / 0.9f;
            const float dt = Engine::Time::deltaTime();
            // With progress 0.2, target 0.8, a frame of 0.1 s and speed 1, the needed rate is 6,
            // so progress moves only to 0.3. The dt test prevents a division by zero; a frame
            // without elapsed time takes the target directly.
            if (dt > 0 && (target - progress) / dt > ProcessSpeed)
                progress += ProcessSpeed * dt;
            else
                progress = target;
        }
        if (progress >= 0.99f) {
            progress = 1.0f;
            // Waits until the end of one more frame, so readers of progress can see 1 before the
            // scene is allowed to activate.
            co_await Engine::WaitForEndOfFrame{};
            async->allowSceneActivation = true;
            co_return;
        }
    }
}

}  // namespace GameUI
