#pragma once
// Two boards on the road of a race that no board opens yet (the developer menu does). The task board
// shows the level's tasks with their progress and the stars earned before, animates in and opens
// the countdown board four seconds of game time later. The finish-movie board sits between the
// finish and the result screen: its next button opens the result screen.
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"
#include "ui/stack/UIStack.h"
#include "ui/tween/UITweener.h"

namespace GameUI {

class GameTaskBoard : public VantorUI::UIStackBehaviour {
    VANTOR_COMPONENT(GameTaskBoard, VantorUI::UIStackBehaviour, "GameUI.GameTaskBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/GameTaskBoard";
    static inline const std::vector<std::string> UINames = {UIPrefabPath};
    static constexpr float kCountDownDelay = 4.0f;
    static constexpr float kTweenStep = 0.25f;

    std::vector<Engine::Ref<Engine::Image>> TaskStars;
    std::vector<Engine::Ref<Engine::Text>> TaskDescs, TaskValues;
    Engine::Ref<UITweener> BackTweener, TitleTweener, TagTweener;
    std::vector<Engine::Ref<UITweener>> TaskTweeners;

    static GameTaskBoard* Show(bool destroyBefore);
    void Init();
    void SetTasks();
    void ShowTweener(UITweener* tweener, float delay);

    static void Reflect(Engine::TypeBuilder<GameTaskBoard>& t);

private:
    Engine::Routine CountDownLater();
};

class FinishMovieBoard : public VantorUI::UIStackBehaviour {
    VANTOR_COMPONENT(FinishMovieBoard, VantorUI::UIStackBehaviour, "FinishMovieBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/FinishMovieBoard";

    static FinishMovieBoard* Show();
    void OnBtnNextClick();

    static void Reflect(Engine::TypeBuilder<FinishMovieBoard>& t) {
        t.Method("OnBtnNextClick", &FinishMovieBoard::OnBtnNextClick);
    }
};

}  // namespace GameUI
