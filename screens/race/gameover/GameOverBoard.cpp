/*
 * Shows the result of a race and leads the player out of it. GameOverBoard::Show opens the board,
 * whose Init starts two waits of the same length, kPanelDelay: one ends in Win or Loss for the
 * title and buttons, the other in the panel that fits the match mode. The panels fill in times,
 * stars and rewards, and the online one also grants its rewards. Helpers read the mode and the
 * outcome from the current match and game mode when asked. The normal and online panels are stored
 * on the board, where the next button looks for a coin count still running.
 */
#include "screens/race/gameover/GameOverBoard.h"

#include <algorithm>
#include <stdexcept>

#include "client/Client.h"
#include "client/ModConfig.h"
#include "client/ModGame.h"
#include "client/ModSystem.h"
#include "client/records/MatchData.h"
#include "client/records/ModItem.h"
#include "client/records/ModStamina.h"
#include "client/records/ModUser.h"
#include "engine/core/Log.h"
#include "foundation/audio/SfxManager.h"
#include "foundation/scene/Delay.h"
#include "foundation/util/CommonUtil.h"
#include "progression/ModMatch.h"
#include "progression/championship/ModChampionship.h"
#include "progression/tasks/RaceTasks.h"
#include "progression/tasks/TaskData.h"
#include "online/game/Lobby.h"
#include "online/room/Sessions.h"
#include "race/game/GameModeBase.h"
#include "race/game/RacerInfo.h"
#include "screens/race/BoardUtil.h"
#include "screens/race/MenuBoards.h"
#include "screens/race/tips/GameTip.h"
#include "client/ModIcon.h"
#include "client/records/ModBike.h"
#include "client/records/ModWeapon.h"
#include "services/ads/ModAds.h"
#include "services/native/ModNative.h"
#include "services/pay/ModSpree.h"
#include "ui/common/Dialogs.h"
#include "ui/common/UIDataDef.h"
#include "ui/UIEvents.h"
#include "ui/UISeams.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"
#include "ui/scenes/SceneSwitch.h"

namespace GameUI {

using GameClient::Client;
using GameClient::MatchMode;
inline std::string ToLocalized(std::string_view key) { return LocalizedUtil::ToLocalized(key); }

namespace {

using namespace Board;

constexpr int kCoinItem = 1001;

// The match being played or last played.
GameClient::MatchInfo* Match() {
    GameClient::ModGame* game = Client::Ins ? Client::Game() : nullptr;
    return game ? game->MatchInfo.get() : nullptr;
}
MatchMode ModeOfMatch() {
    // Without a match the mode reads as Normal, so the board still gets a panel and its buttons a
    // way out.
    const GameClient::MatchInfo* m = Match();
    return m ? m->MatchMode : MatchMode::Normal;
}
bool Won() {
    // Without a game mode the race counts as lost.
    const Game::GameModeBase* mode = Game::GameModeBase::Ins();
    return mode && mode->GetWinOrFail();
}

void SetAllGrey(const std::vector<Engine::Ref<Engine::Graphic>>& list, bool grey) {
    for (const auto& g : list) Board::SetGrey(g.get(), grey);
}

template <class T>
T* At(const std::vector<Engine::Ref<T>>& list, size_t i) {
    // An index past the end gives null, so more tasks or rewards than the prefab has slots do not
    // read beyond the list.
    return i < list.size() ? list[i].get() : nullptr;
}

int FirstRewardAmount(const GameClient::LevelTaskInfo& task) {
    // Only the first entry of a task's reward list counts as its coins; a task without data or
    // rewards is worth 0.
    return task.Data && !task.Data->RewardList.empty() ? static_cast<int>(task.Data->RewardList[0].Amount()) : 0;
}

bool TVMode() {
    GameClient::ModConfig* config = Client::Ins ? Client::Config() : nullptr;
    return config && config->TVMode;
}

int VideoReward() {
    GameClient::ModSystem* system = Client::Ins ? Client::System() : nullptr;
    if (!system) return 0;
    // The lookup can throw. A value that cannot be read must not keep the result panel from
    // filling in, so the error is logged and the reward becomes 0.
    try {
        return system->GetMiscValue<int>("Ads.GameReward.End");
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("GameOverBoard: no video reward: ") + e.what());
        return 0;
    }
}

// Leaves the race for `group`, then runs `onDone`.
void Exit(VantorUI::UIGroupPtr group, std::function<void()> onDone = nullptr) {
    // Without the scene switcher the race is not left and onDone does not run; the error is only
    // logged.
    if (GameUIInterface* ui = GameUIInterface::Ins())
        ui->ExitGame(std::move(group), std::move(onDone));
    else
        Engine::Debug::LogError("GameOverBoard: no scene switcher to leave the race with");
}

VantorUI::UIGroupPtr MainGroup() { return VantorUI::UISeams::StoredGroup("MainBoard"); }

// The room's connection is up.
bool RoomConnected() {
    const RoomBasedClient::RoomClient* client = Game::Lobby::Ins ? Game::Lobby::Ins->RoomClient.get() : nullptr;
    return client && client->ToRoomClient && client->ToRoomClient->Connected();
}

// The way back of the next and restart buttons. A Challenge race's restart leaves like its next.
void ExitBack(MatchMode mode) {
    if (mode == MatchMode::Online) {
        if (RoomConnected()) {
            Exit(VantorUI::UISeams::StoredGroup("OnlineRoomBoard"));
            return;
        }
        // The room is gone: out of the track scene first, then back to the online-mode chooser and
        // into the lobby, as the pause dialog's exit does.
        Exit(MenuBoards::ExitGroup(MatchMode::Online), [] { VantorUI::UIEvents::LeftForLobby(); });
        return;
    }
    if (mode == MatchMode::Guide) {
        Exit(MainGroup());
        return;
    }
    Exit(MenuBoards::ExitGroup(mode));
}

// Overlays the panel and keeps it on the board, whose next button asks it.
template <class Panel>
Panel* ShowPanel(const char* uiName) {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    auto* panel = menu->BoardOf<Panel>(menu->Overlay({Panel::UIPrefabName}, uiName), 0);
    if (panel)
        if (GameOverBoard* board = GameOverBoard::Ins()) board->UIGameOverInfo = panel;
    return panel;
}

}  // namespace

// ---- the panels ----

void UIGameOverInfoBase::Init() {
    // Every panel here calls this from its own Init, so the greying and the win buttons are
    // settled before the panel fills in its own contents.
    if (Won())
        Win();
    else
        Loss();
}

void UIGameOverInfoBase::Win() {
    SetAllGrey(NeedGrey, false);
    Board::SetActive(WinBtns, true);
}

void UIGameOverInfoBase::Loss() {
    SetAllGrey(NeedGrey, true);
    Board::SetActive(WinBtns, false);
}

void UIGameOverInfoNormal::Reflect(Engine::TypeBuilder<UIGameOverInfoNormal>& t) {
    t.Field("Stars", &UIGameOverInfoNormal::Stars)
        .Field("TaskStars", &UIGameOverInfoNormal::TaskStars)
        .Field("TaskDescs", &UIGameOverInfoNormal::TaskDescs)
        .Field("TaskValues", &UIGameOverInfoNormal::TaskValues)
        .Field("RewardCoin", &UIGameOverInfoNormal::RewardCoin)
        .Field("RewardsCount", &UIGameOverInfoNormal::RewardsCount)
        .Field("StarEffects", &UIGameOverInfoNormal::StarEffects)
        .Field("BtnRank", &UIGameOverInfoNormal::BtnRank)
        .Field("NormalReward", &UIGameOverInfoNormal::NormalReward)
        .Field("ChallengeReward", &UIGameOverInfoNormal::ChallengeReward)
        .Field("goBtnDouble", &UIGameOverInfoNormal::goBtnDouble)
        .Field("StarDelayTime", &UIGameOverInfoNormal::StarDelayTime)
        .Method("BtnDouble", &UIGameOverInfoNormal::BtnDouble);
}

UIGameOverInfoNormal* UIGameOverInfoNormal::Show() { return ShowPanel<UIGameOverInfoNormal>("UIGameOverInfoNormal"); }

// Asked anew on each use, because this one panel class serves both Normal and Challenge races.
bool UIGameOverInfoNormal::Challenge() const { return ModeOfMatch() == MatchMode::Challenge; }

// Brings a panel that is used again back to its starting state. Star steps still waiting from the
// last run are stopped, or they would light stars in the new one, and SetRewardStart is cleared so
// that Update does not go on counting toward the old total.
void UIGameOverInfoNormal::Reset() {
    SetRewardStart = false;
    SetText(RewardCoin, "0");
    _rewardCoinTemp = 0;
    for (const auto& e : StarEffects) Board::SetActive(e, true);
    for (size_t j = 0; j < starSteps_.size(); ++j) {
        if (Engine::GameObject* star = At(Stars, j)) star->SetActive(false);
        StopRoutine(starSteps_[j]);
    }
    starSteps_.clear();
    for (const auto& s : Stars) Board::SetActive(s, false);
}

void UIGameOverInfoNormal::Init() {
    // Reset has to come before SetStar is scheduled, since SetStar appends to starSteps_ and
    // lights stars that must be dark by then.
    Reset();
    UIGameOverInfoBase::Init();
    const bool challenge = Challenge();
    Board::SetActive(NormalReward, !challenge);
    Board::SetActive(ChallengeReward, challenge);
    SetTasks();
    SetText(RewardsCount, "x" + std::to_string(VideoReward()));
    // The delayed call holds a Ref and not a bare pointer: the player may leave the board within
    // the half second, and a panel that is gone by then reads as null.
    Engine::Ref<UIGameOverInfoNormal> self(this);
    Delay::DelayInvoke(
        this,
        [self] {
            if (UIGameOverInfoNormal* p = self.get()) p->SetStar();
        },
        0.5f);
    const GameClient::MatchInfo* match = Match();
    const bool timing = match && match->Data && match->Data->GameMode == GameClient::GameMode::Timing;
    Board::SetActive(BtnRank, !timing);
}

void UIGameOverInfoNormal::SetTasks() { ShowLevelTasks(TaskStars, TaskDescs, TaskValues); }

// Stars light in list order by the number of completed tasks, not by which ones: with tasks 0 and
// 2 completed, stars 0 and 1 light up. Three completed tasks light them at 0, 1 and 2 times
// StarDelayTime, and the coin count starts 0.5 seconds after the last. The coins are added up in
// the same loop, so tasks worth 100 and 200 make a total of 300.
void UIGameOverInfoNormal::SetStar() {
    _setStarTime = 0.0f;
    _rewardCoin = 0;
    int a = 0;
    Engine::Ref<UIGameOverInfoNormal> self(this);
    for (const auto& task : GameClient::RaceTasks::Tasks()) {
        if (!task || task->State != GameClient::TaskState::Completed) continue;
        const size_t star = static_cast<size_t>(a);
        // The steps are kept so that Reset can stop them. The star's number is copied for each
        // step, as a has moved on by the time the step runs.
        starSteps_.push_back(Delay::DelayInvoke(
            this,
            [self, star] {
                UIGameOverInfoNormal* p = self.get();
                if (!p) return;
                if (Engine::GameObject* s = At(p->Stars, star)) s->SetActive(true);
                if (SfxManager* sfx = SfxManager::Ins()) sfx->PlayOneShot(SfxType::SFX_Over_Star);
            },
            StarDelayTime * static_cast<float>(a)));
        _rewardCoin += FirstRewardAmount(*task);
        ++a;
    }
    Board::SetActive(goBtnDouble, !TVMode() && !Challenge() && _rewardCoin > 0);
    _setStarTime = a > 0 ? StarDelayTime * static_cast<float>(a - 1) + 0.5f : 0.0f;
    // With nothing completed there is no star to wait for, so SetReward is called at once with a
    // total of 0.
    if (a == 0) {
        SetReward();
        return;
    }
    Delay::DelayInvoke(
        this,
        [self] {
            if (UIGameOverInfoNormal* p = self.get()) p->SetReward();
        },
        _setStarTime);
}

void UIGameOverInfoNormal::SetReward() {
    // A total of 0 must not start the count: Update would step to 1 first and, as it stops only on
    // equality, would run past the total.
    if (!Challenge()) SetRewardStart = _rewardCoin != 0;
}

void UIGameOverInfoNormal::Update() {
    if (!SetRewardStart || Challenge()) return;
    // The count rises by one coin a frame, so 300 coins take 300 frames unless the next button
    // cuts it short.
    ++_rewardCoinTemp;
    SetText(RewardCoin, std::to_string(_rewardCoinTemp));
    SetRewardStart = _rewardCoin != _rewardCoinTemp;
}

void UIGameOverInfoNormal::SetRewardImmediately() {
    if (Challenge()) return;
    // Ends the count in Update, and lets the following press of the next button leave the race.
    SetRewardStart = false;
    // A count that runs again (after the video) goes on from the total shown.
    _rewardCoinTemp = _rewardCoin;
    SetText(RewardCoin, std::to_string(_rewardCoin));
}

void UIGameOverInfoNormal::BtnDouble() {
    GameClient::ModAds* ads = GameClient::ModAds::Current();
    if (!ads) return;
    Engine::Ref<UIGameOverInfoNormal> self(this);
    ads->ShowVideoAds(true, [self] {
        UIGameOverInfoNormal* p = self.get();
        if (!p) return;
        if (!p->Challenge()) {
            p->SetRewardStart = true;
            // Raised before the grant, because GainItem is given the new total and the count in
            // Update runs up to it: 300 coins and a video reward of 200 grant 500, and the text
            // climbs on toward 500.
            p->_rewardCoin += VideoReward();
            if (GameClient::ModItem* items = Client::Ins ? Client::Item() : nullptr)
                items->GainItem(kCoinItem, p->_rewardCoin, true);
        }
        Board::SetActive(p->goBtnDouble, false);
    });
}

void UIGameOverInfoNormal::OnDisable() {
    // Reset switches the effects on again, and Init the reward group that fits the mode, when the
    // panel is next set up.
    for (const auto& e : StarEffects) Board::SetActive(e, false);
    Board::SetActive(NormalReward, false);
    Board::SetActive(ChallengeReward, false);
}

void UIGameOverInfoChampion::Reflect(Engine::TypeBuilder<UIGameOverInfoChampion>& t) {
    t.Field("RaceTime", &UIGameOverInfoChampion::RaceTime)
        .Field("BestTime", &UIGameOverInfoChampion::BestTime)
        .Field("ReduceStaminaEffect", &UIGameOverInfoChampion::ReduceStaminaEffect)
        .Field("Mask", &UIGameOverInfoChampion::Mask)
        .Method("OnBtnAgainClick", &UIGameOverInfoChampion::OnBtnAgainClick)
        .Method("OnBtnRankClick", &UIGameOverInfoChampion::OnBtnRankClick);
}

void UIGameOverInfoChallenge::Reflect(Engine::TypeBuilder<UIGameOverInfoChallenge>& t) {
    t.Field("BikeName", &UIGameOverInfoChallenge::BikeName)
        .Field("WeaponName", &UIGameOverInfoChallenge::WeaponName)
        .Field("KillName", &UIGameOverInfoChallenge::KillName)
        .Field("rewards", &UIGameOverInfoChallenge::rewards)
        .Field("rewardNum", &UIGameOverInfoChallenge::rewardNum)
        .Field("goBtnDouble", &UIGameOverInfoChallenge::goBtnDouble)
        .Method("BtnDouble", &UIGameOverInfoChallenge::BtnDouble);
}

UIGameOverInfoChallenge* UIGameOverInfoChallenge::Show() {
    ModMenu* menu = ModMenu::Ins();
    return menu ? menu->BoardOf<UIGameOverInfoChallenge>(menu->Overlay({UIPrefabName}, ""), 0) : nullptr;
}

void UIGameOverInfoChallenge::Init() {
    UIGameOverInfoBase::Init();
    if (GameClient::UserInfo* user = User(); user && Client::Ins) {
        GameClient::BikeDataPtr bike = Client::Bike() ? Client::Bike()->Item(user->ChoosedBikeID()) : nullptr;
        GameClient::WeaponDataPtr weapon = Client::Weapon() ? Client::Weapon()->Item(user->ChoosedWeaponID()) : nullptr;
        SetText(BikeName, bike ? bike->Name : std::string());
        SetText(WeaponName, weapon ? weapon->Name : std::string());
    }
    const GameTip* tip = GameTip::Ins();
    const Game::KillEnermyTip* kills = tip ? tip->KillEnermyTip.get() : nullptr;
    SetText(KillName, std::to_string(kills ? kills->Num : 0));
    const auto& tasks = GameClient::RaceTasks::Tasks();
    if (tasks.empty() || !tasks.front() || !tasks.front()->Data) return;
    const auto& first = tasks.front()->Data->RewardList;
    // The icons come from the first task alone and the amounts start at 0, so a race with no
    // completed task shows the kinds of reward with nothing earned.
    for (size_t i = 0; i < first.size(); ++i) {
        if (Engine::Image* icon = At(rewards, i); icon && first[i].Data && first[i].Data->Icon)
            icon->SetSprite(dynamic_cast<Engine::Sprite*>(first[i].Data->Icon->Sprite()));
        SetText(At(rewardNum, i), "0");
    }
    // The tasks count in order: the first one not done ends the rewards.
    for (const auto& task : tasks) {
        if (!task || task->State != GameClient::TaskState::Completed || !task->Data) break;
        const auto& list = task->Data->RewardList;
        // Each completed task overwrites the amounts of the one before and does not add to them:
        // with 100, 200 and 300 for slot 0 and the first two tasks done, the slot shows 200. The
        // tasks must list their rewards in the same order as the first one, whose icons stay.
        for (size_t j = 0; j < list.size(); ++j) SetText(At(rewardNum, j), std::to_string(static_cast<int>(list[j].Amount())));
    }
}

void UIGameOverInfoChallenge::BtnDouble() {
    GameClient::ModAds* ads = GameClient::ModAds::Current();
    if (!ads) return;
    Engine::Ref<UIGameOverInfoChallenge> self(this);
    ads->ShowVideoAds(true, [self] {
        if (UIGameOverInfoChallenge* p = self.get()) Board::SetActive(p->goBtnDouble, false);
    });
}

UIGameOverInfoChampion* UIGameOverInfoChampion::Show() {
    ModMenu* menu = ModMenu::Ins();
    // The panel is not stored in the board's UIGameOverInfo; the next button asks for a panel only
    // in Normal races.
    return menu ? menu->BoardOf<UIGameOverInfoChampion>(menu->Overlay({UIPrefabName}, "UIGameOverInfoChampion"), 0)
                : nullptr;
}

void UIGameOverInfoChampion::Init() {
    UIGameOverInfoBase::Init();
    // OnBtnAgainClick switches the mask on, so a panel that is used again has to start with it
    // off.
    Board::SetActive(Mask, false);
    if (ReduceStamina* effect = ReduceStaminaEffect.get()) effect->Init();
    const Game::RacerInfo* racer = PlayerRacer();
    SetText(RaceTime, CommonUtil::GetFormatTime(racer ? racer->RunTime() : 0.0f));
    SetBestTime();
}

void UIGameOverInfoChampion::SetBestTime() {
    GameClient::ModChampionship* championship = GameClient::ModChampionship::Current();
    if (!championship) return;
    WaittingTip::Show();
    Engine::Ref<UIGameOverInfoChampion> self(this);
    championship->GetRank(championship->CurrentId,
                          [self](bool ok, GameClient::ModChampionship::RankList, auto own) {
                              // The waiting tip must come down whatever the answer, so this stands
                              // before the test of ok and before the check that the panel still
                              // exists.
                              WaittingTip::Hide();
                              if (!ok) {
                                  CommonTip::Show(ToLocalized("GAMEUI_CHAMPIONSHIPDETAILBOARD_ONBTNRANKCLICK_1"));
                                  return;
                              }
                              if (UIGameOverInfoChampion* p = self.get(); p && own)
                                  SetText(p->BestTime, CommonUtil::GetFormatTime(own->RunTime));
                          });
}

void UIGameOverInfoChampion::OnBtnAgainClick() {
    GameClient::MatchInfo* match = Match();
    GameClient::ModGame* game = Client::Ins ? Client::Game() : nullptr;
    if (!match || !match->Data || !game) return;
    // The delayed start keeps its own pointer to the match and uses nothing of the panel, so it
    // does not depend on the panel's fields when it runs half a second later.
    GameClient::MatchInfoPtr info = game->MatchInfo;
    const int need = match->Data->NeedStamina;
    auto start = [info] {
        try {
            Client::Game()->StartGame(info, nullptr);
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("GameOverBoard: the race did not start: ") + e.what());
        }
    };
    // A race that costs nothing starts at once, without the charge, the mask or the effect.
    if (need < 1) {
        start();
        return;
    }
    GameClient::ModStamina* stamina = Client::Stamina();
    // The cost goes in as a negative change. If ChangeStamina refuses it, the player gets the tip
    // and the race does not start.
    if (!stamina || !stamina->ChangeStamina(-need)) {
        CommonTip::Show(ToLocalized("GAMEUI_CHAMPIONSHIPDETAILBOARD_ONENTERPREPARE_3"));
        return;
    }
    Board::SetActive(Mask, true);
    if (ReduceStamina* effect = ReduceStaminaEffect.get()) effect->Show(need);
    // The stamina is already spent here; the start waits half a second after the effect was set
    // going.
    Delay::DelayInvoke(this, start, 0.5f);
}

void UIGameOverInfoOnline::Reflect(Engine::TypeBuilder<UIGameOverInfoOnline>& t) {
    t.Field("RankText", &UIGameOverInfoOnline::RankText)
        .Field("TotalTime", &UIGameOverInfoOnline::TotalTime)
        .Field("RewardNum", &UIGameOverInfoOnline::RewardNum)
        .Field("RewardIcon", &UIGameOverInfoOnline::RewardIcon)
        .Field("Reward", &UIGameOverInfoOnline::Reward)
        .Field("goBtnDouble", &UIGameOverInfoOnline::goBtnDouble)
        .Method("BtnDouble", &UIGameOverInfoOnline::BtnDouble);
}

UIGameOverInfoOnline* UIGameOverInfoOnline::Show() { return ShowPanel<UIGameOverInfoOnline>("UIGameOverInfoOnline"); }

// Through SetReward this also grants the rewards of a won race and does not just show them, so a
// further call for the same race would grant them again.
void UIGameOverInfoOnline::Init() {
    UIGameOverInfoBase::Init();
    const Game::RacerInfo* racer = PlayerRacer();
    SetText(RankText, LocalizedDict::Ins().Localized("GAMEUI_RANK", {std::to_string(racer ? racer->Rank() : 0)}));
    SetText(TotalTime, CommonUtil::GetFormatTime(racer ? racer->RunTime() : 0.0f));
    // Both are reset before SetReward, which fills granted_ anew; a flag left set from the last
    // race would refuse this race its doubling.
    granted_.clear();
    doubled_ = false;
    Board::SetActive(goBtnDouble, false);
    const bool won = Won();
    Board::SetActive(Reward, won);
    if (won) SetReward();
}

void UIGameOverInfoOnline::SetReward() {
    const GameClient::MatchInfo* match = Match();
    const GameClient::GameMode mode = match && match->Data ? match->Data->GameMode : GameClient::GameMode::None;
    const std::vector<std::pair<int, int>> rewards = VantorUI::UISeams::OnlineReward(mode);
    GameClient::ModItem* items = Client::Ins ? Client::Item() : nullptr;
    size_t slot = 0;
    // The slot moves on only for a granted reward, so granted_[k] belongs to slot k, which
    // BtnDouble relies on. Of three rewards with the second unknown, the first and third take
    // slots 0 and 1.
    for (const auto& [id, amount] : rewards) {
        const GameClient::ItemDataPtr row = items ? items->Item(id) : nullptr;
        // A reward the data does not hold, or of nothing, is not granted and takes no slot.
        if (!row || amount <= 0) {
            Engine::Debug::LogError("UIGameOverInfoOnline: reward " + std::to_string(id) + " x" +
                                    std::to_string(amount) + " skipped");
            continue;
        }
        if (Engine::Image* icon = At(RewardIcon, slot); icon && row->Icon)
            icon->SetSprite(dynamic_cast<Engine::Sprite*>(row->Icon->Sprite()));
        SetText(At(RewardNum, slot), "x" + std::to_string(amount));
        // No test of items is needed here: row is null whenever items is, and such a reward was
        // skipped above.
        items->GainItem(row, amount, true);
        granted_.emplace_back(id, amount);
        ++slot;
    }
    std::vector<Engine::RectTransform*> frames;
    // Runs over the longer of the two lists, as there may be more icons than numbers or the
    // reverse. Unused slots are hidden, and used ones are switched on again in case an earlier
    // race with fewer rewards hid them.
    for (size_t i = 0; i < std::max(RewardIcon.size(), RewardNum.size()); ++i) {
        const bool used = i < slot;
        if (Engine::Image* icon = At(RewardIcon, i)) {
            // A slot is the icon's frame: its parent, unless the icon stands in the group itself.
            Engine::Transform* parent = icon->transform()->parent();
            Engine::GameObject* frame = parent && parent->gameObject() != Reward.get() ? parent->gameObject() : icon->gameObject();
            frame->SetActive(used);
            frames.push_back(frame->GetComponent<Engine::RectTransform>());
        }
        if (Engine::Text* num = At(RewardNum, i)) num->gameObject()->SetActive(used);
    }
    CentreSlots(frames, slot);
    Board::SetActive(goBtnDouble, !granted_.empty() && !TVMode());
}

void UIGameOverInfoOnline::CentreSlots(const std::vector<Engine::RectTransform*>& frames, size_t shown) {
    // The places are recorded once, before any frame has been moved. Later calls work from these
    // and not from the shifted frames, or the centre would drift from race to race.
    if (slotX_.empty())
        for (const Engine::RectTransform* rt : frames) slotX_.push_back(rt ? rt->anchoredPosition().x : 0.0f);
    // With shown at 0, the shown - 1 below would wrap round, and with a single slot there is no
    // spacing to measure.
    if (shown == 0 || slotX_.size() < 2 || frames.size() != slotX_.size()) return;
    // Fewer rewards than slots stand in the middle, as far apart as the slots.
    const float spacing = slotX_[1] - slotX_[0];
    const float centre = (slotX_.front() + slotX_.back()) / 2.0f;
    for (size_t i = 0; i < shown && i < frames.size(); ++i)
        if (Engine::RectTransform* rt = frames[i]) {
            Engine::Vector2 p = rt->anchoredPosition();
            p.x = centre + (static_cast<float>(i) - static_cast<float>(shown - 1) / 2.0f) * spacing;
            rt->SetAnchoredPosition(p);
        }
}

void UIGameOverInfoOnline::BtnDouble() {
    GameClient::ModAds* ads = GameClient::ModAds::Current();
    if (!ads || granted_.empty() || doubled_) return;
    Engine::Ref<UIGameOverInfoOnline> self(this);
    ads->ShowVideoAds(true, [self] {
        UIGameOverInfoOnline* p = self.get();
        // One doubling per race, however many videos were asked for.
        if (!p || p->doubled_) return;
        p->doubled_ = true;
        GameClient::ModItem* items = Client::Ins ? Client::Item() : nullptr;
        for (size_t i = 0; i < p->granted_.size(); ++i) {
            const auto& [id, amount] = p->granted_[i];
            // The text shows the doubled amount, while the grant adds only the amount once more: a
            // reward of 50 reads x100, and a second 50 joins the one given by SetReward.
            SetText(At(p->RewardNum, i), "x" + std::to_string(amount * 2));
            if (items) items->GainItem(id, amount, true);
        }
        Board::SetActive(p->goBtnDouble, false);
    });
}

void AlreadyGetReward::OnEnable() {
    // Without a game mode the amount reads 0.
    const Game::GameModeBase* mode = Game::GameModeBase::Ins();
    SetText(Amount, std::to_string(mode ? mode->GetTaskReward(Index) : 0));
}

// ---- the board ----

void GameOverBoard::Reflect(Engine::TypeBuilder<GameOverBoard>& t) {
    t.Field("TitleTxt", &GameOverBoard::TitleTxt)
        .Field("LightEffect", &GameOverBoard::LightEffect)
        .Field("NeedGrey", &GameOverBoard::NeedGrey)
        .Field("LossBtns", &GameOverBoard::LossBtns)
        .Field("BtnUphero", &GameOverBoard::BtnUphero)
        .Field("BtnUpbike", &GameOverBoard::BtnUpbike)
        .Field("ImageTweener", &GameOverBoard::ImageTweener)
        .Field("ImageScaleTweener", &GameOverBoard::ImageScaleTweener);
}

GameOverBoard* GameOverBoard::Show() {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    GameOverBoard* board =
        menu->BoardOf<GameOverBoard>(menu->Cover({"UI/Dialog/DialogBlackBG", UIPrefabPath}, "GameOverBoard", false), 1);
    if (board) board->Init();
    using GameClient::ShowPoint;
    GameClient::ModSpree* spree = GameClient::ModSpree::Current();
    // A guide race reports its own show point whatever the outcome, and goes without the call to
    // ShowInterAdsInOver that the other modes make.
    if (ModeOfMatch() == MatchMode::Guide) {
        if (spree) spree->OnArriveShowPoint(ShowPoint::GuideOver, nullptr);
    } else {
        if (spree) spree->OnArriveShowPoint(Won() ? ShowPoint::GameWin : ShowPoint::GameFail, nullptr);
        if (GameClient::ModAds* ads = GameClient::ModAds::Current()) ads->ShowInterAdsInOver();
    }
    return board;
}

void GameOverBoard::ShowTweener(UITweener* tweener, float delay) { Board::PlayTweenerLater(this, tweener, delay); }

void GameOverBoard::Init() {
    // The outcome is read once and captured for the delayed call, so the greying now and the title
    // later agree even if the game mode has changed in between.
    const bool win = Won();
    SetAllGrey(NeedGrey, !win);
    // The title and the buttons stay hidden until Win or Loss runs, kPanelDelay later.
    if (Engine::Text* title = TitleTxt.get()) title->gameObject()->SetActive(false);
    Board::SetActive(LossBtns, false);
    // A board shown again may find its tweeners where they last stopped, so both are rewound
    // before they are played.
    for (UITweener* t : {static_cast<UITweener*>(ImageTweener.get()), static_cast<UITweener*>(ImageScaleTweener.get())})
        if (t) t->ResetToBeginning();
    ShowTweener(ImageScaleTweener.get(), 0.0f);
    ShowTweener(ImageTweener.get(), 0.5f);
    // Dropped so that the next button cannot find a previous race's panel while the new one is
    // still to come.
    UIGameOverInfo = nullptr;
    StartRoutine(PanelRoutine(ModeOfMatch()));
    // Win hides both of these after a guide race, so they must be switched on again for the next
    // race.
    Board::SetActive(BtnUphero, true);
    Board::SetActive(BtnUpbike, true);
    Engine::Ref<GameOverBoard> self(this);
    Delay::DelayInvoke(
        this,
        [self, win] {
            if (GameOverBoard* b = self.get()) win ? b->Win() : b->Loss();
        },
        kPanelDelay);
    const GameClient::MatchInfo* match = Match();
    GameClient::ModMatch* chapters = GameClient::ModMatch::Current();
    if (match && chapters && chapters->CountPlayForReview(*match)) GameClient::ModNative::Review();
}

void GameOverBoard::Win() {
    if (Engine::Text* title = TitleTxt.get()) {
        title->gameObject()->SetActive(true);
        const bool challenge = ModeOfMatch() == MatchMode::Challenge;
        title->SetText(ToLocalized(challenge ? "GAMEUI_GAMEOVERBOARD_WIN" : "GAMEUI_GAMEOVERBOARD_WIN_1"));
        title->SetColor(UIDataDef::RankFirst);
    }
    for (const auto& e : LightEffect) Board::SetActive(e, true);
    SetAllGrey(NeedGrey, false);
    // A guide race shows LossBtns even when won, but without the two upgrade buttons.
    const bool guide = ModeOfMatch() == MatchMode::Guide;
    Board::SetActive(LossBtns, guide);
    if (guide) {
        Board::SetActive(BtnUpbike, false);
        Board::SetActive(BtnUphero, false);
    }
}

void GameOverBoard::Loss() {
    if (Engine::Text* title = TitleTxt.get()) {
        title->gameObject()->SetActive(true);
        title->SetText(ToLocalized("GAMEUI_GAMEOVERBOARD_LOSS"));
        title->SetColor(UIDataDef::RankLast);
    }
    for (const auto& e : LightEffect) Board::SetActive(e, false);
    SetAllGrey(NeedGrey, true);
    Board::SetActive(LossBtns, true);
}

// The mode is taken by value when Init starts the routine, so the panel fits the race that ended,
// whatever the match is after the wait.
Engine::Routine GameOverBoard::PanelRoutine(MatchMode mode) {
    co_await Engine::WaitForSeconds(kPanelDelay);
    switch (mode) {
        // A Challenge race uses the normal panel too, which picks its reward group by asking for
        // the mode itself.
        case MatchMode::Normal:
        case MatchMode::Challenge: UIGameOverInfoNormal::Show(); break;
        case MatchMode::Championship: UIGameOverInfoChampion::Show(); break;
        case MatchMode::Online:
        case MatchMode::OnlineRandom: UIGameOverInfoOnline::Show(); break;
        case MatchMode::Guide: break;
    }
}

// ---- the buttons ----

void BtnNext::OnPointerClick(Engine::PointerEventData&) {
    const MatchMode mode = ModeOfMatch();
    if (mode == MatchMode::Normal) {
        GameOverBoard* board = GameOverBoard::Ins();
        // Before the panel is up, or while the stars are still lighting, nothing is counting and
        // the press leaves the race at once.
        auto* panel = board ? dynamic_cast<UIGameOverInfoNormal*>(board->UIGameOverInfo.get()) : nullptr;
        // The first press while the coins count only completes the count.
        if (panel && panel->SetRewardStart) {
            panel->SetRewardImmediately();
            return;
        }
    }
    ExitBack(mode);
}

void BtnRestart::OnPointerClick(Engine::PointerEventData&) { ExitBack(ModeOfMatch()); }

void BtnStronger::OnPointerClick(Engine::PointerEventData&) {
    const MatchMode mode = ModeOfMatch();
    // SeeWhat is copied out because the callback runs after the race has been left, when this
    // button may be gone.
    const GoToSee see = SeeWhat;
    auto open = [see] { OpenBoard(see); };
    switch (mode) {
        case MatchMode::Normal:
            // With None there is no board to open, so no callback is passed; the other modes can
            // pass one regardless, as OpenBoard does nothing for None.
            Exit(MenuBoards::ExitGroup(mode), see == GoToSee::None ? nullptr : std::function<void()>(open));
            break;
        case MatchMode::Championship: Exit(MenuBoards::ExitGroup(mode), open); break;
        // A Challenge race's upgrade button leaves for the challenge board like its next button.
        case MatchMode::Challenge: Exit(MenuBoards::ExitGroup(mode)); break;
        case MatchMode::Online:
        // An online race leaves for the main board here and not for its room, then opens the board
        // asked for.
        case MatchMode::OnlineRandom: Exit(MainGroup(), open); break;
        case MatchMode::Guide: Exit(MainGroup()); break;
    }
}

void BtnStronger::OpenBoard(GoToSee see) {
    GameClient::UserInfo* user = User();
    if (!user) return;
    if (see == GoToSee::HeroBoard) MenuBoards::HeroBoard();
    if (see == GoToSee::GarageBoard) MenuBoards::GarageBoard();
}

}  // namespace GameUI
