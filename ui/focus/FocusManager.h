#pragma once
// Focus navigation for the TV remote. One focused element for the whole screen: the four direction
// keys move it to the best-placed element in that direction, confirm goes to it, and a frame glides
// to it. Focusable elements register with the focus root of their UI group (the layers give every
// group one in TV mode); the roots stack in the order they were enabled and the focus lives in the
// topmost root that holds elements. After a frame in which anything registered or unregistered the
// focus is picked again there, so a dialog takes the focus when it opens and the board below gets
// it back, on the element confirmed last, when the dialog closes.
//
// All of it is on only in TV mode: the manager enables itself at its start when the client's
// configuration asks for TV mode, and everything else asks `FocusManager::TVMode()`.
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "foundation/scene/Singleton.h"

#include <vector>

namespace Joystick {

enum class DirType { Left = 0, Right = 1, Up = 2, Down = 3 };

class FocusRoot;
class FocusItemBase;
using FocusItemList = std::vector<Engine::Ref<FocusItemBase>>;

// Base of every focusable element. In TV mode it registers with the nearest focus root above it one
// frame after it is enabled (so that a root added to its group right after the group was spawned is
// there to be found), and unregisters when disabled.
class FocusItemBase : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(FocusItemBase, Engine::MonoBehaviour, "Joystick.FocusItemBase")
public:
    bool ForceFirstFocus = false;  // takes the focus at every re-pick of its root
    // The remembered element of its root: set when confirm goes down on it, cleared when a direction
    // key leads away from it.
    bool FirstFocus = false;
    Engine::Ref<FocusRoot> Root;
    bool useLerpEffect = true;  // false: the frame jumps to it once instead of gliding
    // Per direction: a switch that keeps the focus here, and a neighbour taken instead of a search.
    bool DisableLeft = false;
    Engine::Ref<FocusItemBase> Left;
    bool DisableRight = false;
    Engine::Ref<FocusItemBase> Right;
    bool DisableUp = false;
    Engine::Ref<FocusItemBase> Up;
    bool DisableDown = false;
    Engine::Ref<FocusItemBase> Down;
    Engine::Vector2 Offset;    // added to the frame's position by the UI element kinds
    float DisWeight = 1.0f;    // weight of the inverse distance in the search score
    float AngleWeight = 1.0f;  // weight of the alignment in the search score
    float Dot = 0.2f;          // a candidate's alignment must be strictly above it

    void OnEnable() override;
    void OnDisable() override;
    virtual void OnConfirmUp() {}
    // The best candidate of `list` along the unit vector `dir`, or none.
    virtual FocusItemBase* Search(Engine::Vector3 dir, const FocusItemList& list);
    virtual void OnConfirmDown() { FirstFocus = true; }
    // Its world position; for a screen-space UI its pivot point on the screen.
    virtual Engine::Vector3 GetScreenPos() const;
    virtual Engine::Vector3 GetFocusEffectPos() { return GetScreenPos(); }
    // The size the frame takes around it; zero keeps the frame's own size.
    virtual Engine::Vector2 GetFocusEffectSize() { return {}; }
    // The element a direction key leads to: an explicit neighbour, a search, or this one.
    virtual FocusItemBase* Get(DirType dir, const FocusItemList& list);
    virtual void FindRoot();
    // `OnFocused` may itself pass the focus on with `FocusManager::Focus`.
    virtual void OnFocused(FocusItemBase* lastFocus) {}
    virtual void OnLostFocuse(FocusItemBase* newFocus) {}
    bool IsActive() const;

    static void Reflect(Engine::TypeBuilder<FocusItemBase>& t) {
        t.Field("ForceFirstFocus", &FocusItemBase::ForceFirstFocus)
            .Field("FirstFocus", &FocusItemBase::FirstFocus)
            .Field("useLerpEffect", &FocusItemBase::useLerpEffect)
            .Field("DisableLeft", &FocusItemBase::DisableLeft)
            .Field("Left", &FocusItemBase::Left)
            .Field("DisableRight", &FocusItemBase::DisableRight)
            .Field("Right", &FocusItemBase::Right)
            .Field("DisableUp", &FocusItemBase::DisableUp)
            .Field("Up", &FocusItemBase::Up)
            .Field("DisableDown", &FocusItemBase::DisableDown)
            .Field("Down", &FocusItemBase::Down)
            .Field("Offset", &FocusItemBase::Offset)
            .Field("DisWeight", &FocusItemBase::DisWeight)
            .Field("AngleWeight", &FocusItemBase::AngleWeight)
            .Field("Dot", &FocusItemBase::Dot);
    }

protected:
    // One step of a direction: the explicit neighbour when it is set and active, else a search;
    // `disabled` keeps the focus (and the remembered mark) here.
    FocusItemBase* Step(bool disabled, FocusItemBase* neighbour, Engine::Vector3 dir,
                        const FocusItemList& list);
    // The one pass of every search: over the active candidates other than this one whose alignment
    // with `dir` is above `minDot` and whose distance is not 0 (that one logged), the first with the
    // strictly highest `score(candidate, alignment, distance)` above 0.
    template <class Score>
    FocusItemBase* BestAlong(Engine::Vector3 dir, const FocusItemList& list, float minDot, Score score) const;
    static void LogSamePlace(const FocusItemBase* candidate);
};

template <class Score>
FocusItemBase* FocusItemBase::BestAlong(Engine::Vector3 dir, const FocusItemList& list, float minDot,
                                        Score score) const {
    const Engine::Vector3 p = GetScreenPos();
    float best = 0.0f;
    FocusItemBase* result = nullptr;
    for (const auto& ref : list) {
        FocusItemBase* c = ref.get();
        if (!c || c == this || !c->IsActive()) continue;
        const Engine::Vector3 v = c->GetScreenPos() - p;
        const float a = Engine::Vector3::Dot(dir, v.normalized());
        if (a <= minDot) continue;
        const float d = v.magnitude();
        if (d == 0.0f) {
            LogSamePlace(c);
            continue;
        }
        if (const float s = score(c, a, d); s > best) {
            best = s;
            result = c;
        }
    }
    return result;
}

// The back, menu and home keys act on the key handlers of the top root: only the one registered
// last there runs. Handlers register like focusable elements (in TV mode, one frame after they are
// enabled, with the nearest root above them).
class CancelKeyHandlerBase : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(CancelKeyHandlerBase, Engine::MonoBehaviour, "Joystick.CancelKeyHandlerBase")
public:
    ~CancelKeyHandlerBase() override = 0;
    Engine::Ref<FocusRoot> Root;
    void OnEnable() override;
    void OnDisable() override;
    virtual void FindRoot();
    virtual void OnCancel() {}
};

class MenuKeyHandlerBase : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(MenuKeyHandlerBase, Engine::MonoBehaviour, "Joystick.MenuKeyHandlerBase")
public:
    ~MenuKeyHandlerBase() override = 0;
    Engine::Ref<FocusRoot> Root;
    virtual void OnMenuKey() {}
    virtual void FindRoot();
    void OnDisable() override;
    void OnEnable() override;
};

class HomeKeyHandlerBase : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(HomeKeyHandlerBase, Engine::MonoBehaviour, "Joystick.HomeKeyHandlerBase")
public:
    Engine::Ref<FocusRoot> Root;
    void OnEnable() override;
    virtual void FindRoot();
    void OnDisable() override;
    virtual void OnHomeKey() {}
};

class FocusManager;

// The focus container of one UI group, on its "Group" object. It is among the manager's
// containers exactly while it is enabled.
class FocusRoot : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(FocusRoot, Engine::MonoBehaviour, "Joystick.FocusRoot")
public:
    int ComputPriorityLevel = 0;  // kept for the resources; nothing reads it
    Engine::Ref<FocusManager> Manager;
    FocusItemList Items;  // registration order; entries of destroyed elements go at the next re-pick
    std::vector<Engine::Ref<CancelKeyHandlerBase>> CancelHandlers;
    std::vector<Engine::Ref<MenuKeyHandlerBase>> MenuKeyHandlers;
    std::vector<Engine::Ref<HomeKeyHandlerBase>> HomeKeyHandlers;

    // Each registration change of an element asks for a re-pick; the key handlers' do not.
    void Register(FocusItemBase* item);
    void UnRegister(FocusItemBase* item);
    void RegisterCancelKey(CancelKeyHandlerBase* h);
    void UnRegisterCancelKey(CancelKeyHandlerBase* h);
    void RegisterMenuKey(MenuKeyHandlerBase* h);
    void UnRegisterMenuKey(MenuKeyHandlerBase* h);
    void RegisterHomeKey(HomeKeyHandlerBase* h);
    void UnRegisterHomeKey(HomeKeyHandlerBase* h);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Engine::TypeBuilder<FocusRoot>& t) {
        t.Field("ComputPriorityLevel", &FocusRoot::ComputPriorityLevel);
    }
};

// The focus frame: follows its element after the frame's updates, gliding (15 × the unscaled frame
// time of the way per frame) or jumping once when the element asks for it. `Renderer` is the
// visible frame; its box takes the size the element asks for.
class FocusEffect : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(FocusEffect, Engine::MonoBehaviour, "Joystick.FocusEffect")
public:
    Engine::Ref<FocusItemBase> item;
    Engine::Ref<Engine::GameObject> Renderer;
    static constexpr float kGlideRate = 15.0f;

    void Focus(FocusItemBase* target);
    // The after-update step (the manager runs it right after its re-pick).
    void Follow();

    static void Reflect(Engine::TypeBuilder<FocusEffect>& t) {
        t.Field("item", &FocusEffect::item).Field("Renderer", &FocusEffect::Renderer);
    }
};

class FocusManager : public Singleton<FocusManager> {
    VANTOR_COMPONENT(FocusManager, Singleton<FocusManager>, "Joystick.FocusManager")
public:
    Engine::Ref<FocusItemBase> CurrentFocusItem;
    Engine::Ref<Joystick::FocusEffect> FocusEffect;
    std::vector<Engine::Ref<FocusRoot>> Containers;  // in the order they were enabled; last is the top

    // The manager exists and is enabled (before its start, as the scene has it: normally enabled).
    static bool TVMode();

    // Moves the focus; none drops it and hides the frame. Re-entrant: an element's `OnFocused` may
    // pass the focus on, and the frame then goes to whichever element holds it afterwards.
    void Focus(FocusItemBase* item);
    // `Focus(item)` four frames later.
    void FocusDelayed(FocusItemBase* item);
    // Asks for a re-pick after this frame's updates.
    void OnUpdateList() { _needUpdate = true; }
    bool needUpdate() const { return _needUpdate; }

    // Decides once whether TV mode is on (the client's configuration); when it is, takes the remote's
    // nine actions.
    void Start() override;
    // The re-pick, then the frame.
    void LateUpdate() override;

    static void Reflect(Engine::TypeBuilder<FocusManager>& t) {
        t.Field("FocusEffect", &FocusManager::FocusEffect);
    }

private:
    void Move(DirType dir);
    void Repick();
    Engine::Routine FocusAfterFrames(Engine::Ref<FocusItemBase> item, int frames);
    bool _needUpdate = false;
};

// While one is enabled, the frame is hidden and the focus dropped. Placed in resources where no
// focus is wanted.
class DisableFocusEffect : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(DisableFocusEffect, Engine::MonoBehaviour, "Joystick.DisableFocusEffect")
public:
    static DisableFocusEffect* Ins() { return ins_.get(); }
    void OnEnable() override { ins_ = this; }
    void OnDisable() override { ins_ = nullptr; }

private:
    static inline Engine::Ref<DisableFocusEffect> ins_;
};

// Hides its object in TV mode: for controls that make no sense with a remote.
class DisableOnTV : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(DisableOnTV, Engine::MonoBehaviour, "Joystick.DisableOnTV")
public:
    void OnEnable() override;
};

// Kept for the resources that carry it; it does nothing.
class FocusableItemAutoer : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(FocusableItemAutoer, Engine::MonoBehaviour, "Joystick.FocusableItemAutoer")
};

}  // namespace Joystick
