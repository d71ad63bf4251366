/*
 * Lays the granted rewards out as copies of a prefab cell and decides from their types which
 * buttons appear and where "see" leads. Show puts the overlay up, stores the wanted target and
 * calls Init, which builds the cells and settles seeWhat and seeId. OnBtnSeeClick reads these two,
 * closes the dialog or leaves the race, and OpenTarget then sends the id to the opened board.
 * Cells stay in Items until the next Init or the despawn destroys them.
 */
#include "screens/menus/rewards/RewardDialog.h"

#include <cmath>

#include "engine/core/FieldValue.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "progression/guide/ModGuide.h"
#include "race/game/GameModeBase.h"
#include "screens/menus/rewards/MenuUtil.h"
#include "ui/UISeams.h"
#include "ui/common/UIDataDef.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"
#include "ui/scenes/SceneSwitch.h"

namespace GameUI {

using namespace MenuUtil;
using GameClient::ItemType;


void RewardItem::SetData(const GameClient::ItemData& item, int amount) {
    SetItemIcon(Icon, &item);
    if (!item.Name.empty()) SetText(Name, LocalizedUtil::ToLocalized("GAMEUI_REWARDITEM_SETDATA") + item.Name);
    SetText(Count, "x" + std::to_string(amount));
}

const std::vector<std::string>& RewardDialog::UINames() {
    static const std::vector<std::string> names{"UI/Dialog/DialogBlackBG", UIPrefabPath};
    return names;
}

RewardDialog* RewardDialog::Show(const GameClient::RewardList& rewards, GoToSee see) {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    VantorUI::UIGroupPtr group = menu->Overlay(UINames(), "");
    RewardDialog* dialog = group ? group->Get<RewardDialog>(1) : nullptr;
    if (!dialog) return nullptr;
    // The target has to be set before Init, which replaces it only when it is None and picks the
    // buttons from it.
    dialog->seeWhat = see;
    dialog->Init(rewards);
    return dialog;
}

Engine::Vector2 RewardDialog::GridSize(int n, float w, float h) {
    // With cells of 160 by 180, five rewards give 4 * 160 + 60 = 700 wide (three gaps of 20) and
    // two rows, 360 high; three rewards give 520 by 180.
    if (n > 3) return {4 * w + 60, h * std::ceil(n / 4.0f)};
    if (n <= 0) return {0, h};
    return {n * w + 20 * (n - 1), h};
}

void RewardDialog::Init(const GameClient::RewardList& rewards) {
    ClearItems();
    seeId = 0;
    // Rewards without a row are filtered out first, so the count and the cell positions have no
    // holes. The pointers lead into the caller's list and are used only within this call.
    std::vector<const GameClient::RewardItemInfo*> shown;
    for (const auto& r : rewards) {
        if (r.Data) shown.push_back(&r);
        else Engine::Debug::LogWarning("[RewardDialog] a reward names no item row; skipped");
    }
    const int n = static_cast<int>(shown.size());
    const Engine::Vector2 size = GridSize(n, ItemWidth, ItemHeight);
    if (Engine::RectTransform* grid = Content.get()) grid->SetSizeDelta(size);
    bool bike = false, hero = false;
    for (int i = 0; i < n; ++i) {
        const GameClient::RewardItemInfo& r = *shown[i];
        if (RewardItem* prefab = ItemPrefab.get()) {
            Engine::GameObject* go = Engine::Instantiate(prefab->gameObject());
            if (Engine::RectTransform* grid = Content.get()) go->transform()->SetParent(grid->transform(), false);
            go->transform()->SetLocalScale(Engine::Vector3::one());
            // Row-major cells from the grid's top left, four a row.
            if (auto* rt = go->GetComponent<Engine::RectTransform>()) {
                const int col = n > 3 ? i % 4 : i, row = n > 3 ? i / 4 : 0;
                const float gap = 20;
                // For i = 5 of six default-sized cells the grid is 700 by 360, so column 1, row 1
                // lands at x = -350 + 80 + 180 = -90 and y = 180 - 90 - 180 = -90.
                rt->SetAnchoredPosition({-size.x / 2 + ItemWidth / 2 + col * (ItemWidth + gap),
                                         size.y / 2 - ItemHeight / 2 - row * ItemHeight});
            }
            go->SetActive(true);
            auto* item = go->GetComponent<RewardItem>();
            item->SetData(*r.Data, static_cast<int>(r.Amount()));
            Items.emplace_back(item);
        }
        if (r.Data->Type == ItemType::Bike) {
            seeId = r.Data->ID;
            bike = true;
        } else if (r.Data->Type == ItemType::Hero) {
            // A bike outranks a hero whatever the order: for hero, bike, hero the id stays the
            // bike's. Among several bikes the last one wins.
            if (!bike) seeId = r.Data->ID;
            hero = true;
        }
    }
    if (seeWhat == GoToSee::None) {
        if (bike) seeWhat = GoToSee::GarageBoard;
        else if (hero) seeWhat = GoToSee::HeroBoard;
    }
    switch (seeWhat) {
        case GoToSee::None:
            SetActive(BtnOK, true);
            SetActive(BtnCancel, false);
            SetActive(BtnSee, false);
            SetActive(TagGameObject(), false);
            break;
        case GoToSee::GarageBoard:
        case GoToSee::HeroBoard:
            SetActive(BtnOK, false);
            SetActive(BtnCancel, true);
            SetActive(BtnSee, true);
            SetActive(TagGameObject(), true);
            SetText(TagText, LocalizedUtil::ToLocalized(seeWhat == GoToSee::GarageBoard
                                                            ? "GAMEUI_REWARDDIALOG_SETSEEWHAT"
                                                            : "GAMEUI_REWARDDIALOG_SETSEEWHAT_1"));
            break;
        case GoToSee::PropBoard:
        case GoToSee::WeaponBoard: break;
    }
}

Engine::Ref<Engine::GameObject> RewardDialog::TagGameObject() const {
    return Engine::Ref<Engine::GameObject>(TagText.get() ? TagText->gameObject() : nullptr);
}

// Unscaled time lets the click guard run out even while the time scale is zero.
void RewardDialog::Update() { timer += Engine::Time::unscaledDeltaTime(); }

void RewardDialog::OnBtnOKClick() {
    if (timer < time) return;
    if (ModMenu* menu = ModMenu::Ins()) menu->Back();
}

void RewardDialog::OnBtnSeeClick() {
    if (timer < time) return;
    // Target and id are copied because the lambda may run after the dialog has been taken down, so
    // it must not reach through this.
    const GoToSee target = seeWhat;
    const int id = seeId;
    auto open = [target, id] { OpenTarget(target, id); };
    if (Game::GameModeBase::Ins()) {
        if (GameClient::ModGuide* guides = GameClient::ModGuide::Current())
            guides->FinishGuide(GameClient::GuideType::StoryGuide_21_TaskBoard);
        if (GameUIInterface* scenes = GameUIInterface::Ins()) {
            // Inside a race the scene switch gets the opening of the board as a callback; without
            // a scene interface the code falls through to the plain path.
            scenes->ExitGame(VantorUI::UISeams::StoredGroup("MainBoard"), open);
            return;
        }
    }
    // Back comes first so that it takes this dialog off the stack and not the board opened next.
    if (ModMenu* menu = ModMenu::Ins()) menu->Back();
    open();
}

void RewardDialog::OpenTarget(GoToSee target, int id) {
    Engine::Debug::Log("==>seeid:" + std::to_string(id));
    GameClient::ModGuide* guides = GameClient::ModGuide::Current();
    // The board opens on the seen thing: it is sent the id by name.
    Engine::Value v;
    v.kind = Engine::Value::Kind::Int;
    v.i = id;
    if (target == GoToSee::GarageBoard) {
        if (guides) guides->FinishGuide(GameClient::GuideType::StoryGuide_18_BikeBoard);
        if (auto g = ModMenu::OpenIfThere({GaragePath, UICommonItem::TOP_BOARD}, "GarageBoard", false))
            if (Engine::GameObject* board = g->Instance(0)) board->SendMessage("SetSeeId", {v});
        return;
    }
    if (guides) guides->FinishGuide(GameClient::GuideType::StoryGuide_17_HeroBoard);
    if (auto g = ModMenu::OpenIfThere({HeroPath, UICommonItem::TOP_BOARD}, "HeroBoard", false))
        if (Engine::GameObject* board = g->Instance(0)) board->SendMessage("SetSeeId", {v});
}

void RewardDialog::ClearItems() {
    // Refs whose cell is already gone yield null and are passed over; the list is then emptied so
    // that no cell is destroyed twice.
    for (auto& item : Items)
        if (RewardItem* i = item.get()) Engine::Destroy(i->gameObject());
    Items.clear();
}

void RewardDialog::OnUIDespawn() {
    UIStackBehaviour::OnUIDespawn();
    ClearItems();
}

}  // namespace GameUI
