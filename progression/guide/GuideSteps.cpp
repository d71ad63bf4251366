/*
 * Turns a guide's table of steps into the actions that the step queue runs. Each action carries
 * the guide's id and its own step, looks the guide up when it runs, sets the overlay's finger and
 * words, and ends by arming the tap wait the step asks for. A step may also finish the guide,
 * before that wait or after its tap.
 */
#include "progression/guide/GuideSteps.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "progression/guide/GuideOverlay.h"
#include "progression/guide/ModGuide.h"
#include "progression/guide/StoryGuideBase.h"
#include "ui/localization/Localization.h"

namespace GameClient::GuideSteps {

namespace {

// The guide by its id: a step or a tap that comes after the guides were rebuilt finds none.
StoryGuideBase* GuideById(int id) {
    ModGuide* guides = ModGuide::Current();
    return guides ? guides->Find(id) : nullptr;
}

Engine::Vector3 PointOf(const Place& p, IGuideOverlay& overlay) {
    // With ScreenByAspect(0.3, 0.4, 0.5, 0.6) this gives (0.3, 0.4) while IsScreen() is true and
    // (0.5, 0.6) otherwise.
    return p.byAspect && !overlay.IsScreen() ? p.narrowAt : p.at;
}

// The guide and the control are looked up before the overlay is touched, so a step that throws for
// either leaves the picture as it was.
void Run(int id, const Step& s, bool opening) {
    StoryGuideBase* guide = GuideById(id);
    if (!guide) throw std::runtime_error("guide " + std::to_string(id) + " is gone");
    if (!s.note.empty()) ModGuide::Log(s.note);
    Engine::GameObject* target = nullptr;
    if (!s.target.empty()) {
        target = Engine::GameObject::Find(s.target);
        if (!target) throw std::runtime_error("the guide's control " + s.target + " is missing");
    }
    IGuideOverlay& overlay = guide->Guide();
    overlay.SetClickAreasCatch(true);
    if (s.freeze) Engine::Time::SetTimeScale(0);
    if (s.finger.kind == Place::Kind::None) {
        overlay.ActiveBlackBack(true);
    } else {
        if (opening) {
            overlay.ActiveDarkHole(true);
            overlay.ActiveFinger(true);
        }
        overlay.SetFingerPos(s.finger.kind == Place::Kind::Target ? target : nullptr, PointOf(s.finger, overlay));
        if (s.holeRadius > 0) overlay.SetDarkHoleRadius(s.holeRadius);
    }
    if (s.words.kind == Place::Kind::None)
        overlay.ActiveWord(false);
    else
        overlay.SetWordPos(s.words.kind == Place::Kind::Target ? target : nullptr, PointOf(s.words, overlay),
                           LocalizedUtil::ToLocalized(s.key), s.tip, nullptr, nullptr);
    // The guide is still needed below to arm the wait, so finishing must not destroy it;
    // FinishGuide itself only takes the id off its list.
    if (s.finish == Finish::BeforeWait) guide->Disable();
    if (s.beforeWait) s.beforeWait();
    std::function<void()> onFinish;
    if (s.finish == Finish::AfterTap)
        onFinish = [id] {
            if (StoryGuideBase* g = GuideById(id)) g->Disable();
        };
    // A screen tap gets no target, even when the step names a control to place its finger or
    // words.
    if (s.wait == Wait::FingerTap)
        guide->ClearFingerClick(target, std::move(onFinish));
    else
        guide->ClearScreenClick(nullptr, std::move(onFinish));
}

}  // namespace

std::vector<std::function<void()>> Build(StoryGuideBase& guide, std::vector<Step> steps, bool opening) {
    std::vector<std::function<void()>> actions;
    const int id = guide.GuideId();
    for (std::size_t i = 0; i < steps.size(); ++i)
        actions.push_back([id, s = std::move(steps[i]), first = opening && i == 0] { Run(id, s, first); });
    return actions;
}

}  // namespace GameClient::GuideSteps
