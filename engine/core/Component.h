#pragma once
// Components: the parts a scene object is made of. `Component` carries the creation and
// destruction hooks that every kind needs; `Behaviour` adds the enabled switch.
#include "engine/core/BasicFields.h"
#include "engine/core/Type.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
namespace detail {
struct Lifecycle;
}

class Component : public Object {
    VANTOR_COMPONENT(Component, Object, "Engine.Component")
public:
    Component() = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    void SetName(std::string name);
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const {
        return (out = GetComponent<T>()) != nullptr;
    }
    Component* GetComponent(std::string_view typeName) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Calls a method registered under `method` on every component of this object that has it.
    void SendMessage(std::string_view method, std::vector<Value> args = {}) const;

    // Creation and destruction hooks. Awake runs once, when the object first becomes active
    // (inside AddComponent or Instantiate); OnDestroy only for components that were awoken.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // The component's own switch; only behaviours can turn it off.
    virtual bool enabled() const { return true; }

    bool isAwake() const { return awake_; }

private:
    friend class GameObject;
    friend struct detail::Lifecycle;
    GameObject* gameObject_ = nullptr;
    bool awake_ = false;       // Awake has run
    bool live_ = false;        // OnEnable has run and OnDisable not yet
    bool destroying_ = false;  // queued for destruction or being destroyed
};

class Behaviour : public Component {
    VANTOR_COMPONENT(Behaviour, Component, "Engine.Behaviour")
public:
    bool enabled() const override { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    static void Reflect(TypeBuilder<Behaviour>& t) { t.Field("enabled", &Behaviour::enabled_); }

private:
    bool enabled_ = true;
};

}  // namespace Engine
