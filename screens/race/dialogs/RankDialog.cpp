/*
 * Builds one row per racer of the race, then keeps the rows current from the race manager's
 * FinishList and PlayerList. Show opens the dialog and calls Init, which clones, places and fills
 * the rows. Update then hands each row the racer who now holds its place, and the row either
 * rebinds or only refreshes its time. A row keeps its place for life, so it is the racers that
 * move between rows. Both Init and OnUIDespawn clear the rows, so clones do not pile up.
 */
#include "screens/race/dialogs/RankDialog.h"

#include "client/Client.h"
#include "client/ModGame.h"
#include "foundation/util/CommonUtil.h"
#include "race/bike/BikeManager.h"
#include "race/game/RaceManager.h"
#include "race/game/RacerInfo.h"
#include "race/scene/LayersAndTags.h"
#include "screens/race/BoardUtil.h"
#include "screens/race/gameover/GameOverBoard.h"
#include "ui/common/UIDataDef.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace GameUI {


namespace {

void Put(Engine::Ref<Engine::Text>& t, const std::string& s) {
    if (Engine::Text* text = t.get()) text->SetPlainText(s);
}

// The racer at place i of the standings: the finished ones in finishing order, then those still
// running in place order; none past the end.
Game::RacerInfo* FinishedThenRunning(const Game::RaceManager& rm, size_t i) {
    // The finished racers are taken off i only once i is known to reach past them, so the unsigned
    // value cannot wrap. With 2 finished and 4 running, i = 3 gives PlayerList[1] and i = 6 gives
    // null.
    if (i < rm.FinishList.size()) return rm.FinishList[i];
    i -= rm.FinishList.size();
    return i < rm.PlayerList.size() ? rm.PlayerList[i] : nullptr;
}

}  // namespace

// ---- rows ----

Game::RacerInfo* RankListItem::Racer() const { return dynamic_cast<Game::RacerInfo*>(racer.get()); }

// A null racer empties the name and bike and sets the time to zero, so nothing of the row's
// previous racer stays on show.
void RankListItem::SetData(int i, Game::RacerInfo* info) {
    racer = info;
    index = i;
    Put(RankNum, std::to_string(i));
    if (Engine::Image* medal = RankMedal.get()) medal->SetColor(i == 1 ? UIDataDef::RankFirst : UIDataDef::RankLast);
    const GameClient::PlayerInfo* player = info ? info->info : nullptr;
    Put(Name, player ? player->DisplayName() : std::string());
    Put(Bike, player && player->ChoosedBike && player->ChoosedBike->Data ? player->ChoosedBike->Data->Name
                                                                             : std::string());
    Put(RaceTime, CommonUtil::GetFormatTime(info ? info->RunTime() : 0.0f));
    const Game::Tags* tags = Game::Tags::Ins();
    const bool mine = info && tags && info->gameObject()->CompareTag(tags->Player);
    if (Engine::Image* bg = Bg.get()) bg->SetColor(mine ? UIDataDef::RankPlayer : UIDataDef::RankOther);
}

// Called from Update every frame, so the full SetData is kept for a change of racer. The index
// stays as it is, since the place belongs to the row.
void RankListItem::UpdateTime(Game::RacerInfo* info) {
    if (info != Racer()) {
        SetData(index, info);
        return;
    }
    Put(RaceTime, CommonUtil::GetFormatTime(info ? info->RunTime() : 0.0f));
}

// UpdateTime goes first because it writes a time, and on a rebind the whole row; the text then
// replaces that time.
void RankListItem::SetText(Game::RacerInfo* info, const std::string& text) {
    UpdateTime(info);
    Put(RaceTime, text);
}

// ---- the dialog ----

RankDialog* RankDialog::Show() {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    RankDialog* dialog = menu->BoardOf<RankDialog>(
        menu->Cover({"UI/Dialog/DialogBlackBG", UIPrefabPath, UICommonItem::TOP_BOARD_BACK}, "RankDialog", false), 1);
    if (dialog) dialog->Init();
    return dialog;
}

float RankDialog::ScrollPosition(int playerRank, int playerNum) {
    // Places 1 to 4 start at the top. Place 6 of 12 starts in the middle, but place 6 of 8 at the
    // bottom, as does place 9 of 12.
    if (playerRank <= 4) return 1.0f;
    return playerNum > 10 && playerRank <= 8 ? 0.5f : 0.0f;
}

void RankDialog::Init() {
    ClearItems();
    Game::RaceManager* rm = Game::RaceManager::Ins();
    GameClient::ModGame* game = GameClient::Client::Ins ? GameClient::Client::Game() : nullptr;
    const int enemies = game && game->MatchInfo ? static_cast<int>(game->MatchInfo->Enemys().size()) : 0;
    // The content holds a row for each enemy and one for the player, with a gap between
    // neighbours: 5 enemies at the default CellHeight give 6 * 100 + 5 * 15 = 675.
    if (Engine::RectTransform* grid = GridRectTransform.get())
        grid->SetSizeDelta({grid->sizeDelta().x, CellHeight * static_cast<float>(enemies + 1) +
                                                     kSpacing * static_cast<float>(enemies)});
    RankListItem* prefab = RankListItemPrefab.get();
    if (!rm || !prefab) return;
    for (int i = 0; i < rm->PlayerNum(); ++i) {
        Game::RacerInfo* racer = FinishedThenRunning(*rm, static_cast<size_t>(i));
        if (!racer) continue;
        Engine::GameObject* row = Engine::Instantiate(prefab->gameObject());
        auto* item = row->GetComponent<RankListItem>();
        if (Engine::RectTransform* grid = GridRectTransform.get()) row->transform()->SetParent(grid->transform(), false);
        row->transform()->SetLocalScale(Engine::Vector3::one());
        // Rows hang down from the top in steps of CellHeight plus the gap, so at the default
        // height the third row stands at y = -230.
        if (auto* rt = row->GetComponent<Engine::RectTransform>())
            rt->SetAnchoredPosition({rt->anchoredPosition().x, -(CellHeight + kSpacing) * static_cast<float>(i)});
        row->SetActive(true);
        item->SetData(i + 1, racer);
        RankList.push_back(item);
    }
    // Without a player racer the list opens as for place 1, at the top.
    Game::RacerInfo* player = Board::PlayerRacer();
    if (Engine::ScrollRect* scroll = Scroll.get())
        scroll->SetVerticalNormalizedPosition(ScrollPosition(player ? player->Rank() : 1, rm->PlayerNum()));
}

void RankDialog::Update() {
    Game::RaceManager* rm = Game::RaceManager::Ins();
    if (!rm) return;
    const bool elimination = rm->RaceMode == Game::RaceMode::Elimination;
    const std::string still = elimination ? LocalizedUtil::ToLocalized("GAMEUI_RANKDIALOG_UPDATE") : std::string();
    for (size_t i = 0; i < static_cast<size_t>(rm->PlayerNum()) && i < RankList.size(); ++i) {
        RankListItem* row = RankList[i].get();
        if (!row) continue;
        if (!elimination) {
            if (Game::RacerInfo* r = FinishedThenRunning(*rm, i)) row->UpdateTime(r);
        } else if (i < rm->PlayerList.size()) {
            // The racers still in come first and show the word instead of a time.
            row->SetText(rm->PlayerList[i], still);
        } else if (i - rm->PlayerList.size() < rm->FinishList.size()) {
            // With 3 racers in PlayerList, rows 3 and 4 show FinishList[0] and FinishList[1].
            row->UpdateTime(rm->FinishList[i - rm->PlayerList.size()]);
        }
    }
}

void RankDialog::ClearItems() {
    for (auto& row : RankList)
        if (RankListItem* r = row.get()) Engine::Destroy(r->gameObject());
    RankList.clear();
}

void RankDialog::OnUIDespawn() {
    UIStackBehaviour::OnUIDespawn();
    ClearItems();
}

void RankDialog::OnBtnNextClick() { GameOverBoard::Show(); }

}  // namespace GameUI
