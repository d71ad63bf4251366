/*
 * Resolves a component's field by name on first use and keeps the result, so later reads and
 * writes skip the lookup. Instance reads and writes go through Cache, which needs a target and a
 * found field. A write first fetches the current value to learn the field's kind, converts a copy
 * of the new value to that kind, and only then stores it.
 */
#include "ui/tween/PropertyReference.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace GameUI {

using Engine::Value;

namespace {

// Fields set from code name nothing inside a template.
class NoContext final : public Engine::FieldContext {
public:
    Engine::GameObject* FindObject(std::string_view) override { return nullptr; }
    Engine::GameObject* LoadTemplate(std::string_view) override { return nullptr; }
};

std::string KindName(const Value& v) {
    switch (v.kind) {
    case Value::Kind::Null: return "void";
    case Value::Kind::Bool: return "bool";
    case Value::Kind::Int: return "int";
    case Value::Kind::Float: return "float";
    case Value::Kind::String: return "string";
    case Value::Kind::Array: return "array";
    case Value::Kind::Map: return "map";
    case Value::Kind::ObjectPtr: return v.object ? v.object->GetType().name : "object";
    default: return "reference";
    }
}

// Arrays recurse, so a nested array prints as "(1, (2, 3))". Kinds without a case of their own
// fall back to the value's string member.
std::string Text(const Value& v) {
    switch (v.kind) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Bool: return v.b ? "true" : "false";
    case Value::Kind::Int: return std::to_string(v.i);
    case Value::Kind::Float: {
        char buf[32];
        // Nine significant digits are enough to tell any two floats apart, and %g drops trailing
        // zeros, so 0.5 prints as "0.5".
        std::snprintf(buf, sizeof buf, "%.9g", v.f);
        return buf;
    }
    case Value::Kind::Array: {
        std::string out = "(";
        for (size_t i = 0; i < v.items.size(); ++i) out += (i ? ", " : "") + Text(v.items[i]);
        return out + ")";
    }
    case Value::Kind::ObjectPtr: return v.object ? v.object->GetType().name : "null";
    default: return v.s;
    }
}

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    // For "  12 " the first kept index is 2 and the last is 3, which gives a length of 2. The
    // blank-only case has already returned, so both searches find something.
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

}  // namespace

void PropertyReference::SetTarget(Engine::Component* target) {
    mTarget = target;
    // A field belongs to one component type, so it has to be looked up again for the new target.
    mField = nullptr;
}

void PropertyReference::SetName(std::string name) {
    mName = std::move(name);
    mField = nullptr;
}

void PropertyReference::Set(Engine::Component* target, std::string name) {
    mTarget = target;
    mName = std::move(name);
}

bool PropertyReference::isEnabled() const {
    const Engine::Component* t = mTarget.get();
    return t && t->enabled();
}

void PropertyReference::Clear() {
    mTarget = nullptr;
    mName.clear();
}

// A failed lookup is not remembered and is tried again on the next call. The target is tested on
// every call, because a kept field does not say whether there is still a component to use it on.
bool PropertyReference::Cache() {
    if (!mField && isValid()) mField = mTarget->GetType().FindField(mName);
    return mField != nullptr && mTarget;
}

PropertyReference::Kind PropertyReference::GetPropertyType() {
    // The field's `write` turns the member into a Value, and its `read` stores a Value into the
    // member.
    return Cache() ? mField->write(*mTarget.get()).kind : Kind::Null;
}

Value PropertyReference::Get() {
    return Cache() ? mField->write(*mTarget.get()) : Value();
}

bool PropertyReference::Set(const Value& value) {
    if (!Cache()) return false;
    Engine::Component& target = *mTarget.get();
    const Value current = mField->write(target);
    NoContext ctx;
    if (value.kind == Kind::Null) {
        // Only handles can be emptied; a number or a text has no "none".
        if (current.kind != Kind::ObjectPtr) return false;
        return mField->read(target, Value(), ctx);
    }
    Value v = value;
    // Convert rewrites its argument, so it works on the copy and `value` still has its own kind
    // for the log line.
    if (!Convert(v, value.kind, current.kind)) {
        Engine::Debug::LogError("Unable to convert " + KindName(value) + " to " + KindName(current));
        return false;
    }
    return mField->read(target, v, ctx);
}

// With no value to parse, only equal kinds and a text target succeed: String to Int is false here,
// while the text "12" does convert to Int.
bool PropertyReference::Convert(Kind from, Kind to) {
    Value none;
    return Convert(none, from, to);
}

bool PropertyReference::Convert(const Value& value, Kind to) {
    Value copy = value;
    return Convert(copy, value.kind, to);
}

bool PropertyReference::Convert(Value& value, Kind from, Kind to) {
    if (from == to) return true;
    if (to == Kind::String) {
        value = Value(Text(value));
        return true;
    }
    if (value.kind == Kind::Null) return false;
    if (to == Kind::Int) {
        if (from == Kind::String) {
            const std::string s = Trim(value.s);
            char* end = nullptr;
            errno = 0;
            const long long n = std::strtoll(s.c_str(), &end, 10);
            // An empty text leaves `end` on the terminator and would otherwise pass as 0. "12px"
            // stops at the p, and "2147483648" parses but lies outside 32 bits. errno is cleared
            // beforehand because strtoll does not reset it on success.
            if (s.empty() || *end != 0 || errno == ERANGE || n < INT32_MIN || n > INT32_MAX) return false;
            value = Value(static_cast<int64_t>(n));
            return true;
        }
        if (from == Kind::Float) {
            value = Value(static_cast<int64_t>(Engine::Mathf::RoundToInt(static_cast<float>(value.f))));
            return true;
        }
        return false;
    }
    if (to == Kind::Float && from == Kind::String) {
        const std::string s = Trim(value.s);
        char* end = nullptr;
        const double d = std::strtod(s.c_str(), &end);
        if (s.empty() || *end != 0) return false;
        value = Value(d);
        return true;
    }
    return false;
}

std::string PropertyReference::ToString(const Engine::Component* component, std::string_view property) {
    if (!component) return "";
    return component->GetType().shortName + "." + (property.empty() ? std::string("[property]") : std::string(property));
}

bool PropertyReference::Equals(const PropertyReference* other) const {
    if (!other) return !isValid();
    // The looked-up field takes no part, so a reference that has been used equals a fresh one with
    // the same target and name.
    return mTarget.get() == other->mTarget.get() && mName == other->mName;
}

}  // namespace GameUI
