#pragma once
// What the race boards share: writing a text or showing an object that the resource may lack, the
// player's bike and racer, the user record, and whether the running match is an online one.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Game {
class BikeBase;
class RacerInfo;
}  // namespace Game

namespace GameClient {
class UserInfo;
}

namespace GameUI::Board {

inline void SetText(Engine::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
inline void SetText(const Engine::Ref<Engine::Text>& t, const std::string& s) { SetText(t.get(), s); }
inline void SetActive(const Engine::Ref<Engine::GameObject>& g, bool on) {
    if (Engine::GameObject* o = g.get()) o->SetActive(on);
}

// None outside a race.
Game::BikeBase* PlayerBike();
Game::RacerInfo* PlayerRacer();
// None without a client.
GameClient::UserInfo* User();
bool OnlineMatch();

}  // namespace GameUI::Board
