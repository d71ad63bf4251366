// The camera image effects: their shader parameters as the frame's chain draws them (a recording
// backend notes the draws), the colour-correction matrix, the grid shock wave, the four-slot ripple,
// the overdraw view, the fitted camera rectangle, and the device-score and shader gates.
#include "EffectsFixture.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Graphics.h"
#include "race/effects/ImageEffects.h"

namespace {

using namespace Game;
using Engine::Color;
using Engine::Matrix4x4;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

class ImageEffectsTest : public RaceTest::EffectsFixture {
protected:
    static Vector4 Apply(const Matrix4x4& m, float r, float g, float b) { return m * Vector4(r, g, b, 1); }
    // Draws one camera directly, without running a frame: no time passes and no animation moves
    // on. The lists are emptied first, so their sizes are the counts for this one draw.
    void Render(Engine::Camera* cam) {
        backend->Clear();
        Engine::RenderSystem::RenderCamera(*cam);
    }
};

TEST_F(ImageEffectsTest, ColourCorrectionMatrixIsTheIdentityAtTheNeutralValuesAndFollowsContrastSaturationAndBrightness) {
    const Matrix4x4 id = MFColorCorrectionEffect::ColorMatrix({});
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(id(r, c), r == c ? 1.0f : 0.0f, 1e-6) << r << "," << c;

    // The first three arguments are brightness, contrast and saturation, the last three the
    // offsets of red, green and blue. Contrast scales the distance from 0.5: (0.25 - 0.5) * 2 +
    // 0.5 = 0, 0.75 goes to 1, and 0.5 stays where it is.
    const Matrix4x4 contrast = MFColorCorrectionEffect::ColorMatrix({1, 2, 1, 0, 0, 0});
    EXPECT_NEAR(Apply(contrast, 0.25f, 0.25f, 0.25f).x, 0.0f, 1e-5);
    EXPECT_NEAR(Apply(contrast, 0.75f, 0.75f, 0.75f).y, 1.0f, 1e-5);
    EXPECT_NEAR(Apply(contrast, 0.5f, 0.5f, 0.5f).z, 0.5f, 1e-5);

    // Brightness adds its distance from 1, here 0.2, to the channels and doesn't multiply them:
    // 0.1 becomes 0.3 and 0.5 becomes 0.7.
    const Vector4 bright = Apply(MFColorCorrectionEffect::ColorMatrix({1.2f, 1, 1, 0, 0, 0}), 0.1f, 0.3f, 0.5f);
    EXPECT_NEAR(bright.x, 0.3f, 1e-5);
    EXPECT_NEAR(bright.z, 0.7f, 1e-5);
    // Saturation 0 turns every colour into its grey; offsets come first, brightness last.
    const Vector4 grey = Apply(MFColorCorrectionEffect::ColorMatrix({1, 1, 0, 0, 0, 0}), 1, 0, 0);
    // Pure red leaves just its own grey weight, 0.3086, and that same value lands in the other
    // channels.
    EXPECT_NEAR(grey.x, 0.3086f, 1e-5);
    EXPECT_NEAR(grey.y, 0.3086f, 1e-5);
    const Vector4 order = Apply(MFColorCorrectionEffect::ColorMatrix({1.1f, 2, 1, 0.1f, 0, 0}), 0.4f, 0.5f, 0.5f);
    // The offset lifts red from 0.4 to 0.5, the pivot of the contrast, so doubling changes
    // nothing, and brightness adds 0.1 to give 0.6. Brightness before contrast would give 0.7, and
    // the offset after contrast 0.5, so the numbers tell the orders apart.
    EXPECT_NEAR(order.x, (0.5f - 0.5f) * 2 + 0.5f + 0.1f, 1e-5);

    // The material gets the transpose, under "_ColorMatrix".
    Engine::Camera* cam = NewCamera();
    auto* cc = Effect<MFColorCorrectionEffect>(cam, "Hidden/ColorCorrection");
    cc->Arg = {1, 2, 1, 0, 0, 0};
    Render(cam);
    ASSERT_EQ(backend->blits.size(), 1u);
    EXPECT_EQ(backend->blits[0].material, cc->currentMaterial());
    EXPECT_EQ(backend->blits[0].dest, nullptr);  // the last effect draws to the screen
    const Matrix4x4 sent = cc->currentMaterial()->GetMatrix("_ColorMatrix");
    // Element (0, 3) is the constant added to red. In the transpose it sits at (3, 0).
    EXPECT_FLOAT_EQ(sent(3, 0), MFColorCorrectionEffect::ColorMatrix(cc->Arg)(0, 3));
    // Contrast 2 turns x into 2x - 0.5, hence the constant.
    EXPECT_FLOAT_EQ(sent(3, 0), -0.5f);
}

TEST_F(ImageEffectsTest, EveryEffectSetsItsFixedParameterNames) {
    // All the effects go on one camera, so the order of the calls below is the order of the chain,
    // and the indices into blits follow it.
    Engine::Camera* cam = NewCamera();
    auto* adv = Effect<RadialBlurAdvanced>(cam, "Hidden/RadialBlur");
    auto* add = Effect<ScreenColorAdd>(cam, "Hidden/ScreenColorAdd");
    add->color = Color(0.1f, 0.2f, 0.3f, 1);
    auto* mul = Effect<ScreenColorMulti>(cam, "Hidden/ScreenColorMulti");
    mul->color = Color(0.5f, 0.5f, 0.5f, 1);
    auto* lum = Effect<Luminance>(cam, "Hidden/Luminance");
    lum->saturation = 0.25f;
    auto* glass = Effect<GlassBroken>(cam, "Hidden/GlassBroken");
    glass->Power = 2;
    auto* in = Effect<QelScreenExploreIn>(cam, "Hidden/ScreenExploreIn");
    in->R = 0.3f, in->P = 0.2f, in->Q = 2, in->center = {0.4f, 0.6f};
    auto* simple = Effect<MFColorCorrectionEffectSimple>(cam, "Hidden/ColorCorrectionSimple");
    simple->G_offs = 0.05f;
    auto* neg = Effect<ScreenColorNegative>(cam, "Hidden/ScreenColorNegative");
    EXPECT_FALSE(neg->enabled());  // off until asked for
    // Enabled before the render, or the chain would have seven draws instead of eight.
    neg->SetEnabled(true);
    neg->m = 0.5f;
    EXPECT_EQ(ScreenColorNegative::instance(), neg);
    EXPECT_EQ(Luminance::ins(), lum);

    Render(cam);
    EXPECT_EQ(backend->blits.size(), 8u);  // one a effect, in component order, the last to the screen
    EXPECT_EQ(backend->blits.back().dest, nullptr);
    // The first effect draws into an intermediate texture and the second reads that same texture;
    // this is how the picture passes along the chain.
    EXPECT_EQ(backend->blits[1].source, backend->blits[0].dest);
    // The test set neither the strength nor the centre of this blur, so these are the effect's own
    // defaults. The same goes for "_G" of Luminance below.
    EXPECT_FLOAT_EQ(adv->currentMaterial()->GetFloat("_Strength"), -0.05f);
    EXPECT_FLOAT_EQ(adv->currentMaterial()->GetFloat("_CenterY"), 0.5f);
    EXPECT_FLOAT_EQ(V(add->currentMaterial(), "_Color").y, 0.2f);
    EXPECT_FLOAT_EQ(V(mul->currentMaterial(), "_Color").x, 0.5f);
    EXPECT_FLOAT_EQ(lum->currentMaterial()->GetFloat("_Saturation"), 0.25f);
    EXPECT_FLOAT_EQ(lum->currentMaterial()->GetFloat("_G"), 0.707f);
    EXPECT_FLOAT_EQ(glass->currentMaterial()->GetFloat("_Power"), 2.0f);
    // Three separate fields travel in one vector, in the order R, P, Q, with w left at 0.
    EXPECT_EQ(V(in->currentMaterial(), "_RPQ"), Vector4(0.3f, 0.2f, 2, 0));
    EXPECT_EQ(V(in->currentMaterial(), "_Center"), Vector4(0.4f, 0.6f, 0, 0));
    // The green offset goes to y; the two offsets left alone stay 0.
    EXPECT_EQ(V(simple->currentMaterial(), "_ColorBias"), Vector4(0, 0.05f, 0, 0));
    EXPECT_FLOAT_EQ(neg->currentMaterial()->GetFloat("_M"), 0.5f);
}

TEST_F(ImageEffectsTest, WeakDevicesAndMissingShadersTurnEffectsOffAndTheMaterialGoesWithThem) {
    Engine::Camera* cam = NewCamera();
    auto* lum = Effect<Luminance>(cam, "Hidden/Luminance");
    // The material is looked at after a draw, when it must exist.
    Render(cam);
    ASSERT_NE(lum->currentMaterial(), nullptr);
    lum->SetEnabled(false);
    // Disabling releases the material, so code that holds on to an effect has to expect null here
    // while it is off.
    EXPECT_EQ(lum->currentMaterial(), nullptr);

    // Just below what Luminance asks for by default. The score is read when the effect is enabled,
    // so the change needs no restart.
    DeviceLevel::SetScore(19);
    lum->SetEnabled(true);
    EXPECT_FALSE(lum->enabled());  // and again at every try
    lum->SetEnabled(true);
    EXPECT_FALSE(lum->enabled());
    // The required score is a field of the effect. Lowered to 10, it lets a device with 19
    // through.
    lum->PerformanceScore = 10;
    lum->SetEnabled(true);
    EXPECT_TRUE(lum->enabled());

    Engine::LogCapture log;
    // A second camera keeps this effect apart from the Luminance chain above.
    auto* none = Effect<ScreenColorAdd>(NewCamera("Other"), "Hidden/NoSuchShader");
    Engine::Runtime::RunFrame();  // Start
    EXPECT_FALSE(none->enabled());
}

TEST_F(ImageEffectsTest, DirtLensShowsOnlyWhileTheCameraFacesTheLight) {
    Engine::Camera* cam = NewCamera();
    auto* dirt = Effect<DirtLens>(cam, "Hidden/DirtLens");
    auto* sun = Engine::GameObject::Create("Sun")->transform();
    dirt->Light = sun;
    dirt->intensity = 0.7f;
    struct Case {
        // intensity2 is the negated dot product of the light's and the camera's forward
        // directions, held at 0 when they point the same way. A light direction of (0, -0.8, -0.6)
        // against +z gives 0.6. The last case is still positive, at 0.0999, but too weak to be
        // drawn.
        Vector3 sunForward;  // the camera looks along +z
        bool shows;
        float intensity2;
    } cases[] = {{{0, 0, -1}, true, 1}, {{0, -0.8f, -0.6f}, true, 0.6f}, {{1, 0, 0}, false, 0}, {{0, 0, 1}, false, 0},
                 {{0, -0.995f, -0.0999f}, false, 0.0999f}};
    for (const Case& c : cases) {
        sun->SetRotation(Engine::Quaternion::LookRotation(c.sunForward));
        Render(cam);
        SCOPED_TRACE(c.intensity2);
        EXPECT_EQ(dirt->drewLastFrame(), c.shows);
        EXPECT_NEAR(dirt->intensity2, c.intensity2, 1e-3);
        // There is a draw in either case. With the lens hidden the picture must still be passed
        // on, so the blit is made without a material.
        ASSERT_EQ(backend->blits.size(), 1u);
        EXPECT_EQ(backend->blits[0].material != nullptr, c.shows);  // a copy otherwise
        if (c.shows) EXPECT_FLOAT_EQ(dirt->currentMaterial()->GetFloat("_Intensity"), 0.7f);
    }
}

TEST_F(ImageEffectsTest, RadialBlurAnimatesAlongItsCurveAndSwitchesItselfOff) {
    Engine::LogCapture log;
    // The call is static and looks for the instance itself. With none on any camera it logs an
    // error and returns, so callers need no check of their own.
    RadialBlur::StartAnimation(Engine::AnimationCurve::Linear(0, 0, 1, 1), 1, 2, nullptr, {0.5f, 0.5f});
    EXPECT_TRUE(log.Contains("radial blur instance is null , but you are tring to access it", Engine::LogLevel::Error));

    Engine::Camera* cam = NewCamera();
    auto* blur = Effect<RadialBlur>(cam, "Hidden/RadialBlur");
    // The blur registers as the instance although it is off, which is how StartAnimation can find
    // it and switch it on.
    EXPECT_FALSE(blur->enabled());
    EXPECT_EQ(RadialBlur::instance(), blur);
    // The curve climbs from 0 to 2 within 1 s and the effect goes off after 1.5 s. These are two
    // separate times, and the checks below fall before, between and after them.
    RadialBlur::StartAnimation(Engine::AnimationCurve::Linear(0, 0, 1, 2), 1, 1.5f, nullptr, {0.2f, 0.2f});
    EXPECT_TRUE(blur->enabled());
    Engine::Runtime::RunFrames(30);  // 0.5 s
    // Half of the way to 2. The tolerance leaves room for one frame, as a frame of 1/60 s moves
    // the strength by about 0.033.
    EXPECT_NEAR(blur->strength, 1.0f, 0.04f);
    EXPECT_EQ(blur->center, Vector2(0.5f, 0.5f));  // no target: the screen's middle
    EXPECT_FLOAT_EQ(blur->currentMaterial()->GetFloat("_Strength"), blur->strength);
    // 66 frames make 1.1 s: the curve has ended but the switch-off time has not come.
    Engine::Runtime::RunFrames(36);  // past the animation's time: the strength stays
    EXPECT_FALSE(blur->anim);
    EXPECT_TRUE(blur->enabled());
    const float kept = blur->strength;
    // 96 frames make 1.6 s, past the 1.5 s given above.
    Engine::Runtime::RunFrames(30);  // past the switch-off time
    EXPECT_FALSE(blur->enabled());
    // Switching off doesn't set the strength back, so the last value is still there the next time
    // the effect is enabled.
    EXPECT_FLOAT_EQ(blur->strength, kept);
}

TEST_F(ImageEffectsTest, TheShockWaveGridDrawsItsQuadsAndEndsAfterItsTime) {
    Engine::Camera* cam = NewCamera();
    auto* wave = Effect<QelScreenExplore>(cam, "Hidden/ScreenExplore");
    wave->amplitude = 0.05f;
    EXPECT_EQ(QelScreenExplore::instance(), wave);
    // The curve runs over the share of the duration that has passed, not over seconds: after 0.25
    // s of the 0.5 s it is read at 0.5 and gives 0.25.
    QelScreenExplore::Explore(Engine::AnimationCurve::Linear(0, 0, 1, 0.5f), {0.3f, 0.7f}, 0.5f, 2);
    Engine::Runtime::RunFrames(14);
    // Fourteen frames have already left their batches in the list. Emptying it leaves the
    // fifteenth, at 0.25 s, as the one to inspect.
    backend->Clear();
    Engine::Runtime::RunFrame();  // half of its time: range 0.25 of the curve, drawn in the frame
    ASSERT_EQ(backend->immediate.size(), 1u);
    const Engine::ImmediateBatch& b = backend->immediate[0];
    EXPECT_EQ(b.mode, Engine::GL::QUADS);
    // 30 by 25 cells with four corners apiece, 3000 vertices. Neighbouring cells repeat their
    // shared corners, as quads in this mode have no index list.
    ASSERT_EQ(b.vertices.size(), 30u * 25u * 4u);
    EXPECT_FLOAT_EQ(b.vertices[0].x, 1.0f / 30);  // ((i + 1)/W, j/H), (i/W, j/H), (i/W, (j + 1)/H) ...
    EXPECT_FLOAT_EQ(b.vertices[0].y, 0.0f);
    EXPECT_FLOAT_EQ(b.vertices[2].y, 1.0f / 25);
    EXPECT_FLOAT_EQ(b.vertices[2].z, -1.0f);
    // Texture coordinates equal positions, so the grid by itself shows the picture unmoved and any
    // displacement is left to the shader.
    EXPECT_FLOAT_EQ(b.vertices[3].u, b.vertices[3].x);
    EXPECT_EQ(b.material, wave->currentMaterial());
    // One vector carries the centre in x and y, the amplitude in z and the current range in w.
    const Vector4 centre = V(wave->currentMaterial(), "center");
    EXPECT_FLOAT_EQ(centre.x, 0.3f);
    EXPECT_FLOAT_EQ(centre.z, 0.05f);
    EXPECT_NEAR(centre.w, 0.25f * 2, 0.02f);  // range × rangeMulti
    EXPECT_FLOAT_EQ(wave->currentMaterial()->GetFloat("power"), 10.0f);
    // 31 frames in total, a little over the 0.5 s duration.
    Engine::Runtime::RunFrames(16);
    EXPECT_FALSE(wave->enabled());
    // The timer is back at 0, so a later wave begins at the start of its curve.
    EXPECT_EQ(wave->timer, 0.0f);
}

TEST_F(ImageEffectsTest, RipplesTakeSlotThreeFirstRefuseAFifthAndRetireAfterTheirDuration) {
    Engine::Camera* cam = NewCamera();
    auto* fx = Effect<MFExplosionPostFX>(cam, "Hidden/ExplosionPostFX");
    EXPECT_FALSE(fx->enabled());
    // Here 30 and 25 count vertices, not cells as in the shock wave grid. That makes 29 by 24
    // cells, and with six indices to a cell 4176, the same as (6 * 30 - 6) * 24.
    ASSERT_EQ(fx->m_Mesh->vertexCount(), 30 * 25);
    EXPECT_EQ(fx->m_Mesh->triangles().size(), size_t((6 * 30 - 6) * (25 - 1)));
    // The first cell has corners 0 and 1 in the bottom row and 30 and 31 in the row above, split
    // along the line from 30 to 1.
    EXPECT_EQ(std::vector<int>(fx->m_Mesh->triangles().begin(), fx->m_Mesh->triangles().begin() + 6),
              (std::vector<int>{30, 1, 0, 30, 31, 1}));
    // Vertex 31 is the second in the second row. The spacing is 1/29 and 1/24 so that the last
    // column and row land exactly on 1.
    EXPECT_EQ(fx->m_Mesh->vertices()[31], Vector3(1.0f / 29, 1.0f / 24, 0));

    MFExplosionPostFX::S_WaveParams p{0.3f, 20, 1.4f, 1.5f, 2, 0.5f, Color(1, 0, 0, 1)};
    fx->EmitGrenadeExplosionWave({0.25f, 0.75f}, p);
    EXPECT_TRUE(fx->enabled());
    // Free slots are taken from the back of the list, so a list that begins as 0, 1, 2, 3 hands
    // out 3 first.
    EXPECT_EQ(fx->m_ActiveWaves[0].m_SlotIdx, 3);
    EXPECT_FLOAT_EQ(fx->m_ActiveWaves[0].m_DistAtt, 0.5f);
    // The stored duration has the delay added in: 1.5 + 0.5.
    EXPECT_FLOAT_EQ(fx->m_ActiveWaves[0].m_Duration, 2.0f);
    // p is shared by the calls that follow, so the later waves start at once and end before the
    // first one.
    p.m_Delay = 0;
    for (int k = 0; k < 3; ++k) fx->EmitGrenadeExplosionWave({0.5f, 0.5f}, p);
    EXPECT_EQ(fx->m_ActiveWaves[3].m_SlotIdx, 0);
    Engine::LogCapture log;
    // With no slot free the call warns and drops the new wave; none of the running ones is
    // replaced.
    fx->EmitGrenadeExplosionWave({0.5f, 0.5f}, p);
    EXPECT_TRUE(log.Contains("Out of free wave-emitter slots", Engine::LogLevel::Warning));
    EXPECT_EQ(fx->m_ActiveWaves.size(), 4u);

    Render(cam);
    // The four waves share one draw of the mesh. They differ in the material, where a slot's
    // number is part of its parameter names, so the first wave is found under "_Wave3".
    ASSERT_EQ(backend->meshes.size(), 1u);
    Engine::Material* m = fx->currentMaterial();
    EXPECT_EQ(V(m, "_Wave3ParamSet0"), Vector4(0.25f, 0.75f, 0.3f, 20));
    EXPECT_FLOAT_EQ(V(m, "_Wave3ParamSet1").x, 0.5f);
    EXPECT_FLOAT_EQ(V(m, "_Wave3ParamSet1").w, 1.0f);
    // Height over width, 0.5625 for the resolution the fixture sets.
    EXPECT_FLOAT_EQ(V(m, "_UVOffsAndAspectScale").w, 720.0f / 1280.0f);

    // The three without delay go after 1.5 s; the first (delay 0.5) 2.5 s after its call.
    Engine::Runtime::RunFrames(92);
    // 92 frames are about 1.53 s, just past the 1.5 s of the three waves without delay.
    EXPECT_EQ(fx->m_ActiveWaves.size(), 1u);
    // Freed walking from the last emitter back: slots 0, 1, 2 pushed, so 2 comes out first.
    EXPECT_EQ(fx->m_FreeWaveEmitterSlots, (std::vector<int>{0, 1, 2}));
    fx->EmitGrenadeExplosionWave({0.5f, 0.5f}, p);
    EXPECT_EQ(fx->m_ActiveWaves.back().m_SlotIdx, 2);
    Engine::Runtime::RunFrames(58);  // 2.5 s since the first
    EXPECT_EQ(fx->m_ActiveWaves.size(), 1u);
    // The wave left is the one emitted after the 92 frames. It has run 58 frames, not quite 1 s of
    // its 1.5 s.
    EXPECT_EQ(fx->m_ActiveWaves[0].m_SlotIdx, 2);
    Engine::Runtime::RunFrames(40);
    // 98 frames after its start, about 1.63 s, the last wave has ended too, and the effect
    // switches itself off with it.
    EXPECT_TRUE(fx->m_ActiveWaves.empty());
    EXPECT_FALSE(fx->enabled());
    EXPECT_EQ(fx->m_FreeWaveEmitterSlots.size(), 4u);
}

TEST_F(ImageEffectsTest, OverdrawViewDrawsWithItsReplacementOverTransparentBlackAndRestoresTheCamera) {
    Engine::Camera* cam = NewCamera();
    // Colour and clear flags are set to values the overdraw view does not use itself, so a failure
    // to restore them would be seen.
    cam->SetBackgroundColor(Color(0.2f, 0.3f, 0.4f, 1));
    cam->SetClearFlags(Engine::CameraClearFlags::Skybox);
    auto* od = cam->gameObject()->AddComponent<QelShowOverdraw>();
    od->shaderWithZ = Engine::Shader::Find("Hidden/OverdrawWithZ");
    od->shaderWithoutZ = Engine::Shader::Find("Hidden/OverdrawWithoutZ");
    for (bool full : {false, true}) {
        od->fullOverdraw = full;
        Render(cam);
        ASSERT_EQ(backend->cameras.size(), 1u);
        // The recorded frame is a copy made during the draw and shows the temporary settings,
        // while the camera is read after the draw and must show its own again.
        const Engine::CameraFrame& f = backend->cameras[0];
        // The full view takes the shader without depth, the other view the one with it.
        EXPECT_EQ(f.replacement, full ? od->shaderWithoutZ.get() : od->shaderWithZ.get());
        EXPECT_EQ(f.replacementTag, "RenderType");
        EXPECT_EQ(f.background, Color(0, 0, 0, 0));
        EXPECT_EQ(cam->replacementShader(), nullptr);
        EXPECT_EQ(cam->backgroundColor(), Color(0.2f, 0.3f, 0.4f, 1));
        EXPECT_EQ(cam->clearFlags(), Engine::CameraClearFlags::Skybox);
    }
}

TEST_F(ImageEffectsTest, AFittedCameraKeepsSixteenByNineWithBarsAndTheMouseTestUsesItsRectangle) {
    struct Case {
        // The larger 16:9 rectangle that fits is centred. At 2000 x 1200 the height becomes 2000 *
        // 9 / 16 = 1125, with bars of (1200 - 1125) / 2 = 37.5. At 2400 x 1000 the width becomes
        // 1777.78, with 311.11 on either side.
        int w, h;
        Engine::Rect rect;
    } cases[] = {{2000, 1200, {0, 37.5f, 2000, 1125}}, {1600, 1200, {0, 150, 1600, 900}},
                 {2400, 1000, {311.1111f, 0, 1777.7778f, 1000}}, {1280, 720, {0, 0, 1280, 720}}};
    Engine::Camera* cam = NewCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        Engine::Screen::SetResolution(c.w, c.h);
        // The rectangle is read with no frame in between, so the fit has to happen as the
        // component is added, and the resolution must be set before that.
        auto* fit = cam->gameObject()->AddComponent<FitCameraPixelRect>();
        const Engine::Rect r = cam->pixelRect();
        EXPECT_NEAR(r.x, c.rect.x, 0.01f);
        EXPECT_NEAR(r.y, c.rect.y, 0.01f);
        EXPECT_NEAR(r.width, c.rect.width, 0.01f);
        EXPECT_NEAR(r.height, c.rect.height, 0.01f);
        // Removed at once, so that the next resolution meets a camera with a single fitting
        // component.
        Engine::DestroyImmediate(fit);
    }
    Engine::Screen::SetResolution(1600, 1200);
    cam->gameObject()->AddComponent<FitCameraPixelRect>();
    Engine::InputFeed::SetMousePosition({800, 100, 0});  // on the lower bar
    // The position fed in is read after a frame has run. The picture begins at y = 150, so 100
    // lies on the bar, and 600 further down lies inside.
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(FitCameraPixelRect::InputOutScreen(cam));
    Engine::InputFeed::SetMousePosition({800, 600, 0});
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(FitCameraPixelRect::InputOutScreen(cam));
    // A camera moved off its fitted rectangle is put back the next frame.
    cam->SetPixelRect({0, 0, 10, 10});
    Engine::Runtime::RunFrame();
    EXPECT_EQ(cam->pixelRect(), Engine::Rect(0, 150, 1600, 900));
}

TEST_F(ImageEffectsTest, TheSaturationAnimationDrivesLuminanceAndCanSwitchItOffAfterwards) {
    Engine::Camera* cam = NewCamera();
    auto* lum = Effect<Luminance>(cam, "Hidden/Luminance");
    // Switched off first, so that finding it on later is the work of the holder.
    lum->SetEnabled(false);
    auto* holder = Engine::GameObject::Create("holder")->AddComponent<QelLuminanceHolder>();
    EXPECT_FALSE(holder->enabled());
    // The curve goes from 1 down to 0 in one second; the last argument asks for Luminance to be
    // switched off at the end.
    holder->StartAnim(Engine::AnimationCurve::Linear(0, 1, 1, 0), 1, true);
    EXPECT_TRUE(lum->enabled());
    Engine::Runtime::RunFrames(30);
    EXPECT_NEAR(lum->saturation, 0.5f, 0.02f);
    // 61 frames in total, just over the second. Holder and effect both go off.
    Engine::Runtime::RunFrames(31);
    EXPECT_FALSE(holder->enabled());
    EXPECT_FALSE(lum->enabled());
}

}  // namespace


#include "engine/render/Lighting.h"
#include "race/camera/BikeCamera.h"
#include "race/camera/BikeCameraEffect.h"
#include "race/effects/Reflections.h"
#include "race/scene/LevelOverrideArg.h"

namespace {

using RaceTest::EffectsFixture;
class CameraEffectsTest : public EffectsFixture {};

// The follow camera's effect components on one camera, driven by BikeCameraEffect and BikeCamera,
// with a level's looks applied when the scene starts.
TEST_F(CameraEffectsTest, TheFollowCameraDrivesItsEffectComponentsAndTheLevelSetsThem) {
    auto* level = Engine::GameObject::Create("level")->AddComponent<Game::LevelOverrideArg>();
    level->ColorCorrectArg.Saturation = 1.2f;
    level->NitroColorCorrectArg.Saturation = 2;
    level->intensity = 0.4f;
    level->Color = {1, 0.5f, 0.25f, 1};
    level->Light = Engine::GameObject::Create("Sun");
    auto* shadowObject = Engine::GameObject::Create("Shadow");
    // Kept inactive until camera and projector are there, as the shadow component works with both
    // once it wakes.
    shadowObject->SetActive(false);
    shadowObject->AddComponent<Engine::Camera>();
    shadowObject->AddComponent<Engine::Projector>();
    auto* shadow = shadowObject->AddComponent<Game::ProjectorShadow>();
    shadowObject->SetActive(true);

    Engine::Camera* cam = NewCamera("Main");
    auto* blur = Effect<Game::RadialBlurAdvanced>(cam, "Hidden/RadialBlur");
    // This must be set before the camera effect wakes. Waking brings the strength to 0, and the
    // value found here is what a boost eases back to.
    blur->Strength = -0.05f;
    auto* glass = Effect<Game::GlassBroken>(cam, "Hidden/GlassBroken");
    auto* color = Effect<Game::MFColorCorrectionEffect>(cam, "Hidden/ColorCorrection");
    auto* lens = Effect<Game::DirtLens>(cam, "Hidden/DirtLens");
    // The references are filled in while the object is off, so both components find them set when
    // they wake.
    cam->gameObject()->SetActive(false);
    auto* fx = cam->gameObject()->AddComponent<Game::BikeCameraEffect>();
    fx->RadialBlurEffect = blur, fx->GlassBroken = glass, fx->ColorCorrection = color, fx->DirtLens = lens;
    auto* follow = cam->gameObject()->AddComponent<Game::BikeCamera>();
    follow->glassBroken = glass;
    cam->gameObject()->SetActive(true);
    Engine::Runtime::RunFrame();  // the scene starts

    EXPECT_FALSE(blur->enabled()) << "the blur waits for a boost";
    EXPECT_FLOAT_EQ(blur->Strength, 0);
    EXPECT_FLOAT_EQ(color->Arg.Saturation, 1.2f);
    EXPECT_FLOAT_EQ(lens->intensity, 0.4f);
    EXPECT_EQ(lens->Color, level->Color);
    EXPECT_EQ(lens->Light.get(), level->Light->transform());
    EXPECT_EQ(shadow->Offset, level->Offset);
    // Compares the rotations by the angle between them, since two quaternions of opposite sign
    // stand for the same rotation.
    EXPECT_NEAR(Engine::Quaternion::Angle(shadowObject->transform()->rotation(), Engine::Quaternion::Euler(level->Rot)), 0, 1e-2);

    Game::BikeMotion boost;
    boost.limitSpeed = 100;
    boost.boosting = true;
    // 60 updates of 0.02 s, 1.2 s of boosting, are enough for the strength to arrive at its
    // target.
    for (int i = 0; i < 60; ++i) fx->UpdateEffects(boost, 0.02f);
    EXPECT_TRUE(blur->enabled());
    EXPECT_NEAR(blur->Strength, -0.05f, 1e-3);
    EXPECT_GT(color->Arg.Saturation, 1.2f) << "toward the boost look";

    Game::BikeMotion crashed;
    crashed.limitSpeed = 100;
    crashed.crashed = true;
    // A single update with the crash flag shows the broken glass; it isn't eased in.
    fx->UpdateEffects(crashed, 0.02f);
    EXPECT_TRUE(glass->enabled());
    // Neither boost nor crash is reported for 1.2 s, after which both effects have gone off again.
    for (int i = 0; i < 60; ++i) fx->UpdateEffects(Game::BikeMotion{}, 0.02f);
    EXPECT_FALSE(glass->enabled());
    EXPECT_FALSE(blur->enabled());

    // A weak device keeps an effect it turned off off, however often the boost asks for it.
    DeviceLevel::SetScore(10);
    // Both effects are off when the score drops, so the device check is met as they are asked for
    // again.
    for (int i = 0; i < 60; ++i) fx->UpdateEffects(boost, 0.02f);
    EXPECT_FALSE(blur->enabled());
    fx->UpdateEffects(crashed, 0.02f);
    EXPECT_FALSE(glass->enabled());
}

TEST_F(CameraEffectsTest, AWeakDeviceLosesTheLevelsFogAndAStrongOneKeepsIt) {
    // 19 and 20 lie on either side of the limit: at 19 the fog goes, at 20 it stays.
    for (int score : {10, 19, 20, 50}) {
        Engine::Runtime::Reset();
        DeviceLevel::SetScore(score);
        // Set after the reset and before the level starts, since the level decides about the fog
        // in its first frame.
        Engine::RenderSettings::fog = true;
        Engine::GameObject::Create("level")->AddComponent<Game::LevelOverrideArg>();
        Engine::Runtime::RunFrame();
        EXPECT_EQ(Engine::RenderSettings::fog, score > 19) << score;
    }
    // The setting is global and would carry over into later tests.
    Engine::RenderSettings::fog = false;
}

}  // namespace
