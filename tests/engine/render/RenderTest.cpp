// The rendering objects headless: cameras and their conversions, culling, the image-effect chain,
// materials and shaders, meshes, textures, particles, trails and drawing by hand, all without a
// window (the null backend, or a recording one standing in for a real backend).
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// What a real backend would be told, kept for the tests to read.
struct RecordingBackend : RenderBackend {
    // The pointers are not owned; tests compare them by identity to see which target or material
    // was passed on.
    struct Blitted {
        Texture* source;
        RenderTexture* dest;
        Material* material;
        int pass;
    };
    // Frames are copied as they arrive, so the order in this list is the order in which the
    // cameras were drawn.
    std::vector<CameraFrame> cameras;
    std::vector<Blitted> blits;
    std::vector<ImmediateBatch> immediate;
    int meshes = 0;
    void DrawCamera(const CameraFrame& f) override { cameras.push_back(f); }
    void Blit(Texture* s, RenderTexture* d, Material* m, int p) override { blits.push_back({s, d, m, p}); }
    void DrawImmediate(const ImmediateBatch& b, RenderTexture*) override { immediate.push_back(b); }
    void DrawMesh(const Mesh&, const Matrix4x4&, Material*, int, RenderTexture*) override { ++meshes; }
};

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        Runtime::Reset();
        // The tests count on this size: 640, 960 and 360 in the conversion test and 1280 in the
        // image effects test come from it.
        Screen::SetResolution(1280, 720);
        auto b = std::make_unique<RecordingBackend>();
        // RenderSystem takes ownership of the backend, so the plain pointer has to be taken before
        // the move. It is valid only until the backend is set again.
        rec = b.get();
        RenderSystem::SetBackend(std::move(b));
    }
    void TearDown() override {
        // From here on rec points to a backend the system has given up and must not be used.
        RenderSystem::SetBackend(nullptr);
        Runtime::Reset();
        Debug::SetConsoleEnabled(true);
    }
    static Camera* NewCamera(Vector3 at = Vector3::zero()) {
        GameObject* g = GameObject::Create("cam");
        g->transform()->SetPosition(at);
        return g->AddComponent<Camera>();
    }
    static MeshRenderer* NewCube(Vector3 at, int layer = 0) {
        GameObject* g = GameObject::Create("cube");
        g->SetLayer(layer);
        g->transform()->SetPosition(at);
        // The filter holds the shape and the renderer draws it; a cube needs both to be seen by a
        // camera.
        g->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
        return g->AddComponent<MeshRenderer>();
    }
    RecordingBackend* rec = nullptr;
};

TEST_F(RenderTest, CameraConvertsBetweenWorldViewportAndScreen) {
    Camera* cam = NewCamera({0, 2, -10});
    // Straight ahead is the centre, at its distance.
    Vector3 v = cam->WorldToViewportPoint({0, 2, 10});
    EXPECT_NEAR(v.x, 0.5f, 1e-5f);
    EXPECT_NEAR(v.y, 0.5f, 1e-5f);
    // Depth is the distance along the view direction: from z = -10 to z = 10 makes 20.
    EXPECT_NEAR(v.z, 20.0f, 1e-4f);
    // Right and up in the world are right and up on the screen.
    v = cam->WorldToViewportPoint({1, 3, 0});
    EXPECT_GT(v.x, 0.5f);
    EXPECT_GT(v.y, 0.5f);
    // The z of a viewport point carries its depth, here 10, and that is what lets the way back
    // find the same world point.
    const Vector3 back = cam->ViewportToWorldPoint(v);
    EXPECT_NEAR(back.x, 1, 1e-3f);
    EXPECT_NEAR(back.y, 3, 1e-3f);
    EXPECT_NEAR(back.z, 0, 1e-3f);
    // Behind the camera: negative depth (labels there count as invisible).
    EXPECT_LT(cam->WorldToViewportPoint({0, 2, -20}).z, 0);
    // Screen points are pixels of the camera's rectangle.
    cam->SetRect({0.5f, 0, 0.5f, 1});
    // The rectangle is the right half of the screen: 0.5 · 1280 = 640 for both its left edge and
    // its width. Its centre is then x = 640 + 320 = 960 and y = 360, where the point straight
    // ahead must land.
    EXPECT_EQ(cam->pixelRect().x, 640);
    EXPECT_EQ(cam->pixelWidth(), 640);
    const Vector3 s = cam->WorldToScreenPoint({0, 2, 10});
    EXPECT_NEAR(s.x, 960, 1e-2f);
    EXPECT_NEAR(s.y, 360, 1e-2f);
    const Ray ray = cam->ScreenPointToRay({960, 360, 0});
    // The ray through the centre of the rectangle runs along the camera's forward direction, +z.
    EXPECT_NEAR(ray.direction().z, 1, 1e-4f);
    // The frustum's half-height at distance d is d·tan(fov/2).
    cam->SetRect({0, 0, 1, 1});
    const Vector3 top = cam->ViewportToWorldPoint({0.5f, 1, 10});
    // The camera stands at y = 2, which is taken off first. The 30 degrees are half of the default
    // field of view of 60, giving about 5.77 at distance 10.
    EXPECT_NEAR(top.y - 2, 10 * std::tan(30 * Mathf::Deg2Rad), 1e-3f);
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    // The orthographic size is half the height of the view, whatever the distance: 2 + 5 = 7.
    EXPECT_NEAR(cam->ViewportToWorldPoint({0.5f, 1, 10}).y, 7, 1e-3f);
}

TEST_F(RenderTest, ObliqueProjectionClipsAtThePlaneAndKeepsTheRest) {
    Camera* cam = NewCamera();
    // A clip plane 5 m ahead (camera space looks down -z): points before it fall outside.
    const Matrix4x4 m = cam->CalculateObliqueMatrix({0, 0, -1, -5});
    // Puts a point on the view axis at the given distance and divides by w. In normalised
    // coordinates -1 is the near side, so the tilted near plane should give -1 at exactly 5, less
    // before it and more behind it.
    const auto ndcZ = [&](float dist) {
        const Vector4 c = m * Vector4(0, 0, -dist, 1);
        return c.z / c.w;
    };
    EXPECT_LT(ndcZ(4), -1);
    EXPECT_NEAR(ndcZ(5), -1, 1e-3f);
    EXPECT_GT(ndcZ(20), -1);
    // Replacing the near plane also shifts the far side, so a point well behind the plane is
    // checked to stay within the range.
    EXPECT_LE(ndcZ(20), 1);
    // x and y project as before.
    EXPECT_EQ(m.GetRow(0), cam->projectionMatrix().GetRow(0));
}

TEST_F(RenderTest, CamerasDrawWhatTheyMaySeeInDepthOrder) {
    Camera* far = NewCamera({0, 0, -10});
    Camera* near = NewCamera({0, 0, -10});
    // The names speak of drawing order, not place: both cameras stand at the same spot, and the
    // lower depth, -1, is drawn first.
    near->SetDepth(5);
    far->SetDepth(-1);
    MeshRenderer* ahead = NewCube({0, 0, 0});
    MeshRenderer* behind = NewCube({0, 0, -30});
    MeshRenderer* masked = NewCube({1, 0, 0}, 9);
    MeshRenderer* distant = NewCube({0, 0, 80}, 10);
    MeshRenderer* off = NewCube({0, 0, 2});
    off->SetEnabled(false);
    // Only layer 10 gets a distance. The zeros mean no limit of their own: the cube ahead is on
    // layer 0 and is still drawn.
    std::array<float, 32> cull{};
    cull[10] = 50;
    // The mask takes out layer 9 alone. The comma keeps both calls in the loop body, so both
    // cameras get the same settings.
    for (Camera* c : {far, near}) c->SetCullingMask(~(1 << 9)), c->SetLayerCullDistances(cull);
    Runtime::RunFrame();
    ASSERT_EQ(rec->cameras.size(), 2u);
    EXPECT_EQ(rec->cameras[0].camera, far);
    EXPECT_EQ(rec->cameras[1].camera, near);
    const auto& seen = rec->cameras[0].renderers;
    ASSERT_EQ(seen.size(), 1u);
    // One cube is left of five. The others fail for one reason each: 20 behind the camera, on the
    // masked layer, 90 away on a layer limited to 50, or disabled.
    EXPECT_EQ(seen[0], ahead);
    EXPECT_TRUE(ahead->isVisible());
    EXPECT_FALSE(behind->isVisible());
    EXPECT_FALSE(masked->isVisible());
    EXPECT_FALSE(distant->isVisible());
    EXPECT_EQ(RenderSystem::lastFrame().cameras, 2);
    // A disabled camera draws only by hand.
    rec->cameras.clear();
    near->SetEnabled(false);
    // Frames skip a disabled camera, but an explicit Render still reaches the backend.
    near->Render();
    EXPECT_EQ(rec->cameras.size(), 1u);
}

struct Effect : MonoBehaviour {
    VANTOR_COMPONENT(Effect, MonoBehaviour, "RenderTest.Effect")
public:
    // Source and destination of each call in order, so that a test can follow the picture from one
    // effect to the next.
    std::vector<std::pair<RenderTexture*, RenderTexture*>> calls;
    void OnRenderImage(RenderTexture* src, RenderTexture* dst) override {
        calls.emplace_back(src, dst);
        // An effect has to fill its destination itself; without this Blit the picture would not be
        // passed on.
        Graphics::Blit(src, dst);
    }
};

// Does not override OnRenderImage, so it stands for an ordinary script that sits on a camera among
// the effects.
struct NotAnEffect : MonoBehaviour {
    VANTOR_COMPONENT(NotAnEffect, MonoBehaviour, "RenderTest.NotAnEffect")
};

struct Watcher : MonoBehaviour {
    VANTOR_COMPONENT(Watcher, MonoBehaviour, "RenderTest.Watcher")
public:
    int willRender = 0, preCull = 0, postRender = 0;
    Camera* seenBy = nullptr;
    // The current camera is read inside the hook because it is set only while rendering; after the
    // frame it is null again.
    void OnWillRenderObject() override { ++willRender, seenBy = Camera::current(); }
    void OnPreCull() override { ++preCull; }
    void OnPostRender() override { ++postRender; }
};

TEST_F(RenderTest, TheHeadlessBackendRendersNothingAndAFrameWantingOneStartsAtOnce) {
    // A null backend means the headless one. It replaces the recording backend from SetUp, so rec
    // must not be used until it is set again below.
    RenderSystem::SetBackend(nullptr);
    Camera* cam = NewCamera({0, 0, -5});
    auto* onCam = cam->gameObject()->AddComponent<Watcher>();
    auto* effect = cam->gameObject()->AddComponent<Effect>();
    MeshRenderer* cube = NewCube({0, 0, 0});
    auto* onCube = cube->gameObject()->AddComponent<Watcher>();
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->rateOverTime = 60;
    EXPECT_FALSE(RenderSystem::rendersFrames());
    Runtime::RunFrames(3);
    cam->Render();  // by hand too
    // The counters only go up, so a sum of zero proves that none of the three hooks ran.
    EXPECT_EQ(onCam->preCull + onCam->postRender + onCube->willRender, 0);
    EXPECT_TRUE(effect->calls.empty());
    EXPECT_FALSE(cube->isVisible());
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(RenderSystem::lastFrame().cameras, 0);

    auto b = std::make_unique<RecordingBackend>();
    rec = b.get();
    RenderSystem::SetBackend(std::move(b));
    EXPECT_TRUE(RenderSystem::rendersFrames());
    // A single frame must be enough, with no warm-up after the switch. At 60 particles a second, a
    // frame of 1/60 s already emits about one.
    Runtime::RunFrame();
    EXPECT_EQ(onCube->willRender, 1);
    EXPECT_EQ(effect->calls.size(), 1u);
    EXPECT_TRUE(cube->isVisible());
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_EQ(rec->cameras.size(), 1u);
}

TEST_F(RenderTest, EachEnabledImageEffectGetsSourceAndDestinationOncePerFrame) {
    Camera* cam = NewCamera();
    auto* a = cam->gameObject()->AddComponent<Effect>();
    // Placed between the two effects, so that a break in the chain would show: the destination of
    // the first must still be the source of the second.
    cam->gameObject()->AddComponent<NotAnEffect>();
    auto* b = cam->gameObject()->AddComponent<Effect>();
    auto* off = cam->gameObject()->AddComponent<Effect>();
    off->SetEnabled(false);
    Runtime::RunFrames(3);
    ASSERT_EQ(a->calls.size(), 3u);
    ASSERT_EQ(b->calls.size(), 3u);
    EXPECT_TRUE(off->calls.empty());
    // The camera drew into the first source; the first effect's destination is the second's source;
    // the last draws onto the screen (null).
    ASSERT_EQ(rec->cameras.size(), 3u);
    // Index 2 is the third frame, when the chain has settled after the first one.
    EXPECT_EQ(rec->cameras[2].target, a->calls[2].first);
    EXPECT_EQ(a->calls[2].second, b->calls[2].first);
    EXPECT_EQ(b->calls[2].second, nullptr);
    EXPECT_EQ(a->calls[2].first->width, 1280);
    // The one that is no effect passed the picture on the first frame and then was skipped.
    EXPECT_EQ(RenderSystem::lastFrame().imageEffects, 2);
    // Targets are reused frame to frame, not made anew.
    EXPECT_LE(RenderTexture::temporaryCount(), 3u);
    // A camera with a target texture: the last effect draws into it.
    RenderTexture target(256, 128);
    cam->SetTargetTexture(&target);
    Runtime::RunFrame();
    EXPECT_EQ(b->calls.back().second, &target);
    // The targets in between take the size of the camera's own target, not that of the screen.
    EXPECT_EQ(b->calls.back().first->width, 256);
}

TEST_F(RenderTest, RenderHooksReachTheCameraAndWhatItSees) {
    Camera* cam = NewCamera({0, 0, -5});
    auto* onCam = cam->gameObject()->AddComponent<Watcher>();
    MeshRenderer* cube = NewCube({0, 0, 0});
    auto* onCube = cube->gameObject()->AddComponent<Watcher>();
    // Two frames with one camera that sees one cube: each hook is expected once per frame.
    Runtime::RunFrames(2);
    EXPECT_EQ(onCam->preCull, 2);
    EXPECT_EQ(onCam->postRender, 2);
    EXPECT_EQ(onCube->willRender, 2);
    EXPECT_EQ(onCube->seenBy, cam);
    EXPECT_EQ(Camera::current(), nullptr);
}

TEST_F(RenderTest, MaterialsReadTheirValueThenTheGlobalThenTheShaderDefault) {
    auto m = Material::Create("Vantor/Lit");
    ASSERT_NE(m->shader(), nullptr);
    EXPECT_TRUE(m->HasProperty("_Color"));
    EXPECT_TRUE(m->HasProperty("_MainTex"));
    EXPECT_FALSE(m->HasProperty("_ReflectionTex"));
    // Nothing set a colour yet, so the white comes from the shader's default.
    EXPECT_EQ(m->color(), Color(1, 1, 1, 1));
    Shader::SetGlobalVector("_Wind", {1, 2, 3, 4});
    // The material has no _Wind of its own yet and falls back to the global one. Once it is set on
    // the material, that value hides the global.
    EXPECT_EQ(m->GetVector("_Wind"), Vector4(1, 2, 3, 4));
    m->SetVector("_Wind", {0, 0, 0, 1});
    EXPECT_EQ(m->GetVector("_Wind"), Vector4(0, 0, 0, 1));
    m->SetFloat("_Power", 0.5f);
    EXPECT_EQ(m->GetFloat("_Power"), 0.5f);
    // Offset and scale of a texture, apart and together.
    m->SetTextureOffset("_MainTex", {0.25f, 0});
    m->SetTextureScale("_MainTex", {2, 1});
    EXPECT_EQ(m->GetTextureOffset("_MainTex"), Vector2(0.25f, 0));
    EXPECT_EQ(m->GetTextureScale("_MainTex"), Vector2(2, 1));
    // Scale and offset share one vector, scale in x and y, offset in z and w: scale (2, 1) and
    // offset (0.25, 0) give (2, 1, 0.25, 0).
    EXPECT_EQ(m->GetVector("_MainTex_ST"), Vector4(2, 1, 0.25f, 0));
    EXPECT_TRUE(m->SetPass(0));
    // This shader has a single pass, so index 1 is refused with false.
    EXPECT_FALSE(m->SetPass(1));
    // Copies are apart from their source.
    Material copy(*m);
    copy.SetColor(Color::red());
    EXPECT_EQ(m->color(), Color(1, 1, 1, 1));
    EXPECT_EQ(copy.GetFloat("_Power"), 0.5f);
    // Shader detail: a shader above the global limit is not drawn.
    EXPECT_TRUE(m->shader()->WithinLOD());
    // The limit lies between the two shaders: 150 shuts out Lit but still allows Unlit.
    Shader::SetGlobalMaximumLOD(150);
    EXPECT_FALSE(m->shader()->WithinLOD());
    EXPECT_TRUE(Shader::Find("Vantor/Unlit")->WithinLOD());
    LogCapture log;
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
    EXPECT_TRUE(log.Contains("No shader 'No/Such'", LogLevel::Error));
    EXPECT_EQ(Shader::Find("Vantor/Lit")->GetTag("RenderType"), "Opaque");
}

TEST_F(RenderTest, RenderersShareTheirLookUntilOneAsksForItsOwnMaterial) {
    MeshRenderer* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
    MeshRenderer* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
    auto shared = Material::Create("Vantor/Lit");
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    // The first call to material() makes a copy for this renderer alone. A change through it must
    // not reach b, which still uses the shared one.
    Material* own = a->material();
    EXPECT_NE(own, shared.get());
    own->SetColor(Color::blue());
    EXPECT_EQ(b->sharedMaterial()->color(), Color(1, 1, 1, 1));
    // Later calls return the same copy; a new one each time would lose the colour just set.
    EXPECT_EQ(a->material(), own);  // once
}

TEST_F(RenderTest, PrimitiveMeshesFaceOutwardAndBadTrianglesAreRefused) {
    for (PrimitiveType t : {PrimitiveType::Cube, PrimitiveType::Cylinder, PrimitiveType::Capsule, PrimitiveType::Sphere}) {
        const MeshPtr m = Mesh::Primitive(t);
        ASSERT_GT(m->triangles().size(), 0u) << m->name;
        const Vector3 centre = m->bounds().center();
        for (size_t i = 0; i < m->triangles().size(); i += 3) {
            const Vector3 a = m->vertices()[m->triangles()[i]], b = m->vertices()[m->triangles()[i + 1]],
                          c = m->vertices()[m->triangles()[i + 2]];
            // The cross product gives the side the triangle faces by its winding. These shapes are
            // convex, so a face looks outward exactly when it points the same way as the line from
            // the centre of the mesh to the middle of the triangle.
            const Vector3 face = Vector3::Cross(b - a, c - a);
            // A triangle with almost no area has no usable direction, so its sign would be noise.
            if (face.magnitude() < 1e-6f) continue;  // the poles' slivers
            EXPECT_GT(Vector3::Dot(face, (a + b + c) / 3 - centre), 0) << m->name << " triangle " << i / 3;
        }
    }
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cylinder)->bounds().size().y, 2);
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Capsule)->bounds().size().y, 2);
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    LogCapture log;
    // Index 5 doesn't exist with 3 vertices. The whole list is refused, not just the bad index, so
    // the mesh stays without triangles.
    m.SetTriangles({0, 1, 5});
    EXPECT_TRUE(m.triangles().empty());
    EXPECT_TRUE(log.Contains("outside the 3 vertices", LogLevel::Error));
    const unsigned before = m.version();
    m.SetTriangles({0, 1, 2});
    // An accepted change raises the version, so that a reader can tell the mesh differs from what
    // it saw before.
    EXPECT_GT(m.version(), before);
    std::string error;
    // Three inputs that must give null: an index beyond the only vertex, a list of indices that is
    // no multiple of three, and text that isn't JSON.
    EXPECT_EQ(Mesh::Parse(R"({"vertices": [[0,0,0]], "triangles": [0, 0, 3]})", error), nullptr);
    EXPECT_EQ(Mesh::Parse(R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0, 1]})", error), nullptr);
    EXPECT_EQ(Mesh::Parse("not json", error), nullptr);
    const MeshPtr ok = Mesh::Parse(R"({"vertices": [[0,0,0],[0,0,1],[1,0,0]], "triangles": [0, 1, 2],
                                      "uvs": [[0,0],[0,1],[1,0]]})", error);
    ASSERT_NE(ok, nullptr);
    EXPECT_NEAR(ok->normals()[0].y, 1, 1e-5f);  // computed, facing up for a clockwise triangle
}

TEST_F(RenderTest, TexturesRoundTripThroughPngAndTemporaryTargetsAreReused) {
    Texture2D t(3, 2);
    t.SetPixel(0, 0, Color32(255, 0, 0, 255));
    // Half transparent on purpose, and in the other row and corner than the red pixel, so a lost
    // alpha channel or a flipped picture would show.
    t.SetPixel(2, 1, Color32(0, 0, 255, 128));
    const std::string png = t.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    Texture2D back;
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.GetPixel(0, 0).r, 255);
    EXPECT_EQ(back.GetPixel(2, 1).b, 255);
    EXPECT_EQ(back.GetPixel(2, 1).a, 128);
    EXPECT_FALSE(back.LoadImage("not a picture"));
    // A failed load leaves the earlier picture in place instead of clearing it.
    EXPECT_EQ(back.width, 3);

    RenderTexture* a = RenderTexture::GetTemporary(64, 64);
    RenderTexture::ReleaseTemporary(a);
    // This call takes the released target out of the pool again, which is why the next request of
    // the same size must get a different one.
    EXPECT_EQ(RenderTexture::GetTemporary(64, 64), a);
    EXPECT_NE(RenderTexture::GetTemporary(64, 64), a);  // a is in use
}

TEST_F(RenderTest, ParticlesAndTrailsMoveWithoutTouchingTheGamesRandomNumbers) {
    Random::InitState(42);
    // The first number drawn after seeding with 42. Working it out uses that number up, so the
    // generator is seeded again below before the particles run.
    const float expected = [] {
        Random::InitState(42);
        return Random::value();
    }();
    Random::InitState(42);
    GameObject* g = GameObject::Create("fx");
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->rateOverTime = 60;
    ps->startLifetime = 0.5f;
    NewCamera({0, 0, -10});
    Runtime::RunFrames(30);
    // 30 frames of 1/60 s are 0.5 s, which at 60 a second makes about 30 particles. The lifetime
    // is also 0.5 s, so hardly any have died yet; the bounds leave room for rounding at both ends.
    EXPECT_GT(ps->particleCount(), 20);
    EXPECT_LE(ps->particleCount(), 31);
    // If the emitter drew from the game's generator, the sequence would have moved on and this
    // would be a later number.
    EXPECT_EQ(Random::value(), expected);
    ps->emission.enabled = false;
    // 40 frames are about 0.67 s, longer than the lifetime of 0.5 s, so with emission off every
    // particle has run out.
    Runtime::RunFrames(40);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->emission.enabled = true;
    ps->Simulate(1, true, true);
    // Simulate moves the effect on by itself, without any frame being run.
    EXPECT_GT(ps->particleCount(), 0);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);

    auto* trail = GameObject::Create("trail")->AddComponent<TrailRenderer>();
    trail->time = 0.25f;
    for (int i = 0; i < 10; ++i) {
        trail->transform()->SetPosition({static_cast<float>(i), 0, 0});
        Runtime::RunFrame();
    }
    EXPECT_GE(trail->positionCount(), 10);  // 1/60 s each: none older than 0.25 s yet
    trail->emitting = false;
    // 20 frames are about 0.33 s, more than the 0.25 s a point is kept, so the trail empties once
    // no new points are added.
    Runtime::RunFrames(20);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(RenderTest, DrawingByHandGoesToTheBackendWithTheChosenPass) {
    auto m = Material::Create("Vantor/Unlit");
    // Chooses the material for the drawing calls that follow; they don't name one themselves.
    ASSERT_TRUE(m->SetPass(0));
    GL::PushMatrix();
    GL::LoadOrtho();
    GL::Begin(GL::QUADS);
    // A texture coordinate is remembered and goes with the next vertex, so it has to come before
    // it.
    GL::TexCoord2(0, 0);
    GL::Vertex3(0, 0, -1);
    GL::TexCoord2(1, 1);
    GL::Vertex3(1, 1, -1);
    // End hands the collected vertices to the backend as one batch. Two vertices make no full
    // quad, but they are passed on as given, which is all that is checked here.
    GL::End();
    GL::PopMatrix();
    ASSERT_EQ(rec->immediate.size(), 1u);
    EXPECT_EQ(rec->immediate[0].material, m.get());
    EXPECT_EQ(rec->immediate[0].vertices.size(), 2u);
    EXPECT_EQ(rec->immediate[0].vertices[1].u, 1);
    // The unit square of the orthographic view maps to clip space -1..1.
    const Vector4 corner = rec->immediate[0].matrix * Vector4(1, 1, 0, 1);
    EXPECT_NEAR(corner.x, 1, 1e-5f);
    EXPECT_NEAR(corner.y, 1, 1e-5f);
    Graphics::DrawMeshNow(*Mesh::Primitive(PrimitiveType::Quad), Matrix4x4::identity());
    EXPECT_EQ(rec->meshes, 1);
    RenderTexture src(8, 8), dst(8, 8);
    Graphics::Blit(&src, &dst, m.get(), 0);
    ASSERT_EQ(rec->blits.size(), 1u);
    EXPECT_EQ(rec->blits[0].dest, &dst);
    // Blit leaves its destination as the active target.
    EXPECT_EQ(RenderTexture::active(), &dst);
    LogCapture log;
    // The push and pop above were balanced, so this one finds nothing to take off and must log an
    // error.
    GL::PopMatrix();
    EXPECT_TRUE(log.Contains("PopMatrix", LogLevel::Error));
}

TEST_F(RenderTest, SceneSettingsApplyWhenEnabledAndTheSunIsTheBrightestDirectionalLight) {
    GameObject* s = GameObject::Create("settings");
    auto* settings = s->AddComponent<SceneRenderSettings>();
    // Enabling is what copies the fields to the global settings. The component starts enabled, so
    // it is turned off, filled in and turned on again.
    settings->SetEnabled(false);
    settings->fog = true;
    settings->fogColor = Color(0.1f, 0.2f, 0.3f, 1);
    settings->SetEnabled(true);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogColor, Color(0.1f, 0.2f, 0.3f, 1));
    auto* dim = GameObject::Create("a")->AddComponent<Light>();
    dim->intensity = 0.5f;
    auto* bright = GameObject::Create("b")->AddComponent<Light>();
    bright->intensity = 1.2f;
    auto* point = GameObject::Create("c")->AddComponent<Light>();
    point->type = LightType::Point;
    // Stronger than both directional lights, so choosing by intensity alone would pick the wrong
    // one.
    point->intensity = 5;
    EXPECT_EQ(Light::Sun(), bright);
    Runtime::Reset();
    // Settings and lights are shared across the program; the reset has to clear them, or they
    // would carry over into the next test.
    EXPECT_FALSE(RenderSettings::fog);
    EXPECT_EQ(Light::Sun(), nullptr);
}

}  // namespace
