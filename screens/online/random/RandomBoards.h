#pragma once
// The random online mode's boards: the match board listing the offered modes with their reward,
// and the prepare dialog that plays a short, simulated matching before the race starts like any
// offline race.
#include <string>
#include <vector>

#include "client/GameMode.h"
#include "client/records/MatchData.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "foundation/scene/Singleton.h"
#include "ui/common/Dialogs.h"
#include "ui/stack/UIStack.h"
#include "ui/tween/UITweener.h"

namespace GameUI {

// One player slot of the prepare dialog.
class NetPlayerItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(NetPlayerItem, Engine::MonoBehaviour, "GameUI.NetPlayerItem")
public:
    static constexpr Engine::Color EmptyTop{0.42578125f, 0.48828125f, 0.53125f, 1.0f};
    Engine::Ref<Engine::Image> Icon, Top;
    Engine::Ref<Engine::Text> Name;

    // `isSelf` changes nothing: every filled slot looks alike.
    void SetData(Engine::Sprite* sprite, const std::string& name, bool isSelf);
    // Filled (title bar, icon) or waiting (the waiting text, a grey bar, no icon).
    void SetActive(bool active);
    static void Reflect(Engine::TypeBuilder<NetPlayerItem>& t);
};

class NetMatchBoard;

// A mode cell of the match board: its name, picture and reward; a click opens the prepare dialog.
class NetMatchItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(NetMatchItem, Engine::MonoBehaviour, "GameUI.NetMatchItem")
public:
    static constexpr float OpenDelay = 0.3f;  // the waiting tip's time before the dialog
    static constexpr float RewardSpacing = 90.0f;
    Engine::Ref<Engine::Button> Btn;
    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::RawImage> Img;
    std::vector<Engine::Ref<Engine::Image>> RewardImg;
    std::vector<Engine::Ref<Engine::Text>> RewardNum;
    Engine::Ref<UITweener> tweenalpha;
    GameClient::GameMode mode = GameClient::GameMode::None;
    int DataIndex = 0;

    void SetData(NetMatchBoard* board, int index, GameClient::GameMode mode);
    void OnBtnClick();
    static void Reflect(Engine::TypeBuilder<NetMatchItem>& t);

private:
    Engine::Routine OpenLater();
    Engine::Ref<NetMatchBoard> board_;
};

class NetMatchBoard : public VantorUI::SingleUIStackBehaviour<NetMatchBoard> {
    VANTOR_COMPONENT(NetMatchBoard, VantorUI::UIStackBehaviour, "GameUI.NetMatchBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/NetMatchBoard/NetMatchBoard";
    static constexpr const char* UIName = "NetMatchBoard";
    static constexpr float FocusDelay = 0.05f;
    // The board's group while it is on the menu stack.
    static inline VantorUI::UIGroupPtr GroupIns;

    Engine::Ref<Engine::RectTransform> Content;
    Engine::Ref<Engine::GameObject> CellTemplate;
    float CellSize = 280.0f;
    int DataIndex = 0;
    std::vector<GameClient::GameMode> Modes;
    std::vector<Engine::Ref<NetMatchItem>> Cells;

    // `flag` changes nothing.
    static void Show(bool flag = false);

    void Start() override;
    void OnUISpawned() override;
    void OnUIDespawn() override;
    void OnUIEnterStack() override;
    void OnUILeaveStack() override;
    // The network check found no internet: a dialog whose button returns to this board.
    static void OnNetworkDisable();

    static void Reflect(Engine::TypeBuilder<NetMatchBoard>& t);

private:
    void Reload();
    Engine::Routine FocusFirst();
};

class RandomNetPrepareDialog : public Singleton<RandomNetPrepareDialog> {
    VANTOR_COMPONENT(RandomNetPrepareDialog, Singleton<RandomNetPrepareDialog>, "GameUI.RandomNetPrepareDialog")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/NetPrepareDialog/RandomNetPrepareDialog";
    static constexpr const char* MenuBG = "UI/Board/Common/MenuBGBoard";

    GameClient::GameMode CurrentMode = GameClient::GameMode::None;
    Engine::Ref<Engine::Text> Mode, Tip;
    Engine::Ref<CommonBtn> BtnChangeRoom;
    std::vector<Engine::Ref<NetPlayerItem>> Players;
    float StartDelayTime = 1.0f;
    GameClient::MatchInfoPtr matchInfo;
    bool isMatching = false;
    int NowPlayerCount = 0;

    static RandomNetPrepareDialog* Show(GameClient::MatchInfoPtr matchInfo);

    void Init(GameClient::MatchInfoPtr info);
    void ResetPlayers();
    // The end of matching: the stamina is taken and the race starts a moment later. With too little
    // stamina the shortage tip and the stamina shop show, and the player may change room or leave.
    void StartGame();
    void OnBtnChangeRoomClick();
    void OnDisable() override;

    static void Reflect(Engine::TypeBuilder<RandomNetPrepareDialog>& t);

private:
    void ShowOpponent(int slot, int opponent);
    Engine::Routine Matching();
    Engine::Routine StartLater();
    Engine::Routine ChangeRoom();
    Engine::RoutineHandle routine_;
};

}  // namespace GameUI
