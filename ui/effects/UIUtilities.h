#pragma once
// Small utilities the boards and UI resources use around their images: greying a graphic out by
// swapping its material, refreshing texts after a font's glyph texture was rebuilt, keeping an
// effect that lives inside a UI element drawn just above its canvas, replaying particles at a
// fixed rhythm, and two development aids.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

// The shared grey look of UI graphics (shader "UI/Default-Grey").
class KivoGrey {
public:
    static constexpr const char* kShader = "UI/Default-Grey";
    // Makes the shared material; runs on first use when nothing ran it before.
    static void Init();
    static Engine::Material* UI_Default_Grey_Mat();
    static bool IsGrey(const Engine::Graphic* graphic);
    // Grey: the shared grey material; else `originMaterial` (none: the toolkit's default look).
    static void SetGreyMaterail(Engine::Graphic* graphic, bool grey, Engine::MaterialPtr originMaterial = nullptr);
    static void ResetForTests();

private:
    static inline Engine::MaterialPtr mat_;
};

// Flips grey on its own graphic; its debug window has one button, "Toggle".
class TestKivoGrey : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(TestKivoGrey, Engine::MonoBehaviour, "TestKivoGrey")
public:
    void Toggle();
    void OnGUI() override;

private:
    Engine::Rect window_{10, 10, 140, 60};
};

// Keeps texts right after the engine rebuilt a font's glyph texture: the fonts noticed are
// refreshed after the frame's updates, once per rebuild. One instance; a second destroys itself.
class UIFontDirty : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(UIFontDirty, Engine::MonoBehaviour, "UIFontDirty")
public:
    class FontUpdateNode {
    public:
        explicit FontUpdateNode(Engine::Font* font) : m_FontRebuilt(font) { Validate(); }
        bool m_FontTextureRebuilt = false;
        Engine::Font* font() const { return m_FontRebuilt.get(); }
        bool NeedUpdate() const { return m_FontTextureRebuilt && m_FontRebuilt.get() != nullptr; }
        void Validate() { m_FontTextureRebuilt = m_FontRebuilt.get() != nullptr; }
        void Invalidate() { m_FontTextureRebuilt = false; }

    private:
        Engine::Ref<Engine::Font> m_FontRebuilt;
    };

    std::function<void(Engine::Font*)> m_RebuildForFont;
    std::vector<FontUpdateNode> m_FontUpdateList;
    static UIFontDirty* Instance() { return m_Instance.get(); }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnFontRebuilt(Engine::Font* font);
    int listener_ = 0;
    static inline Engine::Ref<UIFontDirty> m_Instance;
};

namespace GameUI {

// Creates its effect template inside this element and keeps the effect's renderers drawn with the
// nearest canvas, `addSortingOrder` above it (each renderer keeping its own order from the template).
class UIEffect_LoadOnStart : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(UIEffect_LoadOnStart, Engine::MonoBehaviour, "GameUI.UIEffect_LoadOnStart")
public:
    Engine::Ref<Engine::GameObject> Prefab;  // the effect's template
    Engine::Ref<Engine::GameObject> ins;     // the created instance
    int addSortingOrder = 1;
    Engine::Ref<Engine::Canvas> canvas;
    std::vector<Engine::Ref<Engine::Renderer>> renderers;
    std::vector<int> originSortOrder;

    virtual void Awake() override;
    void LateUpdate() override;
    static void Reflect(Engine::TypeBuilder<UIEffect_LoadOnStart>& t) {
        t.Field("Prefab", &UIEffect_LoadOnStart::Prefab).Field("addSortingOrder", &UIEffect_LoadOnStart::addSortingOrder);
    }
};

// Replays its particles every `DelayTime` seconds of real time (also while the game is paused).
class AutoPlayEffect : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(AutoPlayEffect, Engine::MonoBehaviour, "GameUI.AutoPlayEffect")
public:
    Engine::Ref<Engine::ParticleSystem> Ps;
    float DelayTime = 0.4f;
    float timer = 0;

    void OnEnable() override;
    void Update() override;
    static void Reflect(Engine::TypeBuilder<AutoPlayEffect>& t) {
        t.Field("Ps", &AutoPlayEffect::Ps).Field("DelayTime", &AutoPlayEffect::DelayTime);
    }
};

}  // namespace GameUI

// Shows the stencil settings of its graphic's drawing material, for looking at masking problems.
class DebugStencilInfo : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(DebugStencilInfo, Engine::MonoBehaviour, "DebugStencilInfo")
public:
    Engine::Material* mat = nullptr;
    Engine::CompareFunction comp = Engine::CompareFunction::Disabled;
    float compF = 0;
    std::string matName;
    float stencil = 0;
    Engine::StencilOp pass = Engine::StencilOp::Keep;
    float passF = 0;
    float w = 0;
    float r = 0;
    int stencil_Calc = 0;

    void Update() override { Refresh(); }
    // What editing its settings runs too.
    void Refresh();
};
