/*
 * Opens the sample board, reports what is done on it in one status line, and ends the run with it.
 * `FocusSample` polls until the board can be shown, keeps its group, and quits once that group has
 * left the stack. The controls and the dialog report back through callbacks that end in
 * `SetStatus`.
 */
#include "ui/focus/FocusSampleBoard.h"

#include "client/Client.h"
#include "client/ModConfig.h"
#include "engine/platform/Application.h"
#include "ui/common/Dialogs.h"
#include "ui/layers/Layers.h"
#include "ui/scenes/SceneSwitch.h"

namespace GameUI {

FocusSampleBoard* FocusSampleBoard::Show() {
    ModMenu* menu = ModMenu::Ins();
    return menu ? menu->BoardOf<FocusSampleBoard>(menu->Cover({UIPrefabPath}, "FocusSampleBoard"), 0)
                : nullptr;
}

void FocusSampleBoard::SetStatus(const std::string& text) {
    if (Engine::Text* t = Status.get()) t->SetText(text);
}

void FocusSampleBoard::OnUIEnterStack() {
    Engine::Ref<FocusSampleBoard> self(this);
    // A callback may fire when the Ref no longer yields a board; it then does nothing.
    auto note = [self](std::string text) {
        if (FocusSampleBoard* b = self.get()) b->SetStatus(std::move(text));
    };
    if (NumSpin* p = Players.get())
        p->Init(6, 2, 6, [note](int v) { note("Players: " + std::to_string(v)); });
    if (OptionSpin* m = Map.get())
        m->Init({"Harbour", "City", "Canyon"}, 0, true,
                [note](int, const std::string& o) { note("Map: " + o); });
    if (Engine::Slider* v = Volume.get())
        v->onValueChanged.AddListener(
            [note](float x) { note("Volume: " + std::to_string(static_cast<int>(x * 100)) + "%"); });
    SetStatus("Arrows move, Enter confirms, Esc goes back");
}

void FocusSampleBoard::OpenDialog() {
    Engine::Ref<FocusSampleBoard> self(this);
    // Only the pointer is captured, so the text must outlive the dialog, as string literals do.
    auto note = [self](const char* text) {
        return [self, text] {
            if (FocusSampleBoard* b = self.get()) b->SetStatus(text);
        };
    };
    CommonDialog::Show("Sample", "Confirm closes this dialog; back cancels it.", "OK", "Cancel",
                       note("Dialog confirmed"), note("Dialog cancelled"));
}

void FocusSampleBoard::OnButtonA() {
    SetStatus("Button A clicked");
}

void FocusSample::Awake() {
    // The focus manager reads the TV setting once, at its start, so it is set as early as Awake.
    Engine::DontDestroyOnLoad(gameObject());
    using GameClient::Client;
    if (Client::Ins && Client::Ins->HasModule(GameClient::ModuleSlot::Config))
        Client::Config()->TVMode = true;
}

void FocusSample::Update() {
    ModMenu* menu = ModMenu::Ins();
    if (!group_) {
        // Once the start-up's loading board has gone, so that closing it does not close the sample.
        if (!GameClient::Client::IsInited() || !menu || LoadingBoard::Ins()) return;
        // If `Show` gives no board, `group_` stays empty and the next frame tries again.
        if (FocusSampleBoard::Show()) group_ = menu->TopGroup();
        return;
    }
    if (!group_->IsOnStack()) Engine::Application::Quit(0);
}

}  // namespace GameUI
