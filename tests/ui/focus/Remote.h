#pragma once
// The remote, the focus manager and its frame (a box with a visible child), as the UI root has
// them in the boot scene.
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/focus/FocusManager.h"
#include "ui/focus/JoystickInput.h"

namespace FocusTests {

inline Joystick::FocusManager* MakeRemote() {
    Engine::GameObject* g = Engine::GameObject::Create("Focus");
    g->AddComponent<Joystick::JoystickInput>();
    Engine::GameObject* frame = Engine::GameObject::Create("Frame");
    frame->transform()->SetParent(g->transform(), false);
    frame->AddComponent<Engine::RectTransform>()->SetSizeDelta({0, 0});
    Engine::GameObject* renderer = Engine::GameObject::Create("Renderer");
    renderer->transform()->SetParent(frame->transform(), false);
    renderer->AddComponent<Engine::RectTransform>();
    auto* effect = frame->AddComponent<Joystick::FocusEffect>();
    effect->Renderer = renderer;
    auto* m = g->AddComponent<Joystick::FocusManager>();
    m->FocusEffect = effect;
    return m;
}

}  // namespace FocusTests
