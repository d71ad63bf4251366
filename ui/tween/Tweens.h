#pragma once
// The tweens: each drives one property of its own object from `from` to `to`, and differs from
// the others only in that property, in how it finds it, and in whether an overshooting ease may
// carry it past the ends (clamped members stop at `from` and `to`). Each has a static Begin that
// finds or adds the tween on an object and starts it towards a target value; a duration of 0 or
// less applies the target at once and leaves the tween disabled, without finish callbacks.
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Lighting.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/tween/UITweener.h"

namespace GameUI {

// Alpha of the object's UI graphic (its own, else the first among its children); red, green and
// blue stay as the graphic has them. With AutoDisableByAlpha an alpha of 0 or less switches the
// graphic off (no drawing, no pointer hits) and anything above switches it on again, so tween to
// 1/255 for an invisible graphic that still takes clicks.
class TweenAlpha : public UITweener {
    VANTOR_COMPONENT(TweenAlpha, UITweener, "TweenAlpha")
public:
    float from = 1.0f;
    float to = 1.0f;
    bool AutoDisableByAlpha = true;

    // 0 without a graphic, which nothing is written to.
    float alpha();
    void SetAlpha(float a);
    float value() { return alpha(); }
    void SetValue(float a) { SetAlpha(a); }
    Engine::Graphic* cachedMaskableGraphic();

    static TweenAlpha* Begin(Engine::GameObject* go, float duration, float alpha);
    void SetStartToCurrentValue() override { from = alpha(); }
    void SetEndToCurrentValue() override { to = alpha(); }

    static void Reflect(Engine::TypeBuilder<TweenAlpha>& t) {
        t.Field("from", &TweenAlpha::from).Field("to", &TweenAlpha::to).Field("AutoDisableByAlpha", &TweenAlpha::AutoDisableByAlpha);
    }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    Engine::Ref<Engine::Graphic> mGraphic;
    bool mLooked = false;
};

// Alpha of the object's canvas group (its own, else the first among its children, else one added).
class TweenCanvasGroupAlpha : public UITweener {
    VANTOR_COMPONENT(TweenCanvasGroupAlpha, UITweener, "TweenCanvasGroupAlpha")
public:
    float from = 1.0f;
    float to = 1.0f;

    float alpha();
    void SetAlpha(float a);
    float value() { return alpha(); }
    void SetValue(float a) { SetAlpha(a); }
    Engine::CanvasGroup* CachedCanvasGroup();

    static TweenCanvasGroupAlpha* Begin(Engine::GameObject* go, float duration, float alpha);
    void SetStartToCurrentValue() override { from = alpha(); }
    void SetEndToCurrentValue() override { to = alpha(); }

    static void Reflect(Engine::TypeBuilder<TweenCanvasGroupAlpha>& t) {
        t.Field("from", &TweenCanvasGroupAlpha::from).Field("to", &TweenCanvasGroupAlpha::to);
    }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    Engine::Ref<Engine::CanvasGroup> mGroup;
};

// Colour of the object's UI graphic (else of the first graphic among its children), per channel.
class TweenColor : public UITweener {
    VANTOR_COMPONENT(TweenColor, UITweener, "TweenColor")
public:
    Engine::Color from = Engine::Color::white();
    Engine::Color to = Engine::Color::white();

    // The object's UI graphic, its renderer's own material and its light, all written; read from
    // the graphic, else the light, else the material, else black. The light is on only while
    // red + green + blue > 0.01.
    Engine::Color value();
    void SetValue(Engine::Color c);

    static TweenColor* Begin(Engine::GameObject* go, float duration, Engine::Color color);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    static void Reflect(Engine::TypeBuilder<TweenColor>& t) {
        t.Field("from", &TweenColor::from).Field("to", &TweenColor::to);
    }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    void Cache();
    bool mCached = false;
    Engine::Ref<Engine::Graphic> mGraphic;
    Engine::Ref<Engine::Renderer> mRenderer;  // its own material instance takes the colour
    Engine::Ref<Engine::Light> mLight;
};

// Height or width of the object's UI rectangle, in whole units (halves to even). Unclamped.
class TweenSize : public UITweener {
    VANTOR_COMPONENT(TweenSize, UITweener, "TweenSize")
public:
    int from = 100;
    int to = 100;

    // The rectangle's size along the axis, truncated; 0 without a rectangle.
    int value();
    // Keeps the other axis; nothing without a rectangle.
    void SetValue(int v);
    Engine::RectTransform* cachedWidget();

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    static void Reflect(Engine::TypeBuilder<TweenSize>& t) {
        t.Field("from", &TweenSize::from).Field("to", &TweenSize::to);
    }

protected:
    explicit TweenSize(int axis) : axis_(axis) {}
    void OnUpdate(float factor, bool isFinished) override;

private:
    int axis_;
    Engine::Ref<Engine::RectTransform> mRect;
};

class TweenHeight : public TweenSize {
    VANTOR_COMPONENT(TweenHeight, TweenSize, "TweenHeight")
public:
    TweenHeight() : TweenSize(1) {}
    static TweenHeight* Begin(Engine::RectTransform* rect, float duration, int height);
};

class TweenWidth : public TweenSize {
    VANTOR_COMPONENT(TweenWidth, TweenSize, "TweenWidth")
public:
    TweenWidth() : TweenSize(0) {}
    static TweenWidth* Begin(Engine::RectTransform* rect, float duration, int width);
};

// World position with worldSpace; else the anchored position of the object's UI rectangle (z
// ignored), or the local position for an object without one (notKivo). Unclamped.
class TweenPosition : public UITweener {
    VANTOR_COMPONENT(TweenPosition, UITweener, "TweenPosition")
public:
    Engine::Vector3 from{};
    Engine::Vector3 to{};
    bool worldSpace = false;
    bool notKivo = false;

    Engine::Vector3 value();
    void SetValue(Engine::Vector3 v);
    Engine::Transform* cachedTransform() const { return transform(); }
    static Engine::Vector2 V3toV2(Engine::Vector3 v) { return {v.x, v.y}; }
    static Engine::Vector3 V2toV3(Engine::Vector2 v) { return {v.x, v.y, 0.0f}; }

    // `from` is read before `worldSpace` takes the argument.
    static TweenPosition* Begin(Engine::GameObject* go, float duration, Engine::Vector3 pos, bool isWorldSpace = false);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    void Awake() override;
    static void Reflect(Engine::TypeBuilder<TweenPosition>& t) {
        t.Field("from", &TweenPosition::from)
            .Field("to", &TweenPosition::to)
            .Field("worldSpace", &TweenPosition::worldSpace)
            .Field("notKivo", &TweenPosition::notKivo);
    }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    Engine::RectTransform* Rect();
    Engine::Ref<Engine::RectTransform> mRect;
};

// Local (or world) rotation. `from` and `to` are Euler angles, each interpolated on its own and
// clamped, so 350 to 10 degrees turns 340 degrees the long way.
class TweenRotation : public UITweener {
    VANTOR_COMPONENT(TweenRotation, UITweener, "TweenRotation")
public:
    Engine::Vector3 from{};
    Engine::Vector3 to{};
    bool worldSpace = false;

    Engine::Quaternion value() const;
    void SetValue(Engine::Quaternion q);
    Engine::Transform* cachedTransform() const { return transform(); }

    static TweenRotation* Begin(Engine::GameObject* go, float duration, Engine::Quaternion rot, bool isWorldSpace = false);
    void SetStartToCurrentValue() override { from = value().eulerAngles(); }
    void SetEndToCurrentValue() override { to = value().eulerAngles(); }

    static void Reflect(Engine::TypeBuilder<TweenRotation>& t) {
        t.Field("from", &TweenRotation::from).Field("to", &TweenRotation::to).Field("worldSpace", &TweenRotation::worldSpace);
    }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

// Local scale. Unclamped.
class TweenScale : public UITweener {
    VANTOR_COMPONENT(TweenScale, UITweener, "TweenScale")
public:
    Engine::Vector3 from = Engine::Vector3::one();
    Engine::Vector3 to = Engine::Vector3::one();

    Engine::Vector3 value() const { return transform()->localScale(); }
    void SetValue(Engine::Vector3 v) { transform()->SetLocalScale(v); }
    Engine::Transform* cachedTransform() const { return transform(); }

    static TweenScale* Begin(Engine::GameObject* go, float duration, Engine::Vector3 scale);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    static void Reflect(Engine::TypeBuilder<TweenScale>& t) {
        t.Field("from", &TweenScale::from).Field("to", &TweenScale::to);
    }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

// Value of the object's slider. The computed number is kept in `value`; the slider gets it folded
// into the bar: with NeedCarry false a value above 1 keeps its fraction (1 stays full), with
// NeedCarry true a value of 1 or more does (1 is empty), so 0.3 to 2.6 fills, wraps, fills and ends
// at 0.6. Unclamped.
class TweenSlider : public UITweener {
    VANTOR_COMPONENT(TweenSlider, UITweener, "TweenSlider")
public:
    float from = 0.0f;
    float to = 0.0f;
    float value = 0.0f;  // the last computed number; writing it applies nothing
    bool NeedCarry = false;

    // Folds and writes to the slider; logs "Slider null" without one.
    void SetSliderValue(float v);
    // Looked up at every write.
    Engine::Slider* cacheSlider() const { return GetComponent<Engine::Slider>(); }
    static float Fold(float v, bool needCarry);

    static TweenSlider* Begin(Engine::Slider* slider, float duration, float delay, float from, float to);

    static void Reflect(Engine::TypeBuilder<TweenSlider>& t) {
        t.Field("from", &TweenSlider::from).Field("to", &TweenSlider::to).Field("NeedCarry", &TweenSlider::NeedCarry);
    }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

// A number counting in the object's text, rounded to `digits` decimal places (halves to even) and
// written without trailing zeros. Unclamped.
class TweenText : public UITweener {
    VANTOR_COMPONENT(TweenText, UITweener, "TweenText")
public:
    float from = 0.0f;
    float to = 0.0f;
    float value = 0.0f;  // the last computed number
    int digits = 0;

    Engine::Text* cacheText() const { return GetComponent<Engine::Text>(); }
    // The text for a number: rounded to `digits` places, up to 15 significant digits.
    static std::string Format(float v, int digits);

    static TweenText* Begin(Engine::Text* text, float duration, float delay, float from, float to);

    static void Reflect(Engine::TypeBuilder<TweenText>& t) {
        t.Field("from", &TweenText::from).Field("to", &TweenText::to).Field("digits", &TweenText::digits);
    }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

// Follows two other transforms: world position and local scale from `from` (or the pose the object
// had at its first sample) to `to`, unclamped; world rotation spherically, clamped. Nothing moves
// while `to` is none. With parentWhenFinished the object ends up a child of `to`.
class TweenTransform : public UITweener {
    VANTOR_COMPONENT(TweenTransform, UITweener, "TweenTransform")
public:
    Engine::Ref<Engine::Transform> from;
    Engine::Ref<Engine::Transform> to;
    bool parentWhenFinished = false;

    static TweenTransform* Begin(Engine::GameObject* go, float duration, Engine::Transform* to);
    static TweenTransform* Begin(Engine::GameObject* go, float duration, Engine::Transform* from, Engine::Transform* to);

    static void Reflect(Engine::TypeBuilder<TweenTransform>& t) {
        t.Field("from", &TweenTransform::from).Field("to", &TweenTransform::to).Field("parentWhenFinished", &TweenTransform::parentWhenFinished);
    }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    bool mRecorded = false;
    Engine::Vector3 mPos{}, mScale = Engine::Vector3::one();
    Engine::Quaternion mRot = Engine::Quaternion::identity();
};

// Volume of the object's audio source, which plays only while its volume is above 0.01. Without a
// source: an error, the tween switches itself off, and the value reads 0. Unclamped.
class TweenVolume : public UITweener {
    VANTOR_COMPONENT(TweenVolume, UITweener, "TweenVolume")
public:
    float from = 1.0f;
    float to = 1.0f;

    float value();
    void SetValue(float v);
    Engine::AudioSource* audioSource();

    static TweenVolume* Begin(Engine::GameObject* go, float duration, float targetVolume);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    static void Reflect(Engine::TypeBuilder<TweenVolume>& t) {
        t.Field("from", &TweenVolume::from).Field("to", &TweenVolume::to);
    }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    Engine::Ref<Engine::AudioSource> mSource;
};

}  // namespace GameUI
