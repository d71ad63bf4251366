#pragma once
// A level's overrides of the camera effects and the projector shadow, applied when the scene starts
// (to the follow camera's colour correction and dirt lens and to the scene's projector shadow);
// weak devices also lose the fog.

#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "foundation/scene/Singleton.h"

namespace Game {

// Colour grading: built from six numbers in this order; the neutral values are the defaults.
struct ColorCorrectArg {
    float Brightness = 1, Contrast = 1, Saturation = 1, R_offs = 0, G_offs = 0, B_offs = 0;
    // Each of the six moved toward its target by at most maxDelta.
    static ColorCorrectArg MoveToward(const ColorCorrectArg& from, const ColorCorrectArg& to, float maxDelta);
};

class LevelOverrideArg : public Singleton<LevelOverrideArg> {
    VANTOR_COMPONENT(LevelOverrideArg, Singleton<LevelOverrideArg>, "Game.LevelOverrideArg")
public:
    Game::ColorCorrectArg ColorCorrectArg, NitroColorCorrectArg, CrashColorCorrectArg;
    float intensity = 1.0f;
    Engine::Ref<Engine::Object> texture;
    Engine::Color Color;
    Engine::Ref<Engine::GameObject> Light;
    Engine::Vector3 Offset = Engine::Vector3(11.0f, 10.0f, -1.0f);
    Engine::Vector3 Rot = Engine::Vector3(43.72f, -81.85f, -69.63f);

    static constexpr int kFogScore = 19;  // at or below, no fog

    void Start() override;

    static void Reflect(Engine::TypeBuilder<LevelOverrideArg>& t);
};

}  // namespace Game

namespace Engine {
template <>
struct FieldTraits<Game::ColorCorrectArg> : PlainFieldCopy<Game::ColorCorrectArg> {
    static bool Read(const Value& v, Game::ColorCorrectArg& out, FieldContext&);
    static Value Write(const Game::ColorCorrectArg& c);
};
}  // namespace Engine
