/*
 * Shows the seven sign-in days as a centred row and grants the current day's reward on a click.
 * Init turns the sign record into one state per day, SetData dresses each cell by it, and Layout
 * runs last because it needs the widths SetData chose. A day change runs Init again, and a
 * successful sign opens the reward dialog.
 */
#include "screens/menus/rewards/SignBoard.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "screens/menus/rewards/MenuUtil.h"
#include "screens/menus/rewards/RewardDialog.h"
#include "ui/common/Dialogs.h"
#include "ui/common/UIDataDef.h"
#include "ui/effects/UIUtilities.h"
#include "ui/focus/FocusManager.h"
#include "ui/layers/Layers.h"
#include "ui/localization/Localization.h"

namespace GameUI {

using namespace MenuUtil;
using GameClient::ModSign;

void SignItem::SetData(int d, const GameClient::SignData* data, SignState s) {
    day = d;
    state = s;
    // d counts from 0, so the label shows d + 1; the last day, 6, has a text of its own.
    SetText(Day, d == 6 ? LocalizedUtil::ToLocalized("GAMEUI_UIGAMEOVERINFOONLINE_INIT_2")
                        : LocalizedDict::Ins().Localized("GAMEUI_UIGAMEOVERINFOONLINE_INIT", {std::to_string(d + 1)}));
    if (data && data->Reward.Data) {
        SetItemIcon(RewardIcon, data->Reward.Data.get());
        SetText(RewardText, "<color=#FBD471FF>" + data->Reward.Data->Name + ":</color>" + "x" +
                                std::to_string(static_cast<int>(data->Reward.Amount())));
    }
    const ModSign* sign = ModSign::Current();
    const bool signable = s == SignState::Current && sign && sign->CanSign();
    const bool current = s == SignState::Current;
    transform()->SetLocalScale(Engine::Vector3::one() * (current ? 0.95f : 0.9018f));
    // A current day that cannot be signed gets the same background as the past ones.
    SetActive(Bg, s == SignState::Already || (current && !signable));
    SetActive(Flag, signable);
    if (Engine::Button* b = BtnSign.get()) b->SetInteractable(signable);
    grey = s == SignState::Normal;
    for (auto& g : NeedGrey) KivoGrey::SetGreyMaterail(g.get(), grey);
    flexibleWidth = current ? 1.05f : 1.0f;
    // In TV mode the signable button takes the focus at once, so it can be pressed without moving
    // there first.
    if (signable && TVMode() && BtnSign.get())
        if (auto* item = BtnSign->gameObject()->GetComponent<Joystick::FocusItemBase>()) {
            item->FirstFocus = true;
            item->ForceFirstFocus = true;
            if (Joystick::FocusManager* fm = Joystick::FocusManager::Ins()) fm->Focus(item);
        }
}

void SignItem::OnBtnSignClick() {
    ModSign* sign = ModSign::Current();
    std::shared_ptr<GameClient::RewardList> granted =
        state == SignState::Current && sign ? sign->SignToday() : nullptr;
    // Null covers a day that is not current, an absent sign record and a SignToday that grants
    // nothing; the dereference below relies on this return.
    if (!granted) {
        Play(SfxType::SFX_Cant);
        return;
    }
    Play(SfxType::SFX_Blink);
    if (Engine::Button* b = BtnSign.get()) b->SetInteractable(false);
    RewardDialog::Show(*granted, GoToSee::None);
}

const std::vector<std::string>& SignBoard::UINames() {
    static const std::vector<std::string> names{UICommonItem::MENU_BACKGROUND, UIPrefabPath,
                                                UICommonItem::TOP_BOARD_BACK};
    return names;
}

SignBoard* SignBoard::Show() {
    ModMenu* menu = ModMenu::Ins();
    return menu ? menu->BoardOf<SignBoard>(menu->Cover(UINames(), ""), 1) : nullptr;
}

// Schedule 2 with a sign still open gives 3, so days 0 to 2 are past and 3 is current; with
// nothing to sign it gives 2, and that day is current but not signable. Schedule 6 stays at 6.
int SignBoard::TodayPlace(int schedule, bool canSign) { return std::clamp(schedule + (canSign ? 1 : 0), 0, 6); }

void SignBoard::OnUISpawned() {
    SingleUIStackBehaviour<SignBoard>::OnUISpawned();
    // The dayChange_ test keeps a board that is spawned again from adding a second handler.
    if (ModSign* sign = ModSign::Current(); sign && !dayChange_)
        dayChange_ = sign->OnDayChange.Add([this] {
            if (SignBoard::Ins() == this) Init();
        });
    Init();
}

void SignBoard::OnDestroy() {
    // The handler captures this, so it has to be removed before the board goes.
    if (ModSign* sign = ModSign::Current(); sign && dayChange_) sign->OnDayChange.Remove(dayChange_);
    dayChange_ = 0;
}

void SignBoard::Init() {
    ModSign* sign = ModSign::Current();
    if (!sign) return;
    const int schedule = sign->Schedule();
    const int p = TodayPlace(schedule, sign->CanSign());
    for (size_t d = 0; d < Items.size() && d < 7; ++d)
        if (SignItem* item = Items[d].get()) {
            const int day = static_cast<int>(d);
            item->SetData(day, sign->Item(day),
                          day < p ? SignState::Already : day == p ? SignState::Current : SignState::Normal);
        }
    Layout();
}

void SignBoard::Layout() {
    float total = 0;
    for (auto& i : Items)
        if (SignItem* item = i.get()) total += ItemWidth * item->flexibleWidth + Spacing;
    // Each item takes its width plus Spacing, half of it on either side. With ItemWidth 100,
    // Spacing 10 and one widened item of seven, total is 705 + 70 = 775; x starts at -387.5 and a
    // plain first item is centred at -332.5.
    float x = -total / 2;
    for (auto& i : Items)
        if (SignItem* item = i.get()) {
            const float w = ItemWidth * item->flexibleWidth;
            if (auto* rt = item->gameObject()->GetComponent<Engine::RectTransform>()) {
                rt->SetSizeDelta({w, rt->sizeDelta().y});
                rt->SetAnchoredPosition({x + w / 2 + Spacing / 2, rt->anchoredPosition().y});
            }
            x += w + Spacing;
        }
}

void SignBoard::ShowRule(bool show) {
    if (show) {
        if (const ModSign* sign = ModSign::Current()) SignRuleDialog::Show(sign->SignHelp());
    } else if (ModMenu* menu = ModMenu::Ins()) {
        menu->Back();
    }
}

bool SignRuleDialog::Show(const std::string& text) {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return false;
    RuleDialog* dialog = menu->BoardOf<RuleDialog>(menu->Overlay({UIPrefabPath}, ""), 0);
    if (dialog) dialog->Init(text);
    return dialog != nullptr;
}

void BtnSignRule::OnPointerDown(Engine::PointerEventData&) {
    // The rule is shown while the button is held: the press opens the dialog and the release goes
    // back.
    if (SignBoard* board = SignBoard::Ins()) board->ShowRule(true);
}
void BtnSignRule::OnPointerUp(Engine::PointerEventData&) {
    if (SignBoard* board = SignBoard::Ins()) board->ShowRule(false);
}

}  // namespace GameUI
