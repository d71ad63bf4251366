#pragma once
// The minimap (its own camera over the track picture, markers over the bikes) and the scrolling
// of the track's direction indicators.
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector4.h"
#include "engine/render/Renderer.h"
#include "foundation/scene/Singleton.h"

namespace Game {

// Follows the player's marker from above; the minimap frame turns with it.
class MiniMapCamera : public Singleton<MiniMapCamera> {
    VANTOR_COMPONENT(MiniMapCamera, Singleton<MiniMapCamera>, "Game.MiniMapCamera")
public:
    Engine::Ref<Engine::GameObject> PlayerTag, MiniMapUi;
    Engine::Ref<Engine::SpriteRenderer> Minimap;  // shows the level's picture, named after its scene

    void Start() override;
    void Update() override;
    static void Reflect(Engine::TypeBuilder<MiniMapCamera>& t) {
        t.Field("PlayerTag", &MiniMapCamera::PlayerTag).Field("MiniMapUi", &MiniMapCamera::MiniMapUi)
            .Field("Minimap", &MiniMapCamera::Minimap);
    }
};

// A bike's marker on the minimap, made only where the scene has a minimap camera.
class MiniMapTag : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(MiniMapTag, Engine::MonoBehaviour, "Game.MiniMapTag")
public:
    static constexpr const char* PlayerMarker = "MiniMap_Tag_Player";
    static constexpr const char* AiMarker = "MiniMap_Tag_Ai";
    Engine::Ref<Engine::Transform> tagInstance;
    float y = 0;  // the marker's height: the player's above the rivals'

    void Start() override;
    void Update() override;
};

// Scrolls the direction indicators' texture along the way the race line runs.
class IndicatorShaderConfig : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(IndicatorShaderConfig, Engine::MonoBehaviour, "Game.IndicatorShaderConfig")
public:
    static constexpr const char* GlobalName = "_Indicator_Move";
    float speed = 1;
    Engine::Vector4 arg;

    void Start() override;
    void Update() override;
    static void Reflect(Engine::TypeBuilder<IndicatorShaderConfig>& t) {
        t.Field("speed", &IndicatorShaderConfig::speed).Field("arg", &IndicatorShaderConfig::arg);
    }
};

}  // namespace Game
