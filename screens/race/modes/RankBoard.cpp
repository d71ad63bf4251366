/*
 * Shows one ranking at a time with the player's own row, beside a list of buttons that switch
 * between rankings. A ranking button or a world/local tab writes the choice into ModRank, then
 * ChangeRank colours the tabs and calls Reload, which copies the chosen rows into the board and
 * makes the list views draw them. The list views pull their cells through two small data sources
 * that read the board's vectors by index. The order matters: the module is changed first, because
 * the later steps read the choice back from it.
 */
#include "screens/race/modes/RankBoard.h"

#include "progression/rank/ModRank.h"
#include "screens/race/BoardUtil.h"
#include "screens/race/modes/ModeBoardUtil.h"
#include "ui/common/Dialogs.h"
#include "ui/common/UIDataDef.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace GameUI {

using GameClient::ModRank;
using GameClient::RankInfo;
using namespace Board;
using namespace Modes;

// ---- a ranking's button ----

void RankBtnItemInfo::Reflect(Engine::TypeBuilder<RankBtnItemInfo>& t) {
    t.Field("BG", &RankBtnItemInfo::BG).Field("Name", &RankBtnItemInfo::Name).Method("OnClick", &RankBtnItemInfo::OnClick);
}

// ID is stored before RefreshCellView, which compares it with the selected ranking; in the other
// order a reused cell would take the colours of the ranking it held before.
void RankBtnItemInfo::SetData(int dataIndex, const GameClient::RankItemInfo& info) {
    DataIndex = dataIndex;
    SetText(Name, info.Name);
    ID = info.ID;
    RefreshCellView();
}

// The look is worked out from ModRank on each call and no selected flag is kept, so calling this
// on the visible cells is enough to move the highlight. Without a rank module the button shows as
// unselected.
void RankBtnItemInfo::RefreshCellView() {
    const ModRank* ranks = ModRank::Current();
    const bool selected = ranks && ranks->CurrentRankID == ID;
    if (Engine::Image* bg = BG.get())
        if (Engine::Sprite* s = UIDataDef::Get_RankBG_Icon(selected)) bg->SetSprite(s);
    if (Engine::Text* name = Name.get()) name->SetColor(selected ? UIDataDef::RankTypeSelected : UIDataDef::RankTypeUnselected);
}

void RankBtnItemInfo::OnPointerClick(Engine::PointerEventData&) { OnClick(); }

// The choice is stored even when no board is up; ChangeRank takes no argument and finds the
// ranking in the module.
void RankBtnItemInfo::OnClick() {
    ModRank* ranks = ModRank::Current();
    if (!ranks) return;
    ranks->CurrentRankID = ID;
    // A new ranking always opens on its world list.
    ranks->IsLocal = false;
    if (RankBoard* board = RankBoard::Ins()) board->ChangeRank();
}

// ---- the board ----

const std::vector<std::string>& RankBoard::UINames() {
    // The board itself is the second of the three names, which is why Show asks BoardOf for index
    // 1.
    static const std::vector<std::string> names{UICommonItem::MENU_BACKGROUND, UIPrefabPath, UICommonItem::TOP_BOARD};
    return names;
}

void RankBoard::Reflect(Engine::TypeBuilder<RankBoard>& t) {
    t.Field("SelfRankItem", &RankBoard::SelfRankItem)
        .Field("SelfNull", &RankBoard::SelfNull)
        .Field("Scroller", &RankBoard::Scroller)
        .Field("BtnScroller", &RankBoard::BtnScroller)
        .Field("CellSize", &RankBoard::CellSize)
        .Field("BtnCellSize", &RankBoard::BtnCellSize)
        .Field("BtnWorldBG", &RankBoard::BtnWorldBG)
        .Field("BtnLocalBG", &RankBoard::BtnLocalBG)
        .Method("OnBtnLocalRankClick", &RankBoard::OnBtnLocalRankClick)
        .Method("OnBtnWorldRankClick", &RankBoard::OnBtnWorldRankClick);
}

// Returns null when there is no menu or the group holds no such board. The reload passes true
// because a newly shown board has to fill its buttons as well as its rows.
RankBoard* RankBoard::Show(std::shared_ptr<RankInfo> rankInfo) {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    auto group = menu->Cover(UINames(), "RankBoard", false);
    RankBoard* board = menu->BoardOf<RankBoard>(group, 1);
    if (!board) return nullptr;
    board->SetTag();
    board->Reload(rankInfo, true);
    FocusFirstLater(board);
    return board;
}

// Both sources follow their board pointer without a test, so it is set before a list view gets the
// source and can ask it for a count.
void RankBoard::OnUISpawned() {
    SingleUIStackBehaviour::OnUISpawned();
    rows_.board = this;
    buttons_.board = this;
    if (Engine::ListView* list = Scroller.get()) list->SetDataSource(&rows_);
    if (Engine::ListView* list = BtnScroller.get()) list->SetDataSource(&buttons_);
}

// An index outside the data, or a null row, leaves the cell as it is. The negative test comes
// first because the cast to size_t would turn -1 into a huge number.
void RankBoard::Rows::FillCell(Engine::GameObject* cell, int index) {
    if (index < 0 || static_cast<size_t>(index) >= board->_data.size() || !board->_data[index]) return;
    cell->SetName("rankItem" + std::to_string(index));
    if (auto* item = cell->GetComponent<ChampionshipRankItem>()) item->SetData(index, *board->_data[index]);
}

void RankBoard::Buttons::FillCell(Engine::GameObject* cell, int index) {
    if (index < 0 || static_cast<size_t>(index) >= board->_BtnData.size()) return;
    cell->SetName("rankBtn" + std::to_string(index));
    if (auto* item = cell->GetComponent<RankBtnItemInfo>()) item->SetData(index, board->_BtnData[index]);
}

// With all set, the buttons are rebuilt and their list goes back to its start; without it, that
// list keeps its scroll position and only its visible cells are recoloured. The rows start from
// the top in both cases.
void RankBoard::Reload(const std::shared_ptr<RankInfo>& rankInfo, bool all) {
    const ModRank* ranks = ModRank::Current();
    const bool local = ranks && ranks->IsLocal;
    // A ranking the server did not send shows as an empty one.
    selfRankInfo = rankInfo ? (local ? rankInfo->LocalSelfData : rankInfo->SelfData) : nullptr;
    // The ID falls back to the module's selection: with ranking 7 selected and none passed in, it
    // is 7, and without a module it is 0.
    SelectRankID = rankInfo ? rankInfo->ID : (ranks ? ranks->CurrentRankID : 0);
    ChampionshipRankItem::ShowOwn(SelfRankItem, SelfNull, selfRankInfo.get());
    _data = rankInfo ? (local ? rankInfo->LocalListItems : rankInfo->ListItems)
                     : std::vector<std::shared_ptr<GameClient::RankData>>{};
    ReloadAtStart(Scroller.get());
    if (all) {
        _BtnData = ranks ? ranks->GetRankItemList() : std::vector<GameClient::RankItemInfo>{};
        ReloadAtStart(BtnScroller.get());
        return;
    }
    // The visible buttons show the new selection in place.
    if (Engine::ListView* list = BtnScroller.get())
        for (int i = 0; i < static_cast<int>(_BtnData.size()); ++i)
            if (Engine::GameObject* cell = list->CellAt(i))
                if (auto* button = cell->GetComponent<RankBtnItemInfo>()) button->RefreshCellView();
}

void RankBoard::ChangeRank() {
    SetTag();
    ModRank* ranks = ModRank::Current();
    if (!ranks) {
        // Without a module the rows of the previous ranking are replaced by empty ones.
        Reload(nullptr, false);
        return;
    }
    if (ranks->IsLocal) {
        // The tip goes up before the request, so that the callback's Hide still comes after it if
        // the answer is immediate.
        WaittingTip::Show(LocalizedUtil::ToLocalized("GAMEUI_TOPFUNCLASS_ONBTNRANKCLICK"));
        // The board may be gone when the answer comes, so the callback tests a Ref to it; the tip
        // is hidden in either case.
        Engine::Ref<RankBoard> self(this);
        ranks->GetLocalRankInfo(ranks->CurrentRankID, [self](std::shared_ptr<RankInfo> ranking) {
            WaittingTip::Hide();
            if (RankBoard* b = self.get()) b->Reload(ranking, false);
        });
    }
    // What is held shows at once; a fetched local list follows when it arrives.
    Reload(ranks->GetRankInfo(ranks->CurrentRankID), false);
}

// Yellow marks the chosen tab and blue the other. Without a module the world tab counts as chosen,
// the same default Reload uses.
void RankBoard::SetTag() {
    const ModRank* ranks = ModRank::Current();
    const bool local = ranks && ranks->IsLocal;
    auto set = [](const Engine::Ref<Engine::Image>& image, bool yellow) {
        if (Engine::Image* i = image.get())
            if (Engine::Sprite* s = yellow ? UIDataDef::Sprite_Frame_BG_TaskTag_Yellow()
                                           : UIDataDef::Sprite_Frame_BG_TaskTag_Blue())
                i->SetSprite(s);
    };
    set(BtnLocalBG, local);
    set(BtnWorldBG, !local);
}

// Pressing the tab that is already chosen runs the whole change again, including the call to
// GetLocalRankInfo.
void RankBoard::OnBtnLocalRankClick() {
    if (ModRank* ranks = ModRank::Current()) ranks->IsLocal = true;
    ChangeRank();
}

void RankBoard::OnBtnWorldRankClick() {
    if (ModRank* ranks = ModRank::Current()) ranks->IsLocal = false;
    ChangeRank();
}

}  // namespace GameUI
