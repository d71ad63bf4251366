#pragma once
// Scene objects: a name, a tag, a layer, an active switch, a transform and the components.
// Objects are owned by the engine; game code holds raw pointers for the length of a call and
// `Ref<T>` handles for anything longer.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

namespace detail {
// True when T registers a type of its own (not only its base's), so that a component's registered
// type tells whether it is a T: comparing type records up the chain is a few pointer compares,
// where a cast across shared libraries compares type names.
template <class T>
concept OwnsRegisteredType = requires { typename T::VantorSelf; } && std::is_same_v<typename T::VantorSelf, T>;

template <class T>
T* ComponentAs(Component* c) {
    // Only components can be told by their registered type; other objects (assets referenced from
    // component fields) keep the cast, which finds none.
    if constexpr (OwnsRegisteredType<T> && std::is_base_of_v<Component, T>)
        return c->GetType().Is(T::StaticType()) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}
}  // namespace detail

class GameObject final : public Object {
    VANTOR_COMPONENT(GameObject, Object, "Engine.GameObject")
public:
    // A new active object at the root of the active scene, with only a transform.
    static GameObject* Create(std::string name = "New Game Object");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Runs OnEnable/OnDisable (and a first Awake) down the subtree whose state changes.
    void SetActive(bool value);

    Transform* transform() const { return transform_; }
    Scene scene() const;
    // An object inside a loaded resource template: never awoken, never found by scene queries.
    bool IsTemplate() const { return sceneHandle_ == 0; }

    template <class T>
    T* AddComponent();
    // By registered type name; null with an error log when the name is unknown or abstract.
    Component* AddComponent(std::string_view typeName);
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        return (out = GetComponent<T>()) != nullptr;
    }
    // By type name: the first component whose type is, or derives from, the named type.
    Component* GetComponent(std::string_view typeName) const;
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; objects inactive in the hierarchy are skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive,
                  [&](const GameObject& g) { return (found = g.GetComponent<T>()) != nullptr; });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](const GameObject& g) {
            for (T* t : g.GetComponents<T>()) out.push_back(t);
            return false;
        });
        return out;
    }
    // This object, then its parents; inactive objects are skipped unless asked.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            const GameObject* g = t->gameObject();
            if (!includeInactive && !g->activeInHierarchy()) continue;
            if (T* c = g->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls a method registered under `method` on every component that has it; exceptions are
    // logged with the object's name.
    void SendMessage(std::string_view method, std::vector<Value> args = {}) const;

    // The first active object with that name, or with that "/" path from a root, in any loaded scene.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Walks the objects of every loaded scene, roots in order, depth first. Stops when `fn` is true.
    static void ForEachSceneObject(bool includeInactive, const std::function<bool(GameObject&)>& fn);

private:
    friend struct detail::Lifecycle;
    friend class Transform;
    GameObject();
    // Depth-first walk of this subtree; stops when `fn` returns true.
    void VisitTree(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const;
    Component* Attach(std::unique_ptr<Component> c);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    // activeInHierarchy as last found, good while no object's switch and no parent changed since:
    // it is asked for every behaviour and renderer every frame, and switches change seldom.
    mutable bool activeKept_ = false;
    mutable std::uint64_t activeKeptAt_ = 0, activeKeptTree_ = 0;
    static std::uint64_t activeChanges_;  // defined in one library, shared by every caller
    int sceneHandle_ = 0;  // 0 for templates
    size_t registryIndex_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>);
    return static_cast<T*>(Attach(std::make_unique<T>()));
}

// Component forwarding to its object.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

// Creating, cloning and destroying objects (free functions, as game code calls them everywhere).

// Clones `original` (a template or a live object) with every serialised field; references inside the
// cloned tree follow the clone. The copy is named after the original + "(Clone)", keeps the original's
// local placement and is made live (Awake, OnEnable) before this returns.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool instantiateInWorldSpace = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Vector3 position,
                                                        Quaternion rotation, Transform* parent = nullptr);
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent = nullptr);

// Destroyed at the end of the frame (after `delaySeconds` of scaled time when given).
void Destroy(Object* target, float delaySeconds = 0.0f);
// Destroyed now: OnDisable and OnDestroy run before this returns.
void DestroyImmediate(Object* target);
// Moves a root object (or the root of a component's object) to the scene that survives loads.
void DontDestroyOnLoad(Object* target);

// The first enabled component of type T on an active object of a loaded scene.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    GameObject::ForEachSceneObject(includeInactive, [&](GameObject& g) {
        for (T* t : g.GetComponents<T>())
            if (includeInactive || t->enabled()) return (found = t) != nullptr;
        return false;
    });
    return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    GameObject::ForEachSceneObject(includeInactive, [&](GameObject& g) {
        for (T* t : g.GetComponents<T>())
            if (includeInactive || t->enabled()) out.push_back(t);
        return false;
    });
    return out;
}

namespace detail {
// The component of `clone` at the same place as `original` is in its object.
Component* MatchingComponent(const Component* original, GameObject* clone);
}  // namespace detail

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Vector3 position,
                                                        Quaternion rotation, Transform* parent) {
    if (!original) return nullptr;
    GameObject* g = Instantiate(original->gameObject(), position, rotation, parent);
    return g ? static_cast<T*>(detail::MatchingComponent(original, g)) : nullptr;
}
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent) {
    if (!original) return nullptr;
    GameObject* g = Instantiate(original->gameObject(), parent);
    return g ? static_cast<T*>(detail::MatchingComponent(original, g)) : nullptr;
}

}  // namespace Engine
