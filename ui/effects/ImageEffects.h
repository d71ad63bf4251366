#pragma once
// Small display components that change how an image or a quad is drawn: two mesh effects that
// reshape a simple image (corner offsets; the cut-corner stone shape), a textured quad sized in
// pixels and a bar whose width slides to a value. The screen mask with a hole is QuadMask.h.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/AssetFields.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"

// Moves a simple image's corners by fixed offsets (a slanted button, a skewed bar).
class ClipImageByMoveVert : public Engine::BaseMeshEffect {
    VANTOR_COMPONENT(ClipImageByMoveVert, Engine::BaseMeshEffect, "ClipImageByMoveVert")
public:
    Engine::Vector2 LT, LB, RT, RB;
    std::vector<Engine::UIVertex> list;

    void ModifyMesh(Engine::VertexHelper& vh) override;
    static void Reflect(Engine::TypeBuilder<ClipImageByMoveVert>& t) {
        t.Field("LT", &ClipImageByMoveVert::LT)
            .Field("LB", &ClipImageByMoveVert::LB)
            .Field("RT", &ClipImageByMoveVert::RT)
            .Field("RB", &ClipImageByMoveVert::RB);
    }
};

// A simple image with its top-right and bottom-left corners cut off diagonally, a quarter of its
// width and height deep.
class SoulStoneClipEffect : public Engine::BaseMeshEffect {
    VANTOR_COMPONENT(SoulStoneClipEffect, Engine::BaseMeshEffect, "SoulStoneClipEffect")
public:
    static constexpr float half = 2;
    static constexpr float sort = 0.25f;
    static constexpr float longer = 0.75f;
    std::vector<Engine::UIVertex> list;

    void ModifyMesh(Engine::VertexHelper& vh) override;
};

// The message both mesh effects log on an image that is not a simple quad.
inline constexpr const char* kSimpleImageOnly = "这个组件只能用在simple的image上";

namespace Vantor {

// A textured quad of `Size` pixels (100 pixels a unit) on the object's mesh, rebuilt after every
// frame's updates, so colour, size, texture and transparency changes show in the next frame.
class PotSprite : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(PotSprite, Engine::MonoBehaviour, "Vantor.PotSprite")
public:
    static constexpr const char* kTransparentShader = "Unlit/Sprite/Transparent";
    static constexpr const char* kOpaqueShader = "Unlit/Sprite/Opaque";

    Engine::Color Color{1, 1, 1, 1};

    Engine::Texture2D* Texture() const { return _texture.get(); }
    void SetTexture(Engine::Texture2D* t) { _texture = t; }
    Engine::Vector2 Size() const { return _size; }
    void SetSize(Engine::Vector2 s) { _size = s; }
    bool Transparent() const { return _transparent; }
    void SetTransparent(bool v) { _transparent = v; }

    Engine::Mesh* mesh() const { return mesh_.get(); }
    Engine::Material* material() const { return _material.get(); }

    void Start() override;
    void LateUpdate() override;

    static void Reflect(Engine::TypeBuilder<PotSprite>& t) {
        t.Field("texture", &PotSprite::_texture)
            .Field("Color", &PotSprite::Color)
            .Field("size", &PotSprite::_size)
            .Field("transparent", &PotSprite::_transparent);
    }

private:
    void Rebuild();
    Engine::Ref<Engine::Texture2D> _texture;
    Engine::Vector2 _size{100, 100};
    bool _transparent = false;
    bool _needUpdate = false;
    Engine::MeshPtr mesh_;
    std::vector<Engine::Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Engine::Vector2> uv;
    std::vector<Engine::Color> colors;
    Engine::MaterialPtr _material;
};

}  // namespace Vantor

// A bar that slides its width to `Width` × value over a time (scaled game time; a paused game holds it).
class MaskBar : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(MaskBar, Engine::MonoBehaviour, "MaskBar")
public:
    float Width = 100;

    void SetValue(float value, float animTime);
    void Awake() override;
    void Update() override;
    static void Reflect(Engine::TypeBuilder<MaskBar>& t) { t.Field("Width", &MaskBar::Width); }

private:
    float _timer = 0, _animTime = 0, _targetWidth = 0, _lerpStartWidth = 0;
    Engine::Ref<Engine::RectTransform> rectTransform;
};
