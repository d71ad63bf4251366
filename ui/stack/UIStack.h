#pragma once
// The page stack through which every board, dialog and tip is opened and closed.
//
// A stack holds pages (what the player sees at one time), a page holds groups (what one open call
// put up), a group holds items (one live instance of one UI template each). `Cover` starts a new
// page and parks the instances of the page below in the pool; `Overlay` adds a group to the top
// page. `Back` removes the top group, `BackTo` removes groups until a kept group is on top. Every
// change is announced to the instances by eight named messages, delivered to every component of
// the instance's root object that registers a method of that name.
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Canvas.h"

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VantorUI {

using Engine::GameObject;
using Engine::Ref;

inline constexpr std::string_view MsgSpawned = "OnUISpawned";
inline constexpr std::string_view MsgDespawn = "OnUIDespawn";
inline constexpr std::string_view MsgEnterStack = "OnUIEnterStack";
inline constexpr std::string_view MsgLeaveStack = "OnUILeaveStack";
inline constexpr std::string_view MsgBeenOverlay = "OnUIBeenOverlay";
inline constexpr std::string_view MsgDeOverlay = "OnUIDeOverlay";
inline constexpr std::string_view MsgBeenCover = "OnUIBeenCover";
inline constexpr std::string_view MsgDeCover = "OnUIDeCover";

class UIPoolObjList {
public:
    // An idle instance (the first parked is reused first) or a new one.
    GameObject* Spawn(const GameObject* prefab, Engine::Transform* poolParent);
    std::vector<Ref<GameObject>> _spawned;
    std::vector<Ref<GameObject>> _despawned;
};

// Instances of UI templates, kept for reuse. An instance is in use while the pool has it in
// `_insToList`; idle ones are inactive children of the pool's object.
class UIPool : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(UIPool, Engine::MonoBehaviour, "VantorUI.UIPool")
public:
    GameObject* Spawn(const GameObject* prefab);
    void Despawn(GameObject* instance, bool destroy);
    void Clean(bool destroy);

    size_t spawnedCount(const GameObject* prefab) const;
    size_t despawnedCount(const GameObject* prefab) const;
    bool IsSpawned(const GameObject* instance) const;

protected:
    std::map<int, std::unique_ptr<UIPoolObjList>> _prefabToList;  // by template instance id
    std::map<int, UIPoolObjList*> _insToList;                     // by instance id
};

class UIStack;

struct UIItem {
    UIItem(const GameObject* prefab, GameObject* instance, Engine::Canvas* canvas)
        : Prefab(const_cast<GameObject*>(prefab)), Instance(instance), InstanceCanvas(canvas) {}
    Ref<GameObject> Prefab;
    Ref<GameObject> Instance;  // the live instance, or the last one it had
    Ref<Engine::Canvas> InstanceCanvas;
    void Send(std::string_view message) const;
    void SendLeaveStack() const { Send(MsgLeaveStack); }
    void SendEnterStack() const { Send(MsgEnterStack); }
    void SendBeenOverlay() const { Send(MsgBeenOverlay); }
    void SendDeOverlay() const { Send(MsgDeOverlay); }
    void SendBeenCover() const { Send(MsgBeenCover); }
    void SendDeCover() const { Send(MsgDeCover); }
};

// What one Cover or Overlay opened. Held by shared pointer so that a board may keep its group
// (`GroupIns`) after it left the stack; `IsOnStack` then tells it is gone.
class UIGroup {
public:
    UIGroup(UIStack* stack, const std::vector<const GameObject*>& templates);
    Ref<GameObject> gameObject;  // "Group", or none when the stack makes no group objects
    UIStack* Stack = nullptr;
    std::vector<UIItem> items;

    const UIItem& operator[](size_t i) const { return items.at(i); }
    size_t size() const { return items.size(); }
    // The instance of item i (its board component is found on it).
    GameObject* Instance(size_t i) const { return i < items.size() ? items[i].Instance.get() : nullptr; }
    template <class T>
    T* Get(size_t i) const {
        GameObject* g = Instance(i);
        return g ? g->GetComponent<T>() : nullptr;
    }
    bool IsOnStack() const { return onStack_; }

    void Spawn();
    void Despawn(bool destroy);
    void SendLeaveStack() const;
    void SendEnterStack() const;
    void SendBeenOverlay() const;
    void SendDeOverlay() const;

private:
    friend class UIStack;
    void Build(const std::vector<const GameObject*>& templates);
    bool onStack_ = false;
};

using UIGroupPtr = std::shared_ptr<UIGroup>;

class UIPage {
public:
    std::list<UIGroupPtr> groups;  // the last is the top group
    void SendBeenCover() const;
    void SendDeCover() const;
};

class UIStack : public UIPool {
    VANTOR_COMPONENT(UIStack, UIPool, "VantorUI.UIStack")
public:
    bool CreateGroupGameObject = true;
    int CanvasSortOffset = 20;
    Ref<Engine::Canvas> ThisCanvas;

    UIGroupPtr Cover(const std::vector<const GameObject*>& templates, bool destroyBefore = false);
    UIGroupPtr Overlay(const std::vector<const GameObject*>& templates);
    void Back(bool destroy = false);
    // A group that is no longer on this stack (or none) is not returned to by emptying the stack:
    // the stack asks `FallbackGroup()` for a group to return to instead (a layer's main board).
    void BackTo(const UIGroupPtr& group, bool destroy = false);
    void UpdateCanvasOrder();
    UIItem PrefabToUIItem(const GameObject* prefab, GameObject* parent);

    virtual void OnUIGroupCreated(UIGroup& uiGroup) {}

    const std::vector<std::unique_ptr<UIPage>>& Pages() const { return pages_; }
    UIPage* TopPage() const { return pages_.empty() ? nullptr : pages_.back().get(); }
    UIGroupPtr TopGroup() const;
    bool Contains(const UIGroup* group) const;

    void Awake() override;

    static void Reflect(Engine::TypeBuilder<UIStack>& t) {
        t.Field("CreateGroupGameObject", &UIStack::CreateGroupGameObject).Field("CanvasSortOffset", &UIStack::CanvasSortOffset);
    }

protected:
    // Where BackTo goes when its group is gone; none empties the stack, then `OnStackLost` runs.
    virtual UIGroupPtr FallbackGroup() { return nullptr; }
    virtual void OnStackLost() {}

private:
    void RemoveGroup(UIPage& page, bool destroy);
    void RevealTopPage();
    std::vector<std::unique_ptr<UIPage>> pages_;
};

// A stack fed with resource paths (loaded language-aware).
class UIMod : public UIStack {
    VANTOR_COMPONENT(UIMod, UIStack, "VantorUI.UIMod")
public:
    static GameObject* GetPrefab(std::string_view name);
    const std::string& Current() const { return current_; }
    // Pooled only: a direct child of the layer, in no group, never renumbered.
    virtual GameObject* Spawn(std::string_view name);
    using UIPool::Spawn;
    // Nothing is opened (and none is returned) when a name names no UI resource.
    virtual UIGroupPtr Overlay(const std::vector<std::string>& names);
    virtual UIGroupPtr Cover(const std::vector<std::string>& names, bool destroyBefore = false);
    using UIStack::Cover;
    using UIStack::Overlay;

private:
    static bool LoadAll(const std::vector<std::string>& names, std::vector<const GameObject*>& out);
    std::string current_;
};

// A one-instance stack fed with resource paths (`Base` a UIMod or a class derived from it); `Ins` is
// the stack between its creation and destruction.
template <class T, class Base = UIMod>
class UIModSingle : public Base {
public:
    static T* Ins() { return _instance; }
    void Awake() override {
        Base::Awake();
        _instance = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (_instance == static_cast<T*>(this)) _instance = nullptr;
    }

private:
    static inline T* _instance = nullptr;
};

// Base of every board: one overridable operation per stack message.
class UIStackBehaviour : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(UIStackBehaviour, Engine::MonoBehaviour, "VantorUI.UIStackBehaviour")
public:
    virtual void OnUILeaveStack() {}
    virtual void OnUIDespawn() {}
    virtual void OnUIBeenCover() {}
    virtual void OnUIDeOverlay() {}
    virtual void OnUIBeenOverlay() {}
    virtual void OnUIDeCover() {}
    virtual void OnUISpawned() {}
    virtual void OnUIEnterStack() {}

    static void Reflect(Engine::TypeBuilder<UIStackBehaviour>& t) {
        t.Method("OnUILeaveStack", &UIStackBehaviour::OnUILeaveStack)
            .Method("OnUIDespawn", &UIStackBehaviour::OnUIDespawn)
            .Method("OnUIBeenCover", &UIStackBehaviour::OnUIBeenCover)
            .Method("OnUIDeOverlay", &UIStackBehaviour::OnUIDeOverlay)
            .Method("OnUIBeenOverlay", &UIStackBehaviour::OnUIBeenOverlay)
            .Method("OnUIDeCover", &UIStackBehaviour::OnUIDeCover)
            .Method("OnUISpawned", &UIStackBehaviour::OnUISpawned)
            .Method("OnUIEnterStack", &UIStackBehaviour::OnUIEnterStack);
    }
};

// A board with at most one instance in use, reached through `Ins` while it is.
template <class T>
class SingleUIStackBehaviour : public UIStackBehaviour {
public:
    static T* Ins() { return ins_.get(); }
    void OnUIDespawn() override {
        UIStackBehaviour::OnUIDespawn();
        if (ins_.get() == static_cast<T*>(this)) ins_ = nullptr;
    }
    void OnUISpawned() override {
        UIStackBehaviour::OnUISpawned();
        ins_ = static_cast<T*>(this);
    }

private:
    static inline Ref<T> ins_;
};

}  // namespace VantorUI

// The component of type T on g, added when there is none.
template <class T>
T* GetOrAddComponent(Engine::GameObject* g) {
    if (T* t = g->GetComponent<T>()) return t;
    return g->AddComponent<T>();
}
