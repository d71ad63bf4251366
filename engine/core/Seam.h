#pragma once
// A seam: the one way a lower library asks a part built above it a question that it must have
// answered at once (a resource, a text, the device, whether a board is up). What a lower library
// only tells the layers above goes up as a fact instead (Fact.h). Each seam is a static member of
// its library's `<Library>Seams` struct, holds the stand-in that runs until the owner installs its
// own (so the lower library works alone), and is installed only by the owning library's
// `Wiring.cpp` `Install()`, which the composition root (`app/`) or a test fixture calls; never from a
// static initialiser. Calls inside a library, or down to a lower one, are direct calls, not seams.
//
//   struct ClientSeams {
//       // Television mode: the focus navigation is on. Stand-in: off.
//       static inline Engine::Seam<bool()> TVMode{"ClientSeams.TVMode", "ui", [] { return false; }};
//   };
//   ClientSeams::TVMode.Install([] { return Joystick::FocusManager::TVMode(); });  // ui/Wiring.cpp
//   if (ClientSeams::TVMode()) ...                                                  // the client
//
// The owner is the library that answers; it links the declaring library (the seam points up),
// and the composition installs every seam whose owner is built (tests/app/CompositionTest.cpp).
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class SeamBase {
public:
    SeamBase(const SeamBase&) = delete;
    SeamBase& operator=(const SeamBase&) = delete;

    // "<Library>Seams.<Slot>".
    std::string_view name() const { return name_; }
    // The library whose Wiring installs it.
    std::string_view owner() const { return owner_; }
    bool installed() const { return installed_; }
    virtual void Reset() = 0;

    // Every seam of the libraries loaded, in the order they were defined.
    static const std::vector<SeamBase*>& All();
    // Back to the stand-ins: every seam named "<group>.*", or every seam and, with them, every
    // subscription to a fact (Fact.h), so that a test starts from libraries that run alone.
    static void ResetGroup(std::string_view group);
    static void ResetAll();

protected:
    SeamBase(std::string_view name, std::string_view owner);
    ~SeamBase();
    bool installed_ = false;

private:
    std::string_view name_, owner_;
};

template <class Signature>
class Seam;

template <class R, class... Args>
class Seam<R(Args...)> final : public SeamBase {
public:
    using Function = std::function<R(Args...)>;

    Seam(std::string_view name, std::string_view owner, Function standIn)
        : SeamBase(name, owner), standIn_(std::move(standIn)), fn_(standIn_) {}

    R operator()(Args... args) const { return fn_(std::forward<Args>(args)...); }

    // An empty function puts the stand-in back.
    void Install(Function fn) {
        installed_ = static_cast<bool>(fn);
        fn_ = installed_ ? std::move(fn) : standIn_;
    }
    void Reset() override { Install(nullptr); }
    // What runs now (a test that wraps the installed one keeps it).
    const Function& function() const { return fn_; }
    const Function& standIn() const { return standIn_; }

private:
    Function standIn_;
    Function fn_;
};

}  // namespace Engine
