#pragma once
// Small pieces the mode boards share: replaying a cell's fade-in, an item's icon, a list reloaded
// at its start, the remote's first focus, the menu sounds, a bike grade's name.
#include <string>

#include "client/ModIcon.h"
#include "client/records/ModBike.h"
#include "engine/platform/Application.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ListView.h"
#include "foundation/audio/SfxManager.h"
#include "foundation/scene/Delay.h"
#include "ui/focus/FocusManager.h"
#include "ui/tween/Tweens.h"

namespace GameUI::Modes {

inline void Replay(UITweener* t) {
    if (!t) return;
    t->ResetToBeginning();
    t->PlayForward();
}

inline void SetSprite(const Engine::Ref<Engine::Image>& image, const GameClient::IconData* icon) {
    if (Engine::Image* i = image.get(); i && icon)
        if (auto* s = dynamic_cast<Engine::Sprite*>(icon->Sprite())) i->SetSprite(s);
}

inline void ReloadAtStart(Engine::ListView* list) {
    if (!list) return;
    list->ReloadData();
    list->SetScrollOffset(0.0f);
}

// In TV mode, the first focusable control under the board takes the focus 0.05 s later.
inline void FocusFirstLater(Engine::MonoBehaviour* board) {
    if (!board || !Joystick::FocusManager::TVMode()) return;
    Engine::Ref<Engine::MonoBehaviour> self(board);
    Delay::DelayInvoke(
        board,
        [self] {
            Engine::MonoBehaviour* b = self.get();
            Joystick::FocusManager* fm = Joystick::FocusManager::Ins();
            if (!b || !fm) return;
            if (auto* first = b->gameObject()->GetComponentInChildren<Joystick::FocusItemBase>(false)) fm->Focus(first);
        },
        0.05f);
}

inline void PlaySound(SfxType type) {
    if (SfxManager* sfx = SfxManager::Ins()) sfx->PlayOneShot(type);
}

// The grade's name as the server and the data write it ("D" to "R").
inline std::string BikeRankName(GameClient::BikeRank rank) {
    switch (rank) {
        case GameClient::BikeRank::D: return "D";
        case GameClient::BikeRank::C: return "C";
        case GameClient::BikeRank::B: return "B";
        case GameClient::BikeRank::A: return "A";
        case GameClient::BikeRank::S: return "S";
        case GameClient::BikeRank::R: return "R";
    }
    return "";
}

inline bool NetworkUp() {
    return Engine::Application::internetReachability() != Engine::NetworkReachability::NotReachable;
}

}  // namespace GameUI::Modes
