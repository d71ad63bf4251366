/*
 * Draws the championship screens: a list of running championships, the detail board of one, the
 * rule dialog and the ranking rows. A click on a list row hands its shared record to the detail
 * board, which keeps it as currentInfo and reads nearly everything it shows from there. The list
 * views pull their rows through FillCell from each screen's _data, so _data has to be set before
 * the view is reloaded. Server answers arrive in callbacks that may outlive the board, so they
 * hold a checked reference or just an id. The static GroupIns marks that a detail board is open;
 * Refresh does nothing without it.
 */
#include "screens/race/modes/ChampionshipBoards.h"

#include <exception>

#include "client/Client.h"
#include "client/DataDef.h"
#include "client/ModGame.h"
#include "client/ModIcon.h"
#include "client/ModScene.h"
#include "client/records/ModBike.h"
#include "client/records/ModStamina.h"
#include "client/records/ModUser.h"
#include "client/records/SettingInfo.h"
#include "client/records/UserInfo.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "foundation/audio/SfxManager.h"
#include "foundation/scene/Delay.h"
#include "foundation/util/CommonUtil.h"
#include "progression/championship/ModChampionship.h"
#include "progression/rank/ModRank.h"
#include "screens/race/BoardUtil.h"
#include "screens/race/modes/ModeBoardUtil.h"
#include "screens/race/modes/RankBoard.h"
#include "services/ads/ModAds.h"
#include "ui/UIEvents.h"
#include "ui/common/UIDataDef.h"
#include "ui/focus/FocusManager.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace GameUI {

using GameClient::ChampionshipInfo;
using GameClient::ChampionshipRewardData;
using GameClient::Client;
using GameClient::LimitBikeType;
using GameClient::ModChampionship;
using namespace Board;
using namespace Modes;

namespace {

std::string L(std::string_view key) { return LocalizedUtil::ToLocalized(key); }

// Holds the key and not the translated text, so the language is looked up at each use. It serves
// for both the hero and the bike when the championship demands none.
const std::string kNoLimitKey = "GAMEUI_CHAMPIONSHIPDETAILBOARD_INIT";

// The reward's item icon; left as it is when the reward names no item.
void SetRewardIcon(const Engine::Ref<Engine::Image>& icon, const ChampionshipRewardData& data) {
    if (data.Reward.Data) SetSprite(icon, data.Reward.Data->Icon);
}

// An amount of 50 reads "X 50"; both kinds of reward row share this format.
std::string AmountText(const ChampionshipRewardData& data) { return "X " + std::to_string(data.Reward.Amount()); }

}  // namespace

// ---- the list ----

void ChampionshipItem::Reflect(Engine::TypeBuilder<ChampionshipItem>& t) {
    // Publishes members under string names, and handlers such as OnClick are meant to be reached
    // that way. Renaming a member must therefore leave its string alone, or whatever refers to it
    // by name loses it. Runtime state such as DataIndex and championshipInfo is not registered.
    t.Field("Name", &ChampionshipItem::Name)
        .Field("staminaCount", &ChampionshipItem::staminaCount)
        .Field("RemianTime", &ChampionshipItem::RemianTime)
        .Field("Img", &ChampionshipItem::Img)
        .Field("tweenalpha", &ChampionshipItem::tweenalpha)
        .Method("OnClick", &ChampionshipItem::OnClick);
}

// Fills a row for one championship. A null record, or one without match data, stops after the
// index and the record are stored, so the texts then keep what they showed before.
void ChampionshipItem::SetData(int index, std::shared_ptr<ChampionshipInfo> info) {
    DataIndex = index;
    Replay(tweenalpha.get());
    championshipInfo = std::move(info);
    if (!championshipInfo || !championshipInfo->Data) return;
    SetText(Name, championshipInfo->Data->Name);
    // The championship's own icon wins. The default picture steps in when there is no championship
    // data, no icon, or a texture of another type, in which case the dynamic_cast yields null.
    Engine::Texture2D* tex = nullptr;
    if (championshipInfo->ChampionshipData && championshipInfo->ChampionshipData->Icon)
        tex = dynamic_cast<Engine::Texture2D*>(championshipInfo->ChampionshipData->Icon->Texture());
    if (!tex) tex = UIDataDef::ChampionshipDefaultImg();
    if (Engine::RawImage* img = Img.get(); img && tex) img->SetTexture(tex);
    SetText(staminaCount, std::to_string(championshipInfo->Data->NeedStamina));
    RefreshTime();
}

// Recomputes the remaining time and derives isFinish from it. One unit left still counts as
// running; zero or a negative value counts as finished and swaps the countdown for a fixed text.
void ChampionshipItem::RefreshTime() {
    if (!championshipInfo) return;
    const std::int64_t r = championshipInfo->RemainTime();
    isFinish = r < 1;
    SetText(RemianTime, isFinish ? L("GAMEUI_CHAMPIONSHIPDETAILBOARD_REFRESHTIME") : CommonUtil::GetFormatTimeDHMS(r));
}

// Runs each frame but stops touching the text once the countdown has ended. Only a new SetData or
// a direct RefreshTime call evaluates the time again.
void ChampionshipItem::Update() {
    if (!isFinish) RefreshTime();
}

void ChampionshipItem::OnClick() {
    if (championshipInfo) ChampionshipDetailBoard::Show(championshipInfo);
}

void ChampionshipBoard::Reflect(Engine::TypeBuilder<ChampionshipBoard>& t) {
    t.Field("Scroller", &ChampionshipBoard::Scroller)
        .Field("CellSize", &ChampionshipBoard::CellSize)
        .Method("OnBtnRuleClick", &ChampionshipBoard::OnBtnRuleClick);
}

// Opens the list over the current menu and fills it. Returns null when there is no menu or the
// board is not found in the opened group; callers have to check.
ChampionshipBoard* ChampionshipBoard::Show() {
    // The menus' 3D model show (camera to the online preparation position, the chosen bike alone)
    // follows the board's UI_EnterMenu; it is not built yet.
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    auto group = menu->Cover({UIPrefabPath, UICommonItem::TOP_BOARD}, "ChampionshipBoard", false);
    // The 0 is the position in the name list given to Cover: the board itself comes first, the
    // shared top bar second.
    ChampionshipBoard* board = menu->BoardOf<ChampionshipBoard>(group, 0);
    if (board) board->Init();
    if (GameClient::ModAds* ads = GameClient::ModAds::Current()) ads->ShowInterAdsInBoard();
    return board;
}

void ChampionshipBoard::Init() {
    // The data source has to be attached before Reload, because the view asks it for the number of
    // cells and their contents.
    if (Engine::ListView* list = Scroller.get()) list->SetDataSource(this);
    Reload();
    FocusFirstLater(this);
}

void ChampionshipBoard::Reload() {
    ModChampionship* module = ModChampionship::Current();
    // Without the championship module the list becomes empty rather than keeping old entries.
    _data = module ? module->GetChampionshipList() : decltype(_data){};
    ReloadAtStart(Scroller.get());
}

void ChampionshipBoard::FillCell(Engine::GameObject* cell, int index) {
    // The negative test comes before the cast: -1 turned into size_t would be a huge number, and
    // the two checks together keep _data[index] in range.
    if (index < 0 || static_cast<size_t>(index) >= _data.size()) return;
    cell->SetName("championshipItem" + std::to_string(index));
    if (auto* item = cell->GetComponent<ChampionshipItem>()) item->SetData(index, _data[index]);
}

void ChampionshipBoard::OnBtnRuleClick() { ShowRuleDialog(true); }

// Closing goes through the menu's Back, as in ChampionshipRuleDialog::Close, since no pointer to
// the opened dialog is kept.
void ChampionshipBoard::ShowRuleDialog(bool show) {
    if (!show) {
        if (ModMenu* menu = ModMenu::Ins()) menu->Back(false);
        return;
    }
    ModChampionship* module = ModChampionship::Current();
    // A localized default text stands in for the rules when the module does not exist.
    ChampionshipRuleDialog::Show(module ? module->Rule() : L("GAMECLIENT_MODCHAMPIONSHIP"));
}

// Places the dialog over the current screen, then passes the text to Init. Returns null without a
// menu or when the dialog is not found in the group.
ChampionshipRuleDialog* ChampionshipRuleDialog::Show(const std::string& content) {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    auto group = menu->Overlay({UIPrefabPath}, "");
    ChampionshipRuleDialog* dialog = menu->BoardOf<ChampionshipRuleDialog>(group, 0);
    if (dialog) dialog->Init(content);
    return dialog;
}

void ChampionshipRuleDialog::Close() {
    if (ModMenu* menu = ModMenu::Ins()) menu->Back(false);
}

// ---- the rewards and the ranking rows ----

void ChampionshipRewardItem::Reflect(Engine::TypeBuilder<ChampionshipRewardItem>& t) {
    t.Field("Condition", &ChampionshipRewardItem::Condition)
        .Field("Amount", &ChampionshipRewardItem::Amount)
        .Field("Desc", &ChampionshipRewardItem::Desc)
        .Field("Icon", &ChampionshipRewardItem::Icon)
        .Field("Bg", &ChampionshipRewardItem::Bg)
        .Field("CompletedFlag", &ChampionshipRewardItem::CompletedFlag);
}

void ChampionshipRewardItem::SetData(const ChampionshipInfo& info, const ChampionshipRewardData& data) {
    // Conditions count from 1 and task results from 0, so condition 3 reads TaskResults[2]. A
    // condition of 0 gives -1, which the range check treats as not earned, as it does a result
    // list that is too short.
    const int task = data.Condition - 1;
    const bool earned = task >= 0 && static_cast<size_t>(task) < info.TaskResults.size() && info.TaskResults[task];
    // Condition 3 is the timed task, so its label is the match's time limit. For other conditions
    // the label is left untouched.
    if (data.Condition == 3 && info.Data) SetText(Condition, CommonUtil::GetFormatTime(info.Data->TimeLimit));
    SetActive(CompletedFlag, earned);
    SetRewardIcon(Icon, data);
    SetText(Amount, AmountText(data));
}

void ChampionshipRankRewardItem::Reflect(Engine::TypeBuilder<ChampionshipRankRewardItem>& t) {
    t.Field("Condition", &ChampionshipRankRewardItem::Condition)
        .Field("Dec", &ChampionshipRankRewardItem::Dec)
        .Field("Amount", &ChampionshipRankRewardItem::Amount)
        .Field("Icon", &ChampionshipRankRewardItem::Icon)
        .Field("Bg", &ChampionshipRankRewardItem::Bg)
        .Field("CompletedFlag", &ChampionshipRankRewardItem::CompletedFlag)
        .Field("tweenalpha", &ChampionshipRankRewardItem::tweenalpha);
}

// Fills one row of the rank reward list. Both branches write both texts, so a reused cell keeps
// nothing from the reward it showed earlier.
void ChampionshipRankRewardItem::SetData(const ChampionshipInfo& info, int index, const ChampionshipRewardData& data) {
    Replay(tweenalpha.get());
    DataIndex = index;
    const std::string rank = std::to_string(data.Rank);
    // The time-limit reward is described by its time; the others are described by the rank they
    // reach down to, built from localized pieces around the number.
    if (data.Condition == 3 && info.Data) {
        SetText(Condition, CommonUtil::GetFormatTime(info.Data->TimeLimit));
        SetText(Dec, L("GAMEUI_CHAMPIONSHIPRANKREWARDITEM_3"));
    } else {
        SetText(Condition, L("GAMEUI_CHAMPIONSHIPRANKREWARDITEM") + rank);
        SetText(Dec, L("GAMEUI_CHAMPIONSHIPRANKREWARDITEM_1") + rank + L("GAMEUI_CHAMPIONSHIPRANKREWARDITEM_2"));
    }
    // A smaller rank is better and -1 means the player has none. With rank 5, the reward for rank
    // 10 is flagged (10 >= 5) and the one for rank 3 is not. Without the -1 test an unranked
    // player would have every reward with a positive rank flagged.
    SetActive(CompletedFlag, info.Rank != -1 && data.Rank >= info.Rank);
    SetRewardIcon(Icon, data);
    SetText(Amount, AmountText(data));
}

void ChampionshipRankItem::Reflect(Engine::TypeBuilder<ChampionshipRankItem>& t) {
    t.Field("Bg", &ChampionshipRankItem::Bg)
        .Field("RankImg", &ChampionshipRankItem::RankImg)
        .Field("Icon", &ChampionshipRankItem::Icon)
        .Field("RankTxt", &ChampionshipRankItem::RankTxt)
        .Field("NickName", &ChampionshipRankItem::NickName)
        .Field("Bike", &ChampionshipRankItem::Bike)
        .Field("RunTime", &ChampionshipRankItem::RunTime);
}

// Fills a ranking row from a record. The index is only stored, so the player's own row can pass -1
// and still get the same treatment, highlight included.
void ChampionshipRankItem::SetData(int index, const GameClient::RankData& info) {
    DataIndex = index;
    if (Engine::Image* img = RankImg.get()) img->SetColor(info.Rank == 1 ? UIDataDef::RankFirst : UIDataDef::RankLast);
    SetText(RankTxt, std::to_string(info.Rank));
    if (Engine::Text* name = NickName.get()) {
        name->SetSupportRichText(false);
        name->SetText(info.NickName);
    }
    std::string bike;
    // A record without a bike shows the name of a random one. It is drawn anew on each fill, so
    // the same entry can show another bike after scrolling.
    if (info.Bike) {
        bike = info.Bike->Name;
    } else if (GameClient::ModBike* bikes = Client::Bike()) {
        if (auto random = bikes->Random()) bike = random->Name;
    }
    SetText(Bike, bike);
    SetText(RunTime, CommonUtil::GetFormatTime(info.RunTime));
    if (Engine::Image* icon = Icon.get())
        if (Engine::Sprite* flag = UIDataDef::GetCountryOrRegionFlag(info.Region)) icon->SetSprite(flag);
    GameClient::UserInfo* user = User();
    // The highlight needs a loaded user with settings; until then each row is drawn as another
    // player's.
    SetAsSelf(user && user->Setting && info.PlayerID == user->Setting->UserId());
}

// Sets the colours in both cases, because a reused cell may still carry the highlight of the row
// it showed before.
void ChampionshipRankItem::SetAsSelf(bool isSelf) {
    if (Engine::Image* bg = Bg.get()) bg->SetColor(isSelf ? UIDataDef::RankBG_Select : UIDataDef::RankBG_Normal);
    if (Engine::Text* name = NickName.get()) name->SetColor(isSelf ? UIDataDef::SelfText : UIDataDef::OtherText);
}

void ChampionshipRankItem::ShowOwn(const Engine::Ref<ChampionshipRankItem>& row, const Engine::Ref<Engine::GameObject>& none,
                                   const GameClient::RankData* own) {
    // The placeholder and the row are switched by opposite tests, so just one of them is visible.
    // The row is filled only when there is a record.
    SetActive(none, own == nullptr);
    if (ChampionshipRankItem* r = row.get()) {
        r->gameObject()->SetActive(own != nullptr);
        if (own) r->SetData(-1, *own);
    }
}

// ---- the rank-list dialog ----

void ChampionshipRankDialog::Reflect(Engine::TypeBuilder<ChampionshipRankDialog>& t) {
    t.Field("SelfRankItem", &ChampionshipRankDialog::SelfRankItem)
        .Field("SelfNull", &ChampionshipRankDialog::SelfNull)
        .Field("Scroller", &ChampionshipRankDialog::Scroller)
        .Field("CellSize", &ChampionshipRankDialog::CellSize);
}

ChampionshipRankDialog* ChampionshipRankDialog::Show(std::vector<std::shared_ptr<GameClient::ChampionshipRankInfo>> list,
                                                     std::shared_ptr<GameClient::ChampionshipRankInfo> self) {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    // Index 1 is used because UINames lists the dark background first and the dialog second.
    ChampionshipRankDialog* dialog =
        menu->BoardOf<ChampionshipRankDialog>(menu->Overlay(UINames, "ChampionshipRankDialog"), 1);
    if (dialog) dialog->Reload(std::move(list), std::move(self));
    return dialog;
}

// The data source is attached once at spawn, so Reload can be called again with new lists without
// repeating it.
void ChampionshipRankDialog::OnUISpawned() {
    UIStackBehaviour::OnUISpawned();
    if (Engine::ListView* list = Scroller.get()) list->SetDataSource(this);
}

void ChampionshipRankDialog::Reload(std::vector<std::shared_ptr<GameClient::ChampionshipRankInfo>> list,
                                    std::shared_ptr<GameClient::ChampionshipRankInfo> self) {
    // The member keeps the record alive for the dialog; ShowOwn then gets a plain pointer to it,
    // so the move has to come first.
    selfRankInfo = std::move(self);
    ChampionshipRankItem::ShowOwn(SelfRankItem, SelfNull, selfRankInfo.get());
    _data = std::move(list);
    ReloadAtStart(Scroller.get());
}

void ChampionshipRankDialog::FillCell(Engine::GameObject* cell, int index) {
    // A null entry in the list leaves its cell as it was, since the record is dereferenced below.
    if (index < 0 || static_cast<size_t>(index) >= _data.size() || !_data[index]) return;
    cell->SetName("rankItem" + std::to_string(index));
    if (auto* item = cell->GetComponent<ChampionshipRankItem>()) item->SetData(index, *_data[index]);
}

// ---- the detail board ----

void ChampionshipDetailBoard::Reflect(Engine::TypeBuilder<ChampionshipDetailBoard>& t) {
    t.Field("GameRewards", &ChampionshipDetailBoard::GameRewards)
        .Field("Scroller", &ChampionshipDetailBoard::Scroller)
        .Field("CellSize", &ChampionshipDetailBoard::CellSize)
        .Field("Img", &ChampionshipDetailBoard::Img)
        .Field("Name", &ChampionshipDetailBoard::Name)
        .Field("RemainTime", &ChampionshipDetailBoard::RemainTime)
        .Field("NeedHero", &ChampionshipDetailBoard::NeedHero)
        .Field("NeedBike", &ChampionshipDetailBoard::NeedBike)
        .Field("MatchName", &ChampionshipDetailBoard::MatchName)
        .Field("SelfRank", &ChampionshipDetailBoard::SelfRank)
        .Field("staminaCount", &ChampionshipDetailBoard::staminaCount)
        .Field("GetRewardText", &ChampionshipDetailBoard::GetRewardText)
        .Field("TimeLable", &ChampionshipDetailBoard::TimeLable)
        .Field("CanReward", &ChampionshipDetailBoard::CanReward)
        .Field("OilCost", &ChampionshipDetailBoard::OilCost)
        .Field("Bg", &ChampionshipDetailBoard::Bg)
        .Method("OnEnterPrepare", &ChampionshipDetailBoard::OnEnterPrepare)
        .Method("OnBtnRankClick", &ChampionshipDetailBoard::OnBtnRankClick);
}

// Opens the detail board for one record. Everything the board later dereferences is checked before
// the menu changes, so an incomplete record opens nothing and returns null.
ChampionshipDetailBoard* ChampionshipDetailBoard::Show(std::shared_ptr<ChampionshipInfo> info) {
    // The model show's camera goes to the championship preparation position (see ChampionshipBoard::Show).
    ModMenu* menu = ModMenu::Ins();
    if (!menu || !info || !info->Data || !info->ChampionshipData) return nullptr;
    auto group = menu->Cover({UIPrefabPath, UICommonItem::TOP_BOARD}, "", false);
    ChampionshipDetailBoard* board = menu->BoardOf<ChampionshipDetailBoard>(group, 0);
    if (!board) return nullptr;
    // The group and the record are stored before Init: Init returns at once without a record, and
    // Refresh ignores calls while GroupIns is empty.
    GroupIns = group;
    board->currentInfo = std::move(info);
    board->Init();
    return board;
}

// Sizes the reward frame. Narrow screens, below 1.5, get a height that follows the number of rank
// rewards; wide ones get a fixed frame.
void ChampionshipDetailBoard::LayoutFrame(float aspect) {
    auto* rt = Bg.get() ? Bg->gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rt) return;
    if (aspect < 1.5f) {
        const float n = static_cast<float>(currentInfo && currentInfo->ChampionshipData
                                               ? currentInfo->ChampionshipData->RankReward.size()
                                               : 0);
        // Each reward adds 94 to the height and 47, half of that, to the vertical position, so
        // with a centred pivot the lower edge stays put. Three rewards give 94 * 3 + 646 = 928, at
        // 47 * 3 - 141 - 233.7 = -233.7.
        rt->SetSizeDelta({866.0f, 94.0f * n + 646.0f});
        rt->transform()->SetLocalPosition({-527.2f, 47.0f * n - 141.0f - 233.7f, 0.0f});
    } else {
        rt->SetSizeDelta({866.0f, 928.0f});
        rt->transform()->SetLocalPosition({-527.6f, -54.0f, 0.0f});
    }
}

// Fills the whole board from currentInfo. The static texts are written here only; time, rewards
// and rank have their own methods because Refresh runs them again.
void ChampionshipDetailBoard::Init() {
    if (!currentInfo || !currentInfo->Data || !currentInfo->ChampionshipData) return;
    const int h = Engine::Screen::height();
    // Both sides are cast to float because integer division would turn 1920 / 1080 into 1 and pick
    // the narrow layout. A height of zero falls back to 16:9, about 1.78, which is the wide one.
    LayoutFrame(h > 0 ? static_cast<float>(Engine::Screen::width()) / static_cast<float>(h) : 16.0f / 9.0f);
    if (Engine::ListView* list = Scroller.get()) list->SetDataSource(this);
    if (Engine::RawImage* img = Img.get())
        if (Engine::Texture2D* tex = UIDataDef::GetModeLinTexture("net1")) img->SetTexture(tex);
    const GameClient::MatchData& match = *currentInfo->Data;
    const GameClient::ChampionshipData& cup = *currentInfo->ChampionshipData;
    SetText(Name, match.Name);
    SetText(MatchName, match.Scene ? match.Scene->Name : "");
    SetText(staminaCount, std::to_string(match.NeedStamina));
    // With a grade limit, "-1" means any bike and other values are shown as a level name.
    // Otherwise the required bike is named, or the no-limit text when none is set.
    if (cup.LimitBikeType == LimitBikeType::Rank)
        SetText(NeedBike, cup.LimitBikeRank == "-1"
                              ? L(kNoLimitKey)
                              : GameClient::DataDef::GetBikeLevel(cup.LimitBikeRank) +
                                    L("GAMEUI_CHAMPIONSHIPDETAILBOARD_INIT_1"));
    else
        SetText(NeedBike, match.NeedBike ? match.NeedBike->Name : L(kNoLimitKey));
    SetText(NeedHero, match.NeedHero ? match.NeedHero->Name : L(kNoLimitKey));
    RefreshTime();
    SetReward();
    Reload();
    RefreshRank();
    FocusFirstLater(this);
}

// Recomputes isFinish and switches the main button with it: stamina cost and time label while
// running, the reward label afterwards. OnEnterPrepare reads the same flag, so label and action
// agree.
void ChampionshipDetailBoard::RefreshTime() {
    if (!currentInfo) return;
    const std::int64_t r = currentInfo->RemainTime();
    isFinish = r < 1;
    SetText(RemainTime, isFinish ? L("GAMEUI_CHAMPIONSHIPDETAILBOARD_REFRESHTIME") : CommonUtil::GetFormatTimeDHMS(r));
    SetActive(TimeLable, !isFinish);
    SetActive(OilCost, !isFinish);
    SetActive(CanReward, isFinish);
    if (isFinish)
        SetText(GetRewardText, L(currentInfo->IsGetReward   ? "GAMEUI_CHAMPIONSHIPITEM_ONCLICK"
                                 : currentInfo->Rank == -1 ? "GAMEUI_CHAMPIONSHIPITEM_ONCLICK_1"
                                                           : "ChampionshipItem_CanReward_Image_Text"));
}

// After the end the labels are no longer rebuilt per frame, so code that changes the record has to
// call RefreshTime itself.
void ChampionshipDetailBoard::Update() {
    if (!isFinish) RefreshTime();
}

void ChampionshipDetailBoard::SetReward() {
    if (!currentInfo || !currentInfo->ChampionshipData) return;
    const auto& rewards = currentInfo->ChampionshipData->GameReward;
    // The rewards are ordered by task; the board shows the hardest first.
    for (size_t i = 0; i < GameRewards.size() && i < 3; ++i) {
        // Slots 0, 1, 2 take rewards 2, 1, 0. With only two rewards, slot 0 would need entry 2 and
        // is skipped, keeping its earlier content.
        const size_t entry = 2 - i;
        if (entry < rewards.size())
            if (ChampionshipRewardItem* item = GameRewards[i].get()) item->SetData(*currentInfo, rewards[entry]);
    }
}

// Copies the rank rewards into _data, so the list stays valid when currentInfo is replaced. Call
// it after such a replacement, or the rows mix old rewards with the new rank.
void ChampionshipDetailBoard::Reload() {
    _data = currentInfo && currentInfo->ChampionshipData ? currentInfo->ChampionshipData->RankReward
                                                          : std::vector<ChampionshipRewardData>{};
    ReloadAtStart(Scroller.get());
}

void ChampionshipDetailBoard::FillCell(Engine::GameObject* cell, int index) {
    if (!currentInfo || index < 0 || static_cast<size_t>(index) >= _data.size()) return;
    cell->SetName("rankRewardItem" + std::to_string(index));
    if (auto* item = cell->GetComponent<ChampionshipRankRewardItem>()) item->SetData(*currentInfo, index, _data[index]);
}

// Asks for the player's rank and writes it when the answer comes. The waiting tip stays up until
// then.
void ChampionshipDetailBoard::RefreshRank() {
    ModChampionship* module = ModChampionship::Current();
    if (!module || !currentInfo || !currentInfo->ChampionshipData) return;
    WaittingTip::Show(L("GAMEUI_TOPFUNCLASS_ONBTNRANKCLICK"));
    // The request can finish after the board is gone, so the callback holds this reference and
    // checks it instead of using the raw pointer.
    Engine::Ref<ChampionshipDetailBoard> self(this);
    module->GetRank(currentInfo->ChampionshipData->Id,
                    [self](bool ok, const ModChampionship::RankList&,
                           const std::shared_ptr<GameClient::ChampionshipRankInfo>& own) {
                        // Hidden before the result is examined, so a failed request does not leave
                        // the tip on screen.
                        WaittingTip::Hide();
                        if (!ok) {
                            CommonTip::Show(L("GAMEUI_CHAMPIONSHIPDETAILBOARD_ONBTNRANKCLICK_1"));
                            return;
                        }
                        if (ChampionshipDetailBoard* b = self.get())
                            SetText(b->SelfRank, own ? std::to_string(own->Rank) : "0");
                    });
}

// One button with two jobs, chosen by isFinish: collect the reward after the end, or check the
// entry rules, pay stamina and start the race before it.
void ChampionshipDetailBoard::OnEnterPrepare() {
    if (!currentInfo || !currentInfo->Data || !currentInfo->ChampionshipData) return;
    // Copied out because the reward callback runs later and uses the id to look up the record
    // again.
    const int id = currentInfo->ChampionshipData->Id;
    ModChampionship* module = ModChampionship::Current();
    if (isFinish) {
        if (currentInfo->IsGetReward) {
            CommonTip::Show(L("GAMEUI_CHAMPIONSHIPITEM_ONCLICK"));
        } else if (currentInfo->Rank == -1) {
            CommonTip::Show(L("GAMEUI_CHAMPIONSHIPITEM_ONCLICK_1"));
        } else if (module) {
            Engine::Ref<ChampionshipDetailBoard> self(this);
            // The record is fetched again before RefreshTime, so the label can move from waiting
            // to collected. The reward or the refusal is announced even if the board has closed
            // meanwhile; only the board's own update depends on it.
            module->GetRewards(id, [self, id](bool ok, const GameClient::RewardList* list) {
                ChampionshipDetailBoard* b = self.get();
                if (b)
                    if (ModChampionship* m = ModChampionship::Current()) b->currentInfo = m->GetChampionshipInfo(id);
                if (ok && list) {
                    if (VantorUI::UIEvents::RewardsGranted.empty())
                        Engine::Debug::Log("[UI] not available: reward dialog");
                    VantorUI::UIEvents::RewardsGranted(*list);
                } else {
                    CommonTip::Show(L("GAMEUI_CHAMPIONSHIPITEM_ONCLICK_1"));
                }
                if (b) b->RefreshTime();
            });
        }
        return;
    }
    GameClient::UserInfo* user = User();
    if (!user) return;
    const GameClient::MatchData& match = *currentInfo->Data;
    const GameClient::ChampionshipData& cup = *currentInfo->ChampionshipData;
    // The rule tips play no sound; only the stamina refusal does.
    if (match.NeedHero && user->ChoosedHeroID() != match.NeedHero->ID) {
        CommonTip::Show(L("GAMEUI_CHAMPIONSHIPDETAILBOARD_ONENTERPREPARE") + match.NeedHero->Name + "</color>");
        return;
    }
    if (cup.LimitBikeType == LimitBikeType::Rank && cup.LimitBikeRank != "-1") {
        const GameClient::BikeInfoPtr bike = Client::User() ? Client::User()->ChoosedBikeInfo() : nullptr;
        const std::string grade = bike && bike->Data ? BikeRankName(bike->Data->Rank) : "";
        // The grade must match exactly: a bike of a higher grade is refused as well. Having no
        // bike gives an empty grade, which does not match a real limit.
        if (grade != cup.LimitBikeRank) {
            CommonTip::Show(L("GAMEUI_CHAMPIONSHIPDETAILBOARD_ONENTERPREPARE_1") +
                            GameClient::DataDef::GetBikeLevel(cup.LimitBikeRank) + "</color>");
            return;
        }
    }
    if (cup.LimitBikeType == LimitBikeType::ID && match.NeedBike && user->ChoosedBikeID() != match.NeedBike->ID) {
        CommonTip::Show(L("GAMEUI_CHAMPIONSHIPDETAILBOARD_ONENTERPREPARE_2") + match.NeedBike->Name + "</color>");
        return;
    }
    GameClient::ModStamina* stamina = Client::Stamina();
    // One call both tests and deducts: a cost of 5 is passed as -5, and false means the race must
    // not start. It has to stay the last check, since any later refusal would need a refund.
    if (!stamina || !stamina->ChangeStamina(-match.NeedStamina)) {
        PlaySound(SfxType::SFX_Cant);
        CommonTip::Show(L("GAMEUI_CHAMPIONSHIPDETAILBOARD_ONENTERPREPARE_3"));
        return;
    }
    PlaySound(SfxType::sfx_menu_start_race);
    // Set ahead of StartGame so that the id is already in place while the race is being set up.
    if (module) module->CurrentId = id;
    try {
        Client::Game()->StartGame(currentInfo, nullptr);
    } catch (const std::exception& e) {
        // A championship that cannot be raced costs nothing.
        Engine::Debug::LogError(std::string("ChampionshipDetailBoard: the race did not start: ") + e.what());
        // Gives back exactly what was deducted above, with the sign reversed.
        stamina->ChangeStamina(match.NeedStamina);
    }
}

void ChampionshipDetailBoard::OnBtnRankClick() {
    if (!currentInfo || !currentInfo->ChampionshipData) return;
    // Checked before the waiting tip appears, so being offline gives a message at once.
    if (!NetworkUp()) {
        CommonTip::Show(L("ISNETWORKCONNECTED"));
        return;
    }
    GameClient::ModRank* ranks = GameClient::ModRank::Current();
    if (!ranks) return;
    WaittingTip::Show(L("GAMEUI_TOPFUNCLASS_ONBTNRANKCLICK"));
    const int id = currentInfo->ChampionshipData->Id;
    // Captures only the id, so it does not matter whether this board still exists when the answer
    // arrives. The rank module is looked up again for the same reason.
    ranks->GetRank([id](bool ok) {
        WaittingTip::Hide();
        GameClient::ModRank* r = GameClient::ModRank::Current();
        if (!ok || !r) {
            CommonTip::Show(L("GAMEUI_TOPFUNCLASS_ONBTNRANKCLICK_2"));
            return;
        }
        // The flag sits on the shared module and is not an argument of Show, so it is cleared
        // before the leaderboard opens.
        r->IsLocal = false;
        RankBoard::Show(r->GetRankInfo(id));
    });
}

// Brings an open board up to date, for instance after a race. It needs the stored group and a
// complete record, so a spawn before Show has set them does nothing.
void ChampionshipDetailBoard::Refresh() {
    if (!GroupIns || !currentInfo || !currentInfo->ChampionshipData) return;
    if (ModChampionship* module = ModChampionship::Current())
        if (auto fresh = module->GetChampionshipInfo(currentInfo->ChampionshipData->Id)) currentInfo = fresh;
    Reload();
    SetReward();
    RefreshRank();
    RefreshTime();
}

void ChampionshipDetailBoard::OnUISpawned() {
    SingleUIStackBehaviour::OnUISpawned();
    Refresh();
}

// Something laid over the board has gone, so the record and the rank are fetched again.
void ChampionshipDetailBoard::OnUIDeOverlay() { Refresh(); }

void ChampionshipDetailBoard::OnUILeaveStack() {
    SingleUIStackBehaviour::OnUILeaveStack();
    // From here on Refresh does nothing until Show stores a new group, and no stale group is left
    // for a race to return to.
    GroupIns = nullptr;
}

}  // namespace GameUI
