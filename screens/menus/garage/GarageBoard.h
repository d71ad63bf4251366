#pragma once
// The garage: every bike of the game one at a time on the show stage, with its name, grade, power
// score and four attribute bars. A locked bike is bought here; an owned one is chosen as the racing
// bike or taken to the upgrade board. Previous and next hand the index to the stage, which slides
// the bikes and tells the board the new index when the slide is over (`ShowBike`).
#include <functional>
#include <memory>
#include <vector>

#include "client/records/ModBike.h"
#include "engine/core/Fields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "ui/stack/UIStack.h"
#include "ui/tween/Tweens.h"

namespace GameUI {

// One bike of the garage's list. Setting `Selected` or `isUnLock` to a new value tells its
// listener; the same value does nothing.
class BikeListItemData {
public:
    explicit BikeListItemData(GameClient::BikeInfoPtr info) : Info(std::move(info)) {}
    GameClient::BikeInfoPtr Info;
    std::function<void(bool)> selectedChanged, LockStateToGameChanged;

    bool Selected() const { return selected_; }
    void SetSelected(bool v);
    bool isUnLock() const { return unlocked_; }
    void SetIsUnLock(bool v);
    int Id() const { return Info && Info->Data ? Info->Data->ID : 0; }

private:
    bool selected_ = false, unlocked_ = false;
};
using BikeListItemDataPtr = std::shared_ptr<BikeListItemData>;

// One attribute bar: empty at the quality's base, full at its maximum, reaching the value in 0.4 s.
class BikeAttributeItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(BikeAttributeItem, Engine::MonoBehaviour, "GameUI.BikeAttributeItem")
public:
    GameClient::BikeUpgradeType UpgradeType = GameClient::BikeUpgradeType::LimitNormalSpeed;
    Engine::Ref<Engine::Image> barImage;  // filled
    Engine::Ref<Engine::Text> Current;    // may be absent
    float _timer = 0, _animTime = 0.4f, barValue = 0;

    void Refresh(const GameClient::BikeInfo& bikeInfo);
    void Update() override;

    static void Reflect(Engine::TypeBuilder<BikeAttributeItem>& t);
};

// The choose button of the garage and of the hero board: it chooses on the board that is up.
class BtnChoose : public Engine::MonoBehaviour, public Engine::IPointerClickHandler {
    VANTOR_COMPONENT(BtnChoose, Engine::MonoBehaviour, "GameUI.BtnChoose")
public:
    Engine::Ref<Engine::Image> BG;
    Engine::Ref<Engine::Text> Lable;
    Engine::Ref<Engine::Button> Btn;

    void OnPointerClick(Engine::PointerEventData& e) override;
    void SetEnable(bool enable);

    static void Reflect(Engine::TypeBuilder<BtnChoose>& t) {
        t.Field("BG", &BtnChoose::BG).Field("Lable", &BtnChoose::Lable).Field("Btn", &BtnChoose::Btn);
    }
};

class GarageBoard : public VantorUI::SingleUIStackBehaviour<GarageBoard> {
    VANTOR_COMPONENT(GarageBoard, VantorUI::UIStackBehaviour, "GameUI.GarageBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/GarageBoard/GarageBoard";
    static const std::vector<std::string>& UIPrefabNames();
    static inline bool _CurrentShow = false;

    std::vector<Engine::Ref<UITweener>> Ts;
    Engine::Ref<Engine::Text> Name, powerScore, BuyCost, SelectText;
    Engine::Ref<Engine::Image> Grade, BuyCostIcon;
    Engine::Ref<Engine::GameObject> BuyBtn, BtnUpdate, btnSelect;
    std::vector<Engine::Ref<BikeAttributeItem>> attItems;

    std::vector<BikeListItemDataPtr> _data;
    BikeListItemDataPtr CurrentShowBike;
    int CurrentSelectDataIndex = -1;

    // Opens the board on a bike; on a board already up, keeps the bike it shows.
    static GarageBoard* Show(int bikeId);
    void Init(int bikeId);
    // The stage's slide has ended on the entry at `index`.
    void ShowBike(int index);
    void OnBtnPreClick();
    void OnBtnNextClick();
    void OnBtnBuyClick();
    void OnBtnChooseClick();
    void OnBtnUpdateClick();

    void OnUISpawned() override;
    void OnUIDespawn() override;
    void OnUIDeCover() override { Reload(); }
    void OnUIDeOverlay() override { Reload(); }

    static void Reflect(Engine::TypeBuilder<GarageBoard>& t);

private:
    void LoadEntries();
    void Reload();
    void UpdateBikeInfo();
    void SetBikeInfo();
    void Step(bool next);
};

}  // namespace GameUI
