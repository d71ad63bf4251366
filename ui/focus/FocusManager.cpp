#include "ui/focus/FocusManager.h"

#include "client/Client.h"
#include "client/ModConfig.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "ui/UISeams.h"
#include "ui/focus/JoystickInput.h"
#include "ui/tween/UITweener.h"

#include <algorithm>

namespace Joystick {

using Engine::Vector2;
using Engine::Vector3;

namespace {

template <class T>
void RemoveFirst(std::vector<Engine::Ref<T>>& list, const T* item) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const Engine::Ref<T>& r) { return r.get() == item; });
    if (it != list.end()) list.erase(it);
}

FocusRoot* NearestRoot(const Engine::Component& c) {
    return c.GetComponentInParent<FocusRoot>(true);
}

bool ConfigTVMode() {
    using GameClient::Client;
    return Client::Ins && Client::Ins->HasModule(GameClient::ModuleSlot::Config) && Client::Config()->TVMode;
}

// Elements and key handlers register alike: in TV mode, a frame after they are enabled, with the
// nearest root above them then (a layer adds its group's root right after spawning the group).
template <class T, void (FocusRoot::*Register)(T*)>
Engine::Routine RegisterNextFrame(T* self) {
    co_await Engine::NextFrame{};
    self->FindRoot();
    if (FocusRoot* root = self->Root.get()) (root->*Register)(self);
}

template <class T, void (FocusRoot::*Register)(T*)>
void RegisterWhenEnabled(T* self) {
    if (FocusManager::TVMode()) self->StartRoutine(RegisterNextFrame<T, Register>(self));
}

template <class T, void (FocusRoot::*UnRegister)(T*)>
void UnRegisterWhenDisabled(T* self) {
    if (FocusRoot* root = self->Root.get()) (root->*UnRegister)(self);
}

}  // namespace

// ----- focusable elements -----

void FocusItemBase::OnEnable() {
    RegisterWhenEnabled<FocusItemBase, &FocusRoot::Register>(this);
}
void FocusItemBase::OnDisable() {
    UnRegisterWhenDisabled<FocusItemBase, &FocusRoot::UnRegister>(this);
}

void FocusItemBase::FindRoot() {
    Root = NearestRoot(*this);
}

bool FocusItemBase::IsActive() const {
    return gameObject()->activeInHierarchy();
}

Vector3 FocusItemBase::GetScreenPos() const {
    // A box moved by its parent's layout has a stale transform until it is brought up to date.
    if (auto* rt = GetComponent<Engine::RectTransform>()) rt->ForceUpdateRectTransforms();
    return transform()->position();
}

void FocusItemBase::LogSamePlace(const FocusItemBase* candidate) {
    Engine::Debug::LogError("找到完全重合的点，跳过" + candidate->name());
}

FocusItemBase* FocusItemBase::Search(Vector3 dir, const FocusItemList& list) {
    return BestAlong(dir, list, Dot, [this](const FocusItemBase* c, float a, float d) {
        float score = 1.0f / d * DisWeight + a * AngleWeight;
        // An almost straight neighbour under the same parent wins over the rest.
        if (a > 0.99f && transform()->parent() == c->transform()->parent()) score += 1000.0f;
        return score;
    });
}

FocusItemBase* FocusItemBase::Step(bool disabled, FocusItemBase* neighbour, Vector3 dir,
                                   const FocusItemList& list) {
    if (disabled) return this;
    if (neighbour && neighbour->IsActive()) {
        FirstFocus = false;
        return neighbour;
    }
    FocusItemBase* found = Search(dir, list);
    FirstFocus = false;
    return found ? found : this;
}

FocusItemBase* FocusItemBase::Get(DirType dir, const FocusItemList& list) {
    switch (dir) {
        case DirType::Left:
            return Step(DisableLeft, Left.get(), {-1, 0, 0}, list);
        case DirType::Right:
            return Step(DisableRight, Right.get(), {1, 0, 0}, list);
        case DirType::Up:
            return Step(DisableUp, Up.get(), {0, 1, 0}, list);
        case DirType::Down:
            return Step(DisableDown, Down.get(), {0, -1, 0}, list);
    }
    FirstFocus = false;
    return this;
}

// ----- key handlers -----

void CancelKeyHandlerBase::OnEnable() {
    RegisterWhenEnabled<CancelKeyHandlerBase, &FocusRoot::RegisterCancelKey>(this);
}
void CancelKeyHandlerBase::OnDisable() {
    UnRegisterWhenDisabled<CancelKeyHandlerBase, &FocusRoot::UnRegisterCancelKey>(this);
}
void CancelKeyHandlerBase::FindRoot() {
    Root = NearestRoot(*this);
}
void MenuKeyHandlerBase::OnEnable() {
    RegisterWhenEnabled<MenuKeyHandlerBase, &FocusRoot::RegisterMenuKey>(this);
}
void MenuKeyHandlerBase::OnDisable() {
    UnRegisterWhenDisabled<MenuKeyHandlerBase, &FocusRoot::UnRegisterMenuKey>(this);
}
void MenuKeyHandlerBase::FindRoot() {
    Root = NearestRoot(*this);
}
void HomeKeyHandlerBase::OnEnable() {
    RegisterWhenEnabled<HomeKeyHandlerBase, &FocusRoot::RegisterHomeKey>(this);
}
void HomeKeyHandlerBase::OnDisable() {
    UnRegisterWhenDisabled<HomeKeyHandlerBase, &FocusRoot::UnRegisterHomeKey>(this);
}
void HomeKeyHandlerBase::FindRoot() {
    Root = NearestRoot(*this);
}

CancelKeyHandlerBase::~CancelKeyHandlerBase() = default;
MenuKeyHandlerBase::~MenuKeyHandlerBase() = default;

// ----- roots -----

void FocusRoot::Awake() {
    if (!Manager && FocusManager::TVMode()) Manager = FocusManager::Ins();
}

void FocusRoot::OnEnable() {
    if (FocusManager* m = Manager.get()) m->Containers.emplace_back(this);
}

void FocusRoot::OnDisable() {
    if (FocusManager* m = Manager.get()) RemoveFirst(m->Containers, static_cast<const FocusRoot*>(this));
}

void FocusRoot::Register(FocusItemBase* item) {
    Items.emplace_back(item);
    if (FocusManager* m = FocusManager::Ins()) m->OnUpdateList();
}

void FocusRoot::UnRegister(FocusItemBase* item) {
    RemoveFirst(Items, static_cast<const FocusItemBase*>(item));
    if (FocusManager* m = FocusManager::Ins()) m->OnUpdateList();
}

void FocusRoot::RegisterCancelKey(CancelKeyHandlerBase* h) {
    CancelHandlers.emplace_back(h);
}
void FocusRoot::UnRegisterCancelKey(CancelKeyHandlerBase* h) {
    RemoveFirst(CancelHandlers, static_cast<const CancelKeyHandlerBase*>(h));
}
void FocusRoot::RegisterMenuKey(MenuKeyHandlerBase* h) {
    MenuKeyHandlers.emplace_back(h);
}
void FocusRoot::UnRegisterMenuKey(MenuKeyHandlerBase* h) {
    RemoveFirst(MenuKeyHandlers, static_cast<const MenuKeyHandlerBase*>(h));
}
void FocusRoot::RegisterHomeKey(HomeKeyHandlerBase* h) {
    HomeKeyHandlers.emplace_back(h);
}
void FocusRoot::UnRegisterHomeKey(HomeKeyHandlerBase* h) {
    RemoveFirst(HomeKeyHandlers, static_cast<const HomeKeyHandlerBase*>(h));
}

// ----- the frame -----

void FocusEffect::Focus(FocusItemBase* target) {
    gameObject()->SetActive(true);
    item = target;
}

void FocusEffect::Follow() {
    FocusItemBase* target = item.get();
    if (!gameObject()->activeInHierarchy()) return;
    // The frame leaves with its board: a target destroyed or put away (its board closed, the race
    // begun) takes the frame down until something is focused again.
    if (!target || !target->isActiveAndEnabled()) {
        item = nullptr;
        gameObject()->SetActive(false);
        return;
    }
    Engine::GameObject* frame = Renderer.get();
    if (DisableFocusEffect::Ins()) {
        if (frame) frame->SetActive(false);
        if (FocusManager* m = FocusManager::Ins()) m->CurrentFocusItem = nullptr;
        return;
    }
    if (frame) frame->SetActive(true);
    const Vector3 to = target->GetFocusEffectPos();
    const Vector2 size = target->GetFocusEffectSize();
    Engine::RectTransform* box = frame ? frame->GetComponent<Engine::RectTransform>() : nullptr;
    const float t = target->useLerpEffect ? std::min(1.0f, kGlideRate * GameUI::RealTime::deltaTime()) : 1.0f;
    target->useLerpEffect = true;
    transform()->SetPosition(Vector3::Lerp(transform()->position(), to, t));
    if (box && size != Vector2{}) box->SetSizeDelta(Vector2::Lerp(box->sizeDelta(), size, t));
}

// ----- the manager -----

bool FocusManager::TVMode() {
    FocusManager* m = Ins();
    return m && m->enabled();
}

void FocusManager::Start() {
    SetEnabled(ConfigTVMode());
    if (Joystick::FocusEffect* frame = FocusEffect.get()) frame->gameObject()->SetActive(false);
    if (!enabled()) return;
    JoystickInput* input = JoystickInput::Ins();
    if (!input) {
        Engine::Debug::LogWarning("FocusManager: no JoystickInput in the scene; the remote moves nothing");
        return;
    }
    Engine::Ref<FocusManager> self(this);
    auto on = [self](auto fn) {
        return [self, fn] {
            if (FocusManager* m = self.get()) fn(*m);
        };
    };
    // While a guide's overlay takes the confirm key, the control it points at gets the tap through
    // the overlay; the focused one taking it too would act twice (another board opened under the
    // guide's feet).
    input->OnConfirmDown.Add(on([](FocusManager& m) {
        if (VantorUI::UISeams::GuideTakesConfirm()) return;
        if (FocusItemBase* c = m.CurrentFocusItem.get()) c->OnConfirmDown();
    }));
    input->OnConfirmUp.Add(on([](FocusManager& m) {
        if (VantorUI::UISeams::GuideTakesConfirm()) return;
        if (FocusItemBase* c = m.CurrentFocusItem.get()) c->OnConfirmUp();
    }));
    input->OnLeft.Add(on([](FocusManager& m) { m.Move(DirType::Left); }));
    input->OnRight.Add(on([](FocusManager& m) { m.Move(DirType::Right); }));
    input->OnUp.Add(on([](FocusManager& m) { m.Move(DirType::Up); }));
    input->OnDown.Add(on([](FocusManager& m) { m.Move(DirType::Down); }));
    // Back, menu and home reach only the handler registered last in the top root.
    auto top = [](FocusManager& m) { return m.Containers.empty() ? nullptr : m.Containers.back().get(); };
    input->OnBack.Add(on([top](FocusManager& m) {
        if (FocusRoot* r = top(m); r && !r->CancelHandlers.empty())
            if (CancelKeyHandlerBase* h = r->CancelHandlers.back().get()) h->OnCancel();
    }));
    input->OnMenu.Add(on([top](FocusManager& m) {
        if (FocusRoot* r = top(m); r && !r->MenuKeyHandlers.empty())
            if (MenuKeyHandlerBase* h = r->MenuKeyHandlers.back().get()) h->OnMenuKey();
    }));
    input->OnHome.Add(on([top](FocusManager& m) {
        if (FocusRoot* r = top(m); r && !r->HomeKeyHandlers.empty())
            if (HomeKeyHandlerBase* h = r->HomeKeyHandlers.back().get()) h->OnHomeKey();
    }));
}

void FocusManager::Move(DirType dir) {
    FocusItemBase* current = CurrentFocusItem.get();
    if (!current) {
        _needUpdate = true;  // the next re-pick gives the focus back
        return;
    }
    for (const auto& r : Containers)
        if (FocusRoot* root = r.get(); root && root == current->Root.get()) {
            Focus(current->Get(dir, root->Items));
            return;
        }
}

void FocusManager::Focus(FocusItemBase* item) {
    FocusItemBase* last = CurrentFocusItem.get();
    // An element destroyed while focused still has to give the focus (and the frame) up.
    if (last == item && !(item == nullptr && CurrentFocusItem.IsDestroyed())) {
        // Back on a board whose element kept the focus: the frame comes back with it.
        if (Joystick::FocusEffect* frame = FocusEffect.get(); item && frame && frame->item.get() != item)
            frame->Focus(item);
        return;
    }
    if (last) last->OnLostFocuse(item);
    CurrentFocusItem = item;
    if (item) item->OnFocused(last);
    Joystick::FocusEffect* frame = FocusEffect.get();
    if (!frame) return;
    if (FocusItemBase* now = CurrentFocusItem.get())
        frame->Focus(now);
    else
        frame->gameObject()->SetActive(false);
}

void FocusManager::FocusDelayed(FocusItemBase* item) {
    if (isActiveAndEnabled()) StartRoutine(FocusAfterFrames(item, 4));
}

Engine::Routine FocusManager::FocusAfterFrames(Engine::Ref<FocusItemBase> item, int frames) {
    for (int i = 0; i < frames; ++i) co_await Engine::NextFrame{};
    Focus(item.get());
}

void FocusManager::Repick() {
    if (!_needUpdate) return;
    _needUpdate = false;
    FocusItemBase* pick = nullptr;
    for (auto it = Containers.rbegin(); it != Containers.rend(); ++it) {
        FocusRoot* root = it->get();
        if (!root) continue;
        auto& items = root->Items;
        items.erase(std::remove_if(items.begin(), items.end(), [](const auto& r) { return !r.get(); }),
                    items.end());
        if (items.empty()) continue;
        auto first = [&](bool FocusItemBase::*flag) -> FocusItemBase* {
            for (const auto& r : items)
                if (r.get()->*flag) return r.get();
            return nullptr;
        };
        const bool holdsCurrent = std::any_of(
            items.begin(), items.end(), [&](const auto& r) { return r.get() == CurrentFocusItem.get(); });
        pick = first(&FocusItemBase::ForceFirstFocus);
        if (!pick && holdsCurrent) pick = CurrentFocusItem.get();
        if (!pick) pick = first(&FocusItemBase::FirstFocus);
        if (!pick) pick = items.front().get();
        break;
    }
    if (pick) pick->useLerpEffect = false;
    Focus(pick);
}

void FocusManager::LateUpdate() {
    Repick();
    if (Joystick::FocusEffect* frame = FocusEffect.get()) frame->Follow();
}

// ----- markers -----

void DisableOnTV::OnEnable() {
    if (FocusManager::TVMode()) gameObject()->SetActive(false);
}

}  // namespace Joystick
