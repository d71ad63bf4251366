#pragma once
// A level's overrides of the camera effects and the projector shadow, read by the camera effects and,
// once the platform layer draws, by its renderer; weak devices also lose the fog when the scene starts.

#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "foundation/scene/Singleton.h"

namespace Game {

struct ColorCorrectArg {
    float Brightness = 1, Contrast = 1, Saturation = 1, R_offs = 0, G_offs = 0, B_offs = 0;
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

    // Whether the scene keeps its fog (set when the scene starts).
    bool FogOn = true;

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
