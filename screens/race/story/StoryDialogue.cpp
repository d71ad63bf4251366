/*
 * Leads from a chosen story level to its race. The dialog shows the level, checks the loadout,
 * takes the stamina and, after a short delay, closes itself and opens the story board with the
 * same match record. The board plays the match's chat lines one bubble at a time and starts the
 * race after the last one, or at once when there is nothing to tell. Each bubble reports the end
 * of its typing back to the board, whose schedule, isPlay, isOver and canNxt decide what the next
 * click does.
 */
#include "screens/race/story/StoryDialogue.h"

#include <cstdio>
#include <exception>

#include "client/Client.h"
#include "client/DataDef.h"
#include "client/ModGame.h"
#include "client/records/ModStamina.h"
#include "client/records/Progress.h"
#include "engine/core/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/scene/Delay.h"
#include "progression/ModMatch.h"
#include "progression/ModStory.h"
#include "progression/tasks/TaskData.h"
#include "screens/race/BoardUtil.h"
#include "screens/race/MenuBoards.h"
#include "ui/common/Atlas.h"
#include "ui/common/UIDataDef.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"
#include "ui/tween/EventDelegate.h"

namespace GameUI {

using GameClient::Client;
using GameClient::DataDef;
using namespace Board;

namespace {

// Pads to at least two digits and never cuts: 5 gives "05", 120 gives "120". The buffer has room
// for any 32-bit int.
std::string TwoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// A bubble's finish comes back by name, as a resource's callback entry would name it.
const bool kStoryItemMethods = [] {
    // Runs during static initialization, before any bubble exists. The string must stay equal to
    // the one StoryItem::SetData passes to Callback::Named.
    DelegateMethods::Register<StoryItem>("OnFinish", &StoryItem::OnFinish);
    return true;
}();

}  // namespace

// ---- the level dialog ----

void LevelDialog::Reflect(Engine::TypeBuilder<LevelDialog>& t) {
    t.Field("Icon", &LevelDialog::Icon)
        .Field("Name", &LevelDialog::Name)
        .Field("Mode", &LevelDialog::Mode)
        .Field("Index", &LevelDialog::Index)
        .Field("ModeDesc", &LevelDialog::ModeDesc)
        .Field("NeedHero", &LevelDialog::NeedHero)
        .Field("NeedBike", &LevelDialog::NeedBike)
        .Field("PropCount", &LevelDialog::PropCount)
        .Field("WeaponCount", &LevelDialog::WeaponCount)
        .Field("ChoosedHero", &LevelDialog::ChoosedHero)
        .Field("ChoosedBike", &LevelDialog::ChoosedBike)
        .Field("ChoosedProp", &LevelDialog::ChoosedProp)
        .Field("ChoosedWeapon", &LevelDialog::ChoosedWeapon)
        .Field("ReduceStaminaEffect", &LevelDialog::ReduceStaminaEffect)
        .Field("Mask", &LevelDialog::Mask)
        .Field("Task", &LevelDialog::Task)
        .Method("OnBtnOKClick", &LevelDialog::OnBtnOKClick)
        .Method("OnBtnHeroClick", &LevelDialog::OnBtnHeroClick)
        .Method("OnBtnBikeClick", &LevelDialog::OnBtnBikeClick)
        .Method("OnBtnWeaponClick", &LevelDialog::OnBtnWeaponClick)
        .Method("OnBtnPropClick", &LevelDialog::OnBtnPropClick);
}

// Returns null when there is no menu, level data or board. Init dereferences the level and its
// data unchecked, so both are tested here and the level is stored before Init runs.
LevelDialog* LevelDialog::Show(GameClient::MatchInfoPtr info) {
    ModMenu* menu = ModMenu::Ins();
    if (!menu || !info || !info->Data) return nullptr;
    LevelDialog* dialog = menu->BoardOf<LevelDialog>(menu->Overlay(UINames, ""), 1);
    if (!dialog) return nullptr;
    dialog->CurrentLevelInfo = std::move(info);
    dialog->Init();
    return dialog;
}

void LevelDialog::Init() {
    if (ReduceStamina* effect = ReduceStaminaEffect.get()) effect->Init();
    // OnBtnOKClick leaves the mask on once a start is paid for, and refuses clicks while it shows.
    // Clearing it here makes a reopened dialog usable again.
    SetActive(Mask, false);
    const GameClient::MatchInfo& info = *CurrentLevelInfo;
    const GameClient::MatchData& data = *info.Data;
    SetText(Name, data.Name);
    SetText(Mode, DataDef::GameModeName(data.GameMode));
    SetText(ModeDesc, DataDef::GameModeDesc(data.GameMode));
    if (Engine::RawImage* icon = Icon.get())
        if (Engine::Texture2D* picture = UIDataDef::GetModeTexture(data.GameMode)) icon->SetTexture(picture);
    // The level only refers weakly to its chapter, so the lock can come back empty, which then
    // counts as chapter index 0. Both indices are zero-based: chapter 1, level 4 reads "02-05".
    const auto chapter = data.Chapter.lock();
    SetText(Index, TwoDigits((chapter ? chapter->Index : 0) + 1) + "-" + TwoDigits(data.Index + 1));
    const std::string anyone = LocalizedUtil::ToLocalized("GAMEUI_CHAMPIONSHIPDETAILBOARD_INIT");
    SetText(NeedHero, data.NeedHero ? data.NeedHero->Name : anyone);
    SetText(NeedBike, data.NeedBike ? data.NeedBike->Name : anyone);
    RefreshEquip();
    // Stops at the shorter of the level's tasks and the dialog's rows. Results may be fewer than
    // tasks: a task without a result counts as not won and its star stays off.
    for (size_t i = 0; i < data.LevelTasks.size() && i < Task.size(); ++i) {
        const bool won = i < info.TaskResults.size() && info.TaskResults[i];
        if (Engine::Image* star = Task[i].Star.get()) star->gameObject()->SetActive(won);
        SetText(Task[i].TaskDesc, data.LevelTasks[i] ? data.LevelTasks[i]->Description : std::string());
    }
}

void LevelDialog::RefreshEquip() {
    ShowLoadout(ChoosedHero.get(), ChoosedBike.get(), ChoosedProp.get(), PropCount.get(), ChoosedWeapon.get(),
                WeaponCount.get(), false);
}

// Show stores the level only after it has obtained the board, so a spawn before that finds none
// and skips; Init then fills the loadout itself.
void LevelDialog::OnUISpawned() {
    // Back from the hero, garage, weapon or prop board: the new choice shows.
    if (CurrentLevelInfo) RefreshEquip();
}

// Checks run from free to costly: repeated click, loadout, then stamina. After the stamina is
// taken, the mask goes on and the story board is scheduled.
void LevelDialog::OnBtnOKClick() {
    GameClient::MatchInfoPtr info = CurrentLevelInfo;
    if (!info || !info->Data || (Mask && Mask->activeSelf())) return;
    const GameClient::MatchData& data = *info->Data;
    // These tips are silent, unlike the preparation board's.
    if (std::string refused = LoadoutRefusal(data); !refused.empty()) {
        CommonTip::Show(refused);
        return;
    }
    // This is the step that spends, so it comes after the loadout check: a refused loadout costs
    // nothing. The amount is passed negated, so a need of 5 asks for a change of -5. A missing
    // client and a refused change end in the same tip, with the dialog still open.
    GameClient::ModStamina* stamina = Client::Ins ? Client::Stamina() : nullptr;
    if (!stamina || !stamina->ChangeStamina(-data.NeedStamina)) {
        CommonTip::Show(LocalizedUtil::ToLocalized("GAMEUI_CHAMPIONSHIPDETAILBOARD_ONENTERPREPARE_3"));
        return;
    }
    SetActive(Mask, true);
    if (ReduceStamina* effect = ReduceStaminaEffect.get()) effect->Show(data.NeedStamina);
    // The stack outlives the dialog it closes: the story board opens from the menu layer's host.
    ModMenu* menu = ModMenu::Ins();
    Engine::MonoBehaviour* host = menu ? static_cast<Engine::MonoBehaviour*>(menu) : this;
    // The callback holds its own copy of the level pointer and nothing of the dialog, so it still
    // works once Back has taken the dialog off the stack. Back comes first, so that it closes the
    // dialog and not the story board opened next.
    Delay::DelayInvoke(
        host,
        [info] {
            if (ModMenu* m = ModMenu::Ins()) m->Back(false);
            StoryBoard::Show(info);
        },
        kStartDelay);
}

void LevelDialog::OnBtnHeroClick() { MenuBoards::HeroBoard(); }
void LevelDialog::OnBtnBikeClick() { MenuBoards::GarageBoard(); }
void LevelDialog::OnBtnWeaponClick() { MenuBoards::WeaponBoard(false); }
void LevelDialog::OnBtnPropClick() { MenuBoards::PropBoard(false); }

// ---- a chat bubble ----

void StoryItem::Reflect(Engine::TypeBuilder<StoryItem>& t) {
    t.Field("Icon", &StoryItem::Icon)
        .Field("IconBg", &StoryItem::IconBg)
        .Field("MsgPuppet", &StoryItem::MsgPuppet)
        .Field("Msg", &StoryItem::Msg)
        .Field("Typewriter", &StoryItem::Typewriter)
        .Field("LeftArrows", &StoryItem::LeftArrows)
        .Field("RightArrows", &StoryItem::RightArrows)
        .Field("LeftPos", &StoryItem::LeftPos)
        .Field("RightPos", &StoryItem::RightPos)
        .Field("ChatBox", &StoryItem::ChatBox);
}

// Lays the bubble out in one of two ways: beside a portrait on the left or right, or centred with
// no portrait or arrows when the line has no icon or its picture is not a Sprite. The copy of the
// line is kept because OnFinish needs its index later.
void StoryItem::SetData(const GameClient::StoryData& data) {
    storyData = data;
    Engine::RectTransform* iconBg = IconBg ? IconBg->rectTransform() : nullptr;
    Engine::Sprite* portrait = data.Icon ? dynamic_cast<Engine::Sprite*>(data.Icon->Sprite()) : nullptr;
    if (portrait) {
        const bool left = data.IsLeft;
        Alignment = left ? Engine::TextAnchor::UpperLeft : Engine::TextAnchor::UpperRight;
        if (iconBg) iconBg->SetAnchoredPosition(left ? LeftPos : RightPos);
        SetActive(LeftArrows, left);
        SetActive(RightArrows, !left);
        if (Engine::RectTransform* box = ChatBox.get()) {
            // The bubble grows away from its speaker, starting just past the portrait.
            box->SetPivot({left ? 0.0f : 1.0f, 0.5f});
            // The gap points towards the middle from either side. With a gap of 40, a left
            // portrait at x = 60 puts the box at 100, and a right one at -60 puts it at -100.
            const Engine::Vector2 at = left ? LeftPos : RightPos;
            box->SetAnchoredPosition({at.x + (left ? kBubbleGap : -kBubbleGap), 0.0f});
        }
        if (IconBg) IconBg->gameObject()->SetActive(true);
        if (Engine::Image* icon = Icon.get()) icon->SetSprite(portrait);
    } else {
        Alignment = Engine::TextAnchor::UpperCenter;
        if (IconBg) IconBg->gameObject()->SetActive(false);
        SetActive(LeftArrows, false);
        SetActive(RightArrows, false);
        if (Engine::RectTransform* box = ChatBox.get()) {
            box->SetPivot({0.5f, 0.5f});
            box->SetAnchoredPosition({0.0f, 0.0f});
        }
    }
    SetText(MsgPuppet, data.Msg);
    SetText(Msg, data.Msg);
    // Rewound after the text is set, so typing starts on the new line. The callback is added, not
    // replaced, which fits Play: it makes a new bubble for each line and calls SetData on it once.
    if (TypewriterEffect* tw = Typewriter.get()) {
        tw->ResetToBeginning();
        EventDelegate::Add(&tw->onFinished, EventDelegate::Callback::Named(this, "OnFinish"));
    }
}

void StoryItem::OnFinish() {
    if (StoryBoard* board = StoryBoard::Ins()) board->OnFinish(storyData.IndexInMatch);
}

// ---- the story board ----

void StoryBoard::Reflect(Engine::TypeBuilder<StoryBoard>& t) {
    // The template is bound under the name "StoryItem", which differs from its member
    // StoryItemTemplate; resources have to use the bound name.
    t.Field("Btn", &StoryBoard::Btn)
        .Field("List", &StoryBoard::List)
        .Field("StoryItem", &StoryBoard::StoryItemTemplate)
        .Field("InitSize", &StoryBoard::InitSize)
        .Method("OnBtnClick", &StoryBoard::OnBtnClick);
}

StoryBoard* StoryBoard::Show(GameClient::MatchInfoPtr match) {
    ModMenu* menu = ModMenu::Ins();
    if (!menu || !match) return nullptr;
    StoryBoard* board = menu->BoardOf<StoryBoard>(menu->Overlay({UIPrefabPath}, ""), 0);
    if (!board) return nullptr;
    // Hidden until Init knows there are lines to play; a match without any goes to the race
    // without the board being shown.
    board->gameObject()->SetActive(false);
    board->Match = std::move(match);
    board->Init();
    return board;
}

void StoryBoard::Init() {
    // Play makes the list taller with each bubble, so every opening starts again from the initial
    // size.
    if (Engine::RectTransform* list = List.get()) list->SetSizeDelta(InitSize);
    if (CommonBtn* btn = Btn.get())
        if (Engine::Button* b = btn->Btn.get()) {
            // Init runs on every Show. Without this, a reopened board would hold several listeners
            // and one click would act more than once.
            b->onClick.RemoveAllListeners();
            Engine::Ref<StoryBoard> self(this);
            b->onClick.AddListener([self] {
                if (StoryBoard* s = self.get()) s->OnBtnClick();
            });
        }
    schedule = 0;
    isPlay = isOver = canNxt = false;
    storyList.clear();
    // The list stays empty if the story was already played, the match has no data, or no story
    // module or lines exist. Each case leads straight to the race.
    if (Match && !Match->IsStoryPlayed && Match->Data)
        if (GameClient::ModStory* story = GameClient::ModStory::Current())
            storyList = story->GetStoryByMatchID(Match->Data->ID);
    if (storyList.empty()) {
        StartRace();
        return;
    }
    gameObject()->SetActive(true);
    Engine::Ref<StoryBoard> self(this);
    Delay::DelayInvoke(
        this,
        [self] {
            if (StoryBoard* s = self.get()) {
                s->Play(0);
                s->canNxt = true;
            }
        },
        kFirstLineDelay);
}

// Adds the bubble for one line and marks it as typing. An index outside the list, or a missing
// template or list, adds nothing.
void StoryBoard::Play(int index) {
    canNxt = false;
    Engine::GameObject* templ = StoryItemTemplate.get();
    Engine::RectTransform* list = List.get();
    if (!templ || !list || index < 0 || static_cast<size_t>(index) >= storyList.size()) return;
    Engine::GameObject* g = Engine::Instantiate(templ, list->transform());
    g->SetName("storyItem" + std::to_string(index));
    g->SetActive(true);
    g->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    StoryItem* item = g->GetComponent<StoryItem>();
    if (!item) {
        Engine::Debug::LogError("StoryBoard: the bubble template has no StoryItem");
        Engine::Destroy(g);
        return;
    }
    // Joins items before the position is worked out, because the count below includes this bubble.
    // The list also lets OnUIDespawn destroy it.
    items.emplace_back(item);
    currentShowItem = item;
    // The bubbles stack upwards from the list's foot: each new one pushes the older ones up.
    const Engine::Vector2 size = list->sizeDelta();
    list->SetSizeDelta({size.x, size.y + kLineHeight});
    // Centres the bubble in its own row: the first sits at -0.5 line heights, the second at -1.5,
    // the third at -2.5.
    if (auto* rt = dynamic_cast<Engine::RectTransform*>(g->transform()))
        rt->SetAnchoredPosition({0.0f, -(static_cast<float>(items.size()) - 0.5f) * kLineHeight});
    item->SetData(storyList[index]);
    isPlay = true;
    canNxt = true;
}

void StoryBoard::OnBtnClick() {
    if (!canNxt) return;
    if (isPlay) {
        if (StoryItem* item = currentShowItem.get())
            if (TypewriterEffect* tw = item->Typewriter.get()) tw->Finish();
        return;
    }
    if (!isOver) {
        Play(schedule);
        return;
    }
    // Blocks further clicks, so the race is not started twice. The record is then marked as
    // played, and Init skips the story for a played match.
    canNxt = false;
    if (GameClient::ModMatch* chapters = GameClient::ModMatch::Current())
        if (GameClient::MatchInfoPtr record = chapters->GetMatchInfo(Match->Data->ID)) record->SetStoryPlayed();
    StartRace();
}

// Moves schedule on to the next line to play. With three lines it reaches 3 after the last, which
// sets isOver.
void StoryBoard::OnFinish(int index) {
    if (index < schedule) Engine::Debug::LogError(kOrderError);
    isPlay = false;
    schedule += 1;
    if (schedule >= static_cast<int>(storyList.size())) isOver = true;
}

void StoryBoard::StartRace() {
    // An exception from the game's start is logged and goes no further, so it does not escape into
    // the button or the Show that led here.
    try {
        if (Client::Ins && Client::Game()) Client::Game()->StartGame(Match, nullptr);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("StoryBoard: the race did not start: ") + e.what());
    }
}

void StoryBoard::OnUIDespawn() {
    SingleUIStackBehaviour::OnUIDespawn();
    // Bubbles are instantiated by Play, so the board removes them itself. Any left in items would
    // push the next story's first line down, since the position follows from the count.
    for (auto& item : items)
        if (StoryItem* i = item.get()) Engine::Destroy(i->gameObject());
    items.clear();
    currentShowItem = nullptr;
}

}  // namespace GameUI
