/*
 * Reshapes simple UI images, draws a textured quad and animates a bar's width. The two mesh
 * effects take the image's six-vertex triangle stream, work out new geometry and replace the
 * helper's contents; another vertex count is logged and left unchanged. The quad creates its mesh
 * and material in Start and refills them in LateUpdate, so its setters only store values. The bar
 * records a start and target width in SetValue, and Update moves between them.
 */
#include "ui/effects/ImageEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

using Engine::UIVertex;
using Engine::Vector2;
using Engine::Vector3;

namespace {

void Move(UIVertex& v, Vector2 by) {
    v.position.x += by.x;
    v.position.y += by.y;
}

}  // namespace

void ClipImageByMoveVert::ModifyMesh(Engine::VertexHelper& vh) {
    if (!IsActive()) return;
    vh.GetUIVertexStream(list);
    if (list.size() != 6) {
        Engine::Debug::LogError(kSimpleImageOnly);
        return;
    }
    // The stream of a simple image: bottom-left, top-left, top-right, top-right, bottom-right, bottom-left.
    Move(list[5], LB);
    // Two triangles make six vertices for four corners, so bottom-left (0 and 5) and top-right (2
    // and 3) occur twice. Both copies need the same offset, or the image would split along its
    // diagonal.
    Move(list[0], LB);
    Move(list[1], LT);
    Move(list[2], RT);
    Move(list[3], RT);
    Move(list[4], RB);
    // Without the clear, the moved triangles would be added to the original ones.
    vh.Clear();
    vh.AddUIVertexTriangleStream(list);
}

void SoulStoneClipEffect::ModifyMesh(Engine::VertexHelper& vh) {
    if (!IsActive()) return;
    vh.GetUIVertexStream(list);
    if (list.size() != 6) {
        Engine::Debug::LogError(kSimpleImageOnly);
        return;
    }
    // Opposite corners are enough to recover the rectangle and its texture area. Colour and depth
    // come from the bottom-left vertex alone, so a colour gradient across the image is not kept.
    const UIVertex bl = list[0], tr = list[2];
    const float x0 = bl.position.x, y0 = bl.position.y;
    const float w = tr.position.x - x0, h = tr.position.y - y0;
    // Half the texture extent, used as an offset from the centre (uc, vc). The 0.5 factors below
    // stand for a quarter and three quarters of the full extent, matching `sort` and `longer`;
    // changing either constant means changing those factors as well, or the picture is distorted.
    const float hu = (tr.uv0.x - bl.uv0.x) / half, hv = (tr.uv0.y - bl.uv0.y) / half;
    const float uc = bl.uv0.x + hu, vc = bl.uv0.y + hv;
    const Engine::Color c = bl.color;
    const float s = sort, l = longer;
    // Two quads that share the slanted edge from the top cut to the bottom cut. For a 100 by 100
    // image at the origin, the left one is (0,25), (0,100), (75,100), (25,0) and the right one
    // (75,100), (100,75), (100,0), (25,0).
    const struct {
        float px, py, u, v;
    } rows[8] = {
        {x0, y0 + s * h, uc - hu, vc - 0.5f * hv},     {x0, y0 + h, uc - hu, vc + hv},
        {x0 + l * w, y0 + h, uc + 0.5f * hu, vc + hv}, {x0 + s * w, y0, uc - 0.5f * hu, vc - hv},
        {x0 + l * w, y0 + h, uc + 0.5f * hu, vc + hv}, {x0 + w, y0 + l * h, uc + hu, vc + 0.5f * hv},
        {x0 + w, y0, uc + hu, vc - hv},                {x0 + s * w, y0, uc - 0.5f * hu, vc - hv},
    };
    vh.Clear();
    for (const auto& r : rows) vh.AddVert({r.px, r.py, bl.position.z}, c, {r.u, r.v});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
    vh.AddTriangle(4, 5, 6);
    vh.AddTriangle(6, 7, 4);
}

namespace Vantor {

// Reuses a renderer and filter already on the object and adds them otherwise. The vertices stay at
// zero until the first LateUpdate gives them their size.
void PotSprite::Start() {
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (!renderer) renderer = gameObject()->AddComponent<Engine::MeshRenderer>();
    _material = Engine::Material::Create(_transparent ? kTransparentShader : kOpaqueShader);
    renderer->SetSharedMaterial(_material);
    auto* filter = GetComponent<Engine::MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<Engine::MeshFilter>();
    mesh_ = std::make_shared<Engine::Mesh>();
    mesh_->name = "PotSprite";
    mesh_->MarkDynamic();
    filter->SetSharedMesh(mesh_);
    vertices.assign(4, Vector3::zero());
    triangles = {0, 1, 2, 2, 3, 0};
    uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    colors.assign(4, Color);
    _needUpdate = true;
}

// Every frame, not only when asked: colour is a plain field that changes without a setter.
void PotSprite::LateUpdate() { Rebuild(); }

void PotSprite::Rebuild() {
    // There is no mesh before Start has run.
    if (!mesh_) return;
    _needUpdate = false;
    // 100 pixels make one unit, and the quad is centred on the object: a size of 100 gives a half
    // width of 0.5.
    const float hw = _size.x * 0.01f / 2, hh = _size.y * 0.01f / 2;
    vertices = {{-hw, -hh, 0}, {-hw, hh, 0}, {hw, hh, 0}, {hw, -hh, 0}};
    colors.assign(4, Color);
    mesh_->SetVertices(vertices);
    mesh_->SetTriangles(triangles);
    mesh_->SetUVs(uv);
    mesh_->SetColors(colors);
    mesh_->RecalculateBounds();
    if (_material) {
        // The shader is chosen again on each rebuild so that SetTransparent takes effect; if it is
        // not found, the material keeps the one it has.
        if (Engine::Shader* s = Engine::Shader::Find(_transparent ? kTransparentShader : kOpaqueShader)) _material->SetShader(s);
        _material->SetMainTexture(_texture.get());
    }
}

}  // namespace Vantor

void MaskBar::Awake() { rectTransform = GetComponent<Engine::RectTransform>(); }

// Starts from the width now on screen, not from the previous target, so a new value set in
// mid-slide carries on without a jump.
void MaskBar::SetValue(float value, float animTime) {
    _animTime = animTime;
    _timer = 0;
    _targetWidth = Width * value;
    Engine::RectTransform* rt = rectTransform.get();
    _lerpStartWidth = rt ? rt->rect().width : 0;
}

void MaskBar::Update() {
    if (!(_timer < _animTime)) return;
    _timer += Engine::Time::deltaTime();
    Engine::RectTransform* rt = rectTransform.get();
    if (!rt) return;
    // With Width 100 and value 0.5, a bar that starts at 100 heads for 50 and is 75 wide at half
    // time. The timer advances first, so the last step runs with a ratio of 1 or more.
    const float width = Engine::Mathf::Lerp(_lerpStartWidth, _targetWidth, _timer / _animTime);
    rt->SetSizeWithCurrentAnchors(0, width);
}
