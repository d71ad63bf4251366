#pragma once
// The darkened overlay with a rectangular hole that the tutorial points with: a 12-vertex mesh just
// in front of a camera (the outer corners 0..3, the hole's corners 4..7 and again 8..11), re-measured
// against its camera on every Set, so a changed camera or screen size takes effect at the next call.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/HoleMesh.h"
#include "engine/render/Mesh.h"

namespace Game {

class DarkHole : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(DarkHole, Engine::MonoBehaviour, "Game.DarkHole")
public:
    static constexpr int VertexCount = Engine::HoleMesh::kVertexCount;
    static DarkHole* ins() { return ins_.get(); }

    Engine::Rect rect;  // the hole in the overlay's local units
    std::vector<Engine::Vector3> verts;
    Engine::Vector2 cornerScreen;  // the overlay's width and height in local units
    float screenRate = 0;          // pixels per local unit
    float Alpha = 0.5f;
    Engine::Ref<Engine::Camera> cam;

    // The hole over a screen rectangle (pixels).
    void Set(Engine::Rect screenRect);
    // The hole of that size (pixels) centred where the camera sees worldPos.
    void SetByWorld(Engine::Vector3 worldPos, Engine::Vector2 size);

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(Engine::TypeBuilder<DarkHole>& t) {
        t.Field("Alpha", &DarkHole::Alpha).Field("cam", &DarkHole::cam);
    }

private:
    bool Measure();
    void Rebuild();
    Engine::Mesh* mesh_ = nullptr;
    static inline Engine::Ref<DarkHole> ins_;
};

// Moves the hole to a square of side `radius` around the mouse, every frame.
class DarkHoleTest : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(DarkHoleTest, Engine::MonoBehaviour, "Game.DarkHoleTest")
public:
    float radius = 50;
    void Update() override;
    static void Reflect(Engine::TypeBuilder<DarkHoleTest>& t) { t.Field("radius", &DarkHoleTest::radius); }
};

}  // namespace Game
