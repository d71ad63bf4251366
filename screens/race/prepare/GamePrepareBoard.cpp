/*
 * Runs the screen before a race: it describes the match, shows the chosen hero, bike, weapon and
 * prop, and on start checks the requirements, takes the stamina and launches the race. Show puts
 * the board on the menu, stores the match in CurrentLevelInfo and calls Init, which relies on the
 * match having data. Coming back from a selection board redraws only the loadout, and leaving the
 * stack drops the match. The field traits at the end read, copy and write a task row as a pair of
 * references.
 */
#include "screens/race/prepare/GamePrepareBoard.h"

#include <exception>

#include "client/Client.h"
#include "client/DataDef.h"
#include "client/ModGame.h"
#include "client/ModIcon.h"
#include "client/ModSystem.h"
#include "client/records/ModHero.h"
#include "client/records/ModBike.h"
#include "client/records/ModProp.h"
#include "client/records/ModStamina.h"
#include "client/records/ModUser.h"
#include "client/records/ModWeapon.h"
#include "client/records/Progress.h"
#include "engine/core/Log.h"
#include "progression/challenge/ModChallenge.h"
#include "progression/tasks/TaskData.h"
#include "foundation/audio/SfxManager.h"
#include "screens/race/BoardUtil.h"
#include "screens/race/MenuBoards.h"
#include "ui/common/Atlas.h"
#include "ui/common/Dialogs.h"
#include "ui/common/UIDataDef.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace GameUI {

using GameClient::Client;
using GameClient::DataDef;
using GameClient::GameMode;
using GameClient::MatchMode;

namespace {

using namespace Board;



// With no row, or a row without an icon, the image keeps the sprite it had.
void SetIcon(Engine::Ref<Engine::Image>& image, const GameClient::ItemData* row) {
    Engine::Image* i = image.get();
    if (i && row && row->Icon) i->SetSprite(dynamic_cast<Engine::Sprite*>(row->Icon->Sprite()));
}


// The three refusals of the start button go through here, so each gives both the sound and the
// reason.
void Refuse(const std::string& tip) {
    if (SfxManager* sfx = SfxManager::Ins()) sfx->PlayOneShot(SfxType::SFX_Cant);
    CommonTip::Show(tip);
}

}  // namespace

// ---- the stamina effect ----

void ReduceStamina::Init() {
    // Fully transparent until Show plays the tweens.
    if (TweenCanvasGroupAlpha* a = Twa.get()) a->SetAlpha(0.0f);
}

void ReduceStamina::Show(int count) {
    SetText(Txt, "- " + std::to_string(count));
    // The casts bring two tween types to one pointer type, so a single loop can serve both; either
    // may be absent. Each is rewound first, so the effect plays in full again on a second start.
    for (UITweener* t : {static_cast<UITweener*>(Twa.get()), static_cast<UITweener*>(Twp.get())})
        if (t) {
            t->ResetToBeginning();
            t->PlayForward();
        }
}

// ---- the match details ----

void OnlineBoard::SetData(GameClient::MatchInfo& info) {
    gameObject()->SetActive(true);
    SetActive(Desc, true);
    SetActive(Reward, false);
    const GameClient::MatchData* data = info.Data.get();
    // Without data the mode is None, which in a normal match ends in the lap-race rows with 0
    // laps.
    const GameMode mode = data ? data->GameMode : GameMode::None;
    SetText(ModeName, DataDef::GameModeName(mode));
    // The mode name above is written in any case; without a Turn text the detail rows are left
    // alone.
    if (!Turn.get()) return;
    // The player is added to the enemies: 5 enemies show as 6 racers.
    const int racers = static_cast<int>(info.Enemys().size()) + 1;
    // Sets all three rows on each call, so no row stays visible from a match of another kind shown
    // before.
    auto rows = [this](bool laps, bool enemies) {
        SetActive(Turnob, laps);
        SetActive(Enmeyob, enemies);
        SetActive(Timeob, false);
    };
    switch (info.MatchMode) {
        case MatchMode::Normal:
            if (mode == GameMode::Elimination || mode == GameMode::EliminationProp) {
                rows(false, true);
                SetText(Enemy, std::to_string(racers));
                return;
            }
            if (mode == GameMode::Timing) {
                rows(false, false);
                return;
            }
            // A normal match that is neither elimination nor timed is treated as a lap race and
            // shares the rows of championship and online matches.
            [[fallthrough]];
        case MatchMode::Championship:
        case MatchMode::Online:
        case MatchMode::OnlineRandom:
            rows(true, true);
            SetText(Turn, std::to_string(data ? data->Turn : 0));
            SetText(Enemy, std::to_string(racers));
            return;
        case MatchMode::Challenge:
            // A challenge shows its three rewards where other matches have the description,
            // undoing the default set at the top.
            SetActive(Desc, false);
            SetActive(Reward, true);
            // The amounts are written one by one, so if the second throws, the first is already on
            // screen, and the second and third keep their old text.
            try {
                SetText(Reward0, std::to_string(info.GetRewardAmount(0)));
                SetText(Reward1, std::to_string(info.GetRewardAmount(1)));
                SetText(Reward2, std::to_string(info.GetRewardAmount(2)));
            } catch (const std::exception& e) {
                Engine::Debug::LogError(std::string("OnlineBoard: ") + e.what());
            }
            return;
        // Guide matches keep the description from the top of the method, and the rows stay as they
        // were.
        case MatchMode::Guide: return;
    }
}

// ---- the loadout slot ----

void BtnPrePareSelect::Awake() { bgImage = GetComponent<Engine::Image>(); }

// While pressed, the slot shows its frame and grows by 5 percent; OnPointerUp undoes both.
void BtnPrePareSelect::OnPointerDown(Engine::PointerEventData&) {
    if (Engine::Image* b = Board.get()) b->gameObject()->SetActive(true);
    transform()->SetLocalScale({1.05f, 1.05f, 1.05f});
}

void BtnPrePareSelect::OnPointerUp(Engine::PointerEventData&) {
    if (Engine::Image* b = Board.get()) b->gameObject()->SetActive(false);
    transform()->SetLocalScale(Engine::Vector3::one());
    // If the atlas has no such sprite, the background stays as it is.
    if (Engine::Image* bg = bgImage.get())
        if (Engine::Sprite* s = AtlasManager::GetSprite(UIDataDef::Atlas_UI_Name, "Frame_BG_Prop_53")) bg->SetSprite(s);
}

// ---- the board ----

void GamePrepareBoard::Reflect(Engine::TypeBuilder<GamePrepareBoard>& t) {
    t.Field("levelName", &GamePrepareBoard::levelName)
        .Field("LevelMode", &GamePrepareBoard::LevelMode)
        .Field("StationName", &GamePrepareBoard::StationName)
        .Field("LevelName2", &GamePrepareBoard::LevelName2)
        .Field("TargetDes", &GamePrepareBoard::TargetDes)
        .Field("staminaCount", &GamePrepareBoard::staminaCount)
        .Field("weaponCount", &GamePrepareBoard::weaponCount)
        .Field("propCount", &GamePrepareBoard::propCount)
        .Field("selectHeroIcon", &GamePrepareBoard::selectHeroIcon)
        .Field("selectWeaponIcon", &GamePrepareBoard::selectWeaponIcon)
        .Field("selectPropIcon", &GamePrepareBoard::selectPropIcon)
        .Field("selectBikeIcon", &GamePrepareBoard::selectBikeIcon)
        .Field("BG", &GamePrepareBoard::BG)
        .Field("BG2", &GamePrepareBoard::BG2)
        .Field("ReduceStaminaEffect", &GamePrepareBoard::ReduceStaminaEffect)
        .Field("Mask", &GamePrepareBoard::Mask)
        .Field("Boards", &GamePrepareBoard::Boards)
        .Field("Task", &GamePrepareBoard::Task)
        .Field("NormalInfo", &GamePrepareBoard::NormalInfo)
        .Field("OtherInfo", &GamePrepareBoard::OtherInfo)
        .Method("OnBtnStartGameClick", &GamePrepareBoard::OnBtnStartGameClick)
        .Method("OnBtnSelectHeroClick", &GamePrepareBoard::OnBtnSelectHeroClick)
        .Method("OnBtnChangeMotorClick", &GamePrepareBoard::OnBtnChangeMotorClick)
        .Method("OnBtnSelectWeaponClick", &GamePrepareBoard::OnBtnSelectWeaponClick)
        .Method("OnBtnSelectPropClick", &GamePrepareBoard::OnBtnSelectPropClick);
}

GamePrepareBoard* GamePrepareBoard::Show(GameClient::MatchInfoPtr info, bool destroyBefore) {
    // The menus' 3D model show turns its camera to the preparation position whenever this board
    // opens or refreshes, following the board's UI_EnterMenu.
    ModMenu* menu = ModMenu::Ins();
    // Init follows the match and its data without a test, so both are checked here, before the
    // menu is covered; a call without them changes nothing on screen.
    if (!menu || !info || !info->Data) return nullptr;
    // The board is the first of the two names, hence index 0 in BoardOf below.
    VantorUI::UIGroupPtr group = menu->Cover({UIPrefabPath, UICommonItem::TOP_BOARD}, "GamePrepareBoard", destroyBefore);
    GamePrepareBoard* board = menu->BoardOf<GamePrepareBoard>(group, 0);
    if (!board) return nullptr;
    GroupIns = group;
    // Must come before Init, which reads the match from this field.
    board->CurrentLevelInfo = std::move(info);
    board->Init();
    return board;
}

// The model show's camera goes to the preparation position here (see Show).
void GamePrepareBoard::Refresh() {}

// Fills what the kinds of match have in common first; the switch then picks the information panel
// and the source of the stamina cost.
void GamePrepareBoard::Init() {
    if (ReduceStamina* effect = ReduceStaminaEffect.get()) effect->Init();
    SetActive(Mask, false);
    GameClient::MatchInfo& info = *CurrentLevelInfo;
    const GameClient::MatchData& data = *info.Data;
    SetText(levelName, data.Name);
    SetText(LevelName2, data.Name);
    SetText(LevelMode, DataDef::GameModeName(data.GameMode));
    RefreshEquip();
    if (OnlineBoard* details = Boards.get()) details->SetData(info);
    SetText(TargetDes, LocalizedUtil::ToLocalized("GAMEUI_GAMEPREPAREBOARD_INIT"));
    // Switches the whole label on or off; the text is written only when it is shown.
    auto station = [this](bool show, const std::string& text) {
        if (Engine::Text* s = StationName.get()) {
            s->gameObject()->SetActive(show);
            if (show) s->SetText(text);
        }
    };
    // A task that is out of range or null gives an empty text.
    auto taskText = [&](size_t i) {
        const GameClient::TaskData* task = i < data.LevelTasks.size() ? data.LevelTasks[i] : nullptr;
        return task ? task->Description : std::string();
    };
    switch (info.MatchMode) {
        case MatchMode::Normal: {
            // The match holds its chapter weakly, so the chapter may be gone; the label is then
            // shown with an empty text.
            const auto chapter = data.Chapter.lock();
            station(true, chapter ? chapter->Description : std::string());
            SetActive(NormalInfo, true);
            SetActive(OtherInfo, false);
            // Bounded by both lists: with 3 tasks and 2 rows, only the first 2 tasks are written.
            for (size_t i = 0; i < data.LevelTasks.size() && i < Task.size(); ++i) {
                // TaskResults may be shorter than the task list; a task without a result counts as
                // not won and gets a grey star.
                const bool won = i < info.TaskResults.size() && info.TaskResults[i];
                if (Engine::Image* star = Task[i].Star.get())
                    star->SetColor(won ? UIDataDef::StarYellow : Engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
                std::string text = taskText(i);
                // Only the first task has this localized text added to its description.
                if (i == 0) text += LocalizedUtil::ToLocalized("GAMEUI_GAMEPREPAREBOARD_INIT_1");
                SetText(Task[i].TaskDesc, text);
            }
            SetText(staminaCount, std::to_string(data.NeedStamina));
            break;
        }
        case MatchMode::Championship:
            SetActive(NormalInfo, false);
            SetActive(OtherInfo, true);
            SetText(staminaCount, std::to_string(data.NeedStamina));
            break;
        // Challenges use the same panel as normal matches, but hide the station name.
        case MatchMode::Challenge:
            station(false, "");
            SetActive(NormalInfo, true);
            SetActive(OtherInfo, false);
            for (size_t i = 0; i < data.LevelTasks.size() && i < Task.size(); ++i) SetText(Task[i].TaskDesc, taskText(i));
            SetText(staminaCount, std::to_string(data.NeedStamina));
            break;
        case MatchMode::Online:
        case MatchMode::OnlineRandom:
            SetActive(NormalInfo, false);
            SetActive(OtherInfo, true);
            // For online matches the cost shown comes from the game mode, where the other kinds
            // read it from the match data.
            SetText(staminaCount, std::to_string(DataDef::GameModestaminaCount(data.GameMode)));
            break;
        case MatchMode::Guide: break;
    }
}

// Reads the choices from the user record on each call, so it can run at any time after a change.
// Without a user or a client it leaves the loadout as it is. The modules are tested one by one, so
// a missing one affects only its own slot.
void GamePrepareBoard::RefreshEquip() {
    GameClient::UserInfo* user = User();
    if (!user || !Client::Ins) return;
    GameClient::HeroDataPtr hero = Client::Hero() ? Client::Hero()->Item(user->ChoosedHeroID()) : nullptr;
    GameClient::BikeDataPtr bike = Client::Bike() ? Client::Bike()->Item(user->ChoosedBikeID()) : nullptr;
    // The model show (see Show) shows the chosen hero's and bike's models (their Prefab) here.
    SetIcon(selectHeroIcon, hero.get());
    SetIcon(selectBikeIcon, bike.get());

    GameClient::ModProp* props = Client::Prop();
    // Only the first equipped prop is shown. This branch hides the icon, so the other one has to
    // switch it on again before setting its sprite.
    if (user->EquipedPropList.empty() || !props) {
        if (Engine::Image* icon = selectPropIcon.get()) icon->gameObject()->SetActive(false);
        SetText(propCount, "0");
    } else {
        GameClient::PropInfoPtr prop = props->GetPropInfo(user->EquipedPropList.front());
        if (Engine::Image* icon = selectPropIcon.get()) icon->gameObject()->SetActive(true);
        SetIcon(selectPropIcon, prop ? prop->Data.get() : nullptr);
        // An equipped prop for which the module returns nothing shows a count of 0.
        SetText(propCount, std::to_string(prop ? static_cast<int>(prop->Amount()) : 0));
    }

    GameClient::ModWeapon* weapons = Client::Weapon();
    GameClient::WeaponDataPtr weapon = weapons ? weapons->Item(user->ChoosedWeaponID()) : nullptr;
    SetIcon(selectWeaponIcon, weapon.get());
    Engine::Text* count = weaponCount.get();
    // The parent is switched and not the text alone, so whatever else sits in the counter's row
    // disappears with the number.
    Engine::Transform* row = count ? count->transform()->parent() : nullptr;
    // Only a weapon marked Consum shows a count, which is 0 when none is owned. A weapon found
    // here also proves that weapons is not null, so the call below needs no test.
    if (weapon && weapon->Consum) {
        if (row) row->gameObject()->SetActive(true);
        GameClient::WeaponInfoPtr owned = weapons->GetWeaponInfo(weapon->ID);
        SetText(weaponCount, std::to_string(owned ? static_cast<int>(owned->Amount()) : 0));
    } else {
        if (row) row->gameObject()->SetActive(false);
        SetText(weaponCount, "\u221e");
    }
}

// This can also run before Show has stored a match, or after the board has dropped it, hence the
// test.
void GamePrepareBoard::OnUISpawned() {
    // Back from the hero, garage, weapon or prop board: the new choice shows.
    if (CurrentLevelInfo) RefreshEquip();
}

// Once the match is cleared, OnBtnStartGameClick returns at its first test. GroupIns is let go
// with it, as it was set for this showing of the board.
void GamePrepareBoard::OnUILeaveStack() {
    CurrentLevelInfo = nullptr;
    GroupIns = nullptr;
}

// The order protects the player's stamina: hero and bike are checked before anything is taken, the
// cost is paid next, and only then does the board leave and the race start.
void GamePrepareBoard::OnBtnStartGameClick() {
    // A copy of the pointer, not a reference to the field: going back in the menu can run
    // OnUILeaveStack, which clears CurrentLevelInfo, while info and data are used to the end of
    // this method.
    GameClient::MatchInfoPtr info = CurrentLevelInfo;
    GameClient::UserInfo* user = User();
    if (!info || !info->Data || !user) return;
    const GameClient::MatchData& data = *info->Data;
    // The requirement is compared by ID; a match without NeedHero accepts any hero, and the bike
    // test below works alike.
    if (data.NeedHero && user->ChoosedHeroID() != data.NeedHero->ID) {
        Refuse(LocalizedUtil::ToLocalized("GAMEUI_GAMEPREPAREBOARD_UPDATEMOTORINFO") + data.NeedHero->Name + "</color>");
        return;
    }
    if (data.NeedBike && user->ChoosedBikeID() != data.NeedBike->ID) {
        Refuse(LocalizedUtil::ToLocalized("GAMEUI_GAMEPREPAREBOARD_UPDATEMOTORINFO_1") + data.NeedBike->Name +
               "</color>");
        return;
    }
    // Other kinds of match are not started from this button, and they return before any stamina is
    // taken.
    if (info->MatchMode != MatchMode::Normal && info->MatchMode != MatchMode::Challenge) return;
    GameClient::ModStamina* stamina = Client::Stamina();
    // The cost goes in as a negative change, so a price of 5 is passed as -5. A false result is
    // taken as a refusal, so the balance is not compared separately here.
    if (!stamina || !stamina->ChangeStamina(-data.NeedStamina)) {
        Refuse(LocalizedUtil::ToLocalized("GAMEUI_CHAMPIONSHIPDETAILBOARD_ONENTERPREPARE_3"));
        return;
    }
    if (ReduceStamina* effect = ReduceStaminaEffect.get()) effect->Show(data.NeedStamina);
    if (info->MatchMode == MatchMode::Challenge) {
        if (GameClient::ModChallenge* challenges = GameClient::ModChallenge::Current()) {
            // An ID the challenge module rejects with out_of_range is only logged; the start goes
            // on.
            try {
                challenges->AddPlay(data.ID);
            } catch (const std::out_of_range&) {
                Engine::Debug::LogError("GamePrepareBoard: no challenge " + std::to_string(data.ID));
            }
        }
    }
    if (ModMenu* menu = ModMenu::Ins()) menu->Back(false);
    info->SetStoryPlayed();
    try {
        Client::Game()->StartGame(info, nullptr);
    } catch (const std::exception& e) {
        // A match that cannot be raced costs nothing.
        Engine::Debug::LogError(std::string("GamePrepareBoard: the race did not start: ") + e.what());
        // The reverse of the change made above: -5 there, +5 here.
        stamina->ChangeStamina(data.NeedStamina);
    }
}

// Opens only when there is a user, whose chosen hero this board reads back on return.
void GamePrepareBoard::OnBtnSelectHeroClick() {
    if (User()) MenuBoards::HeroBoard();
}

void GamePrepareBoard::OnBtnChangeMotorClick() {
    if (User()) MenuBoards::GarageBoard();
}

void GamePrepareBoard::OnBtnSelectWeaponClick() { MenuBoards::WeaponBoard(false); }

void GamePrepareBoard::OnBtnSelectPropClick() { MenuBoards::PropBoard(false); }

}  // namespace GameUI

namespace Engine {

// Names other than these two are skipped, and a missing one leaves its reference untouched. The
// first member that cannot be read ends the call with false, so out may be half filled by then.
bool FieldTraits<GameUI::LevelDialogTask>::Read(const Value& v, GameUI::LevelDialogTask& out, FieldContext& ctx) {
    if (v.kind != Value::Kind::Map) return false;
    for (const auto& [name, value] : v.members) {
        if (name == "Star" && !FieldTraits<Ref<Image>>::Read(value, out.Star, ctx)) return false;
        if (name == "TaskDesc" && !FieldTraits<Ref<Text>>::Read(value, out.TaskDesc, ctx)) return false;
    }
    return true;
}

// Each reference is copied through its own traits with the clone map; a plain assignment of the
// struct would bypass the map.
void FieldTraits<GameUI::LevelDialogTask>::Copy(GameUI::LevelDialogTask& dst, const GameUI::LevelDialogTask& src,
                                                 const CloneMap& map) {
    FieldTraits<Ref<Image>>::Copy(dst.Star, src.Star, map);
    FieldTraits<Ref<Text>>::Copy(dst.TaskDesc, src.TaskDesc, map);
}

// The two keys must stay the same as the names Read compares with. Read ignores unknown names, so
// a key changed only here would be lost on reading without an error.
Value FieldTraits<GameUI::LevelDialogTask>::Write(const GameUI::LevelDialogTask& t) {
    Value v;
    v.kind = Value::Kind::Map;
    v.members.emplace_back("Star", FieldTraits<Ref<Image>>::Write(t.Star));
    v.members.emplace_back("TaskDesc", FieldTraits<Ref<Text>>::Write(t.TaskDesc));
    return v;
}

}  // namespace Engine
