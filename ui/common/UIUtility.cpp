#include "ui/common/UIUtility.h"

#include "engine/ui/EventSystem.h"
#include "ui/common/Atlas.h"
#include "ui/localization/Localization.h"

namespace GameUI {

void UICamera::Awake() {
    Singleton<UICamera>::Awake();
    camera_ = GetComponent("Camera");
}

std::function<Engine::Vector2()> UIUtility::PointerPosition = [] { return Engine::Vector2{0, 0}; };

bool UIUtility::IsTouchUI() {
    Engine::EventSystem* es = Engine::EventSystem::current();
    if (!es) return false;
    Engine::PointerEventData e;
    e.position = PointerPosition ? PointerPosition() : Engine::Vector2{0, 0};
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
