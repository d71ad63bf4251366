// Track and bike effects: the switchable effects, the skid-mark ring and its mesh, the planar
// mirror, the reflection probe, the projector shadow and the small animators.
#include "EffectsFixture.h"

#include "engine/math/Mathf.h"
#include "engine/render/Graphics.h"
#include "engine/render/Lighting.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "race/effects/Animators.h"
#include "race/effects/FadeEffects.h"
#include "race/effects/Reflections.h"
#include "race/effects/Skidmarks.h"

namespace {

using namespace Game;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

class TrackEffectsTest : public RaceTest::EffectsFixture {};

TEST_F(TrackEffectsTest, FadingEffectsSwitchAtOnceInGroupOrderAndTheFlareEasesByItsStep) {
    auto* root = GameObject::Create("fx");
    auto* trailObj = GameObject::Create("trail");
    trailObj->transform()->SetParent(root->transform());
    auto* trail = trailObj->AddComponent<Engine::TrailRenderer>();
    auto* trailFx = trailObj->AddComponent<EmitableBetterTrail>();
    auto* partObj = GameObject::Create("sparks");
    partObj->transform()->SetParent(root->transform());
    auto* particles = partObj->AddComponent<Engine::ParticleSystem>();
    auto* partFx = partObj->AddComponent<EmitableParticle>();
    auto* toggled = GameObject::Create("glow");
    toggled->transform()->SetParent(root->transform());
    auto* toggle = toggled->AddComponent<FadeObjectToggle>();
    auto* flareObj = GameObject::Create("flare");
    auto* flare = flareObj->AddComponent<Engine::LensFlare>();
    // The brightness has to be set before FadeFlare is added, as it is the value the flare returns
    // to when it fades in.
    flare->brightness = 0.5f;
    auto* flareFx = flareObj->AddComponent<FadeFlare>();
    auto* group = root->AddComponent<FadeEffectGroup>();
    // The flare is not a child of the group's object, so it is reached through this list and not
    // through the hierarchy.
    group->Effects = {trailFx, partFx, toggle, flareFx};

    group->FadeOut(0);
    EXPECT_FALSE(trail->emitting);
    EXPECT_FALSE(particles->emission.enabled);
    EXPECT_FALSE(toggled->activeSelf());
    Engine::Runtime::RunFrames(9);
    // The flare goes down by a fixed 0.05 a frame whatever time is passed in, so nine frames take
    // 0.45 off and one step is left.
    EXPECT_NEAR(flare->brightness, 0.05f, 1e-5);  // 0.5 / 0.05 = 10 frames to go out
    Engine::Runtime::RunFrame();
    EXPECT_NEAR(flare->brightness, 0.0f, 1e-6);
    group->FadeIn(0.5f);  // the time is for kinds that ease; these switch at once
    EXPECT_TRUE(trail->emitting);
    EXPECT_TRUE(particles->emission.enabled);
    EXPECT_TRUE(toggled->activeSelf());
    Engine::Runtime::RunFrames(10);
    // Ten steps of 0.05 bring it back to the starting 0.5.
    EXPECT_NEAR(flare->brightness, 0.5f, 1e-5);
    EXPECT_EQ(AiDisabledFxPrefab::EffectOf(root), group);
}

class SkidmarkTest : public TrackEffectsTest {
protected:
    void SetUp() override {
        TrackEffectsTest::SetUp();
        auto* g = GameObject::Create("Skidmarks");
        // Away from the origin on purpose, to show that the maker moves itself there.
        g->transform()->SetPosition({5, 5, 5});
        g->AddComponent<Engine::MeshFilter>();
        g->AddComponent<Engine::MeshRenderer>();
        maker = g->AddComponent<SkidmarkMaker>();
        Engine::Runtime::RunFrame();
    }
    // A straight slide along +z, one section a metre.
    int Slide(int sections, float intensity = 1, int last = -1) {
        // The z position comes from the running count, so a second call carries on where the first
        // stopped. The index returned for one section is passed as the predecessor of the next; a
        // last of -1 begins a new strip.
        for (int k = 0; k < sections; ++k) last = maker->AddSkidMark({0, 0, static_cast<float>(maker->numMarks)}, Vector3::up(), intensity, last);
        return last;
    }
    SkidmarkMaker* maker = nullptr;
};

TEST_F(SkidmarkTest, AStripStartsWithItsSecondSectionAndTheFirstTakesItsWidthDirection) {
    EXPECT_EQ(SkidmarkMaker::Ins(), maker);
    EXPECT_EQ(maker->transform()->position(), Vector3::zero());  // the mesh is in world coordinates
    // A negative intensity is refused with -1 and stores nothing. That -1 passed on as the
    // predecessor begins a new strip, so a pause in the sliding breaks the mark.
    EXPECT_EQ(maker->AddSkidMark({0, 0, 0}, Vector3::up(), -0.1f, -1), -1);
    EXPECT_EQ(maker->numMarks, 0);
    const int first = maker->AddSkidMark({0, 0, 0}, Vector3::up(), 1.5f, -1);
    EXPECT_EQ(first, 0);
    EXPECT_FLOAT_EQ(maker->skidmarks[0].intensity, 1.0f);  // capped
    EXPECT_EQ(maker->skidmarks[0].pos, Vector3(0, 0.02f, 0));  // lifted off the ground
    // One point gives no direction. With the second the way is known, and the first section gets
    // its edges from it as well.
    const int second = maker->AddSkidMark({0, 0, 1}, Vector3::up(), 0.91f, first);
    const auto& a = maker->skidmarks[0];
    const auto& b = maker->skidmarks[1];
    // Width across the slide: the cross product of the way (+z) and the normal, the left edge at -x.
    EXPECT_NEAR(b.posl.x, -0.1375f, 1e-5);
    // Half of the width on either side, 0.275 in total.
    EXPECT_NEAR(b.posr.x, 0.1375f, 1e-5);
    EXPECT_EQ(b.tangent, Vector4(-1, 0, 0, 1));
    EXPECT_EQ(a.tangent, b.tangent);
    EXPECT_NEAR(a.posl.x, -0.1375f, 1e-5);
    // The first section takes over the finished edge points, not just the direction, so its edge
    // lies at z = 1 although its pos is at z = 0.
    EXPECT_NEAR(a.posl.z, 1.0f, 1e-5);  // from the second section's place
    EXPECT_EQ(second, 1);

    // The version number stands for rebuilding: it must change after a section is added and stay
    // the same in frames without one.
    const unsigned before = maker->mesh->version();
    Engine::Runtime::RunFrame();
    EXPECT_EQ(maker->quadCount(), 1);
    // A quad has the edges of the older section at vertices 0 and 1 and those of the newer at 2
    // and 3. Intensity becomes the alpha of the vertex colour, so the mark fades between sections.
    EXPECT_EQ(maker->mesh->vertices()[2], b.posl);
    EXPECT_EQ(maker->mesh->colors()[0].a, 1.0f);
    EXPECT_NEAR(maker->mesh->colors()[3].a, 0.91f, 1e-6);
    EXPECT_EQ(std::vector<int>(maker->mesh->triangles().begin(), maker->mesh->triangles().begin() + 6),
              (std::vector<int>{0, 2, 1, 2, 3, 1}));
    // Room for 256 sections at four vertices each, allocated in full even while there is a single
    // quad.
    EXPECT_EQ(maker->mesh->vertexCount(), 1024);
    EXPECT_NE(maker->mesh->version(), before);
    const unsigned built = maker->mesh->version();
    Engine::Runtime::RunFrames(3);  // nothing added: no rebuild
    EXPECT_EQ(maker->mesh->version(), built);
}

TEST_F(SkidmarkTest, TheRingKeepsTheNewest256AndASectionWhosePredecessorIsGoneDrawsNothing) {
    Slide(300);
    Engine::Runtime::RunFrame();
    EXPECT_EQ(maker->numMarks, 300);
    // Sections 44 .. 299 are kept; a quad needs its predecessor past 300 - 256.
    EXPECT_EQ(maker->quadCount(), 254);
    // Section 299 is stored in slot 43, but lastIndex holds the running number and not the slot,
    // which is how an overwritten predecessor can be recognised.
    EXPECT_EQ(maker->skidmarks[299 % 256].lastIndex, 298);
    Slide(1, 1, -1);  // a new strip of two sections: one quad more, two fewer at the back
    Slide(1, 1, 300);
    Engine::Runtime::RunFrame();
    // With 302 sections the bound is 46, so 48 to 299 give 252 quads, and section 301 of the new
    // strip adds one. Section 300 has no predecessor and draws none.
    EXPECT_EQ(maker->quadCount(), 253);
}

TEST_F(TrackEffectsTest, AMirrorRendersTheReflectedViewIntoItsMaterialsOnceAFrameAndNeverInsideAnother) {
    // The plane is given as its normal and a distance term. With -1 as that term it lies at y = 1,
    // so in the second line a point at y = 3 goes to 2 * 1 - 3 = -1.
    EXPECT_EQ(MirrorReflectionScript::CalculateReflectionMatrix({0, 1, 0, 0}).MultiplyPoint({1, 2, 3}), Vector3(1, -2, 3));
    EXPECT_EQ(MirrorReflectionScript::CalculateReflectionMatrix({0, 1, 0, -1}).MultiplyPoint({0, 3, 0}), Vector3(0, -1, 0));

    Engine::Camera* cam = NewCamera();
    cam->transform()->SetPosition({0, 3, -10});
    auto mirrorAt = [&](const char* name, Vector3 at) {
        auto* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        g->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::Primitive(Engine::PrimitiveType::Plane));
        auto* r = g->AddComponent<Engine::MeshRenderer>();
        // Each mirror has its own material, because the reflection texture is written into it and
        // a shared one would show the other mirror's picture.
        r->SetSharedMaterial(Engine::Material::Create("Vantor/MirrorReflection"));
        return g->AddComponent<MirrorReflectionScript>();
    };
    MirrorReflectionScript* floor = mirrorAt("floor", {0, 0, 5});
    MirrorReflectionScript* other = mirrorAt("other", {2, 0, 5});
    // Rendering the camera is what sets off the mirrors; no frame is run.
    Engine::RenderSystem::RenderCamera(*cam);
    EXPECT_EQ(floor->renderCount(), 1);
    EXPECT_EQ(other->renderCount(), 1);  // each from the main view, neither from inside the other
    // Both flags are global and must be back to false after the draw, or later mirrors would stay
    // blank and later meshes would be culled from the wrong side.
    EXPECT_FALSE(MirrorReflectionScript::s_InsideRendering);
    EXPECT_FALSE(Engine::GL::invertCulling);
    ASSERT_NE(floor->m_ReflectionTexture.get(), nullptr);
    EXPECT_EQ(floor->m_ReflectionTexture->width, 256);
    EXPECT_EQ(floor->m_ReflectionTexture->name(), "__MirrorReflection" + std::to_string(floor->GetInstanceID()));
    auto* mat = floor->GetComponent<Engine::MeshRenderer>()->sharedMaterial();
    EXPECT_EQ(mat->GetTexture("_ReflectionTex"), floor->m_ReflectionTexture.get());
    // The reflection camera's frame: into the texture, the viewer's view reflected in the plane.
    const Engine::CameraFrame* refl = nullptr;
    // Both mirrors leave a frame in the list, so the right one is picked by its target texture.
    for (const auto& f : backend->cameras)
        if (f.target == floor->m_ReflectionTexture.get()) refl = &f;
    ASSERT_NE(refl, nullptr);
    // The inverse of the view matrix takes the origin back to where the camera stands in the
    // world.
    const Vector3 eye = refl->view.inverse().MultiplyPoint(Vector3::zero());
    // The viewer is at y = 3 and the plane at 0.07, so the reflected eye is at 0.14 - 3 = -2.86.
    EXPECT_NEAR(eye.y, -3.0f + 2 * 0.07f, 1e-3);  // reflected in the plane lifted by the clip offset
    // Layer 4 is masked out of the reflected view.
    EXPECT_EQ(refl->camera->cullingMask() & (1 << 4), 0);
    ASSERT_EQ(floor->m_ReflectionCameras.size(), 1u);

    floor->m_TextureSize = 128;
    Engine::RenderSystem::RenderCamera(*cam);
    // A changed size is noticed at the next render, and the texture is made anew.
    EXPECT_EQ(floor->m_ReflectionTexture->width, 128);
    EXPECT_EQ(floor->m_ReflectionCameras.size(), 1u);  // the same camera again

    // Disabling gives back the texture and the reflection cameras, so nothing may hold on to them
    // past this point.
    floor->SetEnabled(false);
    EXPECT_EQ(floor->m_ReflectionTexture.get(), nullptr);
    EXPECT_TRUE(floor->m_ReflectionCameras.empty());
}

TEST_F(TrackEffectsTest, TheProbeMirrorsTheCameraBelowTheGroundAndRendersEveryFrame) {
    Engine::Camera* cam = NewCamera();
    cam->gameObject()->SetTag("MainCamera");
    cam->transform()->SetPosition({3, 4, 5});
    auto* g = GameObject::Create("probe");
    auto* probe = g->AddComponent<Engine::ReflectionProbe>();
    g->AddComponent<RealtimeReflection>();
    Engine::Runtime::RunFrames(2);
    // x and z follow the camera while y changes sign, a reflection in the plane y = 0.
    EXPECT_EQ(g->transform()->position(), Vector3(3, -4, 5));
    EXPECT_EQ(probe->renderCount(), 2);
}

TEST_F(TrackEffectsTest, TheProjectorShadowRendersItsTargetIntoItsTextureAndLaysItOverTheGround) {
    auto* g = GameObject::Create("Shadow");
    // Size is read when the shadow wakes and makes its texture, so it must be set while the object
    // is off.
    g->SetActive(false);
    auto* cam = g->AddComponent<Engine::Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(3);
    cam->SetDepth(-10);
    auto* projector = g->AddComponent<Engine::Projector>();
    projector->orthographic = true;
    // The same size as the camera's, so that the projected picture covers the area the camera
    // recorded.
    projector->orthographicSize = 3;
    auto* shadow = g->AddComponent<ProjectorShadow>();
    shadow->Size = {256, 128};
    shadow->Offset = {11, 10, -1};
    g->SetActive(true);
    EXPECT_EQ(ProjectorShadow::Ins(), shadow);
    ASSERT_NE(shadow->shadowTexture(), nullptr);
    EXPECT_EQ(shadow->shadowTexture()->width, 256);
    EXPECT_EQ(shadow->shadowTexture()->height, 128);
    // One texture links the two halves: the camera draws into it and the projector's material
    // reads from it.
    EXPECT_EQ(cam->targetTexture(), shadow->shadowTexture());
    EXPECT_EQ(projector->material(), shadow->Material.get());
    EXPECT_EQ(shadow->Material->mainTexture(), shadow->shadowTexture());

    auto* bike = GameObject::Create("bike")->transform();
    bike->SetPosition({100, 0, 50});
    shadow->Target = bike;
    // Looks along the reverse of Offset, so that from its place beside the bike the camera faces
    // it.
    g->transform()->SetRotation(Engine::Quaternion::LookRotation(Vector3(-11, -10, 1)));
    // The ground below the bike receives it; a renderer on an ignored layer does not.
    auto* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({100, 0, 50});
    ground->transform()->SetLocalScale({10, 1, 10});
    ground->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::Primitive(Engine::PrimitiveType::Plane));
    ground->AddComponent<Engine::MeshRenderer>();
    auto* view = NewCamera("view");
    view->transform()->SetPosition({100, 8, 30});
    view->transform()->LookAt(Vector3(100, 0, 50));
    Engine::Runtime::RunFrame();
    // The target's position plus Offset: 100 + 11, 0 + 10, 50 - 1.
    EXPECT_EQ(g->transform()->position(), Vector3(111, 10, 49));
    // Takes a world position into the shadow camera's picture. The matrix has to be built after
    // the move in the same frame, and the last column, which depends on the position, shows
    // whether it was.
    const Engine::Matrix4x4 expected = cam->projectionMatrix() * cam->worldToCameraMatrix();
    EXPECT_EQ(shadow->Material->GetMatrix("ShadowMatrix").GetColumn(3), expected.GetColumn(3));
    const Engine::CameraFrame* seen = nullptr;
    for (const auto& f : backend->cameras)
        if (f.camera == view) seen = &f;
    ASSERT_NE(seen, nullptr);
    ASSERT_EQ(seen->projectors.size(), 1u);
    EXPECT_EQ(seen->projectors[0].material, shadow->Material.get());
    EXPECT_EQ(seen->projectors[0].receivers.size(), 1u);
    // Bit 0 masks layer 0, where the ground is. Without a receiver the projector is left out of
    // the frame altogether.
    projector->ignoreLayers = 1 << 0;
    backend->Clear();
    Engine::Runtime::RunFrame();
    for (const auto& f : backend->cameras) EXPECT_TRUE(f.projectors.empty());

    shadow->SetEnable(false);
    EXPECT_FALSE(cam->enabled());
    EXPECT_FALSE(projector->enabled());
}

TEST_F(TrackEffectsTest, TheSmallAnimatorsMoveTexturesSheetsParticlesAndObjects) {
    auto* g = GameObject::Create("anim");
    g->AddComponent<Engine::MeshFilter>();
    auto* r = g->AddComponent<Engine::MeshRenderer>();
    r->SetSharedMaterial(Engine::Material::Create("Vantor/Unlit"));
    auto* move = g->AddComponent<UVMove>();
    move->Speed = {0.6f, 0};
    Engine::Runtime::RunFrames(30);
    // 30 frames are 0.5 s, times 0.6 a second.
    EXPECT_NEAR(r->sharedMaterial()->GetTextureOffset("_MainTex").x, 0.3f, 1e-4);
    move->SetEnabled(false);

    auto* change = g->AddComponent<UVChange>();
    change->Rate = 0.1f;
    change->Offset = {0, 0.5f};
    change->PropertyName = "_Lens";
    std::vector<float> seen;
    for (int k = 0; k < 14; ++k) {
        Engine::Runtime::RunFrame();
        seen.push_back(r->sharedMaterial()->GetTextureOffset("_Lens").y);
    }
    // The sixth frame is at 0.1 s, which is not yet past the rate. The seventh is, and the offset
    // flips; seven frames later, at index 13, it flips back.
    EXPECT_EQ(seen[5], 0.0f);
    EXPECT_EQ(seen[6], 0.5f);  // past 0.1 s: +offset, then back
    EXPECT_EQ(seen[13], 0.0f);

    auto* line = GameObject::Create("line")->AddComponent<Engine::LineRenderer>();
    line->SetSharedMaterial(Engine::Material::Create("Vantor/Transparent"));
    // Configured while inactive, so the sheet starts with its final size and speed.
    line->gameObject()->SetActive(false);
    auto* sheet = line->gameObject()->AddComponent<LineSpriteSheetaAnimation>();
    sheet->Trail = line;
    sheet->SheetSize = {2, 2};
    // At 60 a second the sheet moves on by one cell each frame of the test.
    sheet->FPS = 60;
    sheet->randomStarting = false;
    line->gameObject()->SetActive(true);
    // A sheet of 2 by 2 shows half of the texture in either direction.
    EXPECT_EQ(line->material()->GetTextureScale("_MainTex"), Vector2(0.5f, 0.5f));
    std::vector<Vector2> frames;
    for (int k = 0; k < 4; ++k) {
        Engine::Runtime::RunFrame();
        frames.push_back(sheet->frame);
    }
    // Columns run first, then rows. The start cell (0, 0) is left in the first frame and comes
    // round again in the fourth.
    EXPECT_EQ(frames, (std::vector<Vector2>{{1, 0}, {0, 1}, {1, 1}, {0, 0}}));

    // Paused: particles carrying RealTimeParticle still move; the others hold.
    auto* ps = GameObject::Create("ps")->AddComponent<Engine::ParticleSystem>();
    ps->gameObject()->AddComponent<RealTimeParticle>();
    auto* still = GameObject::Create("still")->AddComponent<Engine::ParticleSystem>();
    Engine::Runtime::RunFrames(3);
    Engine::Time::SetTimeScale(0);
    // Both times are taken after the pause has begun, so a change from here on can't come from
    // scaled time.
    const float t0 = ps->time(), s0 = still->time();
    Engine::Runtime::RunFrames(10);
    // Ten frames of real time are about 0.17 s, so 0.1 leaves some margin.
    EXPECT_GT(ps->time(), t0 + 0.1f);
    EXPECT_EQ(still->time(), s0);
    // Running time again, since the movements below are worked out from it.
    Engine::Time::SetTimeScale(1);
    ps->gameObject()->SetActive(false);
    ps->gameObject()->AddComponent<ResetParticle>();
    ps->gameObject()->SetActive(true);
    EXPECT_EQ(ps->particleCount(), 0);

    auto* spin = GameObject::Create("spin");
    spin->AddComponent<RotateParticles>();
    auto* mover = GameObject::Create("mover");
    mover->AddComponent<Move>()->speed = {0, 0, 6};
    Engine::Runtime::RunFrames(10);
    // 1.75 degrees a frame over ten frames.
    EXPECT_NEAR(spin->transform()->eulerAngles().y, 17.5f, 1e-3);
    // 6 a second for ten frames of 1/60 s.
    EXPECT_NEAR(mover->transform()->position().z, 1.0f, 1e-4);
}

TEST_F(TrackEffectsTest, RandomPosJittersWithinItsRangeAroundWhereItStarted) {
    auto* g = GameObject::Create("jitter");
    g->transform()->SetPosition({10, 0, 0});
    auto* jitter = g->AddComponent<RandomPos>();
    jitter->updateTime = 0.1f;
    jitter->maxRandomTime = 0.1f;
    jitter->range = 1;
    // One second, long enough for several jumps at the short times set above.
    Engine::Runtime::RunFrames(60);
    const Vector3 p = g->transform()->position();
    EXPECT_NE(p, Vector3(10, 0, 0));
    // The range is measured from the starting point. Jumps that added up from the last place could
    // wander out of it.
    EXPECT_LE(std::abs(p.x - 10), 1.0f);
    EXPECT_LE(std::abs(p.y), 1.0f);
    // The start is remembered unchanged while the object itself moves.
    EXPECT_EQ(jitter->startPosition, Vector3(10, 0, 0));
}

}  // namespace
