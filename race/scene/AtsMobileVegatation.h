#pragma once
// The foliage wind: two global shader vectors that sway with the real time since start.

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace Game {

class AtsMobileVegatation : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(AtsMobileVegatation, Engine::MonoBehaviour, "Game.AtsMobileVegatation")
public:
    Engine::Color VertexLitTranslucencyColor = Engine::Color(0.73f, 0.85f, 0.4f, 1.0f);
    float ShadowStrength = 0.8f;
    Engine::Vector4 Wind = Engine::Vector4(0.85f, 0.075f, 0.4f, 0.5f);
    float WindFrequency = 0.75f;
    float GrassWindFrequency = 1.5f;

    // The two values at a real time since start.
    Engine::Vector4 WindAt(float t, float frequency) const;

    void Start() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<AtsMobileVegatation>& b) {
        b.Field("VertexLitTranslucencyColor", &AtsMobileVegatation::VertexLitTranslucencyColor)
            .Field("ShadowStrength", &AtsMobileVegatation::ShadowStrength)
            .Field("Wind", &AtsMobileVegatation::Wind)
            .Field("WindFrequency", &AtsMobileVegatation::WindFrequency)
            .Field("GrassWindFrequency", &AtsMobileVegatation::GrassWindFrequency);
    }
};

}  // namespace Game
