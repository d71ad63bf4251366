#pragma once
// What the labels over the bikes need of the UI layer above the race: the HUD layer's pool of
// labels and the UI camera. The UI's wiring installs them; each stand-in lets the labels work on
// their own (a fresh instance, destroyed again; no UI camera, so the label stays where it is).
#include <functional>

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Game {

struct HudSeams {
    // An active instance of the label template from the HUD layer's pool (an idle one first).
    static inline std::function<Engine::GameObject*(const Engine::GameObject& labelTemplate)> SpawnLabel;
    // Back into the pool, kept for the next label.
    static inline std::function<void(Engine::GameObject& label)> DespawnLabel;
    // The camera that draws the UI.
    static inline std::function<Engine::Camera*()> UICamera;

    static Engine::GameObject* Spawn(const Engine::GameObject& labelTemplate);
    static void Despawn(Engine::GameObject& label);
    static Engine::Camera* UiCamera() { return UICamera ? UICamera() : nullptr; }
    static void Reset() { SpawnLabel = nullptr, DespawnLabel = nullptr, UICamera = nullptr; }
};

}  // namespace Game
