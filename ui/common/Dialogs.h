/*
 * Declares components that callers reach mainly through static functions, while the UI layers
 * supply the instances. Reflect registers fields and methods under fixed names, which resources
 * bind to, so renaming one there breaks that binding. The two waiting tips also keep a static
 * reference to their enabled instance, set in OnEnable and cleared in OnDisable; their text update
 * and Hide do nothing while it is empty.
 */
#pragma once
// The widgets every screen shares: the two-button message dialog, the toast, the waiting tips,
// the coloured button, the rules dialog, the click blocker and the back-key handler.
#include "engine/core/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"
#include "foundation/scene/Singleton.h"
#include "ui/layers/Layers.h"

#include <functional>
#include <string>
#include <vector>

namespace GameUI {

using Action = std::function<void()>;

// Both buttons close the dialog and then run their own action. Callers normally go through Show,
// which finds the instance and hands everything to Init.
class CommonDialog : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(CommonDialog, Engine::MonoBehaviour, "GameUI.CommonDialog")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/CommonDialog";
    // The prefabs opened together for one dialog, background first. The list is built on the first
    // call and lives as long as the program.
    static const std::vector<std::string>& UINames();

    Engine::Ref<Engine::Text> Title, Content, Confirm, Cancel;
    Engine::Ref<Engine::Button> BtnConfirm, BtnCancel;

    // `title` none (nullptr) keeps the title the instance shows.
    static CommonDialog* Show(const char* title, const std::string& content, const std::string& confirmText,
                              const std::string& cancelText, Action confirmAction, Action cancelAction);
    // One-button form that leaves the title as it is.
    static CommonDialog* Show(const std::string& content, const std::string& confirmText, Action confirmAction);
    // One-button form that always writes the title, even an empty one.
    static CommonDialog* Show(const std::string& title, const std::string& content, const std::string& confirmText,
                              Action confirmAction);
    // Sets up an instance again from scratch, except that a null title is skipped. An empty
    // confirmText or cancelText hides the matching button. Listeners added to the buttons
    // elsewhere are removed.
    void Init(const char* title, const std::string& content, const std::string& confirmText,
              const std::string& cancelText, Action confirmAction, Action cancelAction);

    static void Reflect(Engine::TypeBuilder<CommonDialog>& t) {
        t.Field("Title", &CommonDialog::Title)
            .Field("Content", &CommonDialog::Content)
            .Field("Confirm", &CommonDialog::Confirm)
            .Field("Cancel", &CommonDialog::Cancel)
            .Field("BtnConfirm", &CommonDialog::BtnConfirm)
            .Field("BtnCancel", &CommonDialog::BtnCancel);
    }
};

// A toast: pooled on the tip layer, fading out on its own and parking itself when it has faded.
// The fade restarts each time the instance is taken again; its end runs `OnFadeFinished`, which
// the resource binds to "__AutoHide".
class CommonTip : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(CommonTip, Engine::MonoBehaviour, "GameUI.CommonTip")
public:
    static constexpr const char* PREFAB_PATH = "UI/Tip/CommonTip";
    Engine::Ref<Engine::CanvasGroup> Ta;  // the faded group
    Engine::Ref<Engine::Text> Content;
    float FadeDelay = 1.0f;     // seconds fully shown
    float FadeDuration = 0.5f;  // seconds fading, real time
    Engine::UIEvent<> OnFadeFinished;

    // Returns null when the tip layer is absent or the component is not found. The pointer is to a
    // pooled instance, which may later show another caller's text.
    static CommonTip* Show(const std::string& text);
    // Restarts the clock at full opacity; Update does nothing until this has run.
    void OnUISpawned();
    void OnUIDespawn() {}
    // Stops the fade and gives the object back to the tip layer. It is registered by name so that
    // the fade's end event can reach it.
    void __AutoHide();
    void Update() override;
    // True from spawning until the fade ends or __AutoHide runs, so it includes the fully shown
    // delay.
    bool isFading() const { return playing_; }

    static void Reflect(Engine::TypeBuilder<CommonTip>& t) {
        t.Field("Ta", &CommonTip::Ta)
            .Field("Content", &CommonTip::Content)
            .Field("FadeDelay", &CommonTip::FadeDelay)
            .Field("FadeDuration", &CommonTip::FadeDuration)
            .Field("OnFadeFinished", &CommonTip::OnFadeFinished)
            .Method("OnUISpawned", &CommonTip::OnUISpawned)
            .Method("OnUIDespawn", &CommonTip::OnUIDespawn)
            .Method("__AutoHide", &CommonTip::__AutoHide);
    }

private:
    // Seconds since the last spawn, counted in unscaled time so that a changed time scale does not
    // stretch the toast.
    float elapsed_ = 0.0f;
    bool playing_ = false;
};

// A tip that stays until Hide is called; nothing in it times out.
class WaittingTip : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(WaittingTip, Engine::MonoBehaviour, "GameUI.WaittingTip")
public:
    static constexpr const char* PREFAB_PATH = "UI/Tip/WaittingTip";
    Engine::Ref<Engine::Text> Tip;
    // Null while no instance is enabled, which other code uses to ask whether a wait is in
    // progress.
    static WaittingTip* Ins() { return ins_.get(); }
    static void Show();
    static void Show(const std::string& txt);
    // Changes the text of the tip already on screen and does not open one. This static overload
    // would hide the inherited per-frame Update, hence the using declaration below it.
    static void Update(const std::string& txt);
    using Engine::MonoBehaviour::Update;
    static void Hide();
    void OnEnable() override { ins_ = this; }
    void OnDisable() override { ins_ = nullptr; }
    static void Reflect(Engine::TypeBuilder<WaittingTip>& t) { t.Field("Tip", &WaittingTip::Tip); }

private:
    static inline Engine::Ref<WaittingTip> ins_;
};

// A waiting tip the player can close. Closing hides it first and then runs OnCancel, whereas a
// plain Hide does not run the callback.
class WaittingTipWithCancel : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(WaittingTipWithCancel, Engine::MonoBehaviour, "GameUI.WaittingTipWithCancel")
public:
    static constexpr const char* PREFAB_PATH = "UI/Tip/WaittingTipWithCancel";
    Engine::Ref<Engine::Text> Tip;
    Engine::Ref<Engine::Button> CloseBtn;
    // Belongs to the latest Show, which overwrites it. It may be empty, and then the close button
    // only hides the tip.
    Action OnCancel;
    static WaittingTipWithCancel* Ins() { return ins_.get(); }
    static void Show(const std::string& txt, Action onCancel);
    static void Show(Action onCancel);
    static void Update(const std::string& txt);
    using Engine::MonoBehaviour::Update;
    static void Hide();
    void __OnCloseClick();
    // Records the instance and shows the close button again in case an earlier use left it hidden.
    void OnEnable() override;
    // Clears the reference and also stops the routines running on this component.
    void OnDisable() override;
    static void Reflect(Engine::TypeBuilder<WaittingTipWithCancel>& t) {
        t.Field("Tip", &WaittingTipWithCancel::Tip)
            .Field("CloseBtn", &WaittingTipWithCancel::CloseBtn)
            .Method("__OnCloseClick", &WaittingTipWithCancel::__OnCloseClick);
    }

private:
    // Separate from the reference in WaittingTip, so each kind of tip reports only its own
    // instance.
    static inline Engine::Ref<WaittingTipWithCancel> ins_;
};

enum class BtnColor { Yellow = 0, Green = 1 };

// A button whose background sprite shows its state: green or yellow when enabled, grey when
// disabled.
class CommonBtn : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(CommonBtn, Engine::MonoBehaviour, "GameUI.CommonBtn")
public:
    // Picks the enabled sprite only: Green gives the green one, any other value the yellow one.
    // Changing it has no visible effect until SetEnable runs.
    BtnColor Color = BtnColor::Yellow;
    Engine::Ref<Engine::Button> Btn;
    Engine::Ref<Engine::Image> Bg;
    Engine::Ref<Engine::Text> Txt;
    // An empty txt keeps the current label. Button, background and label are each optional.
    void SetEnable(bool enable, const std::string& txt = "");
    static void Reflect(Engine::TypeBuilder<CommonBtn>& t) {
        t.Field("Color", &CommonBtn::Color).Field("Btn", &CommonBtn::Btn).Field("Bg", &CommonBtn::Bg).Field("Txt", &CommonBtn::Txt);
    }
};

class RuleDialog : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(RuleDialog, Engine::MonoBehaviour, "GameUI.RuleDialog")
public:
    Engine::Ref<Engine::Text> Content;
    // Does nothing when the Content reference is not set.
    void Init(const std::string& s) {
        if (Engine::Text* t = Content.get()) t->SetText(s);
    }
    static void Reflect(Engine::TypeBuilder<RuleDialog>& t) { t.Field("Content", &RuleDialog::Content); }
};

class BlockClickDialog : public Singleton<BlockClickDialog> {
    VANTOR_COMPONENT(BlockClickDialog, Singleton<BlockClickDialog>, "GameUI.BlockClickDialog")
public:
    static constexpr const char* UIPrefabPath = "UI/Dialog/BlockClickDialog";
    static const std::vector<std::string>& UIPrefabNames();
    // Places the blocker as an overlay on ModHelp, or does nothing if that layer does not exist.
    static void Show();
};

// Offers to leave the game when the back key is released on the login or main board.
class ExitGameKey : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ExitGameKey, Engine::MonoBehaviour, "GameUI.ExitGameKey")
public:
    void Update() override;
    // May quit at once instead of asking, depending on the SupportQuit setting.
    static void OpenExitPrompt();
};

}  // namespace GameUI
