/*
 * Announces the boards that the menu, tip and help layers open, and keeps one UI root alive across
 * scene loads. Cover and Overlay let the base layer build the group, then send the name as an
 * event; OpenIfThere checks the menu layer and its prefabs before it reaches them. Create,
 * Rebuild, Awake and OnDestroy of the root share one static reference, which Awake fills and
 * Rebuild clears before it makes the replacement.
 */
#include "ui/layers/Layers.h"

#include "client/Client.h"
#include "client/ModEventManager.h"
#include "engine/core/Log.h"
#include "ui/UIEvents.h"
#include "ui/focus/FocusManager.h"
#include "ui/localization/Localization.h"

namespace GameUI {

using VantorUI::UISeams;

// The event follows the base call and does not depend on its result, so it is sent for a null
// group too.
UIGroupPtr UIModWithEvent::Cover(const std::vector<std::string>& names, std::string uiName, bool destroyBefore) {
    UIGroupPtr g = UIMod::Cover(names, destroyBefore);
    SendEvent(uiName);
    return g;
}

UIGroupPtr UIModWithEvent::Overlay(const std::vector<std::string>& names, std::string uiName) {
    UIGroupPtr g = UIMod::Overlay(names);
    SendEvent(uiName);
    return g;
}

void UIModWithEvent::SendEvent(const std::string& uiName) {
    using GameClient::Client;
    // Without a client or its event module the announcement is dropped silently, so boards can
    // also open before the client exists.
    if (Client::Ins && Client::Ins->HasModule(GameClient::ModuleSlot::EventMgr))
        Client::EventMgr()->SendEvent(GameClient::EventEnum::UI_EnterMenu, {std::string(uiName)});
}

// In television mode every group's object becomes a focus root of the remote's navigation.
void UIModWithEvent::OnUIGroupCreated(VantorUI::UIGroup& group) {
    UIMod::OnUIGroupCreated(group);
    if (Joystick::FocusManager::TVMode())
        if (Engine::GameObject* g = group.gameObject.get()) g->AddComponent<Joystick::FocusRoot>();
}

void UIModWithEvent::MissingBoard(const UIGroupPtr& group, size_t index, const std::string& type) {
    const Engine::GameObject* g = group->Instance(index);
    Engine::Debug::LogError("The UI resource " + (g ? g->name() : std::string("(none)")) + " has no " + type +
                            "; it is closed again");
    // Back takes no group, so it is called only while the faulty group is still on top; otherwise
    // it would act on a different board.
    if (TopGroup() == group) Back(false);
}

void UIModWithEvent::MissingBoard(Engine::GameObject* spawned, const std::string& type) {
    Engine::Debug::LogError("The UI resource " + spawned->name() + " has no " + type + "; it is parked again");
    Despawn(spawned, false);
}

UIGroupPtr ModMenu::OpenIfThere(const std::vector<std::string>& paths, const std::string& uiName, bool overlay,
                                 bool destroyBefore) {
    ModMenu* menu = Ins();
    // All paths are checked before anything opens, so one missing prefab among several means none
    // of them is shown.
    for (const std::string& p : paths)
        if (!menu || !VantorUI::UIMod::GetPrefab(p)) {
            Engine::Debug::Log("[GameUI] " + (uiName.empty() ? p : uiName) + " is not there yet; nothing opened");
            return nullptr;
        }
    return overlay ? menu->Overlay(paths, uiName) : menu->Cover(paths, uiName, destroyBefore);
}

UIGroupPtr ModMenu::FallbackGroup() { return UISeams::StoredGroup("MainBoard"); }

void ModMenu::OnStackLost() { VantorUI::UIEvents::MenuStackLost(); }

UIRoot* UIRoot::Create() {
    if (UIRoot* r = ins_.get()) return r;
    Engine::GameObject* prefab = Vantor::Localization::LResources::Load<Engine::GameObject>(PrefabPath);
    if (!prefab) {
        Engine::Debug::LogError(std::string("No UI root resource ") + PrefabPath);
        return nullptr;
    }
    Engine::GameObject* g = Engine::Instantiate(prefab);
    g->SetName("UI");
    return g->GetComponent<UIRoot>();
}

UIRoot* UIRoot::Rebuild() {
    if (UIRoot* old = ins_.get()) {
        Engine::GameObject* g = old->gameObject();
        // Must be cleared before Create, which returns the current root when there is one and
        // would hand back the one about to be destroyed.
        ins_ = nullptr;
        g->SetName("UI(old)");
        g->SetActive(false);
        Engine::Destroy(g);
    }
    return Create();
}

void UIRoot::Awake() {
    ins_ = this;
    Engine::DontDestroyOnLoad(gameObject());
}

void UIRoot::OnDestroy() {
    // After Rebuild the reference can already hold the new root when the old one is destroyed, and
    // the comparison keeps that new reference intact.
    if (ins_.get() == this) ins_ = nullptr;
}

}  // namespace GameUI
