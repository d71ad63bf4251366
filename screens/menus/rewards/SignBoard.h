#pragma once
// The seven-day sign-in board: the days of the row, which are signed, today's (highlighted, wider,
// signable once a date) and each day's reward; signing lists the reward in the reward dialog. The
// rule button shows the rules while it is held.
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "progression/sign/ModSign.h"
#include "ui/stack/UIStack.h"

namespace GameUI {

enum class SignState { None = -1, Normal = 0, Already = 1, Current = 2 };

class SignItem : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(SignItem, Engine::MonoBehaviour, "GameUI.SignItem")
public:
    Engine::Ref<Engine::Text> Day, RewardText;
    Engine::Ref<Engine::Image> RewardIcon;
    Engine::Ref<Engine::GameObject> Bg, Flag;
    Engine::Ref<Engine::Button> BtnSign;
    std::vector<Engine::Ref<Engine::Graphic>> NeedGrey;
    // Today's day is this much wider than the others (laid out by the board).
    float flexibleWidth = 1;
    int day = 0;
    SignState state = SignState::None;
    bool grey = false;

    void SetData(int day, const GameClient::SignData* data, SignState state);
    void OnBtnSignClick();

    static void Reflect(Engine::TypeBuilder<SignItem>& t) {
        t.Field("Day", &SignItem::Day)
            .Field("RewardText", &SignItem::RewardText)
            .Field("RewardIcon", &SignItem::RewardIcon)
            .Field("Bg", &SignItem::Bg)
            .Field("Flag", &SignItem::Flag)
            .Field("BtnSign", &SignItem::BtnSign)
            .Field("NeedGrey", &SignItem::NeedGrey)
            .Method("OnBtnSignClick", &SignItem::OnBtnSignClick);
    }
};

class SignBoard : public VantorUI::SingleUIStackBehaviour<SignBoard> {
    VANTOR_COMPONENT(SignBoard, VantorUI::UIStackBehaviour, "GameUI.SignBoard")
public:
    static constexpr const char* UIPrefabPath = "UI/Board/SignBoard/SignBoard";
    static const std::vector<std::string>& UINames();

    std::vector<Engine::Ref<SignItem>> Items;  // the seven days in order
    float ItemWidth = 160, Spacing = 10;

    static SignBoard* Show();
    void Init();
    // Today's place in the row: the last day signed, plus one while today is not signed, held to 0..6.
    static int TodayPlace(int schedule, bool canSign);
    void ShowRule(bool show);

    void OnUISpawned() override;
    void OnUIDeOverlay() override { Init(); }
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<SignBoard>& t) {
        t.Field("Items", &SignBoard::Items).Field("ItemWidth", &SignBoard::ItemWidth).Field("Spacing", &SignBoard::Spacing);
    }

private:
    void Layout();
    int dayChange_ = 0;
};

// The rules of the sign-in: the shared rule dialog at its own resource.
struct SignRuleDialog {
    static constexpr const char* UIPrefabPath = "UI/Dialog/RuleDialog/SignRuleDialog";
    static bool Show(const std::string& text);
};

// Held down: the rules show; let go: they close.
class BtnSignRule : public Engine::MonoBehaviour, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
    VANTOR_COMPONENT(BtnSignRule, Engine::MonoBehaviour, "GameUI.BtnSignRule")
public:
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    static void Reflect(Engine::TypeBuilder<BtnSignRule>&) {}
};

}  // namespace GameUI
