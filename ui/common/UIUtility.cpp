#include "ui/common/UIUtility.h"

#include "engine/ui/EventSystem.h"
#include "engine/input/Input.h"
#include "ui/common/Atlas.h"
#include "ui/localization/Localization.h"

namespace GameUI {

void UICamera::Awake() {
    Singleton<UICamera>::Awake();
    camera_ = GetComponent("Camera");
}

bool UIUtility::IsTouchUI() {
    Engine::EventSystem* es = Engine::EventSystem::current();
    if (!es) return false;
    Engine::PointerEventData e;
    const Engine::Vector3 p = Engine::Input::mousePosition();
    e.position = {p.x, p.y};
    std::vector<Engine::RaycastResult> hits;
    es->RaycastAll(e, hits);
    return !hits.empty();
}

}  // namespace GameUI

void ImageHelper::Start() {
    if (Engine::Image* img = GetComponent<Engine::Image>()) img->SetSprite(GameUI::AtlasManager::GetLocalizedSprite(AtlasName, Key));
}

void RawImageHelper::Start() {
    if (Engine::RawImage* img = GetComponent<Engine::RawImage>())
        img->SetTexture(Vantor::Localization::LResources::Load<Engine::Texture2D>(Key));
}
