/*
 * Fits the UI camera to the screen, tests whether the pointer is over the UI, and fills images
 * from localised resources as their components start.
 */
#include "ui/common/UIUtility.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "ui/common/Atlas.h"
#include "ui/localization/Localization.h"

namespace GameUI {

void UICamera::Awake() {
    // The base registers the singleton first; the camera must then be fetched before Fit, which
    // does nothing without it.
    Singleton<UICamera>::Awake();
    camera_ = GetComponent("Camera");
    Fit();
}

void UICamera::Fit() {
    auto* cam = dynamic_cast<Engine::Camera*>(camera_.get());
    if (!cam) return;
    const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    cam->SetOrthographic(true);
    // Orthographic size is half the visible height: a 1080-pixel screen gives 540, so 1080 units
    // fill it.
    cam->SetOrthographicSize(h * 0.5f);
    // In front of the canvases (at z 0) and far enough back for anything placed a little before them.
    transform()->SetPositionAndRotation({w * 0.5f, h * 0.5f, -cam->farClipPlane() * 0.5f}, Engine::Quaternion::identity());
}

bool UIUtility::IsTouchUI() {
    Engine::EventSystem* es = Engine::EventSystem::current();
    if (!es) return false;
    Engine::PointerEventData e;
    const Engine::Vector3 p = Engine::Input::mousePosition();
    e.position = {p.x, p.y};
    // One hit of any kind is enough; the order of the hits does not matter.
    std::vector<Engine::RaycastResult> hits;
    es->RaycastAll(e, hits);
    return !hits.empty();
}

}  // namespace GameUI

// Runs once, so a Key changed later is not applied.
void ImageHelper::Start() {
    if (Engine::Image* img = GetComponent<Engine::Image>()) img->SetSprite(GameUI::AtlasManager::GetLocalizedSprite(AtlasName, Key));
}

void RawImageHelper::Start() {
    if (Engine::RawImage* img = GetComponent<Engine::RawImage>())
        img->SetTexture(Vantor::Localization::LResources::Load<Engine::Texture2D>(Key));
}
