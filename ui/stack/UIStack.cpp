/*
 * Turns open and close calls into instances taken from a pool. Cover and Overlay build a group,
 * whose constructor spawns one instance per template; Back and BackTo hand instances back, and a
 * page that comes up again is respawned from the templates its items remember. UpdateCanvasOrder
 * then numbers the canvases of the page on top. Messages are sent between these steps, so moving a
 * step changes what their handlers find.
 */
#include "ui/stack/UIStack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "ui/localization/Localization.h"

#include <algorithm>

namespace VantorUI {

using Engine::Debug;

namespace {
// Fills the first "{0}" only, whose length is the 3; a text without it comes back unchanged.
std::string Replace0(std::string text, const std::string& v) {
    if (auto p = text.find("{0}"); p != std::string::npos) text.replace(p, 3, v);
    return text;
}
}  // namespace

// ----- pool -----

GameObject* UIPoolObjList::Spawn(const GameObject* prefab, Engine::Transform* poolParent) {
    GameObject* g = nullptr;
    // An entry whose object was destroyed elsewhere reads as null: it is logged, dropped and the
    // next one tried. With a dead entry and then B parked, one error is logged and B is returned.
    while (!_despawned.empty() && !g) {
        Ref<GameObject> r = _despawned.front();
        _despawned.erase(_despawned.begin());
        g = r.get();
        if (!g)
            Debug::LogError(Replace0("生成物体:{0}时出错，回收池中的一个实例为空，你是否手动的销毁了该物体",
                                     prefab ? prefab->name() : std::string("null")));
    }
    if (!g) g = Engine::Instantiate(prefab, poolParent);
    if (g) _spawned.emplace_back(g);
    return g;
}

GameObject* UIPool::Spawn(const GameObject* prefab) {
    if (Engine::IsMissing(prefab)) {
        Debug::LogError("UIPool: nothing to spawn");
        return nullptr;
    }
    auto& list = _prefabToList[prefab->GetInstanceID()];
    // The list lives on the heap behind a unique_ptr, so the raw pointer stored in _insToList
    // stays valid until Clean.
    if (!list) list = std::make_unique<UIPoolObjList>();
    GameObject* g = list->Spawn(prefab, transform());
    if (!g) return nullptr;
    // Registered and activated before the message, so an OnUISpawned handler finds IsSpawned true
    // and its object active.
    _insToList[g->GetInstanceID()] = list.get();
    g->transform()->SetParent(transform(), false);
    g->SetActive(true);
    g->SendMessage(MsgSpawned);
    return g;
}

void UIPool::Despawn(GameObject* instance, bool destroy) {
    if (Engine::IsMissing(instance)) return;
    auto it = _insToList.find(instance->GetInstanceID());
    // An instance that is already parked, or never came from this pool, is ignored. Groups rely on
    // this: BackTo may remove a page whose items Cover has parked before.
    if (it == _insToList.end()) return;
    UIPoolObjList* list = it->second;
    auto& sp = list->_spawned;
    sp.erase(std::remove_if(sp.begin(), sp.end(), [&](const Ref<GameObject>& r) { return r.get() == instance; }),
             sp.end());
    if (!destroy) list->_despawned.emplace_back(instance);
    // Unregistered before the message, so a handler that despawns the same instance again ends at
    // the lookup above. Deactivation or destruction follows the message, which therefore reaches
    // an object still in place.
    _insToList.erase(it);
    instance->SendMessage(MsgDespawn);
    if (destroy) {
        Engine::Destroy(instance);
    } else {
        instance->SetActive(false);
        instance->transform()->SetParent(transform(), true);
    }
}

// Sends no messages. Without destroy the instances merely leave the pool's records: they stay in
// the scene, and a later Despawn ignores them.
void UIPool::Clean(bool destroy) {
    for (auto& [id, list] : _prefabToList) {
        if (destroy) {
            for (auto& r : list->_spawned)
                if (GameObject* g = r.get()) Engine::Destroy(g);
            for (auto& r : list->_despawned)
                if (GameObject* g = r.get()) Engine::Destroy(g);
        }
        list->_spawned.clear();
        list->_despawned.clear();
    }
    // Both maps are emptied together because _insToList points into the lists that _prefabToList
    // owns.
    _prefabToList.clear();
    _insToList.clear();
}

// The template must not be null. Instances destroyed outside the pool stay in this count until
// Clean.
size_t UIPool::spawnedCount(const GameObject* prefab) const {
    auto it = _prefabToList.find(prefab->GetInstanceID());
    return it == _prefabToList.end() ? 0 : it->second->_spawned.size();
}
size_t UIPool::despawnedCount(const GameObject* prefab) const {
    auto it = _prefabToList.find(prefab->GetInstanceID());
    return it == _prefabToList.end() ? 0 : it->second->_despawned.size();
}
bool UIPool::IsSpawned(const GameObject* instance) const {
    return instance && _insToList.count(instance->GetInstanceID()) != 0;
}

// ----- items, groups, pages -----

void UIItem::Send(std::string_view message) const {
    if (GameObject* g = Instance.get()) g->SendMessage(message);
}

// Stack is set before Build runs, which spawns through it.
UIGroup::UIGroup(UIStack* stack, const std::vector<const GameObject*>& templates) : Stack(stack) {
    Build(templates);
}

void UIGroup::Build(const std::vector<const GameObject*>& templates) {
    GameObject* parent = nullptr;
    if (Stack->CreateGroupGameObject) {
        parent = GameObject::Create("Group");
        auto* rt = parent->AddComponent<Engine::RectTransform>();
        parent->transform()->SetParent(Stack->transform(), false);
        // Anchors on the parent's corners with a zero size delta make the group's rectangle fill
        // the stack's, whatever its size.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
        gameObject = parent;
    }
    for (const GameObject* t : templates) items.push_back(Stack->PrefabToUIItem(t, parent));
    // Runs inside the constructor: the items exist, but the group is on no page yet and IsOnStack
    // is still false.
    Stack->OnUIGroupCreated(*this);
}

void UIGroup::Spawn() {
    for (UIItem& item : items) {
        GameObject* g = Stack->UIPool::Spawn(item.Prefab.get());
        // The pool may hand out another instance than before the cover, so pointers to the old one
        // must not be kept across it. A failed spawn leaves null here, which UpdateCanvasOrder and
        // Send skip.
        item.Instance = g;
        if (!g) continue;
        GetOrAddComponent<Engine::GraphicRaycaster>(g);
        item.InstanceCanvas = GetOrAddComponent<Engine::Canvas>(g);
        if (GameObject* parent = gameObject.get()) g->transform()->SetParent(parent->transform(), true);
    }
}

void UIGroup::Despawn(bool destroy) {
    // Items go first: parking moves them under the pool's object, otherwise they would be
    // destroyed together with the group object.
    for (UIItem& item : items) Stack->Despawn(item.Instance.get(), destroy);
    // Out of sight and out of path lookups at once; the object itself goes at the end of the frame.
    if (GameObject* g = gameObject.get()) {
        g->SetActive(false);
        g->transform()->SetParent(nullptr, false);
        Engine::Destroy(g);
    }
}

void UIGroup::SendLeaveStack() const {
    for (const UIItem& i : items) i.SendLeaveStack();
}
void UIGroup::SendEnterStack() const {
    for (const UIItem& i : items) i.SendEnterStack();
}
void UIGroup::SendBeenOverlay() const {
    for (const UIItem& i : items) i.SendBeenOverlay();
}
void UIGroup::SendDeOverlay() const {
    for (const UIItem& i : items) i.SendDeOverlay();
}

// A cover concerns every group of the page, while the overlay messages go to a single group.
void UIPage::SendBeenCover() const {
    for (const auto& g : groups)
        for (const UIItem& i : g->items) i.SendBeenCover();
}
void UIPage::SendDeCover() const {
    for (const auto& g : groups)
        for (const UIItem& i : g->items) i.SendDeCover();
}

// ----- stack -----

void UIStack::Awake() { ThisCanvas = GetComponent<Engine::Canvas>(); }

UIItem UIStack::PrefabToUIItem(const GameObject* prefab, GameObject* parent) {
    GameObject* g = UIPool::Spawn(prefab);
    Engine::Canvas* canvas = nullptr;
    if (g) {
        if (parent) g->transform()->SetParent(parent->transform(), true);
        canvas = GetOrAddComponent<Engine::Canvas>(g);
        GetOrAddComponent<Engine::GraphicRaycaster>(g);
    }
    // A failed spawn still yields an item, so item indices keep matching the template list.
    return UIItem(prefab, g, canvas);
}

UIGroupPtr UIStack::TopGroup() const {
    UIPage* p = TopPage();
    return p && !p->groups.empty() ? p->groups.back() : nullptr;
}

bool UIStack::Contains(const UIGroup* group) const {
    // Relies on the flag that Overlay and Cover set and RemoveGroup clears, without searching the
    // pages; a group of another stack fails the Stack test.
    return group && group->Stack == this && group->onStack_;
}

UIGroupPtr UIStack::Overlay(const std::vector<const GameObject*>& templates) {
    if (pages_.empty()) pages_.push_back(std::make_unique<UIPage>());
    UIPage& top = *pages_.back();
    // Sent before the new group is built, so the old top hears it ahead of the newcomers'
    // OnUISpawned.
    if (!top.groups.empty()) top.groups.back()->SendBeenOverlay();
    auto group = std::make_shared<UIGroup>(this, templates);
    top.groups.push_back(group);
    group->onStack_ = true;
    UpdateCanvasOrder();
    group->SendEnterStack();
    return group;
}

UIGroupPtr UIStack::Cover(const std::vector<const GameObject*>& templates, bool destroyBefore) {
    if (!pages_.empty()) {
        UIPage& top = *pages_.back();
        top.SendBeenCover();
        // Parking comes before the new group is built, so a template used on both pages can reuse
        // the same instance. Only the instances go; the groups and their items stay on the page
        // for RevealTopPage.
        for (auto& g : top.groups)
            for (UIItem& item : g->items) Despawn(item.Instance.get(), destroyBefore);
    }
    pages_.push_back(std::make_unique<UIPage>());
    auto group = std::make_shared<UIGroup>(this, templates);
    pages_.back()->groups.push_back(group);
    group->onStack_ = true;
    UpdateCanvasOrder();
    group->SendEnterStack();
    return group;
}

void UIStack::RemoveGroup(UIPage& page, bool destroy) {
    // This copy keeps the group alive past pop_back. The flag is cleared last, so handlers of the
    // leave and despawn messages still see IsOnStack true.
    UIGroupPtr g = page.groups.back();
    g->SendLeaveStack();
    g->Despawn(destroy);
    page.groups.pop_back();
    g->onStack_ = false;
}

void UIStack::RevealTopPage() {
    UIPage& page = *pages_.back();
    // All groups are spawned before the first OnUIDeCover, so a handler can reach the whole page.
    // The callers renumber the canvases afterwards.
    for (auto& g : page.groups) g->Spawn();
    page.SendDeCover();
}

void UIStack::Back(bool destroy) {
    if (pages_.empty()) {
        Debug::LogError("fail");
        return;
    }
    UIPage& page = *pages_.back();
    RemoveGroup(page, destroy);
    // With groups A and B on the page, B leaves and A hears OnUIDeOverlay. With A alone, the page
    // goes too and the one below is respawned.
    if (!page.groups.empty()) {
        page.groups.back()->SendDeOverlay();
    } else {
        pages_.pop_back();
        if (pages_.empty()) return;
        RevealTopPage();
    }
    UpdateCanvasOrder();
}

void UIStack::BackTo(const UIGroupPtr& group, bool destroy) {
    if (pages_.empty()) {
        Debug::LogError("fail");
        return;
    }
    if (!Contains(group.get())) {
        UIGroupPtr fallback = FallbackGroup();
        if (Contains(fallback.get())) {
            Debug::LogError("BackTo: the group is no longer on the stack; back to the main board");
            // Recurses once at most, since the fallback was just found on the stack.
            BackTo(fallback, destroy);
            return;
        }
        Debug::LogError("BackTo: the group is no longer on the stack");
        while (!pages_.empty()) {
            UIPage& page = *pages_.back();
            while (!page.groups.empty()) RemoveGroup(page, destroy);
            pages_.pop_back();
        }
        OnStackLost();
        return;
    }
    if (TopGroup() == group) {
        UpdateCanvasOrder();
        return;
    }
    // With pages [A, B] and [C], going back to A removes C and its page, then B. Both flags end
    // true: A is respawned, then hears OnUIDeCover and OnUIDeOverlay.
    bool removedOnPage = false, popped = false;
    while (TopGroup() != group) {
        UIPage& page = *pages_.back();
        RemoveGroup(page, destroy);
        removedOnPage = true;
        if (page.groups.empty()) {
            pages_.pop_back();
            popped = true;
            removedOnPage = false;
        }
    }
    // Done after the loop, so neither the pages in between nor the groups above the target are
    // spawned again.
    if (popped) RevealTopPage();
    if (removedOnPage) group->SendDeOverlay();
    UpdateCanvasOrder();
}

void UIStack::UpdateCanvasOrder() {
    UIPage* page = TopPage();
    if (!page) return;
    Engine::Canvas* own = ThisCanvas.get();
    int n = 0;
    for (auto& g : page->groups)
        for (UIItem& item : g->items) {
            GameObject* inst = item.Instance.get();
            Engine::Canvas* c = item.InstanceCanvas.get();
            if (!inst || !c || !inst->activeSelf()) continue;
            c->SetOverrideSorting(true);
            c->SetSortingLayerName(own ? own->sortingLayerName() : "Default");
            // With an own order of 100 and an offset of 20, three items get 100, 120 and 140.
            // Skipped items use up no number.
            c->SetSortingOrder((own ? own->sortingOrder() : 0) + CanvasSortOffset * n);
            ++n;
        }
}

// ----- stacks fed with resource paths -----

GameObject* UIMod::GetPrefab(std::string_view name) {
    return Vantor::Localization::LResources::Load<GameObject>(name);
}

GameObject* UIMod::Spawn(std::string_view name) {
    GameObject* prefab = GetPrefab(name);
    if (!prefab) {
        Debug::LogError("No UI resource " + std::string(name));
        return nullptr;
    }
    return UIPool::Spawn(prefab);
}

// Resolves all names before anything opens, so one bad name leaves the stack untouched and no
// message is sent. On failure out may be partly filled; the callers drop it.
bool UIMod::LoadAll(const std::vector<std::string>& names, std::vector<const GameObject*>& out) {
    for (const std::string& n : names) {
        GameObject* p = GetPrefab(n);
        if (!p) {
            Debug::LogError("No UI resource " + n + "; nothing opened");
            return false;
        }
        out.push_back(p);
    }
    return true;
}

UIGroupPtr UIMod::Overlay(const std::vector<std::string>& names) {
    std::vector<const GameObject*> t;
    if (!LoadAll(names, t)) return nullptr;
    return UIStack::Overlay(t);
}

UIGroupPtr UIMod::Cover(const std::vector<std::string>& names, bool destroyBefore) {
    std::vector<const GameObject*> t;
    if (!LoadAll(names, t)) return nullptr;
    return UIStack::Cover(t, destroyBefore);
}

}  // namespace VantorUI
