/*
 * Animates buttons between poses, switches an object on click and colours a slider's image.
 * Pointer events go through MoveTo, which starts a tween towards a pose derived from the one Start
 * recorded; OnDisable writes that recorded pose back.
 */
#include "ui/tween/ButtonFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace GameUI {

using Engine::Quaternion;
using Engine::Vector3;

void UIButtonActivate::OnPointerClick(Engine::PointerEventData&) {
    if (Engine::GameObject* g = target.get()) g->SetActive(state);
}

// ----- button poses -----

template <class Pose, class TweenT, class Offset>
void UIButtonPose<Pose, TweenT, Offset>::Start() {
    // MoveTo may have run this already. Reading again could record a pose in mid-tween as the rest
    // pose.
    if (mStarted) return;
    if (!tweenTarget) tweenTarget = transform();
    rest_ = Read(tweenTarget.get());
    mStarted = true;
}

template <class Pose, class TweenT, class Offset>
void UIButtonPose<Pose, TweenT, Offset>::MoveTo(Pose pose) {
    if (!mStarted) Start();  // an event in the first frame, before Start ran
    Engine::Transform* t = tweenTarget.get();
    if (!t) return;
    if (TweenT* tw = TweenT::Begin(t->gameObject(), duration, pose)) tw->easeType = EaseType::linear;
}

template <class Pose, class TweenT, class Offset>
void UIButtonPose<Pose, TweenT, Offset>::OnDisable() {
    // Before Start, rest_ holds only its default value, which must not be written to the target.
    if (!mStarted) return;
    Engine::Transform* t = tweenTarget.get();
    if (!t) return;
    if (TweenT* tw = t->gameObject()->template GetComponent<TweenT>()) {
        tw->SetValue(rest_);
        tw->SetEnabled(false);
    }
}

// The template's members are defined in this .cpp, so a button with another pose and tween
// combination needs its own instantiation here.
template class UIButtonPose<Vector3, TweenPosition>;
template class UIButtonPose<Quaternion, TweenRotation, Vector3>;
template class UIButtonPose<Vector3, TweenScale>;

Vector3 UIButtonOffset::Read(Engine::Transform* t) const {
    if (auto* rect = t->gameObject()->GetComponent<Engine::RectTransform>())
        return TweenPosition::V2toV3(rect->anchoredPosition());
    return t->localPosition();
}

// ----- slider colours -----

void SliderColors::Start() {
    mSlider = GetComponent<Engine::Slider>();
    if (!mSlider) {
        Engine::Debug::LogError("Slider null");
        return;
    }
    if (!target) target = mSlider->GetComponentInChildren<Engine::Image>();
    // The listener holds a Ref instead of this, so a call after the component's destruction finds
    // null and does nothing.
    Engine::Ref<SliderColors> self(this);
    listener_ = mSlider->onValueChanged.AddListener([self](float v) {
        if (SliderColors* s = self.get()) s->OnValueChanged(v);
    });
    // Colours the image for the starting value, without waiting for a change.
    OnValueChanged(mSlider->value());
}

void SliderColors::OnDestroy() {
    if (Engine::Slider* s = mSlider.get()) s->onValueChanged.RemoveListener(listener_);
}

void SliderColors::OnValueChanged(float v) {
    Engine::Image* image = target.get();
    const int n = static_cast<int>(colors.size());
    if (!image || n == 0) return;
    const float p = static_cast<float>(n - 1) * v;
    const float fi = std::floor(p);
    // The negated test also catches NaN, before the cast to int. With three colours, 1.5 gives p =
    // 3 and the first colour, while 1.2 gives 2.4 and still the last.
    if (!(fi >= 0.0f && fi < static_cast<float>(n))) {
        image->SetColor(colors[0]);
        return;
    }
    const int i = static_cast<int>(fi);
    // With three colours, 0.25 gives p = 0.5, halfway between the first two; 1 gives i = 2, which
    // has no successor and is shown unmixed.
    image->SetColor(i + 1 < n ? Engine::Color::Lerp(colors[i], colors[i + 1], p - fi) : colors[i]);
}

// ----- tools -----

std::string SKivoTools::RemoveSpaceInString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Works on bytes: UTF-8 sequences survive, and tabs and line breaks stay.
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

std::string SKivoTools::GetFuncName(const Engine::Object* value, std::string_view method) {
    if (Engine::IsMissing(value)) return "<null>";
    std::string type = value->GetType().name;
    // Keeps the part after the last slash: "Outer/Inner" with method "Run" gives "Inner/Run".
    if (const size_t slash = type.rfind('/'); slash != std::string::npos) type = type.substr(slash + 1);
    if (!method.empty()) type += "/" + std::string(method);
    return type;
}

}  // namespace GameUI
