/*
 * Lists the user's challenges in a scroller and starts the chosen one. Reload copies the non-null
 * entries of the user's list into _data, the list view asks for cells through FillCell, and each
 * ChallengeItem keeps its info for the later click. Show must register the group and run Init
 * before the board reacts to respawns. The daily reset subscription is held through resetToken_,
 * taken on Init or spawn and dropped on despawn or destroy.
 */
#include "screens/race/modes/ChallengeBoard.h"

#include "client/Client.h"
#include "client/DataDef.h"
#include "client/records/ModUser.h"
#include "client/records/UserInfo.h"
#include "progression/challenge/ModChallenge.h"
#include "progression/tasks/TaskData.h"
#include "screens/race/BoardUtil.h"
#include "screens/race/modes/ModeBoardUtil.h"
#include "screens/race/prepare/GamePrepareBoard.h"
#include "services/ads/ModAds.h"
#include "ui/common/Dialogs.h"
#include "ui/common/UIDataDef.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace GameUI {

using GameClient::Client;
using GameClient::ModChallenge;
using namespace Board;
using namespace Modes;

void ChallengeItem::Reflect(Engine::TypeBuilder<ChallengeItem>& t) {
    t.Field("RankLimit", &ChallengeItem::RankLimit)
        .Field("PlayTimes", &ChallengeItem::PlayTimes)
        .Field("Img", &ChallengeItem::Img)
        .Field("Rewards", &ChallengeItem::Rewards)
        .Field("Mask", &ChallengeItem::Mask)
        .Field("tweenalpha", &ChallengeItem::tweenalpha)
        .Method("OnClick", &ChallengeItem::OnClick);
}

void ChallengeItem::SetData(int index, std::shared_ptr<GameClient::ChallengeInfo> info) {
    DataIndex = index;
    // The fade replays even for a null info; in that case the texts and pictures below keep their
    // former content.
    Replay(tweenalpha.get());
    Info = std::move(info);
    if (!Info || !Info->Data) return;
    const GameClient::MatchData& data = *Info->Data;
    SetText(RankLimit, GameClient::DataDef::GetBikeLevel(BikeRankName(static_cast<GameClient::BikeRank>(data.LevelBike))) +
                           LocalizedUtil::ToLocalized("GAMEUI_CHALLENGEITEM_SETDATA"));
    // Plays left, not plays made: a limit of 3 with 1 played shows "2".
    SetText(PlayTimes, std::to_string(data.MatchTimes - Info->hasPlay));
    if (!data.LevelTasks.empty() && data.LevelTasks.front()) {
        // Rewards come from the first task only. The shorter of the two lists sets the limit, and
        // slots beyond it are not touched.
        const auto& rewards = data.LevelTasks.front()->RewardList;
        for (size_t i = 0; i < rewards.size() && i < Rewards.size(); ++i)
            if (rewards[i].Data) SetSprite(Rewards[i], rewards[i].Data->Icon);
    }
    // Read by its use, OutOfTimes() is true while the challenge can be played: the mask covers the
    // cell when it is false, and OnClick refuses then too.
    SetActive(Mask, !Info->OutOfTimes());
    if (Engine::RawImage* img = Img.get())
        if (Engine::Texture2D* tex = UIDataDef::GetModeLinTexture(data.BG)) img->SetTexture(tex);
}

void ChallengeItem::OnClick() {
    if (!Info || !Info->Data) return;
    // Plays are checked before the bike, so a used-up challenge reports that reason even if the
    // grade is also wrong.
    if (!Info->OutOfTimes()) {
        CommonTip::Show(LocalizedUtil::ToLocalized("GAMEUI_CHALLENGEITEM_ONCLICK_1"));
        PlaySound(SfxType::SFX_Cant);
        return;
    }
    const GameClient::BikeInfoPtr bike = Client::User() ? Client::User()->ChoosedBikeInfo() : nullptr;
    // The grade must match exactly: a better bike does not pass.
    if (!bike || !bike->Data || static_cast<int>(bike->Data->Rank) != Info->Data->LevelBike) {
        CommonTip::Show(LocalizedUtil::ToLocalized("GAMEUI_CHALLENGEITEM_ONCLICK"));
        PlaySound(SfxType::SFX_Cant);
        return;
    }
    PlaySound(SfxType::SFX_Btn);
    GamePrepareBoard::Show(Info, false);
}

void ChallengeBoard::Reflect(Engine::TypeBuilder<ChallengeBoard>& t) {
    t.Field("Scroller", &ChallengeBoard::Scroller).Field("CellSize", &ChallengeBoard::CellSize);
}

ChallengeBoard* ChallengeBoard::Show() {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    auto group = menu->Cover({UICommonItem::MENU_BACKGROUND, UIPrefabPath, UICommonItem::TOP_BOARD}, "ChallengeBoard",
                             false);
    // Index 1 is the board's place in the list passed to Cover, between the background and the top
    // bar; reordering that list means changing it.
    ChallengeBoard* board = menu->BoardOf<ChallengeBoard>(group, 1);
    if (!board) return nullptr;
    GroupIns = group;
    board->Init();
    if (GameClient::ModAds* ads = GameClient::ModAds::Current()) ads->ShowInterAdsInBoard();
    return board;
}

void ChallengeBoard::Init() {
    inited_ = true;
    // The data source is set before Reload, so the list already has this board to ask for its
    // cells.
    if (Engine::ListView* list = Scroller.get()) list->SetDataSource(this);
    Listen(true);
    Reload();
    FocusFirstLater(this);
}

void ChallengeBoard::Reload() {
    // Rebuilt from scratch, so without a user the list ends up empty. Null entries are dropped,
    // which means a cell index is a position in _data, not a challenge id.
    _data.clear();
    if (GameClient::UserInfo* user = User())
        for (const auto& [id, info] : user->ChallengeInfoList)
            if (info) _data.push_back(info);
    ReloadAtStart(Scroller.get());
}

void ChallengeBoard::FillCell(Engine::GameObject* cell, int index) {
    if (index < 0 || static_cast<size_t>(index) >= _data.size()) return;
    cell->SetName("challengeItem" + std::to_string(index));
    if (auto* item = cell->GetComponent<ChallengeItem>()) item->SetData(index, _data[index]);
}

void ChallengeBoard::ShowRuleDialog(bool) {
    ModChallenge* module = ModChallenge::Current();
    // The fixed text covers the case where the challenge module is absent.
    CommonDialog::Show(module ? module->Rule() : LocalizedUtil::ToLocalized("GAMECLIENT_MODCHALLENGE"),
                       LocalizedUtil::ToLocalized("CommonDialog_BG_BtnConfirm_Text"), nullptr);
}

void ChallengeBoard::OnUISpawned() {
    SingleUIStackBehaviour::OnUISpawned();
    // Back from the preparation board or a race: the plays may have changed.
    if (!inited_) return;
    // Despawning dropped the subscription, so it is taken again; the reload also picks up a reset
    // that happened while nobody listened.
    Listen(true);
    Reload();
}

void ChallengeBoard::OnUILeaveStack() {
    SingleUIStackBehaviour::OnUILeaveStack();
    // Only leaving the stack clears the group. A plain despawn keeps it, so a race can still find
    // its way back.
    GroupIns = nullptr;
}

void ChallengeBoard::OnUIDespawn() {
    SingleUIStackBehaviour::OnUIDespawn();
    Listen(false);
}

// Harmless after a despawn, because the token is already -1 and Listen(false) then does nothing.
void ChallengeBoard::OnDestroy() { Listen(false); }

void ChallengeBoard::Listen(bool on) {
    ModChallenge* module = ModChallenge::Current();
    if (!module) return;
    // A token below zero means not subscribed. Init and OnUISpawned can both ask to listen, and
    // this test keeps it to one handler, so a reset reloads once.
    if (on && resetToken_ < 0) {
        // The handler holds a Ref and checks it on each reset instead of relying on a raw this
        // pointer.
        Engine::Ref<ChallengeBoard> self(this);
        resetToken_ = module->OnDailyReset.Add([self] {
            if (ChallengeBoard* b = self.get()) b->Reload();
        });
    } else if (!on && resetToken_ >= 0) {
        module->OnDailyReset.Remove(resetToken_);
        resetToken_ = -1;
    }
}

void BtnChampionshipRule::OnPointerClick(Engine::PointerEventData&) {
    if (ChallengeBoard* board = ChallengeBoard::Ins()) board->ShowRuleDialog(true);
}

}  // namespace GameUI
