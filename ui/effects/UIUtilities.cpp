/*
 * Collects helpers that adjust how UI elements are drawn. Greying swaps in one material shared by
 * the greyed graphics, which is also how a grey graphic is recognised. The font helper keeps a
 * single live instance that notes rebuilt font textures in a callback and handles them in
 * LateUpdate. The effect loader places a prefab under a UI element and keeps its renderers in step
 * with the canvas sorting. A timer replays a particle system, and a debug component copies stencil
 * settings out of a graphic's material.
 */
#include "ui/effects/UIUtilities.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/render/Shader.h"
#include "engine/ui/FontUpdateTracker.h"

// ---- grey ----

void KivoGrey::Init() {
    // A missing shader is only logged; the material is still created under that name.
    if (!Engine::Shader::Find(kShader)) Engine::Debug::LogError("没有找到UI/Default-Grey，你是否移除了它?");
    mat_ = Engine::Material::Create(kShader);
    mat_->name = kShader;
    mat_->hideAndDontSave = true;
}

Engine::Material* KivoGrey::UI_Default_Grey_Mat() {
    if (!mat_) Init();
    return mat_.get();
}

// Compares with the shared material itself, so a different material using the same shader does not
// count as grey.
bool KivoGrey::IsGrey(const Engine::Graphic* graphic) {
    return graphic && mat_ && graphic->ownMaterial() == mat_;
}

// The material in use before greying is not remembered here; a caller that wants it back passes it
// as originMaterial.
void KivoGrey::SetGreyMaterail(Engine::Graphic* graphic, bool grey, Engine::MaterialPtr originMaterial) {
    if (!graphic) return;
    if (grey) {
        // Called for its side effect: it creates mat_ on first use.
        UI_Default_Grey_Mat();
        graphic->SetMaterial(mat_);
    } else {
        graphic->SetMaterial(std::move(originMaterial));
    }
}

// Graphics greyed earlier no longer count as grey after this, since IsGrey has lost the material
// to compare with.
void KivoGrey::ResetForTests() { mat_.reset(); }

void TestKivoGrey::Toggle() {
    auto* g = GetComponent<Engine::Graphic>();
    if (g) KivoGrey::SetGreyMaterail(g, !KivoGrey::IsGrey(g));
}

void TestKivoGrey::OnGUI() {
    // The returned rectangle is stored and passed in again on the next call, and the instance ID
    // keeps the windows of several such components apart.
    window_ = Engine::GUI::Window(GetInstanceID(), window_, [this](int) {
        if (Engine::GUILayout::Button("Toggle")) Toggle();
    }, "TestKivoGrey");
}

// ---- font refresh ----

void UIFontDirty::Awake() {
    // The first instance stays; a later one destroys its whole game object, not just this
    // component.
    if (UIFontDirty* other = m_Instance.get(); other && other != this) {
        Engine::Destroy(gameObject());
        return;
    }
    m_Instance = this;
}

void UIFontDirty::Start() {
    // A duplicate must not register a listener, or each font rebuild would be noted twice.
    if (m_Instance.get() != this) return;
    listener_ = Engine::Font::AddTextureRebuiltListener([this](Engine::Font* f) { OnFontRebuilt(f); });
    m_RebuildForFont = Engine::FontUpdateTracker::FindOperation("RebuildForFont");
}

// Keeps one node per font, so several rebuilds of the same font within a frame lead to a single
// pass in LateUpdate.
void UIFontDirty::OnFontRebuilt(Engine::Font* font) {
    for (FontUpdateNode& n : m_FontUpdateList)
        if (n.font() == font) {
            n.Validate();
            return;
        }
    m_FontUpdateList.emplace_back(font);
}

void UIFontDirty::LateUpdate() {
    // Empty when the named operation was not found, and also before Start has looked it up.
    if (!m_RebuildForFont) return;
    for (FontUpdateNode& n : m_FontUpdateList) {
        if (!n.NeedUpdate()) continue;
        Engine::Font* font = n.font();
        m_RebuildForFont(font);
        // Reading the texture is what makes a backend take up the rebuilt glyphs.
        if (font->material) (void)font->material->mainTexture();
        n.m_FontTextureRebuilt = false;
    }
}

// The listener captures `this`, so it has to go before the object does. The instance is cleared
// only by its holder; a duplicate being destroyed leaves the live one in place.
void UIFontDirty::OnDestroy() {
    if (listener_) Engine::Font::RemoveTextureRebuiltListener(listener_);
    listener_ = 0;
    if (m_Instance.get() == this) m_Instance.Reset();
}

namespace GameUI {

// ---- an effect inside a UI element ----

void UIEffect_LoadOnStart::Awake() {
    const Engine::GameObject* prefab = Prefab.get();
    if (!prefab) return;
    Engine::GameObject* go = Engine::Instantiate(prefab, transform());
    ins = go;
    Engine::Transform* t = go->transform();
    t->SetLocalScale(Engine::Vector3::one());
    t->SetLocalPosition(Engine::Vector3::zero());
    t->SetLocalRotation(Engine::Quaternion::identity());
    renderers.clear();
    originSortOrder.clear();
    // `true` includes inactive children, so parts switched on later are sorted as well. The two
    // lists are filled together and share their index.
    for (Engine::Renderer* r : go->GetComponentsInChildren<Engine::Renderer>(true)) {
        renderers.emplace_back(r);
        originSortOrder.push_back(r->sortingOrder);
    }
}

// The canvas is looked up on every call, so moving the element to another canvas or changing its
// sorting is picked up.
void UIEffect_LoadOnStart::LateUpdate() {
    Engine::Canvas* c = GetComponentInParent<Engine::Canvas>();
    canvas = c;
    if (!c) return;
    // A nested canvas that does not sort on its own draws with the one it takes its sorting from.
    const Engine::Canvas* sorting = c->sortingSource();
    for (size_t i = 0; i < renderers.size(); ++i)
        if (Engine::Renderer* r = renderers[i].get()) {
            r->sortingLayerName = sorting->sortingLayerName();
            // Added to the order recorded in Awake, not to the current one, which would grow each
            // frame. Canvas order 10, an addition of 1 and an original order of 2 give 13, and the
            // parts keep their order among themselves.
            r->sortingOrder = sorting->sortingOrder() + addSortingOrder + originSortOrder[i];
        }
}

// ---- rhythm replay ----

void AutoPlayEffect::OnEnable() { timer = 0; }

void AutoPlayEffect::Update() {
    // Unscaled time keeps the rhythm going while the game's time scale is zero.
    timer += Engine::Time::unscaledDeltaTime();
    if (DelayTime <= timer) {
        if (Engine::ParticleSystem* ps = Ps.get()) {
            ps->Stop();
            ps->Play();
        }
        // Time past the delay is dropped: with a DelayTime of 2, reaching 2.05 still starts the
        // next round at 0.
        timer = 0;
    }
}

}  // namespace GameUI

// ---- stencil info ----

void DebugStencilInfo::Refresh() {
    if (auto* g = GetComponent<Engine::Graphic>()) {
        mat = g->materialForRendering();
        // Without a material the values from the last successful refresh stay.
        if (mat) {
            matName = mat->name;
            stencil = mat->GetFloat("_Stencil");
            // The enum value is held as a float, and the cast cuts off decimals: 7.9999 would
            // become 7, but rounds to 8 first.
            compF = std::round(mat->GetFloat("_StencilComp"));
            comp = static_cast<Engine::CompareFunction>(static_cast<int>(compF));
            passF = std::round(mat->GetFloat("_StencilOp"));
            pass = static_cast<Engine::StencilOp>(static_cast<int>(passF));
            w = mat->GetFloat("_StencilWriteMask");
            r = mat->GetFloat("_StencilReadMask");
        }
        g->SetLayoutDirty();
        g->SetVerticesDirty();
        g->SetMaterialDirty();
    }
    // The toolkit draws no stencil masks, so no object is below one.
    stencil_Calc = 0;
}
