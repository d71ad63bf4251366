#pragma once
// Reflections and the bike's shadow: a planar mirror that renders the view reflected in its plane
// (through an oblique projection clipped at the plane) into "_ReflectionTex" of its materials, a
// reflection probe that mirrors the camera below the ground, and the projector shadow: a camera that
// renders the followed bike into a texture which a projector lays onto the ground.
#include <map>
#include <memory>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Engine {
class Camera;
class Projector;
class ReflectionProbe;
}  // namespace Engine

namespace Game {

enum class RefClearFlag { SolidColor = 0, FollowMain = 1 };

class MirrorReflectionScript : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(MirrorReflectionScript, Engine::MonoBehaviour, "Game.MirrorReflectionScript")
public:
    RefClearFlag ClearFlag = RefClearFlag::FollowMain;
    Engine::Color ClearColor{0, 0, 0, 1};
    bool m_DisablePixelLights = true;
    int m_TextureSize = 256;
    float m_ClipPlaneOffset = 0.07f;
    int m_ReflectLayers = -1;
    std::map<Engine::Camera*, Engine::Ref<Engine::Camera>> m_ReflectionCameras;
    Engine::Ref<Engine::RenderTexture> m_ReflectionTexture;
    int m_OldReflectionTextureSize = 0;
    // One mirror renders at a time: a mirror seen in a mirror does not render again.
    static inline bool s_InsideRendering = false;

    // The reflection of the plane (n, d) with n·x + d = 0: I - 2nnᵀ and the translation -2dn.
    static Engine::Matrix4x4 CalculateReflectionMatrix(Engine::Vector4 plane);
    // The plane through `pos` with normal `normal`, in the camera's space (sideSign flips it).
    static Engine::Vector4 CameraSpacePlane(const Engine::Camera& cam, Engine::Vector3 pos, Engine::Vector3 normal,
                                            float sideSign, float clipPlaneOffset);
    int renderCount() const { return renders_; }

    void OnWillRenderObject() override;
    void OnDisable() override;

    static void Reflect(Engine::TypeBuilder<MirrorReflectionScript>& b) {
        b.Field("ClearFlag", &MirrorReflectionScript::ClearFlag)
            .Field("ClearColor", &MirrorReflectionScript::ClearColor)
            .Field("m_DisablePixelLights", &MirrorReflectionScript::m_DisablePixelLights)
            .Field("m_TextureSize", &MirrorReflectionScript::m_TextureSize)
            .Field("m_ClipPlaneOffset", &MirrorReflectionScript::m_ClipPlaneOffset)
            .Field("m_ReflectLayers", &MirrorReflectionScript::m_ReflectLayers);
    }

private:
    Engine::Camera* ReflectionCameraFor(Engine::Camera& viewer);
    std::unique_ptr<Engine::RenderTexture> texture_;
    int renders_ = 0;
};

class RealtimeReflection : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(RealtimeReflection, Engine::MonoBehaviour, "Game.RealtimeReflection")
public:
    Engine::Ref<Engine::ReflectionProbe> probe;
    void Awake() override;
    void Update() override;
};

class ProjectorShadow : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(ProjectorShadow, Engine::MonoBehaviour, "ProjectorShadow.ProjectorShadow")
public:
    Engine::RenderTextureFormat Format = Engine::RenderTextureFormat::ARGB32;
    Engine::Vector2 Size{512, 512};
    Engine::MaterialPtr Material;
    Engine::Ref<Engine::Transform> Target;
    Engine::Vector3 Offset;
    Engine::Ref<Engine::Camera> shadowRendererCamera;
    Engine::Ref<Engine::Projector> _projector;

    static ProjectorShadow* Ins() { return ins_.get(); }
    // The shadow camera and the projector together.
    void SetEnable(bool on);
    Engine::RenderTexture* shadowTexture() const { return texture_.get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<ProjectorShadow>& b) {
        b.Field("Format", &ProjectorShadow::Format)
            .Field("Size", &ProjectorShadow::Size)
            .Field("Offset", &ProjectorShadow::Offset)
            .Field("shader", &ProjectorShadow::shaderName_);
    }

private:
    static inline Engine::Ref<ProjectorShadow> ins_;
    std::unique_ptr<Engine::RenderTexture> texture_;
    std::string shaderName_ = "Vantor/ProjectorShadow";
};

}  // namespace Game
