#pragma once
// Callback entries of the tween kit: what a tween or a typewriter runs when it finishes. An entry
// holds a direct callable, or names a component and one of its methods, which a UI resource can
// store. Named methods are found only in `DelegateMethods`, a registry of the methods each
// component kind offers for this, because resources may come from a downloaded bundle: a name
// outside the registry is a logged error, never a call.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Type.h"
#include "engine/core/FieldValue.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace GameUI {

class EventDelegate;
// Entries are shared: a list runs the entry it holds, and a caller may keep the same entry to
// remove it or to bind its arguments.
using EventDelegateList = std::vector<std::shared_ptr<EventDelegate>>;

// One method that callback entries may call by name.
struct DelegateMethod {
    std::string name;
    const Engine::TypeInfo* kind = nullptr;
    std::vector<std::string> argTypes;
    bool returnsValue = false;
    // The arguments' types, in order, decide whether a call may go ahead.
    std::vector<bool (*)(const Engine::Value&)> argFits;
    std::function<void(Engine::Component&, const std::vector<Engine::Value>&)> call;

    // The index of the first argument that does not fit its parameter, or -1.
    int FirstMisfit(const std::vector<Engine::Value>& args) const;
};

// The methods each component kind offers to callback entries, registered beside the kind
// (`const bool registered = [] { DelegateMethods::Register<Board>("OnShown", &Board::OnShown); ... }();`).
// Arguments may be `Engine::Value`, bool, integers, enumerations, floating point, strings and
// pointers to engine objects.
class DelegateMethods {
public:
    template <class T, class C, class R, class... A>
    static void Register(std::string name, R (C::*method)(A...)) {
        static_assert(std::is_base_of_v<Engine::Component, T> && std::is_base_of_v<C, T>);
        DelegateMethod m;
        m.name = std::move(name);
        m.kind = &T::StaticType();
        m.returnsValue = !std::is_void_v<R>;
        (m.argTypes.push_back(ArgTypeName<A>()), ...);
        (m.argFits.push_back(&ArgFits<A>), ...);
        m.call = [method](Engine::Component& c, const std::vector<Engine::Value>& args) {
            Call(static_cast<T&>(c), method, args, std::index_sequence_for<A...>{});
        };
        Add(std::move(m));
    }
    // Searches `kind`, then each base in turn; the first kind with exactly one method of that name
    // wins (a kind with several is passed over). Null when none has it.
    static const DelegateMethod* Find(const Engine::TypeInfo& kind, std::string_view name);

private:
    static void Add(DelegateMethod m);

    template <class T, class C, class R, class... A, size_t... I>
    static void Call(T& self, R (C::*method)(A...), const std::vector<Engine::Value>& args,
                     std::index_sequence<I...>) {
        static const Engine::Value none;
        (self.*method)(Engine::ArgFromValue<A>(I < args.size() ? args[I] : none)...);
    }
    template <class A>
    static std::string ArgTypeName() {
        using D = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<D, Engine::Value>) return "value";
        else if constexpr (std::is_same_v<D, bool>) return "bool";
        else if constexpr (std::is_enum_v<D>) return "enum";
        else if constexpr (std::is_integral_v<D>) return "int";
        else if constexpr (std::is_floating_point_v<D>) return "float";
        else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return "string";
        else if constexpr (requires { std::remove_pointer_t<D>::StaticType(); })
            return std::remove_pointer_t<D>::StaticType().name;
        else return "object";
    }
    template <class A>
    static bool ArgFits(const Engine::Value& v) {
        using D = std::remove_cvref_t<A>;
        using K = Engine::Value::Kind;
        if constexpr (std::is_same_v<D, Engine::Value>) return true;
        else if constexpr (std::is_same_v<D, bool>) return v.kind == K::Bool;
        else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return v.kind == K::Int;
        else if constexpr (std::is_floating_point_v<D>) return v.kind == K::Int || v.kind == K::Float;
        else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
            return v.kind == K::String;
        else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Engine::Object, std::remove_pointer_t<D>>)
            return v.kind == K::Null || (v.kind == K::ObjectPtr && (!v.object || dynamic_cast<D>(v.object)));
        else
            static_assert(sizeof(D) == 0, "unsupported argument type for a callback entry");
    }
};

class EventDelegate {
public:
    // A callable without arguments or result that compares by identity: copies of one callable are
    // equal, two callables are not. Three forms: a plain function (a lambda), a component's member
    // function (which does nothing once the component is destroyed), and a component's method by
    // name, which an entry set from it resolves through `DelegateMethods`.
    class Callback {
    public:
        Callback() = default;
        Callback(std::nullptr_t) {}
        template <class F>
        requires(std::is_invocable_r_v<void, F&> && !std::is_same_v<std::decay_t<F>, Callback> &&
                 !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
        Callback(F fn) : fn_(std::make_shared<const std::function<void()>>(std::move(fn))) {}
        template <class T>
        requires std::is_base_of_v<Engine::Component, T> Callback(T* target, void (T::*method)())
            : target_(target), bound_(true) {
            if (!target || !method) {
                target_ = nullptr;
                bound_ = false;
                return;
            }
            memberKey_.resize(sizeof method);
            std::memcpy(memberKey_.data(), &method, sizeof method);
            fn_ = std::make_shared<const std::function<void()>>([target, method] { (target->*method)(); });
        }
        static Callback Named(Engine::Component* target, std::string methodName);

        // Something to call: a function, or a live component (with a method name for the named form).
        explicit operator bool() const;
        // Does nothing when there is nothing to call.
        void operator()() const;
        bool operator==(const Callback& other) const;

        Engine::Component* target() const { return target_.get(); }
        const std::string& methodName() const { return method_; }

    private:
        friend class EventDelegate;
        // A call on `target` that stops with it; `key` tells such calls apart.
        static Callback Bound(Engine::Component* target, std::string key, std::function<void()> fn);

        std::shared_ptr<const std::function<void()>> fn_;
        Engine::Ref<Engine::Component> target_;
        bool bound_ = false;      // made for a component
        std::string memberKey_;   // the member function, for the member form
        std::string method_;      // the named form
    };

    // One bound argument of a named method: an object, or one of its registered fields.
    class Parameter {
    public:
        Parameter() = default;
        Parameter(Engine::Object* obj, std::string field) : obj(obj), field(std::move(field)) {}

        Engine::Ref<Engine::Object> obj;
        std::string field;
        std::string expectedType = "void";  // the method's parameter type once resolved

        // The field's value when `obj` has a registered field of that name, else `obj` itself.
        Engine::Value value();
        // The type of `obj`, or "void" without one.
        std::string type() const;

    private:
        bool cached_ = false;
        const Engine::FieldInfo* fieldInfo_ = nullptr;
    };
    using ParameterList = std::vector<std::shared_ptr<Parameter>>;

    EventDelegate() = default;
    EventDelegate(Callback call) { Set(std::move(call)); }
    EventDelegate(Engine::Component* target, std::string methodName) { Set(target, std::move(methodName)); }

    bool oneShot = false;  // removed from its list once it has run

    void Set(Engine::Component* target, std::string methodName);
    void Clear();

    Engine::Component* target() const { return mTarget.get(); }
    void SetTarget(Engine::Component* target);
    const std::string& methodName() const { return mMethodName; }
    void SetMethodName(std::string name);
    // One binding per argument of the method, once resolved.
    const ParameterList& parameters();
    bool isValid();
    bool isEnabled();
    bool isRawDelegate() const { return mRawDelegate; }

    // False when there is nothing to run.
    bool Execute();
    // "Type/Method" for a named entry (short type name), "[delegate]" for a direct callable.
    std::string ToString() const;
    // Against none: true for an entry that is not valid. Two named entries are equal when they name
    // the same target and method; two direct ones when they hold the same callable.
    bool Equals(const EventDelegate* other);
    bool Equals(const Callback& callback);

    // List operations; an absent list is a null pointer.
    static void Execute(EventDelegateList* list);
    static bool IsValid(EventDelegateList* list);
    static std::shared_ptr<EventDelegate> Set(EventDelegateList* list, Callback callback);
    static void Set(EventDelegateList* list, std::shared_ptr<EventDelegate> del);
    // Returns the element equal to `callback` when there is one, else the new entry.
    static std::shared_ptr<EventDelegate> Add(EventDelegateList* list, Callback callback, bool oneShot = false);
    // Adds a copy of a named entry (sharing its bindings), unless an equal one is there already.
    static void Add(EventDelegateList* list, const std::shared_ptr<EventDelegate>& ev);
    static void Add(EventDelegateList* list, const std::shared_ptr<EventDelegate>& ev, bool oneShot);
    static bool Remove(EventDelegateList* list, const std::shared_ptr<EventDelegate>& ev);
    static bool Remove(EventDelegateList* list, const Callback& callback);

private:
    friend struct Engine::FieldTraits<std::shared_ptr<EventDelegate>>;
    void Set(Callback call);
    void ClearResolution();
    void Cache();

    Engine::Ref<Engine::Component> mTarget;
    std::string mMethodName;
    ParameterList mParameters;
    Callback mCachedCallback;
    bool mRawDelegate = false;
    bool mCached = false;
    const DelegateMethod* mMethod = nullptr;
    std::vector<Engine::Value> mArgs;
};

}  // namespace GameUI

namespace Engine {

// Template form of an entry: {"target": {"ref": "path"}, "component": "Type" (optional: else the
// first component of the object that registers the method), "method": "Name", "oneShot": false,
// "parameters": [{"obj": {"ref": "path"}, "component": "Type", "field": "name"}]}. A clone gets
// entries of its own, pointing into the cloned tree.
template <>
struct FieldTraits<std::shared_ptr<GameUI::EventDelegate>> {
    static bool Read(const Value& v, std::shared_ptr<GameUI::EventDelegate>& out, FieldContext& ctx);
    static void Copy(std::shared_ptr<GameUI::EventDelegate>& dst, const std::shared_ptr<GameUI::EventDelegate>& src,
                     const CloneMap& map);
    static Value Write(const std::shared_ptr<GameUI::EventDelegate>& d);
};

}  // namespace Engine
