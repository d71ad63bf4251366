#pragma once
// Small helpers the reward and daily boards share: texts, objects, sounds, tips and item icons.
#include <string>

#include "client/Client.h"
#include "client/ModConfig.h"
#include "client/records/Items.h"
#include "client/records/UserInfo.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "foundation/audio/SfxManager.h"

namespace GameUI::MenuUtil {

inline void SetText(const Engine::Ref<Engine::Text>& t, const std::string& s) {
    if (Engine::Text* text = t.get()) text->SetText(s);
}
inline void SetActive(const Engine::Ref<Engine::GameObject>& g, bool on) {
    if (Engine::GameObject* o = g.get()) o->SetActive(on);
}
inline bool Active(const Engine::Ref<Engine::GameObject>& g) { return g.get() && g->activeSelf(); }
inline void Play(SfxType type) {
    if (SfxManager* sfx = SfxManager::Ins()) sfx->PlayOneShot(type);
}
inline bool TVMode() {
    const GameClient::ModConfig* config = GameClient::Client::Ins ? GameClient::Client::Config() : nullptr;
    return config && config->TVMode;
}
// The player's record, or none before the client is up.
GameClient::UserInfo* Me();
// A short toast.
void Tip(const std::string& text);
// The icon of an item: coins and diamonds their own sprites of the icon atlas, others their row's.
void SetItemIcon(const Engine::Ref<Engine::Image>& image, const GameClient::ItemData* item);
// A sprite of the "UI" atlas on an image.
void SetUISprite(const Engine::Ref<Engine::Image>& image, const char* sprite);
// The localised name of a currency (or any item), then "BIKEBOARD_BUY_1": what a shortage says.
std::string ShortOf(const GameClient::ItemData* currency);

}  // namespace GameUI::MenuUtil
