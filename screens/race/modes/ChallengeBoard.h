#pragma once
// The daily challenges: one cell per challenge with its required bike grade, the plays left today,
// its rewards and picture. A playable cell whose grade the chosen bike matches exactly opens the
// race preparation board, which counts the play when the race starts. The challenge module's daily
// reset reloads the board while it is open; after a challenge race the page stack returns to the
// board's group.
#include <memory>
#include <vector>

#include "client/records/MatchData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ListView.h"
#include "ui/stack/UIStack.h"
#include "ui/tween/Tweens.h"

namespace GameUI {

class ChallengeItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ChallengeItem, Engine::MonoBehaviour, "GameUI.ChallengeItem")
public:
    Engine::Ref<Engine::Text> RankLimit, PlayTimes;
    Engine::Ref<Engine::RawImage> Img;
    std::vector<Engine::Ref<Engine::Image>> Rewards;
    Engine::Ref<Engine::GameObject> Mask;
    Engine::Ref<TweenCanvasGroupAlpha> tweenalpha;
    int DataIndex = -1;
    std::shared_ptr<GameClient::ChallengeInfo> Info;

    void SetData(int index, std::shared_ptr<GameClient::ChallengeInfo> info);
    void OnClick();

    static void Reflect(Engine::TypeBuilder<ChallengeItem>& t);
};

class ChallengeBoard : public VantorUI::SingleUIStackBehaviour<ChallengeBoard>, public Engine::IListViewDataSource {
    VANTOR_COMPONENT(ChallengeBoard, VantorUI::UIStackBehaviour, "GameUI.ChallengeBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/ChallengeBoard/ChallengeBoard";
    // The group Show opened; none once the board has left the stack. A challenge race returns here.
    static inline VantorUI::UIGroupPtr GroupIns;

    std::vector<std::shared_ptr<GameClient::ChallengeInfo>> _data;
    Engine::Ref<Engine::ListView> Scroller;
    float CellSize = 400.0f;

    static ChallengeBoard* Show();
    void Init();
    void Reload();
    void ShowRuleDialog(bool show);

    int NumberOfCells() const override { return static_cast<int>(_data.size()); }
    float CellHeight(int) const override { return CellSize; }
    void FillCell(Engine::GameObject* cell, int index) override;

    void OnUISpawned() override;
    void OnUILeaveStack() override;
    void OnUIDespawn() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<ChallengeBoard>& t);

private:
    void Listen(bool on);
    bool inited_ = false;
    int resetToken_ = -1;
};

// The challenge board's rule button.
class BtnChampionshipRule : public Engine::MonoBehaviour, public Engine::IPointerClickHandler {
    VANTOR_COMPONENT(BtnChampionshipRule, Engine::MonoBehaviour, "GameUI.BtnChampionshipRule")
public:
    void OnPointerClick(Engine::PointerEventData& e) override;
};

}  // namespace GameUI
