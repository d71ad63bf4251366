/*
 * Supplies what the guides share: the id that ties a guide to the module's lists, access to the
 * overlay, and the ways a step can end. A step that arms a tap or a delay here leaves
 * StoryTaskQueue::IsWaitForNext set; the callback clears it later, and the queue's waiting routine
 * then moves on. The callbacks look the overlay up again when they fire instead of keeping a
 * reference, because it may have closed in between.
 */
#include "progression/guide/StoryGuideBase.h"

#include <charconv>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "foundation/scene/Delay.h"
#include "progression/ProgressionSeams.h"
#include "progression/guide/GuideOverlay.h"
#include "progression/guide/ModGuide.h"
#include "progression/guide/StoryTaskQueue.h"

namespace GameClient {

namespace {

using ClickArea = IGuideClickArea& (IGuideOverlay::*)();

// The tap of one click area, counted once the words are complete.
void ArmClick(IGuideOverlay& overlay, ClickArea area, Engine::GameObject* target, std::function<void()> onFinish) {
    Engine::Ref<Engine::GameObject> pass(target);
    const bool hasTarget = target != nullptr;
    (overlay.*area)().Add([area, pass, hasTarget, onFinish] {
        IGuideOverlay* shown = ProgressionSeams::GuideOverlay(false);
        // A tap before the words are complete returns ahead of Clear, so the callback stays armed
        // and the player can tap again.
        if (!shown || !shown->CheckEnd()) return;
        // Released before the tap is passed on: if the target's handler or onFinish starts a
        // guide, ExcuteNext sets the flag again for that guide's first step, and clearing it
        // afterwards would skip that wait.
        StoryTaskQueue::IsWaitForNext = false;
        (shown->*area)().Clear();
        if (hasTarget) GuideOverlay::SendOnClick(pass.get());
        if (onFinish) onFinish();
    });
}

}  // namespace

void StoryGuideBase::Disable() {
    Active = false;
    // Active is already false here, so FinishGuide does not find an armed guide to disarm again.
    // After a main guide the next one may be armed before this call returns.
    if (ModGuide* guides = ModGuide::Current()) guides->FinishGuide(GuideId());
}

int StoryGuideBase::IdFromClassName(std::string_view name) {
    const auto first = name.find('_');
    if (first == std::string_view::npos) return -1;
    const auto second = name.find('_', first + 1);
    // For "StoryGuide_19_WeaponBoard" the separators are at 10 and 13, so the field starts at 11
    // with length 2: "19". Without a second "_" the field runs to the end of the name.
    const std::string_view field = name.substr(first + 1, second == std::string_view::npos ? std::string_view::npos
                                                                                              : second - first - 1);
    int id = -1;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), id);
    // The whole field must be a number: "12a" stops short of the end and gives -1, as do an empty
    // field and a value too large for int.
    return error == std::errc() && end == field.data() + field.size() && !field.empty() ? id : -1;
}

IGuideOverlay& StoryGuideBase::Guide() {
    IGuideOverlay* overlay = ProgressionSeams::GuideOverlay(true);
    if (!overlay) throw std::runtime_error("the tutorial overlay cannot be shown");
    return *overlay;
}

void StoryGuideBase::ClearFingerClick(Engine::GameObject* target, std::function<void()> onFinish) {
    ArmClick(Guide(), &IGuideOverlay::HelpOnClickFinger, target, std::move(onFinish));
}

void StoryGuideBase::ClearScreenClick(Engine::GameObject* target, std::function<void()> onFinish) {
    ArmClick(Guide(), &IGuideOverlay::HelpOnClickScreen, target, std::move(onFinish));
}

void StoryGuideBase::ClearWithDelay(float time, std::function<void()> onFinish) {
    // Unlike a tap, the delay does not ask CheckEnd, so the step goes on even while words are
    // still appearing. Guide() brings the overlay up if needed, and throws if it cannot.
    Delay::DelayInvoke(
        Guide().Host(),
        [onFinish] {
            StoryTaskQueue::IsWaitForNext = false;
            if (IGuideOverlay* shown = ProgressionSeams::GuideOverlay(false)) shown->HelpOnClickFinger().Clear();
            if (onFinish) onFinish();
        },
        time, false);
}

std::optional<std::string> EventText(const EventArgs& args, std::size_t i) {
    if (i >= args.size()) return std::nullopt;
    const std::any& a = args[i];
    // any_cast matches the exact stored type, so each kind of text needs its own test. A null C
    // string yields none, since a std::string must not be built from it.
    if (const auto* s = std::any_cast<std::string>(&a)) return *s;
    if (const auto* v = std::any_cast<std::string_view>(&a)) return std::string(*v);
    if (const auto* c = std::any_cast<const char*>(&a)) return *c ? std::optional<std::string>(*c) : std::nullopt;
    return std::nullopt;
}

}  // namespace GameClient
