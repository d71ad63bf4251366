#pragma once
// Moves the hole of the screen mask on its own object to a square of side `radius` around the
// mouse, every frame (the dark-hole overlay's test, DarkHoleTest, does the same for that overlay).
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"

namespace Game {

class QuadMaskTest : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(QuadMaskTest, Engine::MonoBehaviour, "Game.QuadMaskTest")
public:
    float radius = 50;
    void Update() override;
    static void Reflect(Engine::TypeBuilder<QuadMaskTest>& t) { t.Field("radius", &QuadMaskTest::radius); }
};

}  // namespace Game
