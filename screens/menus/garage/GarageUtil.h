#pragma once
// Small helpers the garage's boards share: texts, sprites, shown or hidden, sounds, tips.
#include <string>
#include <string_view>

#include "client/ModIcon.h"
#include "client/records/Items.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "foundation/audio/SfxManager.h"
#include "foundation/json/JsonNumberText.h"
#include "ui/localization/Localization.h"

namespace GameUI::Garage {

inline std::string Text(std::string_view key) { return LocalizedUtil::ToLocalized(key); }

// A float in the game's usual number form ("1.5", "100").
inline std::string FloatText(float v) {
    char buf[48];
    return std::string(buf, Vantor::Data::Json::FloatText(buf, v));
}

inline void SetText(const Engine::Ref<Engine::Text>& t, std::string v) {
    if (Engine::Text* p = t.get()) p->SetText(std::move(v));
}
template <class T>
void SetShown(const Engine::Ref<T>& r, bool on) {
    if (T* p = r.get()) {
        if constexpr (std::is_same_v<T, Engine::GameObject>)
            p->SetActive(on);
        else
            p->gameObject()->SetActive(on);
    }
}
template <class T>
bool Shown(const Engine::Ref<T>& r) {
    if (T* p = r.get()) {
        if constexpr (std::is_same_v<T, Engine::GameObject>)
            return p->activeSelf();
        else
            return p->gameObject()->activeSelf();
    }
    return false;
}
inline void SetSprite(const Engine::Ref<Engine::Image>& image, Engine::Sprite* s) {
    if (Engine::Image* i = image.get(); i && s) i->SetSprite(s);
}
// The icon of an item row (its icon's sprite), when it has one.
inline void SetItemIcon(const Engine::Ref<Engine::Image>& image, const GameClient::ItemDataPtr& item) {
    if (item && item->Icon) SetSprite(image, dynamic_cast<Engine::Sprite*>(item->Icon->Sprite()));
}
inline void Play(SfxType type) {
    if (SfxManager* sfx = SfxManager::Ins()) sfx->PlayOneShot(type);
}
// "<item name> is not enough".
void ShortageTip(const GameClient::ItemDataPtr& item);

}  // namespace GameUI::Garage
