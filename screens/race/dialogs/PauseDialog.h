#pragma once
// The dialog of a paused race: the match's name and game mode, the level tasks with their progress
// (or the online mode's description), the kind of reward and, on a television, the remote's hint.
// Its buttons resume the race, open the settings over it, or leave the race for the board the match
// came from. It is a page of its own over the HUD, whose group stays parked while it is open.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Graphic.h"

namespace GameUI {

class PauseDialog : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(PauseDialog, Engine::MonoBehaviour, "GameUI.PauseDialog")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/PauseDialog";
    static const std::vector<std::string>& UINames();

    Engine::Ref<Engine::Text> Name, Desc;
    std::vector<Engine::Ref<Engine::Image>> TaskStars;
    std::vector<Engine::Ref<Engine::Text>> TaskDescs, TaskValues;
    Engine::Ref<Engine::GameObject> NormalReward, ChallengeReward, TaskList, OnlineTask;
    Engine::Ref<Engine::Text> OnlineTaskTxt;
    Engine::Ref<Engine::GameObject> ControllerTip;

    // The caller has paused the race.
    static PauseDialog* Show(bool destroyBefore);
    void Init();
    void SetTasks();
    void SetReward();
    void OnBtnResumeClick();
    void OnBtnSettingClick();
    void OnBtnExitClick();

    // A task star greyed out, or lit in the stars' yellow.
    static void SetGrey(Engine::Image* star, bool grey);

    static void Reflect(Engine::TypeBuilder<PauseDialog>& t) {
        t.Field("Name", &PauseDialog::Name)
            .Field("Desc", &PauseDialog::Desc)
            .Field("TaskStars", &PauseDialog::TaskStars)
            .Field("TaskDescs", &PauseDialog::TaskDescs)
            .Field("TaskValues", &PauseDialog::TaskValues)
            .Field("NormalReward", &PauseDialog::NormalReward)
            .Field("ChallengeReward", &PauseDialog::ChallengeReward)
            .Field("TaskList", &PauseDialog::TaskList)
            .Field("OnlineTask", &PauseDialog::OnlineTask)
            .Field("OnlineTaskTxt", &PauseDialog::OnlineTaskTxt)
            .Field("ControllerTip", &PauseDialog::ControllerTip)
            .Method("OnBtnResumeClick", &PauseDialog::OnBtnResumeClick)
            .Method("OnBtnSettingClick", &PauseDialog::OnBtnSettingClick)
            .Method("OnBtnExitClick", &PauseDialog::OnBtnExitClick);
    }
};

}  // namespace GameUI
