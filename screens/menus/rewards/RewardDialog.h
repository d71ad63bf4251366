#pragma once
// The dialog that lists the rewards the player has just been granted (tasks, the sign-in, gift
// codes and packs, chapters, championships) as a grid of icons with amounts; it grants nothing
// itself. When the list holds a bike or a hero its "see" button opens the garage on that bike or
// the hero board on that hero, leaving a running race first. `RewardItem` is also the task
// board's reward row item.
#include <string>
#include <vector>

#include "client/records/Items.h"
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/stack/UIStack.h"

namespace GameUI {

enum class GoToSee { None = 0, GarageBoard = 1, HeroBoard = 2, PropBoard = 3, WeaponBoard = 4 };

class RewardItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(RewardItem, Engine::MonoBehaviour, "GameUI.RewardItem")
public:
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Text> Name, Count;

    void SetData(const GameClient::ItemData& item, int amount);

    static void Reflect(Engine::TypeBuilder<RewardItem>& t) {
        t.Field("Icon", &RewardItem::Icon).Field("Name", &RewardItem::Name).Field("Count", &RewardItem::Count);
    }
};

class RewardDialog : public VantorUI::UIStackBehaviour {
    VANTOR_COMPONENT(RewardDialog, VantorUI::UIStackBehaviour, "GameUI.RewardDialog")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/RewardDialog/RewardDialog";
    static const std::vector<std::string>& UINames();
    // Where "see" leads: the board's resource path and page name (the garage and hero boards of the
    // menus, opened by path so that a board not built yet only logs).
    static constexpr const char* GaragePath = "UI/Board/GarageBoard/GarageBoard";
    static constexpr const char* HeroPath = "UI/Board/HeroBoard/HeroBoard";

    Engine::Ref<Engine::RectTransform> Content;
    Engine::Ref<RewardItem> ItemPrefab;  // an inactive child, copied per reward
    float ItemWidth = 160, ItemHeight = 180;
    float DelayTime = 0.1f;
    Engine::Ref<Engine::GameObject> BtnOK, BtnCancel, BtnSee;
    Engine::Ref<Engine::Text> TagText;

    std::vector<Engine::Ref<RewardItem>> Items;
    GoToSee seeWhat = GoToSee::None;
    int seeId = 0;
    // Counts the time the dialog is shown and is never reset: only its first showing guards
    // against an early click.
    float timer = 0;
    float time = 0.5f;

    // Rewards naming no item row are skipped (logged).
    static RewardDialog* Show(const GameClient::RewardList& rewards, GoToSee see = GoToSee::None);
    void Init(const GameClient::RewardList& rewards);
    // The grid's size for n rewards: four a row beyond three, one row otherwise.
    static Engine::Vector2 GridSize(int n, float itemWidth, float itemHeight);

    void OnBtnOKClick();
    void OnBtnSeeClick();
    // Logs the id, finishes the target's guide and opens the garage or the hero board on it.
    static void OpenTarget(GoToSee target, int id);
    void Update() override;
    void OnUIDespawn() override;

    static void Reflect(Engine::TypeBuilder<RewardDialog>& t) {
        t.Field("Content", &RewardDialog::Content)
            .Field("ItemPrefab", &RewardDialog::ItemPrefab)
            .Field("ItemWidth", &RewardDialog::ItemWidth)
            .Field("ItemHeight", &RewardDialog::ItemHeight)
            .Field("DelayTime", &RewardDialog::DelayTime)
            .Field("BtnOK", &RewardDialog::BtnOK)
            .Field("BtnCancel", &RewardDialog::BtnCancel)
            .Field("BtnSee", &RewardDialog::BtnSee)
            .Field("TagText", &RewardDialog::TagText)
            .Method("OnBtnOKClick", &RewardDialog::OnBtnOKClick)
            .Method("OnBtnSeeClick", &RewardDialog::OnBtnSeeClick);
    }

private:
    void ClearItems();
    Engine::Ref<Engine::GameObject> TagGameObject() const;
};

}  // namespace GameUI
