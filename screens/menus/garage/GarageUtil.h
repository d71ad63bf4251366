#pragma once
// Small helpers the garage's boards share: texts, sprites, shown or hidden, sounds, tips.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "client/Client.h"
#include "client/ModEventManager.h"
#include "client/ModIcon.h"
#include "client/records/Items.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/audio/SfxManager.h"
#include "foundation/json/JsonNumberText.h"
#include "services/pay/ModSpree.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"
#include "ui/tween/UITweener.h"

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
// After a purchase short of its price: the gift-pack point and, when it has no paid pack, the
// free-currency video for the cost item (unless `video` is off) or else the shop on it.
void OfferCurrency(GameClient::ShowPoint point, const GameClient::ItemDataPtr& cost, bool video = true);
// Where a list jumps to show the entry at `i` of `n`: the start for the first two, the end for the
// last two, centred between (`offset` 0, 1 or 0.5 of the view and of the cell).
struct ListJump {
    int index;
    float offset;
};
inline ListJump JumpRule(int i, int n) {
    if (i < 2) return {0, 0.0f};
    if (i > n - 3) return {n - 1, 1.0f};
    return {i, 0.5f};
}
// Covers the menu layer with a board's resources under `page`, starts the board on `id` and tells
// the bus it entered (`inited`); none when the layer or the board is not there.
template <class Board>
Board* CoverAndInit(const std::vector<std::string>& names, const std::string& page, int id, const char* inited) {
    ModMenu* menu = ModMenu::Ins();
    VantorUI::UIGroupPtr group = menu ? menu->Cover(names, page, false) : nullptr;
    Board* board = group ? group->template Get<Board>(0) : nullptr;
    if (!board) return nullptr;
    board->Init(id);
    if (auto* events = GameClient::Client::EventMgr())
        events->SendEvent(GameClient::EventEnum::UI_EnterMenu, {std::string(inited)});
    return board;
}
// A step of previous or next within the list's bounds (no wrap), while picks are taken.
inline bool StepWithin(bool canSelect, int& index, int n, int delta) {
    if (!canSelect) return false;
    index = std::clamp(index + delta, 0, std::max(n - 1, 0));
    return true;
}
// Starts a list's glide (`JumpRule`, over `seconds`) to the entry at `i` of `n`: no picks until
// `TickGlide` sees its time up and the view stopped.
ListJump StartGlide(Engine::ListView* list, int i, int n, float seconds, bool& canSelect, float& left);
void TickGlide(const Engine::ListView* list, bool& canSelect, float& left);
// A purchase that first offers the point's gift pack: no pack or a refused one buys, a bought pack
// refreshes the board, any other answer does nothing.
void BuyAfterGiftPoint(GameClient::ShowPoint point, std::function<void()> buy, std::function<void()> refresh);
// The index of `id` among entries with an Id(), else of `chosen`, else 0 (logged by `board` as no
// such `what`); -1 for no entries.
template <class Entries>
int IndexOrChosen(const Entries& data, int id, int chosen, const std::string& board,
                  const std::string& what) {
    auto indexOf = [&data](int wanted) {
        for (size_t i = 0; i < data.size(); ++i)
            if (data[i]->Id() == wanted) return static_cast<int>(i);
        return -1;
    };
    if (data.empty()) return -1;
    int index = indexOf(id);
    if (index >= 0) return index;
    index = std::max(indexOf(chosen), 0);
    Engine::Debug::Log("[" + board + "] no " + what + " " + std::to_string(id) + " in the list; showing " +
                       std::to_string(data[index]->Id()));
    return index;
}
// A value's share of a bar from `base` (empty) to `max` (full), within 0..1.
inline float BarShare(float value, float base, float max) {
    if (max > base) return std::clamp((value - base) / (max - base), 0.0f, 1.0f);
    return value > base ? 1.0f : 0.0f;
}
// One frame of a bar growing to `share` of its parent's width (less a 10-unit margin) over
// `animTime`; `timer` counts the time since the refresh.
void GrowBar(Engine::RectTransform* bar, float share, float& timer, float animTime);
// A board's entrance tweens, from their beginning.
void Replay(const std::vector<Engine::Ref<UITweener>>& tweens);

}  // namespace GameUI::Garage
