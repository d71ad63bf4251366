#pragma once
// The story road's two choice boards. The chapter board lists the chapters (a chapter opens when
// the player's stars reach its threshold, or when the next one is bought with its currency); an
// open chapter opens the level board: the chapter's levels as markers on its line with their stars,
// lock and mode icon, and the chapter's star chest. An unlocked level opens the race preparation
// board. After a story race the game-over board returns to the level board's group, and the board
// rebuilds itself there.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/records/MatchData.h"
#include "client/records/Progress.h"
#include "engine/core/Fields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ListView.h"
#include "progression/ModMatch.h"
#include "ui/focus/FocusItems.h"
#include "ui/stack/UIStack.h"
#include "ui/tween/Tweens.h"

namespace GameUI {

class ChapterChooseBoard;
class LevelChooseBoard;
class LevelPage;

// One chapter cell of the chapter list.
class ChapterItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ChapterItem, Engine::MonoBehaviour, "GameUI.ChapterItem")
public:
    Engine::Ref<Engine::Text> Name, Name2, Desc, StarCount, UnlockStarCount;
    Engine::Ref<Engine::RawImage> Icon;
    Engine::Ref<Engine::Image> Bg, BgTop;
    Engine::Ref<Engine::GameObject> Lock, StarCountTip;
    Engine::Ref<TweenCanvasGroupAlpha> tweenalpha;
    int DataIndex = -1;
    Engine::Ref<ChapterChooseBoard> _chapterChooseBoard;

    // Runs the chapter lock rule for the cell at `index`: a later chapter whose star threshold is
    // reached opens (and becomes the player's current chapter) as its cell is built.
    void SetData(ChapterChooseBoard* board, int index, const GameClient::ChapterData& data);
    void SetLock(const GameClient::ChapterData& data);
    void SetUnlock(const GameClient::ChapterData& data);
    void SetCurrent(const GameClient::ChapterData& data) { SetUnlock(data); }
    void OnClick();

    static void Reflect(Engine::TypeBuilder<ChapterItem>& t);
};

class ChapterChooseBoard : public VantorUI::SingleUIStackBehaviour<ChapterChooseBoard>,
                           public Engine::IListViewDataSource {
    VANTOR_COMPONENT(ChapterChooseBoard, VantorUI::UIStackBehaviour, "GameUI.ChapterChooseBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/ChapterChooseBoard/ChapterChooseBoard";
    std::vector<GameClient::ChapterDataPtr> _data;
    Engine::Ref<Engine::ListView> Scroller;
    float CellSize = 200.0f;
    float currentScrollerPosition = 0.0f;
    // The control a TV remote lands on; none until the list picks it.
    Engine::Ref<Joystick::FocusItemBase> focus;

    static ChapterChooseBoard* Show();
    void Reload();
    void JumpTo(int index);
    void CellViewSelected(ChapterItem& cell);

    int NumberOfCells() const override { return static_cast<int>(_data.size()); }
    float CellHeight(int) const override { return CellSize; }
    void FillCell(Engine::GameObject* cell, int index) override;

    void OnUISpawned() override;
    void OnUILeaveStack() override;

    static void Reflect(Engine::TypeBuilder<ChapterChooseBoard>& t);
};

// The chapter's star chest.
class RewardCase : public Engine::MonoBehaviour, public Engine::IPointerClickHandler {
    VANTOR_COMPONENT(RewardCase, Engine::MonoBehaviour, "GameUI.RewardCase")
public:
    Engine::Ref<Engine::GameObject> Effect;  // the glow while the chest can be opened
    Engine::Ref<Engine::Image> Case;
    GameClient::RewardCaseState state = GameClient::RewardCaseState::None;

    void Init(const GameClient::ChapterInfo& info);
    void OnPointerClick(Engine::PointerEventData& e) override;

    static void Reflect(Engine::TypeBuilder<RewardCase>& t) {
        t.Field("Effect", &RewardCase::Effect).Field("Case", &RewardCase::Case);
    }

private:
    int chapterId_ = -1;
};

// One level marker on the chapter's line.
class LevelItem : public Engine::MonoBehaviour, public Engine::IPointerClickHandler {
    VANTOR_COMPONENT(LevelItem, Engine::MonoBehaviour, "GameUI.LevelItem")
public:
    Engine::Ref<Engine::Image> Bg, Outside, Board, Icon, OutLine;  // Bg's parent is the badge
    Engine::Ref<Engine::GameObject> AllStar, BoardPos;
    Engine::Ref<Engine::Text> UnlockStarText;
    std::vector<Engine::Ref<Engine::Image>> Stars;
    GameClient::MatchInfoPtr Info;
    int Index = -1;
    Engine::Ref<LevelChooseBoard> board;  // the board that laid it out
    Engine::Ref<LevelPage> page;          // or the chapter page

    void SetData(int index, GameClient::MatchInfoPtr info);
    void SetBoard(bool isCurrent);
    void SetIcon();
    bool IsCurrentMatch();
    void OnPointerClick(Engine::PointerEventData& e) override;

    static void Reflect(Engine::TypeBuilder<LevelItem>& t);

private:
    Engine::GameObject* Badge() const;
};

// Makes a level marker reachable by the TV remote: focused, it asks the map to scroll towards it;
// confirm clicks it.
class LevelItemFocusable : public Joystick::Kivo::FocusItemPointerClick {
    VANTOR_COMPONENT(LevelItemFocusable, Joystick::Kivo::FocusItemPointerClick, "GameUI.LevelItemFocusable")
public:
    // Per chapter id, the index of the level cell focused last; kept for the run.
    static inline std::map<int, int> LastFocusLevelItem;

    // In TV mode, two frames later (once the marker has registered with its root): the cell the
    // chapter remembers takes the focus, else this one.
    void Focus();
    void OnFocused(Joystick::FocusItemBase* lastFocus) override;
    // Left and Right step by index along the level line; past either end, and Up and Down, search.
    Joystick::FocusItemBase* Get(Joystick::DirType dir, const Joystick::FocusItemList& list) override;

private:
    // The focusable of the board's level cell `index`, or none.
    LevelItemFocusable* Cell(int index) const;
    Engine::Routine FocusLater(int index);
};

class LevelChooseBoard : public VantorUI::SingleUIStackBehaviour<LevelChooseBoard> {
    VANTOR_COMPONENT(LevelChooseBoard, VantorUI::UIStackBehaviour, "GameUI.LevelChooseBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/LevelChooseBoard/LevelChooseBoard";
    // True from program start until the first Show completes: only that opening jumps the map.
    static inline bool IsFirstEnter = true;
    // The group Show opened; none while the board is not in the stack.
    static inline VantorUI::UIGroupPtr GroupIns;

    int CurrentChapterID = 0;
    int CurrentShowListIndex = 0;
    Engine::Ref<Engine::Text> ChapterName, StarState;
    Engine::Ref<Engine::RawImage> Bg, LineBg;  // the markers are LineBg's siblings, after it
    Engine::Ref<Engine::ScrollRect> Scroll;
    Engine::Ref<Engine::GameObject> LevelItemTemplate;
    std::vector<Engine::Ref<LevelItem>> Items;  // only grows; Reload hides what it does not need
    float ScrollTime = 0.5f;
    Engine::Ref<RewardCase> Case;
    std::shared_ptr<GameClient::ChapterInfo> Chapter;
    std::vector<GameClient::MatchInfoPtr> matchList;
    float LerpTo = -1.0f;  // the map's scroll target; below 0 none

    static LevelChooseBoard* Show(int chapterID, bool destroyBefore = false);
    void Init();
    void Reload();
    void JumpToCurrent();

    void OnUISpawned() override;
    void OnUILeaveStack() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<LevelChooseBoard>& t);
};

// A page of the chapter map, one chapter per list cell: the chapter's background and stars, its lock
// (the star threshold, with the unlock button and its price on the next chapter, or the tip that an
// earlier one opens first) and at most six of its levels as markers. No board lists it yet.
class LevelPage : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(LevelPage, Engine::MonoBehaviour, "GameUI.LevelPage")
public:
    static constexpr size_t kMaxLevels = 6;

    Engine::Ref<Engine::RawImage> Bg;
    Engine::Ref<Engine::Text> StarState, UnlockStarCount, CurrencyAmount;
    Engine::Ref<Engine::GameObject> Lock, BtnUnLock, BtnUnlockBeforeTip;
    Engine::Ref<Engine::Image> CurrencyIcon;
    Engine::Ref<Engine::GameObject> Panel;  // the markers' parent
    Engine::Ref<Engine::GameObject> LevelItemTemplate;
    std::vector<Engine::Ref<LevelItem>> Items;  // only grows
    std::shared_ptr<GameClient::ChapterInfo> Chapter;
    std::vector<GameClient::MatchInfoPtr> matchList;
    int DataIndex = -1;

    void SetData(int index, std::shared_ptr<GameClient::ChapterInfo> info);
    void SetLock(const GameClient::ChapterData& data);
    void SetUnlock(const GameClient::ChapterData& data);
    void SetCurrent(const GameClient::ChapterData& data) { SetUnlock(data); }
    // The unlock button: the next chapter offered for its price, a later one refused with a tip.
    void onClick();

    // The lock rule again: stars won or a chapter bought elsewhere show at once.
    void Update() override;
    void OnDisable() override;

    static void Reflect(Engine::TypeBuilder<LevelPage>& t);

private:
    void ApplyLock();
};

}  // namespace GameUI
