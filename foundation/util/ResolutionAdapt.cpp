#include "foundation/util/ResolutionAdapt.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "foundation/util/NumberText.h"

using Vantor::Foundation::ScreenHooks;

void ResolutionAdapt::Awake() {
    if (!ScreenHooks::PlaceRect || !ScreenHooks::ScreenSize) return;
    const Engine::Vector2 screen = ScreenHooks::ScreenSize();
    ScreenHooks::PlaceRect(*gameObject(), Compute(screen.x, screen.y));
}

namespace {
std::string Text(Engine::Vector3 v, const char* format) {
    namespace NT = Vantor::Foundation::NumberText;
    return "(" + NT::FormatDouble(v.x, format) + ", " + NT::FormatDouble(v.y, format) + ", " +
           NT::FormatDouble(v.z, format) + ")";
}
}  // namespace

void ScreenClickTest::Update() {
    Engine::Component* cam = Cam.get();
    if (!cam || !ScreenHooks::ScreenToWorldPoint || !ScreenHooks::ScreenToViewportPoint ||
        !ScreenHooks::ViewportToWorldPoint || !ScreenHooks::PointerPosition)
        return;
    const Engine::Vector3 pointer = ScreenHooks::PointerPosition();
    const Engine::Vector3 world = ScreenHooks::ScreenToWorldPoint(*cam, pointer);
    const Engine::Vector3 view = ScreenHooks::ScreenToViewportPoint(*cam, pointer);
    const Engine::Vector3 back = ScreenHooks::ViewportToWorldPoint(*cam, view);
    if (ScreenHooks::PrimaryButtonDown && ScreenHooks::PrimaryButtonDown()) {
        Engine::Debug::Log("<Color=red>[Screen Test]</Color> Mouse :" + Text(pointer, "F1") + "\t World : " +
                           Text(world, "F2") + " \t " + Text(back, "F2") + "\t View : " + Text(view, "F4"));
    }
}
