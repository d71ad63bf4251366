#pragma once
// The interop surface between the game and the Android host application: static calls on a class
// named at run time, calls on a host object, host objects built by class name, and proxies through
// which the host calls back into the game. On the desktop the host is `DesktopHost`; an Android
// build installs a runtime that forwards to the platform's own interop instead.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

class AndroidJavaObject;
using AndroidJavaObjectPtr = std::shared_ptr<AndroidJavaObject>;

// One value crossing the bridge.
using JavaValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string, std::vector<std::uint8_t>,
                 AndroidJavaObjectPtr>;
using JavaArgs = std::vector<JavaValue>;

// A failure on the host side (missing class or method, a host exception), as the host reports it.
class AndroidJavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Typed reading of a result; a value of another kind throws AndroidJavaException.
std::string JavaString(const JavaValue& v);
bool JavaBool(const JavaValue& v);
std::int32_t JavaInt(const JavaValue& v);
std::int64_t JavaLong(const JavaValue& v);
AndroidJavaObjectPtr JavaObject(const JavaValue& v);
// For logs and test journals.
std::string JavaValueText(const JavaValue& v);

// An object living on the host side.
class AndroidJavaObject {
public:
    virtual ~AndroidJavaObject() = default;
    virtual std::string ClassName() const = 0;
    virtual JavaValue Call(const std::string& method, const JavaArgs& args) = 0;
    // A call of the method with that JNI signature; hosts without overloads ignore the signature.
    virtual JavaValue CallBySignature(const std::string& method, const std::string& signature,
                                      const JavaArgs& args) {
        return Call(method, args);
    }
};

// A game-side object implementing a host interface named at run time; the host's calls arrive in
// Invoke.
class AndroidJavaProxy : public AndroidJavaObject {
public:
    explicit AndroidJavaProxy(std::string javaInterface) : javaInterface_(std::move(javaInterface)) {}
    const std::string& javaInterface() const { return javaInterface_; }
    std::string ClassName() const override { return javaInterface_; }
    JavaValue Call(const std::string& method, const JavaArgs& args) override { return Invoke(method, args); }
    virtual JavaValue Invoke(const std::string& method, const JavaArgs& args) = 0;

private:
    std::string javaInterface_;
};

// What a host offers: its classes' static methods and construction of its objects.
class AndroidJavaRuntime {
public:
    virtual ~AndroidJavaRuntime() = default;
    virtual JavaValue CallStatic(const std::string& className, const std::string& method, const JavaArgs& args) = 0;
    virtual AndroidJavaObjectPtr NewObject(const std::string& className, const JavaArgs& args) = 0;

    // The runtime in use; on the desktop a DesktopHost is created on first use.
    static AndroidJavaRuntime& Current();
    static void Set(std::shared_ptr<AndroidJavaRuntime> runtime);
    static std::shared_ptr<AndroidJavaRuntime> CurrentShared();
    // The runtime in use, none when nothing has been created or set yet.
    static std::shared_ptr<AndroidJavaRuntime> Installed();
};

// A host class by name.
class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className) : name_(std::move(className)) {}
    const std::string& name() const { return name_; }
    JavaValue CallStatic(const std::string& method, const JavaArgs& args = {}) const {
        return AndroidJavaRuntime::Current().CallStatic(name_, method, args);
    }

private:
    std::string name_;
};

// Builds a host object by class name ("java.util.HashMap", "java.lang.Integer" ...).
inline AndroidJavaObjectPtr NewAndroidJavaObject(const std::string& className, const JavaArgs& args = {}) {
    return AndroidJavaRuntime::Current().NewObject(className, args);
}

// The game's application id (the package name); the host's activity class is named after it.
struct AndroidApplication {
    static std::string identifier();
    static void SetIdentifier(std::string id);
};

}  // namespace Engine
