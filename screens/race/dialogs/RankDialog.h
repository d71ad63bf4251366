#pragma once
// The standings of the current race, one row per racer (place, name, bike, time), the player's row
// highlighted and the winner's medal coloured; the rows follow the race every frame and are rebound
// when a racer changes place. Its next button opens the result board. It covers the page below it
// and does not pause the race.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/stack/UIStack.h"

namespace Game {
class RacerInfo;
}

namespace GameUI {

class RankListItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(RankListItem, Engine::MonoBehaviour, "GameUI.RankListItem")
public:
    Engine::Ref<Engine::Image> RankMedal;
    Engine::Ref<Engine::Text> RankNum, Name, Bike, RaceTime;
    Engine::Ref<Engine::Image> Bg;
    Engine::Ref<Engine::Component> racer;  // the racer the row shows (a Game::RacerInfo)
    int index = 0;                         // the row's place, from 1

    Game::RacerInfo* Racer() const;
    void SetData(int index, Game::RacerInfo* info);
    // Rebinds the row when another racer is now at its place; else only the time.
    void UpdateTime(Game::RacerInfo* info);
    void SetText(Game::RacerInfo* info, const std::string& text);

    static void Reflect(Engine::TypeBuilder<RankListItem>& t) {
        t.Field("RankMedal", &RankListItem::RankMedal)
            .Field("RankNum", &RankListItem::RankNum)
            .Field("Name", &RankListItem::Name)
            .Field("Bike", &RankListItem::Bike)
            .Field("RaceTime", &RankListItem::RaceTime)
            .Field("Bg", &RankListItem::Bg);
    }
};

class RankDialog : public VantorUI::UIStackBehaviour {
    VANTOR_COMPONENT(RankDialog, VantorUI::UIStackBehaviour, "GameUI.RankDialog")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/RankDialog/RankDialog";

    Engine::Ref<Engine::ScrollRect> Scroll;
    Engine::Ref<RankListItem> RankListItemPrefab;  // the row template, an inactive child
    Engine::Ref<Engine::RectTransform> GridRectTransform;
    float CellHeight = 100.0f;
    std::vector<Engine::Ref<RankListItem>> RankList;

    static RankDialog* Show();
    void Init();
    void ClearItems();
    void OnUIDespawn() override;
    void OnBtnNextClick();
    void Update() override;

    // Where the list starts for the player's place: 1 (top), 0.5 or 0 (bottom).
    static float ScrollPosition(int playerRank, int playerNum);

    static void Reflect(Engine::TypeBuilder<RankDialog>& t) {
        t.Field("Scroll", &RankDialog::Scroll)
            .Field("RankListItemPrefab", &RankDialog::RankListItemPrefab)
            .Field("GridRectTransform", &RankDialog::GridRectTransform)
            .Field("CellHeight", &RankDialog::CellHeight)
            .Method("OnBtnNextClick", &RankDialog::OnBtnNextClick);
    }

private:
    static constexpr float kSpacing = 15.0f;
};

}  // namespace GameUI
