#pragma once
// The leaderboard: one ranking of the game server at a time, its world or local (the player's
// region) list and the player's own row, and a row of buttons, one per ranking. The selection lives
// in the rank module (the ranking shown, world or local), so it outlasts the board. A local list is
// fetched the first time it is asked for; the board shows what is held at once and the fetched list
// when it arrives.
#include <memory>
#include <vector>

#include "client/records/Progress.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ListView.h"
#include "screens/race/modes/ChampionshipBoards.h"
#include "ui/stack/UIStack.h"

namespace GameUI {

// One ranking's button.
class RankBtnItemInfo : public Engine::MonoBehaviour, public Engine::IPointerClickHandler {
    VANTOR_COMPONENT(RankBtnItemInfo, Engine::MonoBehaviour, "GameUI.RankBtnItemInfo")
public:
    Engine::Ref<Engine::Image> BG;
    Engine::Ref<Engine::Text> Name;
    int ID = 0;
    int DataIndex = -1;

    void SetData(int dataIndex, const GameClient::RankItemInfo& info);
    void RefreshCellView();
    void OnPointerClick(Engine::PointerEventData& e) override;
    void OnClick();

    static void Reflect(Engine::TypeBuilder<RankBtnItemInfo>& t);
};

class RankBoard : public VantorUI::SingleUIStackBehaviour<RankBoard> {
    VANTOR_COMPONENT(RankBoard, VantorUI::UIStackBehaviour, "GameUI.RankBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/RankBoard/RankBoard";
    static const std::vector<std::string>& UINames();

    Engine::Ref<ChampionshipRankItem> SelfRankItem;
    Engine::Ref<Engine::GameObject> SelfNull;
    std::vector<std::shared_ptr<GameClient::RankData>> _data;
    std::vector<GameClient::RankItemInfo> _BtnData;
    Engine::Ref<Engine::ListView> Scroller, BtnScroller;
    float CellSize = 110.0f, BtnCellSize = 110.0f;
    std::shared_ptr<GameClient::RankData> selfRankInfo;
    int SelectRankID = 0;
    Engine::Ref<Engine::Image> BtnWorldBG, BtnLocalBG;

    // A ranking that does not exist (none) shows empty lists and no own row.
    static RankBoard* Show(std::shared_ptr<GameClient::RankInfo> rankInfo);
    void Reload(const std::shared_ptr<GameClient::RankInfo>& rankInfo, bool all);
    void ChangeRank();
    void SetTag();
    void OnBtnLocalRankClick();
    void OnBtnWorldRankClick();

    void OnUISpawned() override;

    static void Reflect(Engine::TypeBuilder<RankBoard>& t);

private:
    // The board answers for both lists; each list view asks its own side.
    struct Rows final : Engine::IListViewDataSource {
        RankBoard* board = nullptr;
        int NumberOfCells() const override { return static_cast<int>(board->_data.size()); }
        float CellHeight(int) const override { return board->CellSize; }
        void FillCell(Engine::GameObject* cell, int index) override;
    };
    struct Buttons final : Engine::IListViewDataSource {
        RankBoard* board = nullptr;
        int NumberOfCells() const override { return static_cast<int>(board->_BtnData.size()); }
        float CellHeight(int) const override { return board->BtnCellSize; }
        void FillCell(Engine::GameObject* cell, int index) override;
    };
    Rows rows_;
    Buttons buttons_;
};

}  // namespace GameUI
