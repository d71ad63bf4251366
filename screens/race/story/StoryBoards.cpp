/*
 * Drives the story screens: the chapter list, the level map of one chapter, and a page that shows
 * a chapter together with its lock. An open chapter in the list leads to the level board, and an
 * unlocked marker there leads to GamePrepareBoard. A chapter still to be bought goes through
 * OfferChapter, which takes the price first and raises the player's chapter afterwards. Both map
 * owners share LayOutMarkers and must fill their matchList before calling it, because a marker
 * searches its owner's list to find out whether it is the current level. Stars, locks and chest
 * states are read from ModMatch at each refresh.
 */
#include "screens/race/story/StoryBoards.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "client/Client.h"
#include "client/ModIcon.h"
#include "client/records/ModItem.h"
#include "client/records/ModUser.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "foundation/audio/SfxManager.h"
#include "foundation/scene/Delay.h"
#include "screens/race/BoardUtil.h"
#include "screens/race/prepare/GamePrepareBoard.h"
#include "services/ads/ModAds.h"
#include "ui/UIEvents.h"
#include "ui/common/Atlas.h"
#include "ui/common/Dialogs.h"
#include "ui/common/UIDataDef.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace GameUI {

using GameClient::ModMatch;
inline std::string ToLocalized(std::string_view key) { return LocalizedUtil::ToLocalized(key); }

namespace {

using namespace Board;

// Colour of a star whose task is not yet won, on a level that is already unlocked.
const Engine::Color kStarGrey{0.5f, 0.5f, 0.5f, 1.0f};

void Show(const Engine::Ref<Engine::Image>& image, bool on) {
    if (Engine::Image* i = image.get()) i->gameObject()->SetActive(on);
}
// A name the atlas does not know leaves the image with the sprite it had.
void SetSprite(const Engine::Ref<Engine::Image>& image, const char* name) {
    if (Engine::Image* i = image.get())
        if (Engine::Sprite* s = AtlasManager::GetSprite(UIDataDef::Atlas_UI_Name, name)) i->SetSprite(s);
}
void SetColor(const Engine::Ref<Engine::Image>& image, Engine::Color c) {
    if (Engine::Image* i = image.get()) i->SetColor(c);
}
// Without an icon the image keeps its texture, but an icon whose texture is not a Texture2D makes
// the cast yield null, and that null is set.
void SetTexture(const Engine::Ref<Engine::RawImage>& image, const GameClient::IconData* icon) {
    if (Engine::RawImage* i = image.get(); i && icon)
        i->SetTexture(dynamic_cast<Engine::Texture2D*>(icon->Texture()));
}

void PlaySound(SfxType type) {
    if (SfxManager* sfx = SfxManager::Ins()) sfx->PlayOneShot(type);
}

// Throws instead of returning null, so callers can use the result directly. LevelChooseBoard::Init
// and LevelPage::ApplyLock catch and log it; ChapterChooseBoard::Reload asks ModMatch::Current
// itself and shows an empty list.
ModMatch& Chapters() {
    ModMatch* m = ModMatch::Current();
    if (!m) throw std::runtime_error("the client has no chapter module");
    return *m;
}

// Owned stars over total stars: 12 won out of 30 gives "12/30".
std::string StarText(int chapterId) {
    ModMatch& m = Chapters();
    return std::to_string(m.GetChapterOwnedStar(chapterId)) + "/" + std::to_string(m.GetChapterTotalStar(chapterId));
}

// The focusable control on or under `g`.
Joystick::FocusItemBase* FocusableIn(Engine::GameObject* g) {
    // Passes null through, so a caller may hand over the result of a list lookup without checking
    // it.
    return g ? g->GetComponentInChildren<Joystick::FocusItemBase>(true) : nullptr;
}

// Offers the next chapter for its currency price; a later chapter is refused with a tip. `onConfirm`
// runs on the dialog's confirm before the purchase, `onBought` once the chapter is bought.
void OfferChapter(const GameClient::ChapterDataPtr& chapter, bool blankBeforeCurrency, std::function<void()> onConfirm,
                  std::function<void()> onBought) {
    if (!chapter) return;
    const GameClient::ChapterData& data = *chapter;
    GameClient::UserInfo* user = Board::User();
    // Without a user the current chapter counts as 0, so only the chapter with Index 1 gets past
    // the next test.
    const int current = user ? user->Chapter() : 0;
    // Chapters are bought strictly in order: with current chapter 2, Index 3 is offered and Index
    // 4 gets the tip. Index 2 or lower would get the tip as well, so CellViewSelected sorts out
    // open chapters before calling.
    if (data.Index != current + 1) {
        CommonTip::Show(ToLocalized("GAMEUI_CHAPTERCHOOSEBOARD_CELLVIEWSELECTED_4"));
        return;
    }
    const std::string currency = data.Currency ? data.Currency->Name : std::string();
    const std::string title = ToLocalized("GAMEUI_CHAPTERCHOOSEBOARD_CELLVIEWSELECTED");
    // The price is built into the sentence: 300 of a currency named "Gold" reads "300 Gold" with
    // blankBeforeCurrency and "300Gold" without it, followed by the title text once more.
    CommonDialog::Show(
        title.c_str(),
        ToLocalized("GAMEUI_CHAPTERCHOOSEBOARD_CELLVIEWSELECTED_1") + std::to_string(data.CurrencyAmount) +
            (blankBeforeCurrency ? " " : "") + currency + title,
        ToLocalized("GAMEUI_CHAPTERCHOOSEBOARD_CELLVIEWSELECTED_2"), ToLocalized("GAMEUI_ANDROIDRETURNKEY_UPDATE_3"),
        [chapter, onConfirm = std::move(onConfirm), onBought = std::move(onBought)] {
            // Runs before the price is taken, so its effect stays even when the purchase then
            // fails.
            if (onConfirm) onConfirm();
            // User and item are looked up again because the confirm comes after OfferChapter has
            // returned. The captured chapter pointer keeps the chapter data alive until then.
            GameClient::UserInfo* user = Board::User();
            GameClient::ModItem* items = GameClient::Client::Ins ? GameClient::Client::Item() : nullptr;
            auto owned = items && chapter->Currency ? items->GetItem(chapter->Currency->ID) : nullptr;
            // The tests run from left to right, so ChangeAmount, which takes the price, is reached
            // only when both a user and the currency item exist. If it returns false, the chapter
            // stays as it was and the tip names the currency.
            if (!user || !owned || !owned->ChangeAmount(-chapter->CurrencyAmount)) {
                CommonTip::Show((chapter->Currency ? chapter->Currency->Name : std::string()) +
                                ToLocalized("BIKEBOARD_BUY_1"));
                return;
            }
            // Comes after the payment, so a refused payment cannot open a chapter. It must also
            // come before onBought, whose callbacks redraw the lock state.
            user->SetChapter(user->Chapter() + 1);
            if (onBought) onBought();
            CommonTip::Show(ToLocalized("GAMEUI_CHAPTERCHOOSEBOARD_CELLVIEWSELECTED_3"));
        },
        nullptr);
}

// Lays the first `n` levels of `chapter` out as markers under `parent` at the chapter line's points,
// making the markers missing from `templ`; the others are hidden. `own` ties each marker to its owner.
void LayOutMarkers(std::vector<Engine::Ref<LevelItem>>& items, Engine::GameObject* templ, Engine::Transform* parent,
                   const GameClient::ChapterInfo* chapter, const std::vector<GameClient::MatchInfoPtr>& matches,
                   size_t n, const std::function<void(LevelItem&)>& own) {
    // Markers are kept and reused between calls. Hiding them all first removes those left over
    // when the new chapter has fewer levels than the last one.
    for (auto& item : items)
        if (item) item->gameObject()->SetActive(false);
    // The caller's n is only an upper limit: a limit of 10 with 7 matches lays out 7 markers.
    n = std::min(n, matches.size());
    // Makes only the shortfall: with 5 markers present and 8 needed, three are added. Without a
    // template or a parent nothing is made, and the loop further down uses the markers there are.
    for (int made = 0; items.size() < n && templ && parent; ++made) {
        Engine::GameObject* g = Engine::Instantiate(templ, parent);
        g->SetActive(false);
        g->SetName("levelItem" + std::to_string(made));
        LevelItem* item = g->GetComponent<LevelItem>();
        // Returning here also skips the layout, so the markers hidden above stay hidden.
        if (!item) {
            Engine::Debug::LogError("the level marker template has no LevelItem");
            Engine::Destroy(g);
            return;
        }
        items.emplace_back(item);
    }
    // The two branches differ in value category, so the result is a temporary vector; binding it
    // to a const reference keeps it alive to the end of the function. With no line data it is
    // empty and the markers keep their positions.
    const auto& points = chapter && chapter->Data && chapter->Data->UILine ? chapter->Data->UILine->PointList
                                                                           : std::vector<GameClient::UILevelPointData>{};
    for (size_t i = 0; i < n && i < items.size(); ++i) {
        LevelItem* item = items[i].get();
        if (!item) continue;
        // Must precede SetData: the current level's marker asks for focus from inside it, and
        // LevelItemFocusable::Focus gives up on an inactive object.
        item->gameObject()->SetActive(true);
        item->transform()->SetLocalScale(Engine::Vector3::one());
        if (i < points.size())
            if (auto* rt = item->GetComponent<Engine::RectTransform>())
                rt->SetAnchoredPosition({points[i].PosX, points[i].PosY});
        // The owner has to be set before SetData, which may call IsCurrentMatch; a marker with
        // neither board nor page can never become the current one.
        own(*item);
        item->SetData(static_cast<int>(i), matches[i]);
    }
}

}  // namespace

// ---- the chapter list ----

void ChapterItem::Reflect(Engine::TypeBuilder<ChapterItem>& t) {
    // Only the prefab's references are listed. The owning board and DataIndex are filled in by
    // SetData.
    t.Field("Name", &ChapterItem::Name)
        .Field("Name2", &ChapterItem::Name2)
        .Field("Desc", &ChapterItem::Desc)
        .Field("StarCount", &ChapterItem::StarCount)
        .Field("UnlockStarCount", &ChapterItem::UnlockStarCount)
        .Field("Icon", &ChapterItem::Icon)
        .Field("Bg", &ChapterItem::Bg)
        .Field("BgTop", &ChapterItem::BgTop)
        .Field("Lock", &ChapterItem::Lock)
        .Field("StarCountTip", &ChapterItem::StarCountTip)
        .Field("tweenalpha", &ChapterItem::tweenalpha)
        .Method("OnClick", &ChapterItem::OnClick);
}

// Called for each cell the list fills, so the fade restarts on every fill. `index` is the position
// in the sorted list, which the lock check takes, and CellViewSelected later uses it to find the
// chapter again.
void ChapterItem::SetData(ChapterChooseBoard* board, int index, const GameClient::ChapterData& data) {
    if (TweenCanvasGroupAlpha* fade = tweenalpha.get()) {
        fade->ResetToBeginning();
        fade->PlayForward();
    }
    _chapterChooseBoard = board;
    DataIndex = index;
    SetText(Name, data.Name);
    SetText(Name2, data.Name);
    SetText(Desc, data.Description);
    if (Engine::RawImage* icon = Icon.get())
        if (Engine::Texture2D* tex = UIDataDef::GetModeLinTexture(data.Icon)) icon->SetTexture(tex);
    switch (Chapters().CheckChapterLock(index)) {
        case GameClient::ChapterLockState::Locked: SetLock(data); break;
        case GameClient::ChapterLockState::Current: SetCurrent(data); break;
        case GameClient::ChapterLockState::Open: SetUnlock(data); break;
    }
}

// Sets the same switches as SetUnlock to their opposites, because a refilled cell may have shown a
// chapter in the other state. A new element that depends on the lock needs a line in both.
void ChapterItem::SetLock(const GameClient::ChapterData& data) {
    Show(Bg, false);
    Show(BgTop, false);
    Board::SetActive(Lock, true);
    if (Engine::Text* n = Name2.get()) n->gameObject()->SetActive(true);
    SetText(UnlockStarCount, std::to_string(data.UnlockStarCount));
    Board::SetActive(StarCountTip, false);
}

void ChapterItem::SetUnlock(const GameClient::ChapterData& data) {
    Show(Bg, true);
    Show(BgTop, true);
    Board::SetActive(Lock, false);
    if (Engine::Text* n = Name2.get()) n->gameObject()->SetActive(false);
    Board::SetActive(StarCountTip, true);
    SetText(StarCount, StarText(data.ID));
}

// Does nothing until SetData has tied the cell to a board.
void ChapterItem::OnClick() {
    if (ChapterChooseBoard* b = _chapterChooseBoard.get()) b->CellViewSelected(*this);
}

void ChapterChooseBoard::Reflect(Engine::TypeBuilder<ChapterChooseBoard>& t) {
    t.Field("Scroller", &ChapterChooseBoard::Scroller)
        .Field("CellSize", &ChapterChooseBoard::CellSize)
        .Field("currentScrollerPosition", &ChapterChooseBoard::currentScrollerPosition);
}

ChapterChooseBoard* ChapterChooseBoard::Show() {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    auto group = menu->Cover({UICommonItem::MENU_BACKGROUND, UIPrefabPath, UICommonItem::TOP_BOARD}, "ChapterChooseBoard",
                             false);
    // The 1 is the board's place in the list given to Cover, where the background comes first.
    // Reordering that list means changing this number too.
    ChapterChooseBoard* board = menu->BoardOf<ChapterChooseBoard>(group, 1);
    if (GameClient::ModAds* ads = GameClient::ModAds::Current()) ads->ShowInterAdsInBoard();
    return board;
}

void ChapterChooseBoard::OnUISpawned() {
    SingleUIStackBehaviour::OnUISpawned();
    // The list needs its source before Reload, which makes it ask for cells through FillCell.
    if (Engine::ListView* list = Scroller.get()) list->SetDataSource(this);
    Reload();
    if (!Joystick::FocusManager::TVMode()) return;
    // A focus remembered by CellViewSelected wins, so coming back from a chapter returns to its
    // cell. Only without one is the cell at the player's chapter taken.
    if (!focus) {
        const int current = Board::User() ? Board::User()->Chapter() : 0;
        if (Engine::ListView* list = Scroller.get()) focus = FocusableIn(list->CellAt(current));
    }
    // The callback runs 0.05 seconds later, when the board may be gone, so it holds a Ref and
    // checks it along with the focus manager and the remembered item.
    Engine::Ref<ChapterChooseBoard> self(this);
    Delay::DelayInvoke(
        this,
        [self] {
            ChapterChooseBoard* b = self.get();
            Joystick::FocusManager* fm = Joystick::FocusManager::Ins();
            if (b && fm && b->focus) fm->Focus(b->focus.get());
        },
        0.05f);
}

void ChapterChooseBoard::OnUILeaveStack() {
    SingleUIStackBehaviour::OnUILeaveStack();
    // Forgets the cell, so that the next opening starts from the player's chapter.
    focus = nullptr;
}

void ChapterChooseBoard::Reload() {
    ModMatch* chapters = ModMatch::Current();
    // Taken before ReloadData, since FillCell reads _data by index while the list refills.
    _data = chapters ? chapters->GetSortedChapterDatas() : std::vector<GameClient::ChapterDataPtr>{};
    if (Engine::ListView* list = Scroller.get()) {
        list->ReloadData();
        list->SetScrollOffset(currentScrollerPosition);
    }
}

void ChapterChooseBoard::JumpTo(int index) {
    if (Engine::ListView* list = Scroller.get()) list->JumpTo(index, 0.5f, 0.5f, false, 0.3f);
}

void ChapterChooseBoard::FillCell(Engine::GameObject* cell, int index) {
    // Leaves the cell untouched for an index outside the data or an empty entry.
    if (index < 0 || static_cast<std::size_t>(index) >= _data.size() || !_data[index]) return;
    cell->SetName("chapterItem" + std::to_string(index));
    if (ChapterItem* item = cell->GetComponent<ChapterItem>()) item->SetData(this, index, *_data[index]);
}

// With current chapter 2, a cell with Index 2 or lower opens its levels, Index 3 brings the
// purchase dialog, and anything later is turned down inside OfferChapter. The comparison uses the
// chapter's own Index, while the level board is opened by list position.
void ChapterChooseBoard::CellViewSelected(ChapterItem& cell) {
    const int position = cell.DataIndex;
    if (position < 0 || static_cast<std::size_t>(position) >= _data.size() || !_data[position]) return;
    const GameClient::ChapterData& data = *_data[position];
    GameClient::UserInfo* user = Board::User();
    const int current = user ? user->Chapter() : 0;
    if (data.Index <= current) {
        focus = FocusableIn(cell.gameObject());
        LevelChooseBoard::Show(position, false);
        return;
    }
    // Both callbacks run after this method has returned, so board and cell are held by Ref and
    // tested again before use.
    Engine::Ref<ChapterChooseBoard> self(this);
    Engine::Ref<ChapterItem> item(&cell);
    OfferChapter(
        _data[position], true,
        [self, item] {
            if (ChapterChooseBoard* b = self.get(); b && item) b->focus = FocusableIn(item->gameObject());
        },
        [self] {
            if (ChapterChooseBoard* b = self.get()) b->Reload();
        });
}

// ---- the star chest ----

void RewardCase::Init(const GameClient::ChapterInfo& info) {
    // A chapter without data gets id -1, which leaves the chest in state None and makes
    // OnPointerClick ignore it.
    chapterId_ = info.Data ? info.Data->ID : -1;
    state = chapterId_ >= 0 ? Chapters().GetRewardCaseState(chapterId_) : GameClient::RewardCaseState::None;
    Board::SetActive(Effect, state == GameClient::RewardCaseState::CanGet);
    if (Engine::Image* c = Case.get()) {
        Engine::Sprite* s = state == GameClient::RewardCaseState::Rewarded ? UIDataDef::Sprite_Icon_Case_Open()
                                                                            : UIDataDef::Sprite_Icon_Case_Close();
        if (s) c->SetSprite(s);
    }
}

// Acts on the state stored by the last Init, not on a fresh one.
void RewardCase::OnPointerClick(Engine::PointerEventData&) {
    if (chapterId_ < 0) return;
    switch (state) {
        case GameClient::RewardCaseState::Rewarded:
            PlaySound(SfxType::SFX_Btn);
            CommonTip::Show(ToLocalized("GAMEUI_REWARDCASE_ONPOINTERCLICK_1"));
            break;
        case GameClient::RewardCaseState::NotReach:
            PlaySound(SfxType::SFX_Btn);
            CommonTip::Show(ToLocalized("GAMEUI_REWARDCASE_ONPOINTERCLICK"));
            break;
        case GameClient::RewardCaseState::CanGet: {
            // The reward callback captures the id by value and not the chest, so it does not
            // depend on this object still existing when it runs.
            const int id = chapterId_;
            Chapters().GetPerfectReward(id, [id](bool ok) {
                if (!ok) return;
                PlaySound(SfxType::SFX_Blink);
                if (auto chapter = Chapters().GetChapter(id)) {
                    if (VantorUI::UIEvents::RewardsGranted.empty()) Engine::Debug::Log("[UI] not available: reward dialog");
                    VantorUI::UIEvents::RewardsGranted(chapter->RewardList);
                }
            });
            break;
        }
        case GameClient::RewardCaseState::None: break;
    }
    // Reached after every case of the switch: the state is read anew, so a reward granted within
    // the call shows at once as an open chest without its effect.
    Init(*Chapters().GetChapterInfo(chapterId_));
}

// ---- the level markers ----

void LevelItem::Reflect(Engine::TypeBuilder<LevelItem>& t) {
    t.Field("Bg", &LevelItem::Bg)
        .Field("Outside", &LevelItem::Outside)
        .Field("Board", &LevelItem::Board)
        .Field("Icon", &LevelItem::Icon)
        .Field("OutLine", &LevelItem::OutLine)
        .Field("AllStar", &LevelItem::AllStar)
        .Field("BoardPos", &LevelItem::BoardPos)
        .Field("UnlockStarText", &LevelItem::UnlockStarText)
        .Field("Stars", &LevelItem::Stars);
}

// The badge is the parent object of Bg, so switching it hides or shows Bg and whatever else hangs
// there. Null when Bg is unset or has no parent.
Engine::GameObject* LevelItem::Badge() const {
    Engine::Image* bg = Bg.get();
    Engine::Transform* parent = bg ? bg->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

// Shows one of four looks: locked, open without stars, current, or played with at least one star.
// Markers are reused for other levels, so each branch has to set every part that another branch
// changes.
void LevelItem::SetData(int index, GameClient::MatchInfoPtr info) {
    Index = index;
    // Undoes the yellow outline that IsCurrentMatch may have given this marker on an earlier
    // layout.
    SetColor(OutLine, UIDataDef::OutBlue);
    Info = std::move(info);
    const int stars = Info ? Info->GetStarCount() : 0;
    for (size_t k = 0; k < Stars.size(); ++k) {
        Show(Stars[k], static_cast<int>(k) < stars);
        SetColor(Stars[k], static_cast<int>(k) < stars ? Engine::Color::white() : Engine::Color{0, 0, 0, 1});
        SetColor(Stars[k], UIDataDef::StarBlue);
    }
    auto badge = [this](bool on) {
        if (Engine::GameObject* b = Badge()) b->SetActive(on);
    };
    // A marker without a level is drawn as locked too, with 0 as its star requirement.
    if (!Info || !Info->IsUnlocked()) {
        for (auto& s : Stars) Show(s, false);
        if (Engine::Text* t = UnlockStarText.get()) t->gameObject()->SetActive(true);
        Show(Outside, false);
        Show(Board, false);
        badge(true);
        SetSprite(Bg, "Icon_Level_Lock");
        SetText(UnlockStarText, std::to_string(Info && Info->Data ? Info->Data->UnlockStarCount : 0) +
                                    ToLocalized("GAMEUI_LEVELITEM_SETDATA"));
        return;
    }
    // Each star stands for its own task, not for the number won: results true, false, true give
    // yellow, grey, yellow. A star beyond the end of TaskResults stays grey.
    for (size_t k = 0; k < Stars.size(); ++k) {
        Show(Stars[k], true);
        const bool won = k < Info->TaskResults.size() && Info->TaskResults[k];
        SetColor(Stars[k], won ? UIDataDef::StarYellow : kStarGrey);
    }
    if (Engine::Text* t = UnlockStarText.get()) t->gameObject()->SetActive(false);
    badge(false);
    // Starts from the plain open look. IsCurrentMatch must come last, because for the current
    // level it hides the badge again and brings back Board and Outside.
    if (stars == 0) {
        for (auto& s : Stars) Show(s, false);
        badge(true);
        Show(Outside, false);
        Show(Board, false);
        SetSprite(Bg, "Icon_Level_Open");
        IsCurrentMatch();
        return;
    }
    SetBoard(false);
    if (Engine::GameObject* all = AllStar.get()) all->transform()->SetLocalPosition({0.0f, -28.0f, 0.0f});
}

void LevelItem::SetBoard(bool isCurrent) {
    Show(Board, true);
    SetIcon();
    if (isCurrent) {
        SetSprite(Board, "Icon_Board_Normal");
        Show(Outside, true);
        // Only the current level asks for focus, and the request takes effect two frames later in
        // FocusLater.
        if (LevelItemFocusable* f = GetComponent<LevelItemFocusable>()) f->Focus();
    } else {
        SetSprite(Board, "Icon_Board_Daoju");
        Show(Outside, false);
    }
}

void LevelItem::SetIcon() {
    if (!Info || !Info->Data) return;
    using GameClient::GameMode;
    switch (Info->Data->GameMode) {
        case GameMode::Racing:
        case GameMode::Elimination:
        case GameMode::Timing: SetSprite(Icon, "Icon_Normal"); break;
        case GameMode::RacingProp:
        case GameMode::EliminationProp: SetSprite(Icon, "Icon_Daoju"); break;
        // Any other mode leaves the icon as it was.
        default: break;
    }
}

// More than a test: on success it also turns this marker into the highlighted one. The current
// level is the unlocked one without stars that has the lowest Index; if 1 has stars while 2 and 3
// are unlocked without any, it is 2.
bool LevelItem::IsCurrentMatch() {
    const LevelChooseBoard* b = board.get();
    const LevelPage* p = page.get();
    if ((!b && !p) || !Info || !Info->Data) return false;
    const GameClient::MatchInfo* current = nullptr;
    for (const auto& m : b ? b->matchList : p->matchList)
        if (m && m->Data && m->IsUnlocked() && m->GetStarCount() == 0 &&
            (!current || m->Data->Index < current->Data->Index))
            current = m.get();
    // Compares the objects themselves, which works because LayOutMarkers gives markers their
    // levels from the owner's matchList. If no level qualifies, current is null and no marker
    // matches.
    if (current != Info.get()) return false;
    if (Engine::GameObject* badge = Badge()) badge->SetActive(false);
    SetColor(OutLine, UIDataDef::OutYello);
    SetBoard(true);
    return true;
}

void LevelItem::OnPointerClick(Engine::PointerEventData&) {
    if (!Info) return;
    if (Info->IsUnlocked())
        GamePrepareBoard::Show(Info, false);
    else
        CommonTip::Show(ToLocalized("GAMEUI_LEVELITEM_ONPOINTERCLICK"));
}

void LevelItemFocusable::Focus() {
    if (!Joystick::FocusManager::TVMode() || !isActiveAndEnabled()) return;
    // The chapter's memory is read now: the root's own pick of a first element, when the cells
    // register next frame, is not the player's choice.
    const LevelItem* item = GetComponent<LevelItem>();
    const LevelChooseBoard* b = item ? item->board.get() : nullptr;
    int index = item ? item->Index : -1;
    // A marker remembered for this chapter takes precedence over the current level. The index is
    // passed to the routine by value, so later focus changes do not alter it.
    if (b)
        if (auto it = LastFocusLevelItem.find(b->CurrentChapterID); it != LastFocusLevelItem.end()) index = it->second;
    StartRoutine(FocusLater(index));
}

Engine::Routine LevelItemFocusable::FocusLater(int index) {
    // Cells register with the focus root on the next frame, so waiting two frames puts this choice
    // after the root's own first pick.
    co_await Engine::NextFrame{};
    co_await Engine::NextFrame{};
    LevelItemFocusable* target = Cell(index);
    // Falls back to this marker when the remembered index no longer leads to one.
    if (Joystick::FocusManager* fm = Joystick::FocusManager::Ins()) fm->Focus(target ? target : this);
}

// Works only for markers owned by a LevelChooseBoard; on a LevelPage it returns null.
LevelItemFocusable* LevelItemFocusable::Cell(int index) const {
    const LevelItem* item = GetComponent<LevelItem>();
    const LevelChooseBoard* b = item ? item->board.get() : nullptr;
    if (!b || index < 0 || static_cast<size_t>(index) >= b->Items.size()) return nullptr;
    const LevelItem* other = b->Items[static_cast<size_t>(index)].get();
    return other ? other->GetComponent<LevelItemFocusable>() : nullptr;
}

void LevelItemFocusable::OnFocused(Joystick::FocusItemBase* lastFocus) {
    FocusItemPointerClick::OnFocused(lastFocus);
    LevelItem* item = GetComponent<LevelItem>();
    LevelChooseBoard* b = item ? item->board.get() : nullptr;
    if (!b || b->matchList.empty()) return;
    const size_t count = b->matchList.size();
    // Turns the marker's index into a scroll position from 0 to 1: index 3 of 10 levels gives 3 /
    // 9, about 0.33. A single level is handled apart to avoid dividing by zero.
    // LevelChooseBoard::Update does the scrolling.
    b->LerpTo = count == 1 ? 0.0f : static_cast<float>(item->Index) / static_cast<float>(count - 1);
    LastFocusLevelItem[b->CurrentChapterID] = item->Index;
}

// Left and right step through the levels by index, whatever their places on the winding map. At
// either end, for up and down, or when the neighbour has no focusable marker, the base class
// chooses.
Joystick::FocusItemBase* LevelItemFocusable::Get(Joystick::DirType dir, const Joystick::FocusItemList& list) {
    FirstFocus = false;
    const LevelItem* item = GetComponent<LevelItem>();
    const LevelChooseBoard* b = item ? item->board.get() : nullptr;
    if (b && (dir == Joystick::DirType::Left || dir == Joystick::DirType::Right)) {
        const int last = static_cast<int>(b->matchList.size()) - 1;
        const int i = item->Index;
        const bool right = dir == Joystick::DirType::Right;
        if (right ? i < last : i > 0)
            if (LevelItemFocusable* next = Cell(right ? i + 1 : i - 1)) return next;
    }
    return FocusItemPointerClick::Get(dir, list);
}

// ---- the level board ----

void LevelChooseBoard::Reflect(Engine::TypeBuilder<LevelChooseBoard>& t) {
    // The prefab field "LevelItem" is stored in LevelItemTemplate; the two names differ, so
    // renaming either must keep this pairing.
    t.Field("ChapterName", &LevelChooseBoard::ChapterName)
        .Field("StarState", &LevelChooseBoard::StarState)
        .Field("Bg", &LevelChooseBoard::Bg)
        .Field("LineBg", &LevelChooseBoard::LineBg)
        .Field("Scroll", &LevelChooseBoard::Scroll)
        .Field("LevelItem", &LevelChooseBoard::LevelItemTemplate)
        .Field("ScrollTime", &LevelChooseBoard::ScrollTime)
        .Field("Case", &LevelChooseBoard::Case);
}

LevelChooseBoard* LevelChooseBoard::Show(int chapterID, bool destroyBefore) {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    auto group = menu->Cover({UIPrefabPath, UICommonItem::TOP_BOARD}, "LevelChooseBoard", destroyBefore);
    LevelChooseBoard* board = menu->BoardOf<LevelChooseBoard>(group, 0);
    if (!board) return nullptr;
    // Set only after Cover, so an OnUISpawned running inside Cover finds no group and skips Init
    // while CurrentChapterID is not yet assigned.
    GroupIns = group;
    board->CurrentChapterID = chapterID;
    board->CurrentShowListIndex = 0;
    board->Init();
    // Cleared after Init, which scrolls to the player's progress only while it is set. Later
    // refreshes leave the scroll position alone.
    IsFirstEnter = false;
    return board;
}

void LevelChooseBoard::OnUISpawned() {
    SingleUIStackBehaviour::OnUISpawned();
    // Back from the preparation board, a race or a dialog: newly won stars and unlocked levels show.
    if (GroupIns) Init();
}

void LevelChooseBoard::OnUILeaveStack() {
    SingleUIStackBehaviour::OnUILeaveStack();
    GroupIns = nullptr;
}

void LevelChooseBoard::Init() {
    // A negative target means no automatic scrolling; Update stays idle until a marker gets the
    // focus.
    LerpTo = -1.0f;
    try {
        Chapter = Chapters().GetChapterInfo(CurrentChapterID);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("LevelChooseBoard: ") + e.what());
        // Leaves the board's previous chapter, levels and texts in place.
        return;
    }
    // Must be filled before Reload, where the markers search it for the current level.
    matchList = Chapter->GetSortedMatches();
    SetText(ChapterName, Chapter->Data->Name);
    SetTexture(Bg, Chapter->Data->LevelBg);
    if (RewardCase* chest = Case.get()) chest->Init(*Chapter);
    Reload();
    if (IsFirstEnter) JumpToCurrent();
    SetText(StarState, StarText(CurrentChapterID));
}

void LevelChooseBoard::Reload() {
    // Beside the line on the map the scroll view moves (the line covers the map exactly), so that
    // the tutorial finds them as the map's cells.
    Engine::RawImage* line = LineBg.get();
    LayOutMarkers(Items, LevelItemTemplate.get(), line ? line->transform()->parent() : nullptr, Chapter.get(), matchList,
                  matchList.size(), [this](LevelItem& item) { item.board = this; });
}

// Uses the first locked level in sorted order to choose one of three stops. A first lock at Index
// 6 gives k = 5 and the left end, Index 8 gives k = 7 and the middle, Index 11 gives k = 10 and
// the right end. With nothing locked the map stays at the left end.
void LevelChooseBoard::JumpToCurrent() {
    float position = 0.0f;
    for (const auto& m : matchList) {
        if (!m || !m->Data || m->IsUnlocked()) continue;
        const int k = m->Data->Index - 1;
        position = k <= 5 ? 0.0f : (k <= 9 ? 0.5f : 1.0f);
        break;
    }
    if (Engine::ScrollRect* s = Scroll.get()) s->SetHorizontalNormalizedPosition(position);
}

void LevelChooseBoard::Update() {
    Engine::ScrollRect* s = Scroll.get();
    if (LerpTo < 0.0f || !s) return;
    // Each frame covers a share of the remaining distance: 20% at 0.02 seconds. The cap at 1 keeps
    // a frame longer than 0.1 seconds from overshooting the target.
    const float t = std::min(1.0f, Engine::Time::deltaTime() * 10.0f);
    const float from = s->horizontalNormalizedPosition();
    s->SetHorizontalNormalizedPosition(from + (LerpTo - from) * t);
}

// ---- the chapter page ----

void LevelPage::Reflect(Engine::TypeBuilder<LevelPage>& t) {
    t.Field("Bg", &LevelPage::Bg)
        .Field("StarState", &LevelPage::StarState)
        .Field("UnlockStarCount", &LevelPage::UnlockStarCount)
        .Field("CurrencyAmount", &LevelPage::CurrencyAmount)
        .Field("Lock", &LevelPage::Lock)
        .Field("BtnUnLock", &LevelPage::BtnUnLock)
        .Field("BtnUnlockBeforeTip", &LevelPage::BtnUnlockBeforeTip)
        .Field("CurrencyIcon", &LevelPage::CurrencyIcon)
        .Field("Panel", &LevelPage::Panel)
        .Field("LevelItem", &LevelPage::LevelItemTemplate)
        .Method("onClick", &LevelPage::onClick);
}

// Chapter, DataIndex and matchList are set first because ApplyLock and the markers read them. At
// most kMaxLevels markers are laid out, even if the chapter has more levels.
void LevelPage::SetData(int index, std::shared_ptr<GameClient::ChapterInfo> info) {
    Chapter = std::move(info);
    DataIndex = index;
    matchList = Chapter ? Chapter->GetSortedMatches() : std::vector<GameClient::MatchInfoPtr>{};
    if (!Chapter || !Chapter->Data) return;
    SetTexture(Bg, Chapter->Data->LevelBg);
    SetText(StarState, StarText(Chapter->Data->ID));
    ApplyLock();
    Engine::GameObject* panel = Panel.get();
    LayOutMarkers(Items, LevelItemTemplate.get(), panel ? panel->transform() : nullptr, Chapter.get(), matchList,
                  kMaxLevels, [this](LevelItem& item) { item.page = this; });
}

// Runs every frame from Update as well as from SetData, so a lock that changes elsewhere shows
// without a reload. After a failed check DataIndex is -1 and the page stays quiet until the next
// SetData.
void LevelPage::ApplyLock() {
    if (!Chapter || !Chapter->Data || DataIndex < 0) return;
    const GameClient::ChapterData& data = *Chapter->Data;
    GameClient::ChapterLockState state;
    try {
        state = Chapters().CheckChapterLock(DataIndex);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("LevelPage: ") + e.what());
        DataIndex = -1;  // not again every frame
        return;
    }
    switch (state) {
        case GameClient::ChapterLockState::Locked: SetLock(data); break;
        case GameClient::ChapterLockState::Current: SetCurrent(data); break;
        case GameClient::ChapterLockState::Open: SetUnlock(data); break;
    }
}

void LevelPage::SetLock(const GameClient::ChapterData& data) {
    Board::SetActive(Lock, true);
    SetText(UnlockStarCount, std::to_string(data.UnlockStarCount));
    const GameClient::UserInfo* user = Board::User();
    // Decides between the purchase button and the "not yet" tip: with the player at chapter 2,
    // page 3 shows the button and page 4 the tip. The price and its icon are filled in only for
    // the button.
    const bool later = DataIndex > (user ? user->Chapter() : 0) + 1;
    Board::SetActive(BtnUnLock, !later);
    Board::SetActive(BtnUnlockBeforeTip, later);
    if (later) return;
    if (Engine::Image* icon = CurrencyIcon.get(); icon && data.Currency && data.Currency->Icon)
        if (auto* s = dynamic_cast<Engine::Sprite*>(data.Currency->Icon->Sprite())) icon->SetSprite(s);
    SetText(CurrencyAmount, std::to_string(data.CurrencyAmount));
}

void LevelPage::SetUnlock(const GameClient::ChapterData&) {
    Board::SetActive(Lock, false);
    Board::SetActive(BtnUnLock, false);
    Board::SetActive(BtnUnlockBeforeTip, false);
}

void LevelPage::onClick() {
    if (!Chapter || !Chapter->Data) return;
    Engine::Ref<LevelPage> self(this);
    // Passes no confirm step. The page may be gone by the time the purchase succeeds, so it is
    // held by Ref and its chapter is checked again.
    OfferChapter(Chapter->Data, false, nullptr, [self] {
        if (LevelPage* p = self.get(); p && p->Chapter && p->Chapter->Data) p->SetCurrent(*p->Chapter->Data);
    });
}

void LevelPage::Update() { ApplyLock(); }

// Drops the page's hold on the background texture and hides the markers. Update restores only the
// lock, so a page enabled again needs SetData to get its map back.
void LevelPage::OnDisable() {
    if (Engine::RawImage* bg = Bg.get()) bg->SetTexture(nullptr);
    for (auto& item : Items)
        if (item) item->gameObject()->SetActive(false);
}

}  // namespace GameUI
