#pragma once
// The championship road: the list of the running championships, the detail board of one (its race,
// entry rules, remaining time, game and rank rewards, the player's rank) that enters the race while it
// runs and collects its rewards once it has finished, and the rows of a championship's ranking, which
// the leaderboard shares. After a championship race the page stack returns to the detail board's
// group, and the board takes a fresh record there.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "client/records/MatchData.h"
#include "client/records/Progress.h"
#include "engine/core/Fields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ListView.h"
#include "ui/common/Dialogs.h"
#include "ui/stack/UIStack.h"
#include "ui/tween/Tweens.h"

namespace GameUI {

// One championship of the list.
class ChampionshipItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ChampionshipItem, Engine::MonoBehaviour, "GameUI.ChampionshipItem")
public:
    Engine::Ref<Engine::Text> Name, staminaCount, RemianTime;
    Engine::Ref<Engine::RawImage> Img;
    Engine::Ref<TweenCanvasGroupAlpha> tweenalpha;
    int DataIndex = -1;
    std::shared_ptr<GameClient::ChampionshipInfo> championshipInfo;
    bool isFinish = false;

    void SetData(int index, std::shared_ptr<GameClient::ChampionshipInfo> info);
    void RefreshTime();
    void OnClick();
    void Update() override;

    static void Reflect(Engine::TypeBuilder<ChampionshipItem>& t);
};

class ChampionshipBoard : public VantorUI::SingleUIStackBehaviour<ChampionshipBoard>,
                          public Engine::IListViewDataSource {
    VANTOR_COMPONENT(ChampionshipBoard, VantorUI::UIStackBehaviour, "GameUI.ChampionshipBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/ChampionshipBoard/ChampionshipBoard";
    std::vector<std::shared_ptr<GameClient::ChampionshipInfo>> _data;
    Engine::Ref<Engine::ListView> Scroller;
    float CellSize = 220.0f;

    static ChampionshipBoard* Show();
    void Init();
    void Reload();
    // True opens the rule dialog, false closes it.
    void ShowRuleDialog(bool show);
    // Bound to the rule button.
    void OnBtnRuleClick();

    int NumberOfCells() const override { return static_cast<int>(_data.size()); }
    float CellHeight(int) const override { return CellSize; }
    void FillCell(Engine::GameObject* cell, int index) override;

    static void Reflect(Engine::TypeBuilder<ChampionshipBoard>& t);
};

class ChampionshipRuleDialog : public RuleDialog {
    VANTOR_COMPONENT(ChampionshipRuleDialog, RuleDialog, "GameUI.ChampionshipRuleDialog")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/RuleDialog/ChampionshipRuleDialog";
    static ChampionshipRuleDialog* Show(const std::string& content);
    // Bound to its close button.
    void Close();

    static void Reflect(Engine::TypeBuilder<ChampionshipRuleDialog>& t) {
        t.Method("Close", &ChampionshipRuleDialog::Close);
    }
};

// One of the three game rewards (one per level task).
class ChampionshipRewardItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ChampionshipRewardItem, Engine::MonoBehaviour, "GameUI.ChampionshipRewardItem")
public:
    Engine::Ref<Engine::Text> Condition, Amount, Desc;
    Engine::Ref<Engine::Image> Icon, Bg;
    Engine::Ref<Engine::GameObject> CompletedFlag;

    void SetData(const GameClient::ChampionshipInfo& info, const GameClient::ChampionshipRewardData& data);

    static void Reflect(Engine::TypeBuilder<ChampionshipRewardItem>& t);
};

// One rank reward of the detail board's list.
class ChampionshipRankRewardItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ChampionshipRankRewardItem, Engine::MonoBehaviour, "GameUI.ChampionshipRankRewardItem")
public:
    Engine::Ref<Engine::Text> Condition, Dec, Amount;
    Engine::Ref<Engine::Image> Icon, Bg;
    Engine::Ref<Engine::GameObject> CompletedFlag;
    Engine::Ref<TweenCanvasGroupAlpha> tweenalpha;
    int DataIndex = -1;

    void SetData(const GameClient::ChampionshipInfo& info, int index, const GameClient::ChampionshipRewardData& data);

    static void Reflect(Engine::TypeBuilder<ChampionshipRankRewardItem>& t);
};

// One row of a ranking (the championship's and the leaderboard's).
class ChampionshipRankItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ChampionshipRankItem, Engine::MonoBehaviour, "GameUI.ChampionshipRankItem")
public:
    Engine::Ref<Engine::Image> Bg, RankImg, Icon;
    Engine::Ref<Engine::Text> RankTxt, NickName, Bike, RunTime;
    int DataIndex = -1;

    // Other players' names come from the server: they are shown as typed, never as markup.
    void SetData(int index, const GameClient::RankData& info);
    void SetAsSelf(bool isSelf);
    // The own row of a ranking: `row` filled with `own` (index -1), or `none` shown without one.
    static void ShowOwn(const Engine::Ref<ChampionshipRankItem>& row, const Engine::Ref<Engine::GameObject>& none,
                        const GameClient::RankData* own);

    static void Reflect(Engine::TypeBuilder<ChampionshipRankItem>& t);
};

// A championship's full ranking over the current board, with the player's own row below it. No board
// opens it yet.
class ChampionshipRankDialog : public VantorUI::UIStackBehaviour, public Engine::IListViewDataSource {
    VANTOR_COMPONENT(ChampionshipRankDialog, VantorUI::UIStackBehaviour, "GameUI.ChampionshipRankDialog")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/ChampionshipRankDialog/ChampionshipRankDialog";
    static inline const std::vector<std::string> UINames = {"UI/Dialog/DialogBlackBG", UIPrefabPath,
                                                            "UI/Board/Common/TopBoard"};
    Engine::Ref<ChampionshipRankItem> SelfRankItem;
    Engine::Ref<Engine::GameObject> SelfNull;
    Engine::Ref<Engine::ListView> Scroller;
    float CellSize = 100.0f;
    std::vector<std::shared_ptr<GameClient::ChampionshipRankInfo>> _data;
    std::shared_ptr<GameClient::ChampionshipRankInfo> selfRankInfo;

    static ChampionshipRankDialog* Show(std::vector<std::shared_ptr<GameClient::ChampionshipRankInfo>> list,
                                        std::shared_ptr<GameClient::ChampionshipRankInfo> self);
    void Reload(std::vector<std::shared_ptr<GameClient::ChampionshipRankInfo>> list,
                std::shared_ptr<GameClient::ChampionshipRankInfo> self);

    void OnUISpawned() override;
    int NumberOfCells() const override { return static_cast<int>(_data.size()); }
    float CellHeight(int) const override { return CellSize; }
    void FillCell(Engine::GameObject* cell, int index) override;

    static void Reflect(Engine::TypeBuilder<ChampionshipRankDialog>& t);
};

class ChampionshipDetailBoard : public VantorUI::SingleUIStackBehaviour<ChampionshipDetailBoard>,
                                public Engine::IListViewDataSource {
    VANTOR_COMPONENT(ChampionshipDetailBoard, VantorUI::UIStackBehaviour, "GameUI.ChampionshipDetailBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/ChampionshipDetailBoard/ChampionshipDetailBoard";
    // The group Show opened; none once the board has left the stack. A championship race returns here.
    static inline VantorUI::UIGroupPtr GroupIns;

    std::vector<Engine::Ref<ChampionshipRewardItem>> GameRewards;  // three
    Engine::Ref<Engine::ListView> Scroller;
    float CellSize = 150.0f;
    std::vector<GameClient::ChampionshipRewardData> _data;
    Engine::Ref<Engine::RawImage> Img;
    Engine::Ref<Engine::Text> Name, RemainTime, NeedHero, NeedBike, MatchName, SelfRank, staminaCount, GetRewardText;
    Engine::Ref<Engine::GameObject> TimeLable, CanReward, OilCost;
    Engine::Ref<Engine::Image> Bg;
    std::shared_ptr<GameClient::ChampionshipInfo> currentInfo;
    bool isFinish = false;

    static ChampionshipDetailBoard* Show(std::shared_ptr<GameClient::ChampionshipInfo> info);
    void Init();
    void RefreshTime();
    void SetReward();
    void Reload();
    void RefreshRank();
    // Bound to the main button: enters the race while the championship runs, collects once finished.
    void OnEnterPrepare();
    // Bound to the rank button: the leaderboard of this championship.
    void OnBtnRankClick();
    // Lays the reward frame out for a screen of that width / height.
    void LayoutFrame(float aspect);

    int NumberOfCells() const override { return static_cast<int>(_data.size()); }
    float CellHeight(int) const override { return CellSize; }
    void FillCell(Engine::GameObject* cell, int index) override;

    void OnUISpawned() override;
    void OnUILeaveStack() override;
    void OnUIDeOverlay() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<ChampionshipDetailBoard>& t);

private:
    void Refresh();
};

}  // namespace GameUI
