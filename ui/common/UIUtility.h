#pragma once
// Small shared pieces of the UI: the UI camera, the pointer-over-UI test and the helpers that put
// a localised sprite or texture on an image when it starts.
#include "engine/core/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "foundation/scene/Singleton.h"

#include <functional>
#include <string>

namespace GameUI {

// The UI camera ("UI/UICamera"). The canvases draw in screen pixels, so the camera is kept looking
// at them: orthographic, one world unit a pixel, its centre on the screen's. Viewport, screen and UI
// world points then convert through it (the tutorial overlay, labels that follow a bike). It is off:
// it draws nothing itself.
class UICamera : public Singleton<UICamera> {
    VANTOR_COMPONENT(UICamera, Singleton<UICamera>, "GameUI.UICamera")
public:
    // The camera component on this object (set at creation), or none.
    Engine::Component* Camera() const { return camera_.get(); }
    void Awake() override;
    // After a change of the screen's size, before anything reads the camera in the next frame.
    void LateUpdate() override { Fit(); }
    void Fit();

private:
    Engine::Ref<Engine::Component> camera_;
};

class UIUtility {
public:
    // Shows or hides a board's optional object (none: nothing).
    static void SetActive(const Engine::Ref<Engine::GameObject>& g, bool on) {
        if (Engine::GameObject* o = g.get()) o->SetActive(on);
    }
    // Whether the pointer (the screen hooks' pointer position, which the input system installs) is
    // over anything the UI's hit testers report; false without an event system.
    static bool IsTouchUI();
};

}  // namespace GameUI

class ImageHelper : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ImageHelper, Engine::MonoBehaviour, "ImageHelper")
public:
    std::string Key;
    std::string AtlasName = "UI";
    void Start() override;
    static void Reflect(Engine::TypeBuilder<ImageHelper>& t) {
        t.Field("Key", &ImageHelper::Key).Field("AtlasName", &ImageHelper::AtlasName);
    }
};

class RawImageHelper : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(RawImageHelper, Engine::MonoBehaviour, "RawImageHelper")
public:
    std::string Key;
    void Start() override;
    static void Reflect(Engine::TypeBuilder<RawImageHelper>& t) { t.Field("Key", &RawImageHelper::Key); }
};
