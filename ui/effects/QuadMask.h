#pragma once
// A screen mask with a rectangular hole: an eight-vertex mesh on a child of a camera, at the near
// clip plane, covering the camera's view except the hole. Positions 0-3 are the view's corners,
// 4-7 the hole's, each bottom-left, top-left, top-right, bottom-right; the hole starts closed
// (equal to the outer corners) and code places it on a screen rectangle. A hole reaching past the
// screen keeps its size: its side's band then lies off screen.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Vantor {

class QuadMask : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(QuadMask, Engine::MonoBehaviour, "Vantor.QuadMask")
public:
    Engine::Ref<Engine::Camera> Camera;  // none: the camera on the same object
    Engine::MaterialPtr Material;        // a template names its shader ("Material": "Vantor/Transparent")
    Engine::Rect rect;                   // the hole in the mask's local units
    std::array<Engine::Vector3, 8> verts{};
    Engine::Vector2 cornerScreen;  // the near-plane rectangle's width and height
    float screenRate = 0;          // camera pixels per local unit

    Engine::Mesh* mesh() const { return mesh_.get(); }
    static const std::vector<int>& Triangles();

    void Start() override;
    // The hole on a screen rectangle (pixels, origin bottom-left).
    void Set(Engine::Rect screenRect);
    // A hole of `wh` pixels centred where `Camera` sees worldPos.
    void SetByWorld(Engine::Vector3 worldPos, Engine::Vector2 wh);
    // The corners of the camera's view at `depth`: bottom-left, top-left, top-right, bottom-right, in
    // world space or in `relativeTo`'s space. The array is shared: the next call overwrites it.
    static const std::array<Engine::Vector3, 4>& GetWorldCorners(const Engine::Camera* cam, float depth,
                                                                 const Engine::Transform* relativeTo = nullptr);

    static void Reflect(Engine::TypeBuilder<QuadMask>& t) {
        t.Field("Camera", &QuadMask::Camera).Field("Material", &QuadMask::materialShader_);
    }

private:
    void Apply();
    Engine::MeshPtr mesh_;
    std::string materialShader_;
    static inline std::array<Engine::Vector3, 4> mSides{};
};

}  // namespace Vantor
