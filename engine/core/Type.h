#pragma once
// Type identity of engine objects: each class registers its dotted name (for example
// "GameClient.ModUser"), its base and a factory with one macro, so that templates, scenes and
// game code can create components by name, find methods by name and read serialised fields.
#include "engine/core/Object.h"
#include "engine/core/FieldValue.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine {

class GameObject;

// What a field reader may ask of the file it comes from: objects of the same template or scene by
// path and other templates by resource path.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual GameObject* FindObject(std::string_view path) = 0;
    virtual GameObject* LoadTemplate(std::string_view path) = 0;
};

// Original -> copy, filled while an object tree is cloned; references into the tree follow the copy,
// references out of it keep their target.
class CloneMap {
public:
    void Add(const Object* from, Object* to) { map_[from] = to; }
    template <class T>
    T* Map(T* p) const {
        if (!p) return nullptr;
        auto it = map_.find(p);
        return it == map_.end() ? p : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

// How a field type is read from a file value, copied when its object is cloned and shown as a
// value. Other layers add specialisations for their own field types.
template <class T, class Enable = void>
struct FieldTraits;

struct FieldInfo {
    std::string name;
    std::function<bool(Object&, const Value&, FieldContext&)> read;
    std::function<void(Object&, const Object&, const CloneMap&)> copy;
    std::function<Value(const Object&)> write;
};

struct MethodInfo {
    std::string name;
    size_t arity = 0;
    std::function<void(Object&, const std::vector<Value>&)> call;
};

struct TypeInfo {
    std::string name;       // full dotted name
    std::string shortName;  // after the last '.'
    const TypeInfo* base = nullptr;
    const std::type_info* cppType = nullptr;
    std::function<std::unique_ptr<Object>()> create;  // empty for abstract classes
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    // True for this type and every type derived from it.
    bool Is(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t == &other) return true;
        return false;
    }
    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
    // Every field of the type, the base's first.
    std::vector<const FieldInfo*> AllFields() const;
};

template <class Self>
class TypeBuilder;

class TypeRegistry {
public:
    // By full dotted name, else by the short name when exactly one type has it.
    static const TypeInfo* Find(std::string_view name);
    static std::unique_ptr<Object> Create(std::string_view name);
    static std::vector<const TypeInfo*> All();

    template <class Self, class Base>
    static const TypeInfo& Register(const char* dottedName);

private:
    static TypeInfo& Add(const char* dottedName, const TypeInfo* base);
};

// Converting a method argument from a value.
template <class A>
A ArgFromValue(const Value& v) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, Value>)
        return v;
    else if constexpr (std::is_same_v<D, bool>)
        return v.kind == Value::Kind::Bool ? v.b : v.AsInt() != 0;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return static_cast<D>(v.AsInt());
    else if constexpr (std::is_floating_point_v<D>)
        return static_cast<D>(v.AsDouble());
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return v.s;
    else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_pointer_t<D>>)
        return dynamic_cast<D>(v.object);
    else
        static_assert(sizeof(D) == 0, "unsupported argument type for a method called by name");
}

template <class Self>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A serialised field: read from templates and scenes, copied on clone.
    template <class C, class F>
    TypeBuilder& Field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, Self>);
        FieldInfo fi;
        fi.name = name;
        fi.read = [member](Object& o, const Value& v, FieldContext& ctx) {
            return FieldTraits<F>::Read(v, static_cast<Self&>(o).*member, ctx);
        };
        fi.copy = [member](Object& dst, const Object& src, const CloneMap& map) {
            FieldTraits<F>::Copy(static_cast<Self&>(dst).*member, static_cast<const Self&>(src).*member, map);
        };
        fi.write = [member](const Object& o) {
            return FieldTraits<F>::Write(static_cast<const Self&>(o).*member);
        };
        info_.fields.push_back(std::move(fi));
        return *this;
    }

    // A method callable by name (animation events, messages, remote calls); zero or more arguments.
    template <class C, class R, class... A>
    TypeBuilder& Method(const char* name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, Self>);
        AddMethod(name, sizeof...(A), [fn](Object& o, const std::vector<Value>& args) {
            Call(static_cast<Self&>(o), fn, args, std::index_sequence_for<A...>{});
        });
        return *this;
    }

private:
    template <class C, class R, class... A, size_t... I>
    static void Call(Self& self, R (C::*fn)(A...), const std::vector<Value>& args,
                     std::index_sequence<I...>) {
        static const Value none;
        (self.*fn)(ArgFromValue<A>(I < args.size() ? args[I] : none)...);
    }
    void AddMethod(const char* name, size_t arity,
                   std::function<void(Object&, const std::vector<Value>&)> f) {
        info_.methods.push_back({name, arity, std::move(f)});
    }
    TypeInfo& info_;
};

template <class Self, class Base>
const TypeInfo& TypeRegistry::Register(const char* dottedName) {
    static_assert(std::is_base_of_v<Base, Self>);
    TypeInfo& info = Add(dottedName, &Base::StaticType());
    info.cppType = &typeid(Self);
    if constexpr (!std::is_abstract_v<Self> && std::is_default_constructible_v<Self>)
        info.create = [] { return std::unique_ptr<Object>(new Self()); };
    if constexpr (requires(TypeBuilder<Self> & b) { Self::Reflect(b); }) {
        TypeBuilder<Self> builder(info);
        Self::Reflect(builder);
    }
    return info;
}

}  // namespace Engine

// Put first in the body of every engine class that should be known by name:
//   class ModUser : public ClientModule { VANTOR_COMPONENT(ModUser, ClientModule, "GameClient.ModUser") ...
//   };
// Serialised fields and callable methods go in an optional `static void Reflect(Engine::TypeBuilder<Self>&)`.
#define VANTOR_COMPONENT(Self, Base, DottedName)                                                          \
public:                                                                                                   \
    using VantorSelf = Self;                                                                              \
    static const ::Engine::TypeInfo& StaticType() {                                                       \
        static const ::Engine::TypeInfo& info = ::Engine::TypeRegistry::Register<Self, Base>(DottedName); \
        return info;                                                                                      \
    }                                                                                                     \
    const ::Engine::TypeInfo& GetType() const override {                                                  \
        return StaticType();                                                                              \
    }                                                                                                     \
                                                                                                          \
private:                                                                                                  \
    inline static const ::Engine::TypeInfo* const vantorTypeAnchor_ = &StaticType();                      \
                                                                                                          \
public:
// Data assets (loaded from resources as a whole object) register the same way.
#define VANTOR_ASSET(Self, Base, DottedName) VANTOR_COMPONENT(Self, Base, DottedName)
