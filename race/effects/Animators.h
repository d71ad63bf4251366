/*
 * Each class is a component of its own, registered under a "Game." name, and none of them calls
 * another. Reflect lists the fields that data can set, while timers, offsets and looked-up
 * references are left to run time. Where a class has them, Awake fills an engine reference from
 * the same object, OnEnable resets what has to start fresh and Update advances the animation.
 */
#pragma once
// Small components that animate the dressing: texture scrolling and flipping, a sprite-sheet line,
// particles that keep moving while the game is paused or start clean, trails that start clean, and
// turning, moving and jittering objects. The last four classes carry no behaviour (templates may
// name them).
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <string>
#include <vector>

namespace Engine {
class LineRenderer;
class ParticleSystem;
class Renderer;
class TrailRenderer;
}  // namespace Engine

namespace Game {

// Scrolls one texture of a material at a steady rate.
class UVMove : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(UVMove, Engine::MonoBehaviour, "Game.UVMove")
public:
    // Texture offset per second on each axis; 1 moves by one whole texture a second.
    Engine::Vector2 Speed;
    std::string PropertyName = "_MainTex";
    // Not exposed to data. Awake takes the renderer on the same object unless one has been
    // assigned before.
    Engine::Ref<Engine::Renderer> Renderer;
    // When true, components that share a material and property replace each other's offset, since
    // each writes its own total.
    bool SharedMaterial = true;
    // The running total. Disabling the component does not reset it, so scrolling resumes where it
    // stopped.
    Engine::Vector2 _offset;
    void Awake() override;
    void Update() override;
    static void Reflect(Engine::TypeBuilder<UVMove>& b) {
        b.Field("Speed", &UVMove::Speed).Field("PropertyName", &UVMove::PropertyName).Field("SharedMaterial", &UVMove::SharedMaterial);
    }
};

// Switches a texture between two offsets at a fixed interval, for a blinking or two-picture look.
class UVChange : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(UVChange, Engine::MonoBehaviour, "Game.UVChange")
public:
    // Seconds between switches; the switch comes on the first frame that exceeds it.
    float Rate = 0.5f;
    // The step that is added on one switch and taken off on the next.
    Engine::Vector2 Offset;
    std::string PropertyName = "_MainTex";
    Engine::Ref<Engine::Renderer> Renderer;
    bool SharedMaterial = true;
    Engine::Vector2 _offset;
    float _timer = 0;
    // 1 when the next switch adds Offset, -1 when it takes it away.
    int _flag = 1;
    void Awake() override;
    void Update() override;
    static void Reflect(Engine::TypeBuilder<UVChange>& b) {
        b.Field("Rate", &UVChange::Rate)
            .Field("Offset", &UVChange::Offset)
            .Field("PropertyName", &UVChange::PropertyName)
            .Field("SharedMaterial", &UVChange::SharedMaterial);
    }
};

// Plays the cells of a sprite sheet along a line by scaling the main texture to one cell and
// shifting it cell by cell.
class LineSpriteSheetaAnimation : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(LineSpriteSheetaAnimation, Engine::MonoBehaviour, "Game.LineSpriteSheetaAnimation")
public:
    // Has to be set from data or code, because this class does not look for a line itself. While
    // it is empty only the counters run.
    Engine::Ref<Engine::LineRenderer> Trail;
    // Columns in x and rows in y. Both are divisors and so must not be zero, and the random start
    // cuts them to whole numbers.
    Engine::Vector2 SheetSize{1, 1};
    int FPS = 10;
    // When false, every enabling starts at cell (0, 0); when true, copies of one template start at
    // different cells.
    bool randomStarting = true;
    // SPF is the time per cell. OnEnable derives it from FPS, so a later change of FPS counts only
    // from the next enabling.
    float timer = 0, SPF = 0.1f;
    // Column and row of the current cell: whole numbers held as floats for the division by
    // SheetSize.
    Engine::Vector2 frame;
    void OnEnable() override;
    void Update() override;
    static void Reflect(Engine::TypeBuilder<LineSpriteSheetaAnimation>& b) {
        b.Field("Trail", &LineSpriteSheetaAnimation::Trail)
            .Field("SheetSize", &LineSpriteSheetaAnimation::SheetSize)
            .Field("FPS", &LineSpriteSheetaAnimation::FPS)
            .Field("randomStarting", &LineSpriteSheetaAnimation::randomStarting);
    }
};

// Steps its particle system by real time while the time scale is zero, and leaves it alone
// otherwise.
class RealTimeParticle : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(RealTimeParticle, Engine::MonoBehaviour, "Game.RealTimeParticle")
public:
    Engine::Ref<Engine::ParticleSystem> _particle;
    void Awake() override;
    void Update() override;
};

// Clears leftover particles on each enabling, so an object that is switched off and on again does
// not show its old ones.
class ResetParticle : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ResetParticle, Engine::MonoBehaviour, "Game.ResetParticle")
public:
    Engine::Ref<Engine::ParticleSystem> Particle;
    // Also clears the particle systems below this one.
    bool WithChildren = true;
    void Awake() override;
    void OnEnable() override;
    static void Reflect(Engine::TypeBuilder<ResetParticle>& b) { b.Field("WithChildren", &ResetParticle::WithChildren); }
};

// Clears the trail on each enabling; otherwise an object moved while it was off could show a
// streak from its old place.
class ResetTrail : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ResetTrail, Engine::MonoBehaviour, "Game.ResetTrail")
public:
    Engine::Ref<Engine::TrailRenderer> Trail;
    void Awake() override;
    void OnEnable() override;
};

class RotateParticles : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(RotateParticles, Engine::MonoBehaviour, "Game.RotateParticles")
public:
    // Degrees per frame about the world's up axis, with no frame time involved: 1.75 at 60 frames
    // a second is 105 degrees a second.
    float mprSpeed = 1.75f;
    void Update() override;
    static void Reflect(Engine::TypeBuilder<RotateParticles>& b) { b.Field("mprSpeed", &RotateParticles::mprSpeed); }
};

// Sets the particle renderer's materials while the scene is edited; nothing at play.
class MulMatParticle : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(MulMatParticle, Engine::MonoBehaviour, "Game.MulMatParticle")
public:
    std::vector<Engine::MaterialPtr> mats;
};

class Rotate : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(Rotate, Engine::MonoBehaviour, "Game.Rotate")
public:
    // Degrees per second on each axis.
    Engine::Vector3 eulerAngle;
    // False uses unscaled time, so the object keeps turning while the game is paused.
    bool timeScale = true;
    void Update() override;
    static void Reflect(Engine::TypeBuilder<Rotate>& b) { b.Field("eulerAngle", &Rotate::eulerAngle).Field("timeScale", &Rotate::timeScale); }
};

class RotateTransform : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(RotateTransform, Engine::MonoBehaviour, "Game.RotateTransform")
public:
    // Degrees per second about the object's own axes; the default 20 makes a full turn in 18
    // seconds. It follows scaled time and stops at a pause.
    Engine::Vector3 Speed{0, 20, 0};
    void Update() override;
    static void Reflect(Engine::TypeBuilder<RotateTransform>& b) { b.Field("Speed", &RotateTransform::Speed); }
};

class Move : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(Move, Engine::MonoBehaviour, "Game.Move")
public:
    // Units per second on each axis, in scaled time.
    Engine::Vector3 speed{0, 0, 10};
    void Update() override;
    static void Reflect(Engine::TypeBuilder<Move>& b) { b.Field("speed", &Move::speed); }
};

// Hops to random places around a fixed point, with a random pause before each hop.
class RandomPos : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(RandomPos, Engine::MonoBehaviour, "Game.RandomPos")
public:
    // The pause lasts updateTime plus up to maxRandomTime seconds; range is the largest offset
    // along each of the object's axes.
    float updateTime = 1, maxRandomTime = 1.5f, range = 2;
    // World position taken in Start. Later hops are placed around it even if other code has moved
    // the object since.
    Engine::Vector3 startPosition;
    void Start() override;
    void OnEnable() override;
    static void Reflect(Engine::TypeBuilder<RandomPos>& b) {
        b.Field("updateTime", &RandomPos::updateTime).Field("maxRandomTime", &RandomPos::maxRandomTime).Field("range", &RandomPos::range);
    }

private:
    Engine::Routine Jitter();
};

class RandomAnimationStartTime : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(RandomAnimationStartTime, Engine::MonoBehaviour, "Game.RandomAnimationStartTime")
};
class SampleAnimation : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(SampleAnimation, Engine::MonoBehaviour, "Game.SampleAnimation")
};
class MeshEditor : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(MeshEditor, Engine::MonoBehaviour, "Game.MeshEditor")
};
class ShowGizmosIcon : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ShowGizmosIcon, Engine::MonoBehaviour, "Game.ShowGizmosIcon")
};

}  // namespace Game
