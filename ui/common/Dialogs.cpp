/*
 * Opens and fills the shared popups on three layers: the message dialog on ModMenu, toasts and
 * waiting tips on ModTip, the click blocker on ModHelp. The static Show functions ask the layer
 * for an instance, pick the component out with BoardOf, then write its texts and callbacks; with
 * no layer they do nothing. An instance can come back from earlier use, so setup overwrites what
 * the last caller left. The back-key handler ends in the same message dialog, or quits directly
 * when the configuration allows it.
 */
#include "ui/common/Dialogs.h"

#include "client/Client.h"
#include "client/ModConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "services/native/ModNative.h"
#include "ui/common/UIDataDef.h"
#include "ui/localization/Localization.h"

namespace GameUI {


namespace {
// Moves only x, so the height and depth laid out in the prefab stay as they are. A missing
// component is ignored.
void SetLocalX(Engine::Component* c, float x) {
    if (!c) return;
    Engine::Transform* t = c->transform();
    Engine::Vector3 p = t->localPosition();
    p.x = x;
    t->SetLocalPosition(p);
}
void SetShown(Engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
}  // namespace

// ----- message dialog -----

const std::vector<std::string>& CommonDialog::UINames() {
    // The order matters: Show asks for index 1, which is the dialog itself, behind the black
    // background at index 0.
    static const std::vector<std::string> names{"UI/Dialog/DialogBlackBG", UIPrefabPath};
    return names;
}

CommonDialog* CommonDialog::Show(const char* title, const std::string& content, const std::string& confirmText,
                                 const std::string& cancelText, Action confirmAction, Action cancelAction) {
    ModMenu* menu = ModMenu::Ins();
    if (!menu) return nullptr;
    CommonDialog* d = menu->BoardOf<CommonDialog>(menu->Overlay(UINames(), ""), 1);
    // Runs on every Show, because a reused instance still carries the previous texts, button
    // layout and callbacks.
    if (d) d->Init(title, content, confirmText, cancelText, std::move(confirmAction), std::move(cancelAction));
    return d;
}

CommonDialog* CommonDialog::Show(const std::string& content, const std::string& confirmText, Action confirmAction) {
    // The null title leaves the shown one in place, and the empty cancel text makes Init hide the
    // cancel button and centre the confirm button.
    return Show(nullptr, content, confirmText, "", std::move(confirmAction), nullptr);
}

CommonDialog* CommonDialog::Show(const std::string& title, const std::string& content, const std::string& confirmText,
                                 Action confirmAction) {
    // c_str() is never null, so the title is always written here; an empty string blanks it rather
    // than keeping the old one.
    return Show(title.c_str(), content, confirmText, "", std::move(confirmAction), nullptr);
}

void CommonDialog::Init(const char* title, const std::string& content, const std::string& confirmText,
                        const std::string& cancelText, Action confirmAction, Action cancelAction) {
    if (title && Title) Title->SetText(title);
    if (Content) Content->SetText(content);
    if (Cancel) Cancel->SetText(cancelText);
    if (Confirm) Confirm->SetText(confirmText);
    // An empty text removes its button and centres the other one. Two texts give cancel at x -270
    // and confirm at 270; "OK" with no cancel text gives confirm alone at 0. Both branches set
    // position and visibility, since the previous use may have left either button hidden or
    // centred. With both texts empty, no button remains.
    if (confirmText.empty()) {
        SetLocalX(BtnCancel.get(), 0);
        SetShown(BtnConfirm.get(), false);
    } else {
        SetShown(BtnConfirm.get(), true);
        SetLocalX(BtnCancel.get(), -270);
    }
    if (cancelText.empty()) {
        SetLocalX(BtnConfirm.get(), 0);
        SetShown(BtnCancel.get(), false);
    } else {
        SetShown(BtnCancel.get(), true);
        SetLocalX(BtnConfirm.get(), 270);
    }
    // The instance is reused: last time's listeners go.
    auto wire = [](Engine::Button* b, Action a) {
        if (!b) return;
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([a] {
            // The dialog closes before the action runs, so an action that opens another board does
            // not have that board closed by this Back. An empty action just closes.
            if (ModMenu* m = ModMenu::Ins()) m->Back(false);
            if (a) a();
        });
    };
    wire(BtnConfirm.get(), std::move(confirmAction));
    wire(BtnCancel.get(), std::move(cancelAction));
}

// ----- toast -----

CommonTip* CommonTip::Show(const std::string& text) {
    ModTip* tip = ModTip::Ins();
    if (!tip) return nullptr;
    CommonTip* t = tip->BoardOf<CommonTip>(tip->Spawn(std::string_view(PREFAB_PATH)));
    if (t && t->Content) t->Content->SetText(text);
    return t;
}

// Rewinds the fade for a pooled instance: without it, a toast taken again would keep the zero
// alpha and the stopped clock of its last run.
void CommonTip::OnUISpawned() {
    elapsed_ = 0.0f;
    playing_ = true;
    if (Ta) Ta->alpha = 1.0f;
}

void CommonTip::Update() {
    if (!playing_) return;
    elapsed_ += Engine::Time::unscaledDeltaTime();
    // Time past the fully shown part; zero or less means the toast is still opaque.
    const float fade = elapsed_ - FadeDelay;
    // With the default delay of 1 and duration of 0.5, 1.25 seconds elapsed gives fade 0.25 and
    // alpha 0.5; at 1.5 seconds alpha is 0. The lower bound on the divisor avoids dividing by zero
    // when FadeDuration is 0.
    if (Ta) Ta->alpha = fade <= 0 ? 1.0f : std::max(0.0f, 1.0f - fade / std::max(FadeDuration, 1e-4f));
    if (fade >= FadeDuration) {
        // Cleared before the event, so the end is reported once per run and a listener that spawns
        // this instance again is not overruled afterwards.
        playing_ = false;
        OnFadeFinished.Invoke();
    }
}

void CommonTip::__AutoHide() {
    playing_ = false;
    if (ModTip* tip = ModTip::Ins()) tip->Despawn(gameObject(), false);
}

// ----- waiting tips -----

void WaittingTip::Show() { Show(LocalizedUtil::ToLocalized("WaittingTip_Text")); }

void WaittingTip::Show(const std::string& txt) {
    ModTip* tip = ModTip::Ins();
    if (!tip) return;
    // Once the tip is enabled, OnEnable records it in ins_, which is what Update and Hide look at.
    WaittingTip* w = tip->BoardOf<WaittingTip>(tip->Cover({PREFAB_PATH}, "", false), 0);
    if (w && w->Tip) w->Tip->SetText(txt);
}

void WaittingTip::Update(const std::string& txt) {
    if (WaittingTip* w = Ins(); w && w->Tip) w->Tip->SetText(txt);
}

void WaittingTip::Hide() {
    // Without this check, a Hide with no waiting tip up would still call Back on the tip layer.
    if (Ins())
        if (ModTip* tip = ModTip::Ins()) tip->Back(false);
}

void WaittingTipWithCancel::Show(const std::string& txt, Action onCancel) {
    ModTip* tip = ModTip::Ins();
    if (!tip) return;
    if (auto* w = tip->BoardOf<WaittingTipWithCancel>(tip->Cover({PREFAB_PATH}, "", false), 0)) {
        if (w->Tip) w->Tip->SetText(txt);
        // Replaces the callback of the previous use, so an empty onCancel also clears an old one.
        w->OnCancel = std::move(onCancel);
    }
}

void WaittingTipWithCancel::Show(Action onCancel) { Show(LocalizedUtil::ToLocalized("WaittingTip_Text"), std::move(onCancel)); }

void WaittingTipWithCancel::Update(const std::string& txt) {
    if (auto* w = Ins(); w && w->Tip) w->Tip->SetText(txt);
}

void WaittingTipWithCancel::Hide() {
    if (Ins())
        if (ModTip* tip = ModTip::Ins()) tip->Back(false);
}

void WaittingTipWithCancel::__OnCloseClick() {
    // The callback is copied first, because it may call Show again and so overwrite OnCancel while
    // it is still running. Hiding comes before the call so that a tip opened by the callback stays
    // up.
    Action cancel = OnCancel;
    Hide();
    if (cancel) cancel();
}

void WaittingTipWithCancel::OnEnable() {
    ins_ = this;
    if (CloseBtn) CloseBtn->gameObject()->SetActive(true);
}

void WaittingTipWithCancel::OnDisable() {
    ins_ = nullptr;
    StopAllRoutines();
}

// ----- small widgets -----

void CommonBtn::SetEnable(bool enable, const std::string& txt) {
    if (Btn) Btn->SetEnabled(enable);
    if (Bg) {
        // Color counts only while the button is enabled; a disabled one is grey whatever its
        // colour. The label changes only for a non-empty text.
        if (enable)
            Bg->SetSprite(Color == BtnColor::Green ? UIDataDef::Sprite_Button_Green() : UIDataDef::Sprite_Button_Yellow());
        else
            Bg->SetSprite(UIDataDef::Sprite_Button_Grey());
    }
    if (!txt.empty() && Txt) Txt->SetText(txt);
}

const std::vector<std::string>& BlockClickDialog::UIPrefabNames() {
    static const std::vector<std::string> names{UIPrefabPath};
    return names;
}

void BlockClickDialog::Show() {
    if (ModHelp* h = ModHelp::Ins()) h->Overlay(UIPrefabNames(), "");
}

namespace {

// Through the host when there is a bridge; a host that cannot be reached must not keep the game
// from quitting.
void NativeQuit() {
    using GameClient::Client;
    if (Client::Ins && Client::Native()) {
        try {
            GameClient::ModNative::Quit();
            return;
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("The host could not quit the game: ") + e.what());
        }
    }
    // Reached when there is no client or bridge, or when the host's quit threw a std::exception.
    Engine::Application::Quit();
}

bool SupportQuit() {
    using GameClient::Client;
    return Client::Ins && Client::Config() && Client::Config()->SupportQuit;
}

}  // namespace

void ExitGameKey::OpenExitPrompt() {
    // With SupportQuit set in the configuration no dialog is shown here: the game leaves at once
    // through NativeQuit. Otherwise the dialog asks, its confirm button quits, and its cancel
    // button only closes it.
    if (SupportQuit()) {
        NativeQuit();
        return;
    }
    static const Action quit = [] { Engine::Application::Quit(); };
    CommonDialog::Show(LocalizedUtil::ToLocalized("GAMEUI_ANDROIDRETURNKEY_UPDATE").c_str(),
                       LocalizedUtil::ToLocalized("GAMEUI_ANDROIDRETURNKEY_UPDATE_1"),
                       LocalizedUtil::ToLocalized("GAMEUI_ANDROIDRETURNKEY_UPDATE_2"),
                       LocalizedUtil::ToLocalized("GAMEUI_ANDROIDRETURNKEY_UPDATE_3"), quit, nullptr);
}

void ExitGameKey::Update() {
    // Reacts to the release, so holding the key down does not keep opening prompts.
    if (!Engine::Input::GetKeyUp(Engine::KeyCode::Escape)) return;
    if (VantorUI::UISeams::LoginBoardShown()) OpenExitPrompt();
    const bool inited = GameClient::Client::IsInited();
    const bool guide = VantorUI::UISeams::StoryGuideBoardShown();
    const bool main = VantorUI::UISeams::MainBoardShown();
    // Off the login board, the prompt needs an initialised client and the main board, and stays
    // away while a WaittingTip or the story guide is up.
    if (inited && !WaittingTip::Ins() && !guide && main) OpenExitPrompt();
}

}  // namespace GameUI
