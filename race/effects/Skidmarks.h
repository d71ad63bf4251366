#pragma once
// Tyre marks: one procedural mesh for the whole scene holding the newest 256 mark sections (a ring),
// rebuilt only in frames in which a mark was added; and the per-wheel part that feeds it from the
// wheel's ground contact while the tyre slides sideways (or always while the bike drifts).
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Mesh.h"

namespace Engine {
class Rigidbody;
class WheelCollider;
}  // namespace Engine

namespace Game {

class SkidmarkMaker : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(SkidmarkMaker, Engine::MonoBehaviour, "Game.SkidmarkMaker")
public:
    static constexpr int maxMarks = 256;

    struct markSection {
        Engine::Vector3 pos, normal;
        Engine::Vector4 tangent;
        Engine::Vector3 posl, posr;
        float intensity = 0;
        int lastIndex = -1;
    };

    float markWidth = 0.275f;
    float groundOffset = 0.02f;
    std::vector<Engine::Vector3> vertices = std::vector<Engine::Vector3>(maxMarks * 4);
    std::vector<Engine::Vector3> normals = std::vector<Engine::Vector3>(maxMarks * 4);
    std::vector<Engine::Vector4> tangents = std::vector<Engine::Vector4>(maxMarks * 4);
    std::vector<Engine::Color> colors = std::vector<Engine::Color>(maxMarks * 4);
    std::vector<Engine::Vector2> uvs = std::vector<Engine::Vector2>(maxMarks * 4);
    std::vector<int> triangles = std::vector<int>(maxMarks * 6);
    int numMarks = 0;
    std::array<markSection, maxMarks> skidmarks;
    bool updated = false;
    std::shared_ptr<Engine::Mesh> mesh;

    static SkidmarkMaker* Ins() { return ins_.get(); }
    static void SetIns(SkidmarkMaker* m) { ins_ = m; }

    // Adds a section at pos (lifted by the ground offset) continuing section lastIndex (-1 starts a
    // strip); returns its number, or -1 (nothing added) for a negative intensity.
    int AddSkidMark(Engine::Vector3 pos, Engine::Vector3 normal, float intensity, int lastIndex);
    // The quads of the sections whose predecessor is still in the ring (run after the frame's updates).
    void UpdateSkidmarksMesh();
    // Quads written by the last rebuild.
    int quadCount() const { return quads_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    static void Reflect(Engine::TypeBuilder<SkidmarkMaker>& b) {
        b.Field("markWidth", &SkidmarkMaker::markWidth).Field("groundOffset", &SkidmarkMaker::groundOffset);
    }

private:
    static inline Engine::Ref<SkidmarkMaker> ins_;
    int quads_ = 0;
};

class WheelSkidmarks : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(WheelSkidmarks, Engine::MonoBehaviour, "Game.WheelSkidmarks")
public:
    Engine::Ref<Engine::Rigidbody> myRigidbody;
    Engine::Ref<Game::SkidmarkMaker> SkidmarkMaker;
    Engine::Ref<Engine::WheelCollider> wheel_col;
    Engine::Ref<Engine::Transform> groundHit;
    float startSlipValue = 0.4f;
    int lastSkidmark = -1;

    bool ForceSkidmarks() const { return _forceSkidmarks; }
    // Marks whatever the slip; breaks the strip that runs.
    void SetForceSkidmarks(bool v) {
        _forceSkidmarks = v;
        lastSkidmark = -1;
    }

    void OnEnable() override;
    void LateUpdate() override;

    static void Reflect(Engine::TypeBuilder<WheelSkidmarks>& b) { b.Field("startSlipValue", &WheelSkidmarks::startSlipValue); }

private:
    bool _forceSkidmarks = false;
};

}  // namespace Game
