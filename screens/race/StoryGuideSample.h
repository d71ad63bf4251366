#pragma once
// Scene component of "StoryGuideSample": a tutorial guide run end to end through the overlay, as the
// game's guides run. Once the client has entered, the guide is armed and the remote sample board
// opens; the board's entering starts the guide (Guide_Start), whose steps run in the step queue:
// first the game pauses (time scale 0) and the overlay points its finger at the board's first button
// in a dark hole, with typed words; a tap on the finger (or the confirm key) completes the words, the
// next passes the tap on to the button. Then the hole opens and the words say so; a tap anywhere ends
// the guide: the overlay closes, time runs again, and the run ends once the overlay has gone.
#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "progression/guide/StoryGuides.h"

namespace GameUI {

// The sample's guide: started by the sample board's entering, two steps and an end.
class StoryGuide_0_Sample final : public GameClient::BoardGuide {
public:
    std::string_view ClassName() const override { return "StoryGuide_0_Sample"; }
    int ends() const { return ends_; }

protected:
    std::string_view BoardName() const override { return "FocusSampleBoard"; }
    std::vector<std::function<void()>> Steps() override;
    void OnGuideEnd() override;

private:
    int ends_ = 0;
};

class StoryGuideSample : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(StoryGuideSample, Engine::MonoBehaviour, "GameUI.StoryGuideSample")
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    StoryGuide_0_Sample* guide() const { return guide_.get(); }

private:
    enum class Stage { Booting, Guiding, Closing } stage_ = Stage::Booting;
    std::unique_ptr<StoryGuide_0_Sample> guide_;
};

}  // namespace GameUI
