/*
 * Keeps one TypeInfo per registered class in a map keyed by dotted name and answers lookups
 * against it. Add files a record and hands it back to be filled in, while Object files its own
 * directly as the root of the base chain. Searches for fields and methods climb that chain from
 * the derived type upwards.
 */
#include "engine/core/Type.h"

#include "engine/core/Log.h"

#include <map>

namespace Engine {
namespace {

// Function-local so that registration from static initialisers of any file finds it ready.
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& Types() {
    static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types;
    return types;
}

// Counting starts at 1, so the first object built gets id 1.
int NextInstanceId() {
    static int next = 0;
    return ++next;
}

}  // namespace

Object::Object() : token_(std::make_shared<LifeToken>()), instanceId_(NextInstanceId()) {}
Object::~Object() {
    // The token can be shared beyond the object's life, so a holder can still see that the object
    // is gone.
    token_->alive = false;
}

const TypeInfo& Object::StaticType() {
    static TypeInfo& info = []() -> TypeInfo& {
        auto t = std::make_unique<TypeInfo>();
        t->name = "Engine.Object";
        t->shortName = "Object";
        t->cppType = &typeid(Object);
        TypeInfo& ref = *t;
        Types().emplace(t->name, std::move(t));
        return ref;
    }();
    return info;
}
const TypeInfo& Object::GetType() const {
    return StaticType();
}

// The type itself is searched first, so a derived field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& f : (*it)->fields) out.push_back(&f);
    return out;
}

TypeInfo& TypeRegistry::Add(const char* dottedName, const TypeInfo* base) {
    auto& types = Types();
    auto it = types.find(std::string_view(dottedName));
    if (it != types.end()) {
        Debug::LogError(std::string("Type registered twice: ") + dottedName);
        return *it->second;
    }
    auto t = std::make_unique<TypeInfo>();
    t->name = dottedName;
    // "GameClient.ModUser" gives the short name "ModUser"; a name without a dot is its own short
    // name.
    const auto dot = t->name.rfind('.');
    t->shortName = dot == std::string::npos ? t->name : t->name.substr(dot + 1);
    t->base = base;
    // Taken before the move below; the record stays at its heap address however the map changes.
    TypeInfo& ref = *t;
    types.emplace(t->name, std::move(t));
    return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& types = Types();
    if (auto it = types.find(name); it != types.end()) return it->second.get();
    const TypeInfo* found = nullptr;
    for (const auto& [key, info] : types) {
        if (info->shortName != name) continue;
        if (found) return nullptr;  // ambiguous short name
        found = info.get();
    }
    return found;
}

// Null for an unknown or ambiguous name and for a type without a factory, such as Engine.Object.
std::unique_ptr<Object> TypeRegistry::Create(std::string_view name) {
    const TypeInfo* t = Find(name);
    if (!t || !t->create) return nullptr;
    return t->create();
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (const auto& [key, info] : Types()) out.push_back(info.get());
    return out;
}

}  // namespace Engine
