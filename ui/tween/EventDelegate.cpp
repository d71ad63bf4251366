/*
 * Stores callbacks as direct callables or as a component plus a method name, and runs them singly
 * or in lists. A named entry is resolved on first use: Cache looks the name up in the registry and
 * either builds a ready call or prepares one binding per argument, which Execute reads, checks and
 * passes on. The outcome is kept, even a failed one, until the target or name is set again, so
 * methods must be registered before an entry naming them is first used. The field traits at the
 * end read entries from templates, clone them and describe them as text.
 */
#include "ui/tween/EventDelegate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <map>

namespace GameUI {

using Engine::Component;
using Engine::Value;

// ----- the registry -----

namespace {

// Per kind, its methods in registration order. Entries never move: entries point at them.
std::map<const Engine::TypeInfo*, std::vector<std::unique_ptr<DelegateMethod>>>& Table() {
    // Built on first use, so registrations made by static initialisers elsewhere find it ready
    // whatever order they run in.
    static std::map<const Engine::TypeInfo*, std::vector<std::unique_ptr<DelegateMethod>>> table;
    return table;
}

std::string Join(const std::vector<std::string>& names) {
    if (names.empty()) return "no arguments";
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace

// Walks the parameters, not the arguments: a missing argument counts as a misfit and surplus ones
// are ignored. For (int, string) and a single integer the result is 1.
int DelegateMethod::FirstMisfit(const std::vector<Value>& args) const {
    for (size_t i = 0; i < argFits.size(); ++i)
        if (i >= args.size() || !argFits[i](args[i])) return static_cast<int>(i);
    return -1;
}

void DelegateMethods::Add(DelegateMethod m) {
    const Engine::TypeInfo* kind = m.kind;
    // The method sits behind its own pointer because entries keep its address while this vector
    // grows. Duplicates are not replaced: a second method of the same name under one kind makes
    // Find pass over that name there.
    Table()[kind].push_back(std::make_unique<DelegateMethod>(std::move(m)));
}

const DelegateMethod* DelegateMethods::Find(const Engine::TypeInfo& kind, std::string_view name) {
    for (const Engine::TypeInfo* t = &kind; t; t = t->base) {
        auto it = Table().find(t);
        if (it == Table().end()) continue;
        const DelegateMethod* found = nullptr;
        int count = 0;
        for (const auto& m : it->second)
            if (m->name == name) {
                found = m.get();
                ++count;
            }
        if (count == 1) return found;
    }
    return nullptr;
}

// ----- callables -----

EventDelegate::Callback EventDelegate::Callback::Named(Component* target, std::string methodName) {
    Callback c;
    if (!target || methodName.empty()) return c;
    c.target_ = target;
    c.bound_ = true;
    c.method_ = std::move(methodName);
    return c;
}

// Each call makes a new function object, so equality of bound calls rests on the target and `key`,
// not on `fn`.
EventDelegate::Callback EventDelegate::Callback::Bound(Component* target, std::string key, std::function<void()> fn) {
    Callback c;
    c.target_ = target;
    c.bound_ = true;
    c.memberKey_ = std::move(key);
    c.fn_ = std::make_shared<const std::function<void()>>(std::move(fn));
    return c;
}

EventDelegate::Callback::operator bool() const {
    if (!bound_) return fn_ != nullptr;
    return target_.get() != nullptr;
}

void EventDelegate::Callback::operator()() const {
    // This check has to come before the call, because the stored function holds a plain pointer to
    // the component.
    if (bound_ && !target_) return;
    if (fn_) {
        (*fn_)();
        return;
    }
    if (!method_.empty()) {
        // The named form: what an entry made from it would run.
        EventDelegate entry(target_.get(), method_);
        entry.Execute();
    }
}

bool EventDelegate::Callback::operator==(const Callback& o) const {
    if (bound_ != o.bound_) return false;
    // Copies share one function object, so comparing the pointers compares identity; two empty
    // callbacks are equal too.
    if (!bound_) return fn_ == o.fn_;
    return target_.get() == o.target_.get() && memberKey_ == o.memberKey_ && method_ == o.method_;
}

// ----- bound arguments -----

Value EventDelegate::Parameter::value() {
    Engine::Object* o = obj.get();
    if (!cached_) {
        // The field is looked up once, and a miss is remembered as well, so `obj` and `field` have
        // to be set before the first call. The value itself is fetched on every call and follows
        // later changes.
        cached_ = true;
        if (o && !field.empty()) fieldInfo_ = o->GetType().FindField(field);
    }
    if (!o) return Value();
    if (fieldInfo_) return fieldInfo_->write(*o);
    return Value(o);
}

std::string EventDelegate::Parameter::type() const {
    const Engine::Object* o = obj.get();
    return o ? o->GetType().name : "void";
}

// ----- one entry -----

void EventDelegate::Set(Callback call) {
    Clear();
    if (!call) return;
    if (!call.methodName().empty()) {
        mTarget = call.target();
        mMethodName = call.methodName();
        return;
    }
    mCachedCallback = std::move(call);
    mRawDelegate = true;
}

void EventDelegate::Set(Component* target, std::string methodName) {
    Clear();
    mTarget = target;
    mMethodName = std::move(methodName);
}

// oneShot is left as it was.
void EventDelegate::Clear() {
    mTarget = nullptr;
    mMethodName.clear();
    ClearResolution();
    mArgs.clear();
}

// Drops the bindings too, so arguments must be bound after the target and method name are set.
void EventDelegate::ClearResolution() {
    mCachedCallback = Callback();
    mRawDelegate = false;
    mCached = false;
    mMethod = nullptr;
    mParameters.clear();
}

void EventDelegate::SetTarget(Component* target) {
    mTarget = target;
    ClearResolution();
}

void EventDelegate::SetMethodName(std::string name) {
    mMethodName = std::move(name);
    ClearResolution();
}

void EventDelegate::Cache() {
    // Set before the work starts, so a failed lookup is logged once instead of on every run.
    mCached = true;
    if (mRawDelegate) return;
    Component* target = mTarget.get();
    if (!target || mMethodName.empty()) return;
    const Engine::TypeInfo& type = target->GetType();
    const DelegateMethod* method = DelegateMethods::Find(type, mMethodName);
    if (!method) {
        Engine::Debug::LogError("Could not find method '" + mMethodName + "' on " + type.name + " ('" +
                                target->name() + "')");
        return;
    }
    // Stored before the return type is checked, because Execute needs it to call a method that
    // returns a value.
    mMethod = method;
    if (method->returnsValue) {
        // Still called (without arguments) on every run; the result is dropped.
        Engine::Debug::LogError(type.name + "." + mMethodName + " must have a 'void' return type.");
        return;
    }
    if (method->argTypes.empty()) {
        // The lambda's plain `target` is guarded by the callback, which checks its own reference
        // first; `method` stays valid because the registry keeps its address fixed.
        mCachedCallback = Callback::Bound(target, "method:" + mMethodName, [target, method] { method->call(*target, {}); });
        mArgs.clear();
        mParameters.clear();
        return;
    }
    // Bindings from a template or a copied entry survive only if their number matches. One binding
    // for a method with two arguments is replaced by two blank ones.
    if (mParameters.size() != method->argTypes.size()) {
        mParameters.clear();
        for (size_t i = 0; i < method->argTypes.size(); ++i) mParameters.push_back(std::make_shared<Parameter>());
    }
    for (size_t i = 0; i < mParameters.size(); ++i) mParameters[i]->expectedType = method->argTypes[i];
}

const EventDelegate::ParameterList& EventDelegate::parameters() {
    if (!mCached) Cache();
    return mParameters;
}

// For a named entry this asks only for a live target and a name, not for a method found in the
// registry.
bool EventDelegate::isValid() {
    if (!mCached) Cache();
    return (mRawDelegate && mCachedCallback) || (mTarget && !mMethodName.empty());
}

bool EventDelegate::isEnabled() {
    if (!mCached) Cache();
    // A direct callable counts as enabled even when it is bound to a disabled component. Execute
    // itself does not look at this state.
    if (mRawDelegate && mCachedCallback) return true;
    Component* target = mTarget.get();
    return target && target->enabled();
}

bool EventDelegate::Execute() {
    if (!mCached) Cache();
    // Covers direct callables and resolved methods without arguments. When the bound component is
    // gone the callback tests false, and the checks below return false.
    if (mCachedCallback) {
        mCachedCallback();
        return true;
    }
    Component* target = mTarget.get();
    if (!mMethod || !target) return false;
    // A method that returns a value is called with no arguments even if it declares some; the
    // registry's call fills the gaps with an empty Value.
    if (mParameters.empty() || mMethod->returnsValue) {
        mMethod->call(*target, {});
        return true;
    }
    mArgs.resize(mParameters.size());
    for (size_t i = 0; i < mParameters.size(); ++i) mArgs[i] = mParameters[i]->value();
    // All arguments are checked before the call, so a method never runs with only some of them
    // fitting. A misfit is logged, counted from 1, and the entry still reports true.
    const int misfit = mMethod->FirstMisfit(mArgs);
    if (misfit < 0) {
        mMethod->call(*target, mArgs);
    } else {
        std::vector<std::string> received;
        // These are the types of the bound objects, even where a field of the object supplied the
        // value.
        for (const auto& p : mParameters) received.push_back(p->type());
        Engine::Debug::LogError("Error calling " + target->GetType().name + "." + mMethodName + ": argument " +
                                std::to_string(misfit + 1) + " does not fit its parameter\n  Expected: " +
                                Join(mMethod->argTypes) + "\n  Received: " + Join(received) + "\n");
    }
    // Empties the values but keeps the slots, so the entry does not hold on to argument data
    // between runs.
    for (Value& a : mArgs) a = Value();
    return true;
}

std::string EventDelegate::ToString() const {
    if (const Component* target = mTarget.get())
        return target->GetType().shortName + "/" + (mMethodName.empty() ? "[delegate]" : mMethodName);
    return mRawDelegate ? "[delegate]" : "";
}

bool EventDelegate::Equals(const EventDelegate* other) {
    if (!other) return !isValid();
    // A direct entry never equals a named one. Named entries are compared without their bindings
    // or oneShot.
    if (mRawDelegate || other->mRawDelegate)
        return mRawDelegate && other->mRawDelegate && mCachedCallback == other->mCachedCallback;
    return mTarget.get() == other->mTarget.get() && mMethodName == other->mMethodName;
}

bool EventDelegate::Equals(const Callback& callback) {
    if (!callback) return !isValid();
    // Matches direct callables, and also a named entry already resolved to a bound call. The test
    // below matches a named callback whether or not this entry has been resolved.
    if (mCachedCallback == callback) return true;
    return !callback.methodName().empty() && callback.target() == mTarget.get() &&
           callback.methodName() == mMethodName;
}

// ----- lists -----

void EventDelegate::Execute(EventDelegateList* list) {
    if (!list) return;
    // Uses an index because a callback may add or remove entries, which would invalidate
    // iterators. If A in [A, B] removes itself, B moves to index 0, differs from `del` and runs
    // next without a step forward.
    for (size_t i = 0; i < list->size();) {
        const std::shared_ptr<EventDelegate> del = (*list)[i];  // kept alive while it runs
        if (!del) {
            ++i;
            continue;
        }
        del->Execute();
        if (list->size() <= i) break;
        // A callback that changed the list: run whatever now stands here.
        if ((*list)[i] != del) continue;
        // A one-shot entry is erased only after it has run, and only while it still stands in its
        // slot.
        if (del->oneShot)
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

bool EventDelegate::IsValid(EventDelegateList* list) {
    if (!list) return false;
    for (const auto& d : *list)
        if (d && d->isValid()) return true;
    return false;
}

std::shared_ptr<EventDelegate> EventDelegate::Set(EventDelegateList* list, Callback callback) {
    if (!list) return nullptr;
    auto del = std::make_shared<EventDelegate>(std::move(callback));
    list->clear();
    list->push_back(del);
    return del;
}

void EventDelegate::Set(EventDelegateList* list, std::shared_ptr<EventDelegate> del) {
    if (!list) return;
    list->clear();
    // A null `del` is stored as a null element, which the other list functions skip.
    list->push_back(std::move(del));
}

std::shared_ptr<EventDelegate> EventDelegate::Add(EventDelegateList* list, Callback callback, bool oneShot) {
    if (!list) {
        Engine::Debug::LogWarning("Attempting to add a callback to a list that's null");
        return nullptr;
    }
    for (const auto& d : *list)
        if (d && d->Equals(callback)) return d;
    auto del = std::make_shared<EventDelegate>(std::move(callback));
    del->oneShot = oneShot;
    list->push_back(del);
    return del;
}

void EventDelegate::Add(EventDelegateList* list, const std::shared_ptr<EventDelegate>& ev) {
    if (ev) Add(list, ev, ev->oneShot);
}

void EventDelegate::Add(EventDelegateList* list, const std::shared_ptr<EventDelegate>& ev, bool oneShot) {
    if (!ev) return;
    // A direct entry is added through its callable, which the new entry shares, so Remove with
    // `ev` still finds it.
    if (ev->mRawDelegate || !ev->mTarget || ev->mMethodName.empty()) {
        Add(list, ev->mCachedCallback, oneShot);
        return;
    }
    if (!list) {
        Engine::Debug::LogWarning("Attempting to add a callback to a list that's null");
        return;
    }
    for (const auto& d : *list)
        if (d && d->Equals(ev.get())) return;
    auto copy = std::make_shared<EventDelegate>(ev->mTarget.get(), ev->mMethodName);
    copy->oneShot = oneShot;
    // Must follow the constructor, which clears the bindings. The Parameter objects are shared, so
    // changing one through either entry affects both.
    copy->mParameters = ev->mParameters;  // a new list of the same bindings
    list->push_back(std::move(copy));
}

bool EventDelegate::Remove(EventDelegateList* list, const std::shared_ptr<EventDelegate>& ev) {
    if (!list) return false;
    // Removes the first match only and returns at once, as erase invalidates the iterator. A null
    // `ev` matches the first entry that is not valid.
    for (auto it = list->begin(); it != list->end(); ++it)
        if (*it && (*it)->Equals(ev.get())) {
            list->erase(it);
            return true;
        }
    return false;
}

bool EventDelegate::Remove(EventDelegateList* list, const Callback& callback) {
    if (!list) return false;
    for (auto it = list->begin(); it != list->end(); ++it)
        if (*it && (*it)->Equals(callback)) {
            list->erase(it);
            return true;
        }
    return false;
}

}  // namespace GameUI

// ----- template form -----

namespace Engine {

namespace {

// The component an entry or a binding names on `g`: of the type given, else the first that has
// `method` (when one is asked for).
Component* PickComponent(GameObject* g, const Value& spec, std::string_view method) {
    // A component picked by type is not checked for the method; a wrong name shows up only when
    // the entry is resolved.
    if (const Value* type = spec.Find("component"); type && type->kind == Value::Kind::String)
        return g->GetComponent(type->s);
    if (method.empty()) return nullptr;
    for (const auto& c : g->components())
        if (GameUI::DelegateMethods::Find(c->GetType(), method)) return c.get();
    return nullptr;
}

}  // namespace

// Builds the entry aside and assigns `out` at the end, so a malformed map returns false and leaves
// `out` unchanged.
bool FieldTraits<std::shared_ptr<GameUI::EventDelegate>>::Read(const Value& v,
                                                               std::shared_ptr<GameUI::EventDelegate>& out,
                                                               FieldContext& ctx) {
    if (v.kind == Value::Kind::Null) {
        out = nullptr;
        return true;
    }
    if (v.kind != Value::Kind::Map) return false;
    const Value* method = v.Find("method");
    if (!method || method->kind != Value::Kind::String) return false;
    Component* target = nullptr;
    if (const Value* t = v.Find("target")) {
        Ref<GameObject> g;
        if (!FieldTraits<Ref<GameObject>>::Read(*t, g, ctx)) return false;
        // A missing or null target is accepted and gives an entry without one, but an object with
        // no suitable component fails the read.
        if (g && !(target = PickComponent(g.get(), v, method->s))) return false;
    }
    // The constructor clears bindings, so the parameters are appended afterwards. Their number is
    // not compared with the method's here; Cache does that.
    auto d = std::make_shared<GameUI::EventDelegate>(target, method->s);
    if (const Value* one = v.Find("oneShot")) {
        if (one->kind != Value::Kind::Bool) return false;
        d->oneShot = one->b;
    }
    if (const Value* params = v.Find("parameters")) {
        if (params->kind != Value::Kind::Array) return false;
        for (const Value& p : params->items) {
            if (p.kind != Value::Kind::Map) return false;
            auto param = std::make_shared<GameUI::EventDelegate::Parameter>();
            if (const Value* o = p.Find("obj")) {
                Ref<GameObject> g;
                if (!FieldTraits<Ref<GameObject>>::Read(*o, g, ctx)) return false;
                Object* obj = g.get();
                // Without "component" the binding is the game object itself. The empty method name
                // turns off the search by method, so a type that is not found fails the read.
                if (g && p.Find("component") && !(obj = PickComponent(g.get(), p, ""))) return false;
                param->obj = obj;
            }
            if (const Value* f = p.Find("field")) {
                if (f->kind != Value::Kind::String) return false;
                param->field = f->s;
            }
            d->mParameters.push_back(std::move(param));
        }
    }
    out = std::move(d);
    return true;
}

void FieldTraits<std::shared_ptr<GameUI::EventDelegate>>::Copy(std::shared_ptr<GameUI::EventDelegate>& dst,
                                                               const std::shared_ptr<GameUI::EventDelegate>& src,
                                                               const CloneMap& map) {
    if (!src) {
        dst = nullptr;
        return;
    }
    auto d = std::make_shared<GameUI::EventDelegate>();
    if (src->mRawDelegate) {
        // A direct callable cannot be pointed at the cloned tree, so the clone shares it.
        d->Set(src->mCachedCallback);
    } else {
        d->mTarget = map.Map(src->mTarget.get());
        d->mMethodName = src->mMethodName;
        // Unlike Add, cloning makes new Parameter objects, since each must refer to the clone's
        // objects. A null one becomes a blank binding so that later arguments keep their
        // positions. The clone starts unresolved and does its own lookup.
        for (const auto& p : src->mParameters) {
            auto q = std::make_shared<GameUI::EventDelegate::Parameter>(p ? map.Map(p->obj.get()) : nullptr,
                                                                        p ? p->field : std::string());
            d->mParameters.push_back(std::move(q));
        }
    }
    d->oneShot = src->oneShot;
    dst = std::move(d);
}

Value FieldTraits<std::shared_ptr<GameUI::EventDelegate>>::Write(const std::shared_ptr<GameUI::EventDelegate>& d) {
    // The text leaves out bindings and oneShot, and Read does not take it back: it accepts only a
    // map or null.
    return d ? Value(d->ToString()) : Value();
}

}  // namespace Engine
