#pragma once
// The tutorial's choice of the touch control: buttons or tilt. It opens on the help layer over the
// dialog backdrop, saves the mode chosen and closes; its leaving the pool lets an armed first-race
// guide go on. No road of the game opens it: the developer menu does.
#include "engine/core/MonoBehaviour.h"
#include "ui/stack/UIStack.h"

#include <string>
#include <vector>

namespace GameUI {

class GuideControlSettingBoard : public VantorUI::UIStackBehaviour {
    VANTOR_COMPONENT(GuideControlSettingBoard, VantorUI::UIStackBehaviour, "GameUI.GuideControlSettingBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/GuideControlSettingBoard";
    static const std::vector<std::string>& UIPrefabNames();

    // None when there is no help layer.
    static GuideControlSettingBoard* Show();
    void OnBtnModeClick();
    void OnGravityModeClick();
    void OnUIDespawn() override;

    static void Reflect(Engine::TypeBuilder<GuideControlSettingBoard>& t) {
        t.Method("OnBtnModeClick", &GuideControlSettingBoard::OnBtnModeClick)
            .Method("OnGravityModeClick", &GuideControlSettingBoard::OnGravityModeClick);
    }
};

// An empty board component: kept so that resources naming it still load.
class GameBoard : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(GameBoard, Engine::MonoBehaviour, "GameUI.GameBoard")
};

}  // namespace GameUI
