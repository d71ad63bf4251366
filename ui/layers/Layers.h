#pragma once
// The game's four UI layers, each a component on its own canvas object under the UI root:
// ModMenu (boards, and dialogs over them), ModTip (waiting tips, toasts), ModHelp (tutorial
// overlay, click blocker) and ModHUD (texts over bikes, a pool only). The first three announce
// every board they open with UI_EnterMenu and, in TV-remote mode, give every group a focus root.
#include "ui/UISeams.h"
#include "ui/stack/UIStack.h"

#include <string>
#include <vector>

namespace GameUI {

using VantorUI::UIGroupPtr;

class UIModWithEvent : public VantorUI::UIMod {
    VANTOR_COMPONENT(UIModWithEvent, VantorUI::UIMod, "GameUI.UIModWithEvent")
public:
    UIGroupPtr Cover(const std::vector<std::string>& names, std::string uiName = "", bool destroyBefore = false);
    UIGroupPtr Overlay(const std::vector<std::string>& names, std::string uiName = "");
    using VantorUI::UIMod::Spawn;
    // UI_EnterMenu with exactly one value, the name (also when it is empty).
    static void SendEvent(const std::string& uiName);
    // The component T of item `index` of a group this layer has just opened. A resource without it
    // (a broken or replaced template) would leave a page that nothing can close: the group is closed
    // again, the fault logged, and none returned.
    template <class T>
    T* BoardOf(const UIGroupPtr& group, size_t index) {
        if (!group) return nullptr;
        if (T* t = group->template Get<T>(index)) return t;
        MissingBoard(group, index, T::StaticType().name);
        return nullptr;
    }
    // The same for an instance taken by `Spawn`: parked again when it lacks T.
    template <class T>
    T* BoardOf(Engine::GameObject* spawned) {
        if (!spawned) return nullptr;
        if (T* t = spawned->GetComponent<T>()) return t;
        MissingBoard(spawned, T::StaticType().name);
        return nullptr;
    }
    void OnUIGroupCreated(VantorUI::UIGroup& group) override;

private:
    void MissingBoard(const UIGroupPtr& group, size_t index, const std::string& type);
    void MissingBoard(Engine::GameObject* spawned, const std::string& type);
};

// The one-instance form of a layer.
template <class T>
using UIModWithEventT = VantorUI::UIModSingle<T, UIModWithEvent>;

class ModMenu : public UIModWithEventT<ModMenu> {
    VANTOR_COMPONENT(ModMenu, UIModWithEvent, "GameUI.ModMenu")
public:
    // How the screen libraries open each other's boards without linking them: covers (or overlays)
    // the menu layer with `paths` under `uiName` when there is a menu layer and every path names a
    // UI resource; otherwise logs that the board is not there and answers none.
    static UIGroupPtr OpenIfThere(const std::vector<std::string>& paths, const std::string& uiName,
                                  bool overlay = false, bool destroyBefore = false);

protected:
    // A BackTo whose group is gone returns to the main board rather than emptying the menus.
    UIGroupPtr FallbackGroup() override;
    void OnStackLost() override;
};

class ModTip : public UIModWithEventT<ModTip> {
    VANTOR_COMPONENT(ModTip, UIModWithEvent, "GameUI.ModTip")
};

class ModHelp : public UIModWithEventT<ModHelp> {
    VANTOR_COMPONENT(ModHelp, UIModWithEvent, "GameUI.ModHelp")
};

class ModHUD : public VantorUI::UIPool {
    VANTOR_COMPONENT(ModHUD, VantorUI::UIPool, "GameUI.ModHUD")
public:
    static ModHUD* Ins() { return ins_; }
    void Awake() override { ins_ = this; }
    void OnDestroy() override {
        if (ins_ == this) ins_ = nullptr;
    }

private:
    static inline ModHUD* ins_ = nullptr;
};

// The UI root "UI/Common/UI": carries the layers and survives scene loads.
class UIRoot : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(UIRoot, Engine::MonoBehaviour, "GameUI.UIRoot")
public:
    static constexpr const char* PrefabPath = "UI/Common/UI";
    static UIRoot* Ins() { return ins_.get(); }
    // The root, made from its resource when there is none yet.
    static UIRoot* Create();
    // A fresh root from the resource in place of the current one (logout): the old one leaves the
    // tree and its layers' accessors at once, and is destroyed at the end of the frame, so a board
    // whose handler asked for this is not destroyed under its own feet.
    static UIRoot* Rebuild();
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<UIRoot> ins_;
};

}  // namespace GameUI
