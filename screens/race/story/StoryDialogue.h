#pragma once
// A second road into a story level: the level dialog shows the level and the loadout over the
// current board and, once confirmed, spends the stamina and opens the story board, which types the
// level's dialogue lines one by one in chat bubbles before it starts the race. A level whose story
// was played (or that has no lines) starts at once. No board opens the level dialog yet; the
// developer menu does.
#include <string>
#include <vector>

#include "client/StoryData.h"
#include "client/records/MatchData.h"
#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"
#include "screens/race/prepare/GamePrepareBoard.h"
#include "ui/common/Dialogs.h"
#include "ui/stack/UIStack.h"
#include "ui/tween/TypewriterEffect.h"

namespace GameUI {

class LevelDialog : public VantorUI::UIStackBehaviour {
    VANTOR_COMPONENT(LevelDialog, VantorUI::UIStackBehaviour, "GameUI.LevelDialog")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/LevelDialog";
    static inline const std::vector<std::string> UINames = {"UI/Dialog/DialogBlackBG", "UI/Dialog/LevelDialog",
                                                            "UI/Board/Common/TopBoardBack"};
    static constexpr float kStartDelay = 0.5f;

    GameClient::MatchInfoPtr CurrentLevelInfo;
    Engine::Ref<Engine::RawImage> Icon;
    Engine::Ref<Engine::Text> Name, Mode, Index, ModeDesc, NeedHero, NeedBike, PropCount, WeaponCount;
    Engine::Ref<Engine::Image> ChoosedHero, ChoosedBike, ChoosedProp, ChoosedWeapon;
    Engine::Ref<ReduceStamina> ReduceStaminaEffect;
    Engine::Ref<Engine::GameObject> Mask;  // covers the dialog once confirmed
    std::vector<LevelDialogTask> Task;  // a task's star shows when the task was won

    static LevelDialog* Show(GameClient::MatchInfoPtr info);
    void Init();
    void RefreshEquip();
    void OnBtnOKClick();
    void OnBtnHeroClick();
    void OnBtnBikeClick();
    void OnBtnWeaponClick();
    void OnBtnPropClick();

    void OnUISpawned() override;
    void OnUILeaveStack() override { CurrentLevelInfo = nullptr; }

    static void Reflect(Engine::TypeBuilder<LevelDialog>& t);
};

// One chat bubble: the speaker's portrait on its side (or none, centred) and the typed line.
class StoryItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(StoryItem, Engine::MonoBehaviour, "GameUI.StoryItem")
public:
    Engine::Ref<Engine::Image> Icon, IconBg;
    Engine::Ref<Engine::Text> MsgPuppet, Msg;  // the first sizes the bubble, the second is typed
    Engine::Ref<TypewriterEffect> Typewriter;
    // How the bubble's contents align (the layout group's child alignment).
    Engine::TextAnchor Alignment = Engine::TextAnchor::UpperCenter;
    Engine::Ref<Engine::GameObject> LeftArrows, RightArrows;
    Engine::Vector2 LeftPos{-700.0f, 0.0f}, RightPos{700.0f, 0.0f};
    static constexpr float kBubbleGap = 90.0f;  // from the portrait's centre to the bubble's near edge
    Engine::Ref<Engine::RectTransform> ChatBox;
    GameClient::StoryData storyData;

    void SetData(const GameClient::StoryData& data);
    void OnFinish();

    static void Reflect(Engine::TypeBuilder<StoryItem>& t);
};

class StoryBoard : public VantorUI::SingleUIStackBehaviour<StoryBoard> {
    VANTOR_COMPONENT(StoryBoard, VantorUI::UIStackBehaviour, "StoryBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/StoryBoard/StoryBoard";
    static constexpr float kFirstLineDelay = 0.8f;
    static constexpr float kLineHeight = 100.0f;
    static inline const char* kOrderError = "==>>>>>【剧情】序号错误，请检出数值表中的对话顺序";

    GameClient::MatchInfoPtr Match;
    Engine::Ref<CommonBtn> Btn;
    Engine::Ref<Engine::RectTransform> List;
    Engine::Ref<Engine::GameObject> StoryItemTemplate;
    Engine::Vector2 InitSize{1600.0f, 0.0f};
    std::vector<GameClient::StoryData> storyList;
    int schedule = 0;
    bool isPlay = false;
    bool isOver = false;
    bool canNxt = false;
    std::vector<Engine::Ref<StoryItem>> items;
    Engine::Ref<StoryItem> currentShowItem;

    static StoryBoard* Show(GameClient::MatchInfoPtr match);
    void Init();
    void Play(int index);
    void OnBtnClick();
    void OnFinish(int index);
    void OnUIDespawn() override;

    static void Reflect(Engine::TypeBuilder<StoryBoard>& t);

private:
    void StartRace();
};

}  // namespace GameUI
