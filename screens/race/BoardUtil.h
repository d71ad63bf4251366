#pragma once
// What the race boards share: writing a text or showing an object that the resource may lack, the
// player's bike and racer, the user record, and whether the running match is an online one.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Graphic.h"

namespace Game {
class BikeBase;
class RacerInfo;
}  // namespace Game

namespace GameClient {
class UserInfo;
}

namespace GameUI {
class UITweener;
}

namespace GameUI::Board {

inline void SetText(Engine::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
inline void SetText(const Engine::Ref<Engine::Text>& t, const std::string& s) { SetText(t.get(), s); }
inline void SetActive(const Engine::Ref<Engine::GameObject>& g, bool on) {
    if (Engine::GameObject* o = g.get()) o->SetActive(on);
}

// Greyed (a loss, a task not done) or in `shown`.
void SetGrey(Engine::Graphic* g, bool grey, Engine::Color shown = Engine::Color::white());
// The race's level tasks on rows of a star, a description and a progress text, the star greyed
// unless the task is done (then in `done`); rows beyond the resource's are left out.
void ShowLevelTasks(const std::vector<Engine::Ref<Engine::Image>>& stars,
                    const std::vector<Engine::Ref<Engine::Text>>& descs,
                    const std::vector<Engine::Ref<Engine::Text>>& values, Engine::Color done = Engine::Color::white());

// `tweener` reset to its beginning and played forward `delay` seconds from now (real time).
void PlayTweenerLater(Engine::MonoBehaviour* host, UITweener* tweener, float delay);

// None outside a race.
Game::BikeBase* PlayerBike();
Game::RacerInfo* PlayerRacer();
// None without a client.
GameClient::UserInfo* User();
bool OnlineMatch();

}  // namespace GameUI::Board
