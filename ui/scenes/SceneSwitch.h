#pragma once
// Moving between the menu scene and a track scene, and the board that shows loading progress.
#include "engine/core/Fields.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/scene/Singleton.h"
#include "ui/stack/UIStack.h"

#include <functional>
#include <memory>
#include <string>

namespace GameUI {

class GameUIInterface : public Singleton<GameUIInterface> {
    VANTOR_COMPONENT(GameUIInterface, Singleton<GameUIInterface>, "GameUI.GameUIInterface")
public:
    static constexpr const char* MenuSceneName = "Garage";
    void LoadScene(const std::string& sceneName);
    std::shared_ptr<Engine::SceneLoadOperation> LoadSceneAsync(const std::string& sceneName);
    // Loads the menu scene behind the loading board, then returns the menu layer to `backGroup`.
    void ExitGame(VantorUI::UIGroupPtr backGroup, std::function<void()> onDone = nullptr);

private:
    Engine::Routine ExitGameRoutine(VantorUI::UIGroupPtr backGroup, std::function<void()> onDone);
};

class LoadingBoard : public VantorUI::SingleUIStackBehaviour<LoadingBoard> {
    VANTOR_COMPONENT(LoadingBoard, VantorUI::UIStackBehaviour, "GameUI.LoadingBoard")
public:
    static constexpr const char* UIPrefabName = "UI/Board/Common/LoadingBoard";
    std::string _showText;
    float _loadingPecent = 0.0f;
    Engine::Ref<Engine::Text> Txt;
    Engine::Ref<Engine::RawImage> rawLogo;
    Engine::Ref<Engine::GameObject> goWaiting;
    Engine::Ref<Engine::GameObject> goBar;
    Engine::Ref<Engine::RectTransform> barRect;
    float timer = 0.0f;

    // Opens the board when none is shown; `text` is not shown (the board shows a hint or nothing).
    static void Show(const std::string& text, float percent, bool showHint);
    void UpdateContent(const std::string& text, float percent, bool showHint);
    void SetLoadingBarValue(float percent);
    void OnUISpawned() override;

    static void Reflect(Engine::TypeBuilder<LoadingBoard>& t) {
        t.Field("Txt", &LoadingBoard::Txt)
            .Field("rawLogo", &LoadingBoard::rawLogo)
            .Field("goWaiting", &LoadingBoard::goWaiting)
            .Field("goBar", &LoadingBoard::goBar)
            .Field("barRect", &LoadingBoard::barRect);
    }

private:
    Engine::Ref<Engine::RectTransform> parentRect;
};

// Loads the scene "Game" from a loading scene, showing a progress that grows at most
// `ProcessSpeed` per second.
class LoadingSceneHelper : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(LoadingSceneHelper, Engine::MonoBehaviour, "GameUI.LoadingSceneHelper")
public:
    static inline std::string LoadingSceneName = "Game";
    static inline float progress = 0.0f;
    float ProcessSpeed = 1.0f;
    std::shared_ptr<Engine::SceneLoadOperation> async;
    void Start() override;
    static void Reflect(Engine::TypeBuilder<LoadingSceneHelper>& t) { t.Field("ProcessSpeed", &LoadingSceneHelper::ProcessSpeed); }

private:
    Engine::Routine Run();
};

}  // namespace GameUI
