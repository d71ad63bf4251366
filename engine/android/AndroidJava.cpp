/*
 * Reads typed values out of a JavaValue and holds the process-wide runtime and application id. The
 * readers throw AndroidJavaException when the value is of another kind. Runtime and id share one
 * slot and one non-recursive mutex, so code holding that lock must not call the accessors here.
 */
#include "engine/android/AndroidJava.h"

#include <mutex>

#include "engine/android/DesktopHost.h"

namespace Engine {

namespace {

const char* KindName(const JavaValue& v) {
    // The numbers follow the order of the alternatives in JavaValue; a change there must be
    // repeated here and in JavaValueText.
    switch (v.index()) {
        case 0: return "nothing";
        case 1: return "boolean";
        case 2: return "int";
        case 3: return "long";
        case 4: return "double";
        case 5: return "String";
        case 6: return "byte[]";
        default: return "object";
    }
}

template <class T>
const T& Expect(const JavaValue& v, const char* wanted) {
    // The result refers into v, so it must not outlive the value passed in.
    if (const T* p = std::get_if<T>(&v)) return *p;
    throw AndroidJavaException(std::string("expected ") + wanted + ", got " + KindName(v));
}

struct RuntimeSlot {
    std::mutex mutex;
    std::shared_ptr<AndroidJavaRuntime> runtime;
    std::string identifier = "com.vantor.racing";
};

RuntimeSlot& Slot() {
    static RuntimeSlot slot;
    return slot;
}

}  // namespace

std::string JavaString(const JavaValue& v) {
    if (std::holds_alternative<std::monostate>(v)) return {};  // a null String
    return Expect<std::string>(v, "String");
}
bool JavaBool(const JavaValue& v) { return Expect<bool>(v, "boolean"); }
std::int32_t JavaInt(const JavaValue& v) { return Expect<std::int32_t>(v, "int"); }
std::int64_t JavaLong(const JavaValue& v) {
    // An int is widened, so an int 7 reads as 7 here; JavaInt does not accept a long in return.
    if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
    return Expect<std::int64_t>(v, "long");
}
AndroidJavaObjectPtr JavaObject(const JavaValue& v) {
    const auto& o = Expect<AndroidJavaObjectPtr>(v, "object");
    // An object value can still hold a null pointer. That fails here, while an empty value already
    // fails in Expect with "expected object, got nothing".
    if (!o) throw AndroidJavaException("null object");
    return o;
}

std::string JavaValueText(const JavaValue& v) {
    switch (v.index()) {
        case 0: return "null";
        case 1: return std::get<bool>(v) ? "true" : "false";
        case 2: return std::to_string(std::get<std::int32_t>(v));
        case 3: return std::to_string(std::get<std::int64_t>(v)) + "L";
        case 4: return std::to_string(std::get<double>(v));
        case 5: return "\"" + std::get<std::string>(v) + "\"";
        case 6: return "byte[" + std::to_string(std::get<std::vector<std::uint8_t>>(v).size()) + "]";
        default: {
            const auto& o = std::get<AndroidJavaObjectPtr>(v);
            return o ? o->ClassName() : "null";
        }
    }
}

// The reference is good only while the slot or another owner keeps that runtime; hold
// CurrentShared's pointer across a possible Set.
AndroidJavaRuntime& AndroidJavaRuntime::Current() { return *CurrentShared(); }

std::shared_ptr<AndroidJavaRuntime> AndroidJavaRuntime::CurrentShared() {
    if (auto runtime = Installed()) return runtime;
    // Built outside the lock: the host reads the application id, which takes it too.
    auto host = std::make_shared<DesktopHost>();
    RuntimeSlot& s = Slot();
    std::lock_guard lock(s.mutex);
    // Another thread may have filled the slot in the meantime; its runtime is kept and the host
    // built here is dropped.
    if (!s.runtime) s.runtime = std::move(host);
    return s.runtime;
}

std::shared_ptr<AndroidJavaRuntime> AndroidJavaRuntime::Installed() {
    RuntimeSlot& s = Slot();
    std::lock_guard lock(s.mutex);
    return s.runtime;
}

void AndroidJavaRuntime::Set(std::shared_ptr<AndroidJavaRuntime> runtime) {
    RuntimeSlot& s = Slot();
    std::lock_guard lock(s.mutex);
    // Setting null empties the slot, so the next CurrentShared creates a new DesktopHost.
    s.runtime = std::move(runtime);
}

std::string AndroidApplication::identifier() {
    RuntimeSlot& s = Slot();
    std::lock_guard lock(s.mutex);
    return s.identifier;
}

void AndroidApplication::SetIdentifier(std::string id) {
    RuntimeSlot& s = Slot();
    std::lock_guard lock(s.mutex);
    s.identifier = std::move(id);
}

}  // namespace Engine
