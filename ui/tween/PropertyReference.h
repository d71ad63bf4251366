#pragma once
// One field of a component named by text, read and written with a few value conversions (text to
// number, float to int). Fields are the component kind's registered fields; a member's type is the
// kind of value it holds (`Engine::Value::Kind`, Null standing for "void").
#include "engine/core/Component.h"
#include "engine/core/Type.h"
#include "engine/core/FieldValue.h"

#include <string>
#include <string_view>

namespace GameUI {

class PropertyReference {
public:
    using Kind = Engine::Value::Kind;

    PropertyReference() = default;
    PropertyReference(Engine::Component* target, std::string fieldName)
        : mTarget(target), mName(std::move(fieldName)) {}

    Engine::Component* target() const { return mTarget.get(); }
    void SetTarget(Engine::Component* target);
    const std::string& name() const { return mName; }
    void SetName(std::string name);
    // Stores both and keeps what was looked up (call Reset to look again).
    void Set(Engine::Component* target, std::string name);

    bool isValid() const { return mTarget && !mName.empty(); }
    bool isEnabled() const;
    void Clear();
    void Reset() { mField = nullptr; }

    Kind GetPropertyType();
    // The member's value; null when there is none.
    Engine::Value Get();
    // Converted to the member's type first; false when there is no such member or the value does
    // not convert (logged).
    bool Set(const Engine::Value& value);

    static bool Convert(Kind from, Kind to);
    static bool Convert(const Engine::Value& value, Kind to);
    // Rewrites `value` as a `to`: unchanged for the same kind; any value as text ("null" for none);
    // a text or a float (halves to even) as an int; a text as a float. Anything else fails.
    static bool Convert(Engine::Value& value, Kind from, Kind to);

    // "Type.field" (short type name), "Type.[property]" without a name, empty without a component.
    std::string ToString() const { return ToString(mTarget.get(), mName); }
    static std::string ToString(const Engine::Component* component, std::string_view property);
    // Against none: true for a reference that is not valid.
    bool Equals(const PropertyReference* other) const;

private:
    bool Cache();
    Engine::Ref<Engine::Component> mTarget;
    std::string mName;
    const Engine::FieldInfo* mField = nullptr;
};

}  // namespace GameUI
