/*
 * Turns the factor of a running tween into a property value: OnUpdate mixes the start and end by
 * that factor and writes the result to the object. Components found on first use are kept for
 * later reads and writes, while the slider and the text are looked up at each write. The static
 * Begin functions obtain the tween from UITweener::Begin, set its ends and pass it to Finish, so
 * the ends must be in place before Finish samples them.
 */
#include "ui/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

#include <cmath>
#include <cstdio>

namespace GameUI {

using Engine::Mathf;
using Engine::Vector3;

namespace {

// Gives exactly `a` at 0 and `b` at 1 for finite input, and carries on beyond: from 0 to 10 a
// factor of 1.1 gives 11.
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float f) {
    return a * (1.0f - f) + b * f;
}

// What every Begin ends with: the end value at once for a run without duration.
template <class T>
T* Finish(T* tween, float duration) {
    if (tween && duration <= 0.0f) {
        // Writes the end value without waiting for a frame; disabling the tween afterwards keeps
        // it from running on.
        tween->Sample(1.0f, true);
        tween->SetEnabled(false);
    }
    return tween;
}

// A run from the current value to `target`.
template <class T, class V>
T* BeginFromCurrent(Engine::GameObject* go, float duration, V target) {
    T* t = UITweener::Begin<T>(go, duration);
    if (!t) return nullptr;
    // Starting from the present value lets a new run take over from a half-finished one without a
    // jump back to the old start.
    t->from = t->value();
    t->to = target;
    return Finish(t, duration);
}

// A run between two given numbers, after a delay.
template <class T>
T* BeginBetween(Engine::GameObject* go, float duration, float delay, float from, float to) {
    T* t = UITweener::Begin<T>(go, duration);
    if (!t) return nullptr;
    t->from = from;
    t->to = to;
    // A run without duration does not wait for this delay, since Finish samples the end at once.
    t->delay = delay;
    return Finish(t, duration);
}

}  // namespace

// ----- alpha -----

Engine::Graphic* TweenAlpha::cachedMaskableGraphic() {
    // The search happens once, and mLooked stays set even when nothing was found. That keeps the
    // warning from repeating at every sample, and it also means a graphic added later is not
    // picked up.
    if (!mGraphic && !mLooked) {
        mLooked = true;
        mGraphic = GetComponent<Engine::Graphic>();
        if (!mGraphic) mGraphic = GetComponentInChildren<Engine::Graphic>();
        if (!mGraphic) Engine::Debug::LogWarning("TweenAlpha on '" + name() + "' finds no graphic to fade");
    }
    return mGraphic.get();
}

float TweenAlpha::alpha() {
    Engine::Graphic* g = cachedMaskableGraphic();
    return g ? g->color().a : 0.0f;
}

void TweenAlpha::SetAlpha(float a) {
    Engine::Graphic* g = cachedMaskableGraphic();
    if (!g) return;
    Engine::Color c = g->color();
    c.a = a;
    g->SetColor(c);
    // Without the option the graphic's enabled state is left alone. With it, the state is switched
    // only when it differs, so a fade from 0 to 1 enables the graphic once, at the first alpha
    // above 0.
    if (!AutoDisableByAlpha) return;
    if (a <= 0.0f && g->enabled())
        g->SetEnabled(false);
    else if (a > 0.0f && !g->enabled())
        g->SetEnabled(true);
}

void TweenAlpha::OnUpdate(float factor, bool) {
    SetAlpha(Mathf::Lerp(from, to, factor));
}

TweenAlpha* TweenAlpha::Begin(Engine::GameObject* go, float duration, float alpha) {
    return BeginFromCurrent<TweenAlpha>(go, duration, alpha);
}

// ----- canvas group alpha -----

Engine::CanvasGroup* TweenCanvasGroupAlpha::CachedCanvasGroup() {
    // Ends by adding a group when neither the object nor its children have one, which is why the
    // callers use the result without a null test. Merely reading the alpha can therefore add a
    // component.
    if (!mGroup) {
        mGroup = GetComponent<Engine::CanvasGroup>();
        if (!mGroup) mGroup = GetComponentInChildren<Engine::CanvasGroup>();
        if (!mGroup) mGroup = gameObject()->AddComponent<Engine::CanvasGroup>();
    }
    return mGroup.get();
}

float TweenCanvasGroupAlpha::alpha() {
    return CachedCanvasGroup()->alpha;
}

void TweenCanvasGroupAlpha::SetAlpha(float a) {
    CachedCanvasGroup()->alpha = a;
}

void TweenCanvasGroupAlpha::OnUpdate(float factor, bool) {
    SetAlpha(Mathf::Lerp(from, to, factor));
}

TweenCanvasGroupAlpha* TweenCanvasGroupAlpha::Begin(Engine::GameObject* go, float duration, float alpha) {
    return BeginFromCurrent<TweenCanvasGroupAlpha>(go, duration, alpha);
}

// ----- colour -----

void TweenColor::Cache() {
    mCached = true;
    mGraphic = GetComponent<Engine::Graphic>();
    mRenderer = GetComponent<Engine::Renderer>();
    mLight = GetComponent<Engine::Light>();
    // Children are searched only when the object itself has none of the three, so an object with
    // just a light does not tint a child's graphic. mCached is set in every case, so the search is
    // not repeated.
    if (!mGraphic && !mRenderer && !mLight) mGraphic = GetComponentInChildren<Engine::Graphic>();
}

Engine::Color TweenColor::value() {
    if (!mCached) Cache();
    if (Engine::Graphic* g = mGraphic.get()) return g->color();
    if (Engine::Light* l = mLight.get()) return l->color;
    if (Engine::Renderer* r = mRenderer.get())
        if (Engine::Material* m = r->material()) return m->color();
    return Engine::Color::black();
}

void TweenColor::SetValue(Engine::Color c) {
    if (!mCached) Cache();
    if (Engine::Graphic* g = mGraphic.get()) g->SetColor(c);
    // Reading stops at the first source found, but writing goes to every one present, so graphic,
    // material and light stay in step.
    if (Engine::Renderer* r = mRenderer.get())
        if (Engine::Material* m = r->material()) m->SetColor(c);
    if (Engine::Light* l = mLight.get()) {
        l->color = c;
        // Alpha does not count: red, green and blue of 0.003 each add up to 0.009 and switch the
        // light off, 0.005 each add up to 0.015 and switch it on.
        l->SetEnabled(c.r + c.g + c.b > 0.01f);
    }
}

void TweenColor::OnUpdate(float factor, bool) {
    SetValue(Engine::Color::Lerp(from, to, factor));
}

TweenColor* TweenColor::Begin(Engine::GameObject* go, float duration, Engine::Color color) {
    return BeginFromCurrent<TweenColor>(go, duration, color);
}

// ----- height and width -----

Engine::RectTransform* TweenSize::cachedWidget() {
    if (!mRect) mRect = GetComponent<Engine::RectTransform>();
    return mRect.get();
}

int TweenSize::value() {
    Engine::RectTransform* r = cachedWidget();
    if (!r) return 0;
    // Axis 0 is the width and 1 the height, the same numbering that SetSizeWithCurrentAnchors
    // takes below.
    return static_cast<int>(axis_ == 0 ? r->rect().width : r->rect().height);
}

void TweenSize::SetValue(int v) {
    if (Engine::RectTransform* r = cachedWidget()) r->SetSizeWithCurrentAnchors(axis_, static_cast<float>(v));
}

void TweenSize::OnUpdate(float factor, bool) {
    // The mix is done in floats and rounded only on writing: from 100 to 105 a factor of 0.5 gives
    // 102.5, written as 102.
    SetValue(Mathf::RoundToInt(Mathf::LerpUnclamped(static_cast<float>(from), static_cast<float>(to), factor)));
}

TweenHeight* TweenHeight::Begin(Engine::RectTransform* rect, float duration, int height) {
    // A null rect is passed on as a null object, so gameObject() is not called on it.
    return BeginFromCurrent<TweenHeight>(rect ? rect->gameObject() : nullptr, duration, height);
}

TweenWidth* TweenWidth::Begin(Engine::RectTransform* rect, float duration, int width) {
    return BeginFromCurrent<TweenWidth>(rect ? rect->gameObject() : nullptr, duration, width);
}

// ----- position -----

void TweenPosition::Awake() {
    mRect = GetComponent<Engine::RectTransform>();
    // Awake only ever sets notKivo. A value of true set beforehand stays, and the object then
    // moves by its local position even if it has a UI rectangle.
    if (!mRect) notKivo = true;
}

// Repeats Awake's lookup for calls that come before it or after the kept rectangle is gone. Once
// notKivo is set the search stops for good and the result stays null.
Engine::RectTransform* TweenPosition::Rect() {
    if (!notKivo && !mRect) {
        mRect = GetComponent<Engine::RectTransform>();
        if (!mRect) notKivo = true;
    }
    return notKivo ? nullptr : mRect.get();
}

Vector3 TweenPosition::value() {
    // The order of the cases must match SetValue, otherwise a `from` read here would be in a
    // different space from the values written. worldSpace wins even when there is a UI rectangle.
    if (worldSpace) return transform()->position();
    if (Engine::RectTransform* r = Rect()) return V2toV3(r->anchoredPosition());
    return transform()->localPosition();
}

void TweenPosition::SetValue(Vector3 v) {
    if (worldSpace)
        transform()->SetPosition(v);
    else if (Engine::RectTransform* r = Rect())
        r->SetAnchoredPosition(V3toV2(v));
    else
        transform()->SetLocalPosition(v);
}

void TweenPosition::OnUpdate(float factor, bool) {
    SetValue(LerpUnclamped(from, to, factor));
}

TweenPosition* TweenPosition::Begin(Engine::GameObject* go, float duration, Vector3 pos, bool isWorldSpace) {
    TweenPosition* t = UITweener::Begin<TweenPosition>(go, duration);
    if (!t) return nullptr;
    t->from = t->value();
    t->to = pos;
    t->worldSpace = isWorldSpace;
    return Finish(t, duration);
}

// ----- rotation -----

Engine::Quaternion TweenRotation::value() const {
    return worldSpace ? transform()->rotation() : transform()->localRotation();
}

void TweenRotation::SetValue(Engine::Quaternion q) {
    if (worldSpace)
        transform()->SetRotation(q);
    else
        transform()->SetLocalRotation(q);
}

void TweenRotation::OnUpdate(float factor, bool) {
    // Mixing angles instead of quaternions allows a full turn: 0 to 360 passes through 180 at a
    // factor of 0.5, whereas a spherical mix between those two equal rotations would not move.
    SetValue(Engine::Quaternion::Euler(Mathf::Lerp(from.x, to.x, factor), Mathf::Lerp(from.y, to.y, factor),
                                       Mathf::Lerp(from.z, to.z, factor)));
}

TweenRotation* TweenRotation::Begin(Engine::GameObject* go, float duration, Engine::Quaternion rot, bool isWorldSpace) {
    TweenRotation* t = UITweener::Begin<TweenRotation>(go, duration);
    if (!t) return nullptr;
    // Both ends are stored as Euler angles because OnUpdate mixes them axis by axis.
    t->from = t->value().eulerAngles();
    t->to = rot.eulerAngles();
    t->worldSpace = isWorldSpace;
    return Finish(t, duration);
}

// ----- scale -----

void TweenScale::OnUpdate(float factor, bool) {
    SetValue(LerpUnclamped(from, to, factor));
}

TweenScale* TweenScale::Begin(Engine::GameObject* go, float duration, Vector3 scale) {
    return BeginFromCurrent<TweenScale>(go, duration, scale);
}

// ----- slider -----

float TweenSlider::Fold(float v, bool needCarry) {
    // 2.6 becomes 0.6 in both modes, and 2 becomes 0. The modes differ only at exactly 1, which
    // stays 1 without carry and becomes 0 with it. Values below 1, negative ones included, pass
    // unchanged.
    if (needCarry ? v >= 1.0f : v > 1.0f) return v - std::floor(v);
    return v;
}

void TweenSlider::SetSliderValue(float v) {
    Engine::Slider* s = cacheSlider();
    if (!s) {
        Engine::Debug::LogError("Slider null");
        return;
    }
    s->SetValue(Fold(v, NeedCarry));
}

void TweenSlider::OnUpdate(float factor, bool) {
    // `value` is set before the write and stays unfolded, so it reads 2.6 while the slider shows
    // 0.6, and it advances even when there is no slider.
    value = Mathf::LerpUnclamped(from, to, factor);
    SetSliderValue(value);
}

TweenSlider* TweenSlider::Begin(Engine::Slider* slider, float duration, float delay, float from, float to) {
    return BeginBetween<TweenSlider>(slider ? slider->gameObject() : nullptr, duration, delay, from, to);
}

// ----- number text -----

std::string TweenText::Format(float v, int digits) {
    // Format(0.125f, 2) scales to 12.5, rounds to 12 and prints "0.12". The clamp keeps the scale
    // between 1 and 1e15.
    digits = Mathf::Clamp(digits, 0, 15);
    const double scale = std::pow(10.0, digits);
    // The default rounding mode rounds halves to the even neighbour.
    double rounded = std::nearbyint(static_cast<double>(v) * scale) / scale;
    // -0.3 with 0 digits rounds to -0.0, which compares equal to 0 and is replaced by the positive
    // zero.
    if (rounded == 0.0) rounded = 0.0;  // no "-0"
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", rounded);
    return buf;
}

void TweenText::OnUpdate(float factor, bool) {
    value = Mathf::LerpUnclamped(from, to, factor);
    Engine::Text* text = cacheText();
    if (!text) {
        Engine::Debug::LogError("Text null");
        return;
    }
    text->SetText(Format(value, digits));
}

TweenText* TweenText::Begin(Engine::Text* text, float duration, float delay, float from, float to) {
    return BeginBetween<TweenText>(text ? text->gameObject() : nullptr, duration, delay, from, to);
}

// ----- following transforms -----

void TweenTransform::OnUpdate(float factor, bool isFinished) {
    Engine::Transform* target = to.get();
    // Returning before the pose is recorded means that the start pose is taken at the first sample
    // that has a target.
    if (!target) return;
    Engine::Transform* self = transform();
    if (!mRecorded) {
        // The pose to start from whenever `from` is none, for every later run too.
        mRecorded = true;
        mPos = self->position();
        mRot = self->rotation();
        mScale = self->localScale();
    }
    // Both transforms are read at every sample, so the object keeps following them while they
    // move.
    if (Engine::Transform* start = from.get()) {
        self->SetPosition(LerpUnclamped(start->position(), target->position(), factor));
        self->SetLocalScale(LerpUnclamped(start->localScale(), target->localScale(), factor));
        self->SetRotation(Engine::Quaternion::Slerp(start->rotation(), target->rotation(), factor));
    } else {
        self->SetPosition(LerpUnclamped(mPos, target->position(), factor));
        self->SetLocalScale(LerpUnclamped(mScale, target->localScale(), factor));
        self->SetRotation(Engine::Quaternion::Slerp(mRot, target->rotation(), factor));
    }
    // Parenting comes last, after this sample's position, scale and rotation have been written.
    if (parentWhenFinished && isFinished) self->SetParent(target);
}

TweenTransform* TweenTransform::Begin(Engine::GameObject* go, float duration, Engine::Transform* target) {
    // A null start makes OnUpdate mix from the recorded pose.
    return Begin(go, duration, nullptr, target);
}

TweenTransform* TweenTransform::Begin(Engine::GameObject* go, float duration, Engine::Transform* start,
                                      Engine::Transform* target) {
    TweenTransform* t = UITweener::Begin<TweenTransform>(go, duration);
    if (!t) return nullptr;
    t->from = start;
    t->to = target;
    return Finish(t, duration);
}

// ----- volume -----

Engine::AudioSource* TweenVolume::audioSource() {
    // The lookup repeats for as long as no source is held, so each read or write without one logs
    // again and switches the tween off again.
    if (!mSource) {
        mSource = GetComponent<Engine::AudioSource>();
        if (!mSource) {
            Engine::Debug::LogError("TweenVolume needs an AudioSource to work with ('" + name() + "')");
            SetEnabled(false);
        }
    }
    return mSource.get();
}

float TweenVolume::value() {
    Engine::AudioSource* s = audioSource();
    return s ? s->volume() : 0.0f;
}

void TweenVolume::SetValue(float v) {
    Engine::AudioSource* s = audioSource();
    if (!s) return;
    s->SetVolume(v);
    // The volume is read back from the source, so the threshold applies to what the source holds
    // and not to the number passed in.
    s->SetEnabled(s->volume() > 0.01f);
}

void TweenVolume::OnUpdate(float factor, bool) {
    SetValue(Mathf::LerpUnclamped(from, to, factor));
}

TweenVolume* TweenVolume::Begin(Engine::GameObject* go, float duration, float targetVolume) {
    return BeginFromCurrent<TweenVolume>(go, duration, targetVolume);
}

}  // namespace GameUI
