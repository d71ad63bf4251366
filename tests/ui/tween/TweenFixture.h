#pragma once
// A component whose methods callback entries can name (and one they cannot), and helpers that make
// small UI objects for the tweens to drive.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/UIFixture.h"
#include "ui/tween/EventDelegate.h"

#include <string>
#include <vector>

namespace TweenTests {

class DelegateProbe : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(DelegateProbe, Engine::MonoBehaviour, "Tests.DelegateProbe")
public:
    int calls = 0;
    int count = 3;
    float speed = 2.5f;
    std::string label = "x";
    std::vector<std::string> seen;

    void OnFinish() {
        ++calls;
        UITest::Note("OnFinish:" + gameObject()->name());
    }
    // Reachable by message only, never from a callback entry.
    void Hidden() { ++calls; }
    void Take(int n, std::string s) { seen.push_back(std::to_string(n) + s); }
    int Answer() {
        ++calls;
        return 42;
    }
    void Over(int) { UITest::Note("Over(int)"); }
    void Over(float) { UITest::Note("Over(float)"); }

    static void Reflect(Engine::TypeBuilder<DelegateProbe>& t) {
        t.Field("count", &DelegateProbe::count)
            .Field("speed", &DelegateProbe::speed)
            .Field("label", &DelegateProbe::label)
            .Method("Hidden", &DelegateProbe::Hidden);
    }
};

// Registers "Over" twice, which hides neither: entries fall back to the base's single "Over".
class DerivedProbe : public DelegateProbe {
    VANTOR_COMPONENT(DerivedProbe, DelegateProbe, "Tests.DerivedProbe")
};

inline const bool kProbeMethods = [] {
    using GameUI::DelegateMethods;
    DelegateMethods::Register<DelegateProbe>("OnFinish", &DelegateProbe::OnFinish);
    DelegateMethods::Register<DelegateProbe>("Take", &DelegateProbe::Take);
    DelegateMethods::Register<DelegateProbe>("Answer", &DelegateProbe::Answer);
    DelegateMethods::Register<DelegateProbe>("Over", static_cast<void (DelegateProbe::*)(int)>(&DelegateProbe::Over));
    DelegateMethods::Register<DerivedProbe>("Over", static_cast<void (DelegateProbe::*)(float)>(&DelegateProbe::Over));
    DelegateMethods::Register<DerivedProbe>("Over", static_cast<void (DelegateProbe::*)(int)>(&DelegateProbe::Over));
    return true;
}();

// A UI object under a screen canvas: a rectangle of 200 x 100 and, when asked, an image.
inline Engine::GameObject* MakeWidget(const std::string& name, bool withImage = true) {
    Engine::GameObject* canvas = Engine::GameObject::Find("Canvas");
    if (!canvas) {
        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
    }
    Engine::GameObject* g = Engine::GameObject::Create(name);
    g->transform()->SetParent(canvas->transform(), false);
    auto* rt = g->AddComponent<Engine::RectTransform>();
    rt->SetSizeDelta({200, 100});
    if (withImage) g->AddComponent<Engine::Image>();
    return g;
}

}  // namespace TweenTests
