#pragma once
// A board to try the remote on: a row of buttons (one opens the shared dialog, one shows its press
// effect while held), a slider, a number spin and an option spin, a scroll view of buttons and a
// back button that the back key clicks. Every control carries a focusable element, so the direction
// keys, confirm and back alone use all of it. `FocusSample` opens it in TV mode once the client has
// entered the game (scene "FocusSample"), and ends the run when it is closed.
#include "engine/ui/Controls.h"
#include "ui/controls/SmallControls.h"
#include "ui/stack/UIStack.h"

namespace GameUI {

class FocusSampleBoard : public VantorUI::SingleUIStackBehaviour<FocusSampleBoard> {
    VANTOR_COMPONENT(FocusSampleBoard, VantorUI::UIStackBehaviour, "GameUI.FocusSampleBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/FocusSampleBoard/FocusSampleBoard";
    Engine::Ref<Engine::Text> Status;
    Engine::Ref<NumSpin> Players;
    Engine::Ref<OptionSpin> Map;
    Engine::Ref<Engine::Slider> Volume;

    static FocusSampleBoard* Show();
    void OnUIEnterStack() override;
    void OpenDialog();
    void OnButtonA();
    void SetStatus(const std::string& text);

    static void Reflect(Engine::TypeBuilder<FocusSampleBoard>& t) {
        t.Field("Status", &FocusSampleBoard::Status)
            .Field("Players", &FocusSampleBoard::Players)
            .Field("Map", &FocusSampleBoard::Map)
            .Field("Volume", &FocusSampleBoard::Volume)
            .Method("OpenDialog", &FocusSampleBoard::OpenDialog)
            .Method("OnButtonA", &FocusSampleBoard::OnButtonA);
    }
};

// Scene component: the game in TV mode with the sample board over the menu scene.
class FocusSample : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(FocusSample, Engine::MonoBehaviour, "GameUI.FocusSample")
public:
    void Awake() override;
    void Update() override;

private:
    VantorUI::UIGroupPtr group_;
};

}  // namespace GameUI
