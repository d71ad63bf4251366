#pragma once
// The bike upgrade board: an owned bike's four upgrade items, each with its value now and after the
// next level, the price of that level and its button, and the max button that raises every item to
// the cap for one fixed price. The cap is the board's to keep: the bike module does not check it.
#include <vector>

#include "client/records/ModBike.h"
#include "engine/core/Fields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/stack/UIStack.h"
#include "ui/tween/Tweens.h"

namespace GameUI {

class BikeAttributeItem;
class BikeBoard;
class MotorUpdateBoard;

// One upgrade row, of the bike upgrade board's bike or, on the older garage, of the bike it shows.
class BikeUpgradeItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(BikeUpgradeItem, Engine::MonoBehaviour, "GameUI.BikeUpgradeItem")
public:
    GameClient::BikeUpgradeType UpgradeType = GameClient::BikeUpgradeType::LimitNormalSpeed;
    Engine::Ref<Engine::Text> Current, Next, Cost;
    Engine::Ref<Engine::Image> CostIcon;
    float _timer = 0, _animTime = 0.4f, barValue = 0;
    Engine::Ref<Engine::Button> UpgradeButton;
    Engine::Ref<Engine::GameObject> UpgradeButtonFullLv, arrowIcon;
    Engine::Ref<MotorUpdateBoard> motorUpdateBoard;
    Engine::Ref<BikeBoard> bikeBoard;
    Engine::Ref<Engine::RectTransform> barRect;

    // The bike the row shows, from whichever board holds it; none without one.
    GameClient::BikeInfoPtr Bike() const;
    void Awake() override;
    void Refresh();
    void OnUpgradeClick();
    void Update() override;
    bool AtCap() const;

    static void Reflect(Engine::TypeBuilder<BikeUpgradeItem>& t);
};

class MotorUpdateBoard : public VantorUI::SingleUIStackBehaviour<MotorUpdateBoard> {
    VANTOR_COMPONENT(MotorUpdateBoard, VantorUI::UIStackBehaviour, "GameUI.MotorUpdateBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/MotorUpdateBoard/MotorUpdateBoard";
    static const std::vector<std::string>& UIPrefabNames();

    std::vector<Engine::Ref<UITweener>> Ts;
    std::vector<Engine::Ref<BikeUpgradeItem>> BikeUpgradeItems;
    Engine::Ref<Engine::Text> Name, powScore, CostNum;
    Engine::Ref<Engine::Image> Grade, Cost;
    Engine::Ref<Engine::GameObject> Max, BtnSpree, MaxButton;
    std::vector<Engine::Ref<BikeAttributeItem>> attItems;
    GameClient::BikeInfoPtr bikeInfo;

    static MotorUpdateBoard* Show(int bikeId);
    void SetBikeInfo();
    void UpdatePowScore();
    void UpdataMax();
    void OnBtnChangeClick();

    void OnUISpawned() override;

    static void Reflect(Engine::TypeBuilder<MotorUpdateBoard>& t);
};

}  // namespace GameUI
