// The tween components on UI objects: what each drives, clamped against unclamped members, the
// slider's carry, whole and decimal rounding, and a board resource that fades in and calls back.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Lighting.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Controls.h"
#include "tests/ui/tween/TweenFixture.h"
#include "ui/stack/UIStack.h"
#include "ui/tween/TweenCompanions.h"
#include "ui/tween/Tweens.h"

using namespace GameUI;
using Engine::Color;
using Engine::Vector3;
using TweenTests::DelegateProbe;
using TweenTests::MakeWidget;

namespace {

// Runs the tween components on real objects and reads the outcome back from what they drive, such
// as a colour, a rectangle, a transform, a slider or a sound source. A test starts a tween with
// Begin, then either steps frames or calls Sample with a chosen factor to look at one point
// without waiting. With a duration of 0 the end value is in place when Begin returns. Frame counts
// rest on a step of about a sixtieth of a second: 15 frames bring a half-second run to its middle.
class TweensTest : public UITest {};

// Compares each component on its own. Callers that step frames can pass a wider tolerance, since a
// frame seldom lands exactly on the wanted moment.
void ExpectVec(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST_F(TweensTest, AlphaSwitchesTheGraphicOffAtZeroAndKeepsItsColour) {
    Engine::GameObject* g = MakeWidget("Panel");
    auto* image = g->GetComponent<Engine::Image>();
    image->SetColor(Color(1, 0, 0, 1));
    // Begin reads the starting alpha from the image, so from is 1 without being set.
    TweenAlpha* t = TweenAlpha::Begin(g, 0.25f, 0);
    EXPECT_FLOAT_EQ(t->from, 1.0f);
    // The quarter second takes about 15 frames; the rest make sure that the run has ended and
    // switched itself off.
    Engine::Runtime::RunFrames(20);
    EXPECT_FALSE(t->enabled());
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    EXPECT_FALSE(image->enabled()) << "no drawing and no pointer hits at alpha 0";
    // Alpha alone is written; red keeps the value set before the tween.
    EXPECT_FLOAT_EQ(image->color().r, 1.0f);

    // No frame is run before the checks: PlayReverse itself writes a first sample, and an alpha
    // above 0 switches the image on.
    t->PlayReverse();  // back up: on again with the first sample above 0
    EXPECT_TRUE(image->enabled());
    EXPECT_GT(image->color().a, 0.0f);

    // Tweening to 1/255 keeps an invisible graphic that still takes clicks.
    TweenAlpha::Begin(g, 0, 1.0f / 255.0f);
    EXPECT_TRUE(image->enabled());
    // With the switch off, alpha 0 is still written but the image stays enabled.
    t->AutoDisableByAlpha = false;
    t->SetAlpha(0);
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->color(), Color(1, 0, 0, 0));
}

TEST_F(TweensTest, AlphaFindsAGraphicAmongTheChildrenAndWritesNothingWithoutOne) {
    Engine::GameObject* holder = MakeWidget("Holder", false);
    Engine::GameObject* child = MakeWidget("Child");
    // MakeWidget puts both objects under the canvas, so the child has to be moved under the holder
    // before the tween looks for a graphic.
    child->transform()->SetParent(holder->transform(), false);
    TweenAlpha::Begin(holder, 0, 0.5f);
    EXPECT_FLOAT_EQ(child->GetComponent<Engine::Image>()->color().a, 0.5f);

    Engine::LogCapture log;
    Engine::GameObject* bare = MakeWidget("Bare", false);
    TweenAlpha* t = TweenAlpha::Begin(bare, 0, 0.5f);
    // With no graphic the alpha reads as 0, although the tween was asked for 0.5.
    EXPECT_FLOAT_EQ(t->alpha(), 0.0f);
    EXPECT_TRUE(log.Contains("finds no graphic", Engine::LogLevel::Warning));
}

TEST_F(TweensTest, ClampedMembersStopAtTheEndsUnclampedOnesFollowTheOvershoot) {
    Engine::GameObject* g = MakeWidget("Panel");
    auto* rect = g->GetComponent<Engine::RectTransform>();
    rect->SetSizeDelta({200, 100});
    // easeOutBack runs about a tenth past its end before settling. From 100 to 200 the height
    // peaks near 210, well over the 205 asked for below.
    TweenHeight* h = TweenHeight::Begin(rect, 1, 200);
    h->easeType = EaseType::easeOutBack;
    TweenAlpha* a = TweenAlpha::Begin(g, 1, 0.5f);
    // Set by hand so that alpha rises to 0.5. The highest value seen then shows the clamp; without
    // it the peak would be near 0.55.
    a->from = 0;
    a->easeType = EaseType::easeOutBack;
    TweenRotation* r = TweenRotation::Begin(g, 1, Engine::Quaternion::Euler(0, 0, 90));
    r->easeType = EaseType::easeOutBack;
    TweenScale* s = TweenScale::Begin(g, 1, Vector3(2, 2, 2));
    s->easeType = EaseType::easeOutBack;
    // The overshoot lies in the middle of the run and is gone at the end, so the peaks are
    // gathered frame by frame.
    int maxHeight = 0;
    float maxAlpha = 0, maxAngle = 0, maxScale = 0;
    // 70 frames outlast the one-second runs, so the values read after the loop are the settled
    // ones.
    for (int i = 0; i < 70; ++i) {
        Engine::Runtime::RunFrame();
        maxHeight = std::max(maxHeight, static_cast<int>(rect->rect().height));
        maxAlpha = std::max(maxAlpha, g->GetComponent<Engine::Image>()->color().a);
        maxAngle = std::max(maxAngle, g->transform()->localEulerAngles().z);
        maxScale = std::max(maxScale, g->transform()->localScale().x);
    }
    EXPECT_GT(maxHeight, 205);
    EXPECT_EQ(static_cast<int>(rect->rect().height), 200);
    EXPECT_FLOAT_EQ(maxAlpha, 0.5f);
    // Unclamped, the angle would peak near 99 degrees.
    EXPECT_NEAR(maxAngle, 90.0f, 0.01f);
    // Scale is not clamped: from 1 to 2 it peaks near 2.1.
    EXPECT_GT(maxScale, 2.05f);
    EXPECT_FLOAT_EQ(g->transform()->localScale().x, 2.0f);
}

TEST_F(TweensTest, HeightAndWidthRoundHalvesToEvenAndKeepTheOtherSide) {
    Engine::GameObject* g = MakeWidget("Panel");
    auto* rect = g->GetComponent<Engine::RectTransform>();
    TweenWidth* w = TweenWidth::Begin(rect, 1, 0);
    // Read from the rectangle that MakeWidget makes 200 wide.
    EXPECT_EQ(w->from, 200);
    struct Row {
        int from, to;
        float f;
        int expect;
    };
    // Halves go to the even number: 100 to 101 at 0.5 is 100.5 and gives 100, while 101.5 gives
    // 102. Other values go to the nearest: 3.3 gives 3.
    const Row rows[] = {{100, 101, 0.5f, 100}, {101, 102, 0.5f, 102}, {100, 200, 0.25f, 125}, {0, 10, 0.33f, 3}};
    for (const Row& row : rows) {
        w->from = row.from;
        w->to = row.to;
        // Sampling directly makes the factor exact, which the ties need; stepped frames would not
        // land on 0.5 reliably.
        w->Sample(row.f, false);
        EXPECT_FLOAT_EQ(rect->rect().width, static_cast<float>(row.expect)) << row.from << "->" << row.to;
        // The width tween must carry the height over unchanged when it writes the size.
        EXPECT_FLOAT_EQ(rect->rect().height, 100.0f);
    }
    TweenHeight* h = TweenHeight::Begin(rect, 0, 51);
    EXPECT_FLOAT_EQ(rect->rect().height, 51.0f);
    // A run of no length is over when Begin returns, so the tween is already disabled.
    EXPECT_FALSE(h->enabled());
    EXPECT_EQ(h->value(), 51);

    // Truncated when read: a rectangle of 80.9 starts a tween at 80.
    rect->SetSizeDelta({10, 80.9f});
    EXPECT_EQ(TweenHeight::Begin(rect, 1, 100)->from, 80);
    // Without a rectangle there is no object to put the tween on, so the result is null.
    EXPECT_EQ(TweenHeight::Begin(nullptr, 1, 100), nullptr);
}

TEST_F(TweensTest, PositionMovesTheAnchoredPositionOrTheLocalOneOrTheWorldOne) {
    Engine::GameObject* ui = MakeWidget("Panel");
    ui->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({10, 20});
    // The anchored position has two axes, so the start reads z as 0 and the 99 has nowhere to go.
    TweenPosition* p = TweenPosition::Begin(ui, 1, Vector3(30, 40, 99));
    EXPECT_FALSE(p->notKivo);
    ExpectVec(p->from, Vector3(10, 20, 0));
    TweenPosition::Begin(ui, 0, Vector3(30, 40, 99));
    const auto anchored = ui->GetComponent<Engine::RectTransform>()->anchoredPosition();
    EXPECT_FLOAT_EQ(anchored.x, 30);
    EXPECT_FLOAT_EQ(anchored.y, 40);

    Engine::GameObject* plain = Engine::GameObject::Create("Plain");
    plain->transform()->SetLocalPosition({1, 2, 3});
    TweenPosition* q = TweenPosition::Begin(plain, 1, Vector3(5, 6, 7));
    // False for the object with a RectTransform, true for this one, which is moved by its local
    // position.
    EXPECT_TRUE(q->notKivo);
    // Halfway from (1, 2, 3) to (5, 6, 7) is (3, 4, 5).
    q->Sample(0.5f, false);
    ExpectVec(plain->transform()->localPosition(), Vector3(3, 4, 5));

    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    parent->transform()->SetPosition({100, 0, 0});
    // False keeps the local position, so the object shifts with its new parent, which stands at x
    // = 100.
    plain->transform()->SetParent(parent->transform(), false);
    // The last argument asks for world space. World x 110 under a parent at 100 leaves a local x
    // of 10.
    TweenPosition::Begin(plain, 0, Vector3(110, 0, 0), true);
    ExpectVec(plain->transform()->position(), Vector3(110, 0, 0));
    ExpectVec(plain->transform()->localPosition(), Vector3(10, 0, 0));
}

TEST_F(TweensTest, RotationInterpolatesEachEulerAngleTheLongWayRound) {
    Engine::GameObject* g = Engine::GameObject::Create("R");
    // The angles are blended as plain numbers: 350 + (10 - 350) x 0.5 = 180, and at 0.25 it is
    // 265. A quaternion blend would take the short way through 0.
    g->transform()->SetLocalEulerAngles({0, 350, 0});
    TweenRotation* r = TweenRotation::Begin(g, 1, Engine::Quaternion::Euler(0, 10, 0));
    EXPECT_NEAR(r->from.y, 350, 1e-3f);
    EXPECT_NEAR(r->to.y, 10, 1e-3f);
    r->Sample(0.5f, false);
    EXPECT_NEAR(g->transform()->localEulerAngles().y, 180, 1e-2f) << "340 degrees through 180, not 20 through 0";
    r->Sample(0.25f, false);
    EXPECT_NEAR(g->transform()->localEulerAngles().y, 265, 1e-2f);
}

TEST_F(TweensTest, SliderFoldsTheCarryIntoTheBar) {
    Engine::GameObject* g = MakeWidget("Bar", false);
    auto* slider = g->AddComponent<Engine::Slider>();
    struct Row {
        bool carry;
        float value;
        float bar;
    };
    // The bar shows the part after the point: 2.6 gives 0.6 and 2.0 gives 0. NeedCarry decides the
    // case of exactly 1, which is a full bar without it and an empty one with it.
    const Row rows[] = {{false, 1.0f, 1.0f}, {true, 1.0f, 0.0f}, {false, 2.0f, 0.0f}, {true, 2.0f, 0.0f},
                        {false, 2.6f, 0.6f}, {true, 2.6f, 0.6f}, {false, 0.4f, 0.4f}, {true, 0.999f, 0.999f}};
    TweenSlider* t = TweenSlider::Begin(slider, 1, 0, 0, 1);
    for (const Row& row : rows) {
        t->NeedCarry = row.carry;
        t->from = 0;
        t->to = row.value;
        // At factor 1 the sample is exactly the end value, so the row's number reaches the folding
        // untouched.
        t->Sample(1, true);
        EXPECT_NEAR(slider->value(), row.bar, 1e-4f) << row.carry << " " << row.value;
        EXPECT_FLOAT_EQ(t->value, row.value) << "the unfolded number is kept";
    }

    // 0.3 to 2.6 fills the bar, wraps, fills again and ends at 0.6.
    slider->SetValue(0.3f);
    TweenSlider* run = TweenSlider::Begin(slider, 0.5f, 0.25f, 0.3f, 2.6f);
    EXPECT_FLOAT_EQ(run->delay, 0.25f);
    int wraps = 0;
    float previous = slider->value();
    // Delay and duration add up to 0.75 seconds, about 45 frames, so 60 see the run to its end.
    for (int i = 0; i < 60; ++i) {
        Engine::Runtime::RunFrame();
        // The number only rises, so a fall of the bar means that it passed a whole number. Between
        // 0.3 and 2.6 that happens at 1 and at 2.
        if (slider->value() < previous) ++wraps;
        previous = slider->value();
    }
    EXPECT_EQ(wraps, 2);
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
    EXPECT_FALSE(run->enabled());

    Engine::LogCapture log;
    Engine::GameObject* none = Engine::GameObject::Create("None");
    // TweenSlider::Begin starts from a slider, so the general Begin is used to put the tween on an
    // object that has none.
    TweenSlider* orphan = UITweener::Begin<TweenSlider>(none, 0);
    orphan->Sample(1, true);
    EXPECT_TRUE(log.Contains("Slider null", Engine::LogLevel::Error));
}

TEST_F(TweensTest, TextCountsRoundedToItsDigitsHalvesToEven) {
    struct Row {
        float v;
        int digits;
        const char* text;
    };
    // The ties here are exact in binary, so they test the rounding and not float error: 2.25 gives
    // 2.2, 7.5 gives 8, 0.125 gives 0.12. Trailing zeros are dropped, so 3 with two digits stays
    // "3", and -0.4 rounds to "0" without a minus sign.
    const Row rows[] = {{2.25f, 1, "2.2"}, {7.5f, 0, "8"},       {6.5f, 0, "6"},         {3.0f, 2, "3"},
                        {1234.5678f, 2, "1234.57"}, {-0.4f, 0, "0"}, {0.125f, 2, "0.12"}, {99999.0f, 0, "99999"}};
    for (const Row& r : rows) EXPECT_EQ(TweenText::Format(r.v, r.digits), r.text) << r.v << " " << r.digits;

    Engine::GameObject* g = MakeWidget("Score", false);
    auto* text = g->AddComponent<Engine::Text>();
    TweenText* t = TweenText::Begin(text, 1, 0.5f, 0, 1000);
    t->Sample(0.5f, false);
    EXPECT_EQ(text->text(), "500");
    EXPECT_FLOAT_EQ(t->value, 500);
    t->digits = 1;
    t->from = 2;
    t->to = 2.5f;
    // Halfway from 2 to 2.5 is 2.25, which one digit turns into 2.2. The digits are applied at the
    // sample, so they can be changed after Begin.
    t->Sample(0.5f, false);
    EXPECT_EQ(text->text(), "2.2");

    Engine::LogCapture log;
    TweenText* orphan = UITweener::Begin<TweenText>(Engine::GameObject::Create("None"), 0);
    orphan->Sample(1, true);
    EXPECT_TRUE(log.Contains("Text null", Engine::LogLevel::Error));
}

// Besides a UI graphic, the colour tween drives a light (switched off at black) and the object's
// own material, leaving the material it shares with other renderers as it was.
TEST_F(TweensTest, ColourDrivesALightAndTheRenderersOwnMaterial) {
    // One object carries both a light and a renderer, so a single sample has to reach both.
    Engine::GameObject* lamp = Engine::GameObject::Create("Lamp");
    auto* light = lamp->AddComponent<Engine::Light>();
    auto* renderer = lamp->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(Engine::Material::Create("Vantor/LitDoubleSided"));
    // The shared material and its colour are noted before the tween runs, to compare with
    // afterwards.
    const Engine::Material* shared = renderer->sharedMaterial();
    ASSERT_NE(shared, nullptr);
    const Color before = shared->color();

    TweenColor* t = TweenColor::Begin(lamp, 1, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(t->from, light->color) << "read from the light";
    t->Sample(1, true);
    EXPECT_EQ(light->color, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(renderer->material()->color(), Color(1, 0.5f, 0, 1));
    // The renderer now has a material of its own. Writing to the shared one would recolour
    // whatever else uses it.
    EXPECT_NE(renderer->material(), shared);
    EXPECT_EQ(shared->color(), before);

    // Near-black counts as black: channels of 0.004, 0.003 and 0.003 leave the light off, while
    // 0.006, 0.003 and 0.003 turn it on. Alpha plays no part, as the last row is lit at alpha 0.
    struct Case {
        Color colour;
        bool lit;
    } cases[] = {{Color(0, 0, 0, 1), false}, {Color(0.004f, 0.003f, 0.003f, 1), false},
                 {Color(0.006f, 0.003f, 0.003f, 1), true}, {Color(0.2f, 0, 0, 0), true}};
    for (const Case& c : cases) {
        TweenColor::Begin(lamp, 0, c.colour);
        EXPECT_EQ(light->enabled(), c.lit) << c.colour.r;
    }
}

TEST_F(TweensTest, ColourAndCanvasGroupAlphaDriveTheirTargets) {
    Engine::GameObject* g = MakeWidget("Panel");
    TweenColor* c = TweenColor::Begin(g, 1, Color(0, 0, 1, 0.5f));
    c->easeType = EaseType::easeOutBack;
    // At 0.6 the ease already stands at about 1.1, so without the clamp the alpha would miss 0.5.
    // The result must be exactly the end colour.
    c->Sample(0.6f, false);  // overshooting ease, clamped per channel
    EXPECT_EQ(g->GetComponent<Engine::Image>()->color(), Color(0, 0, 1, 0.5f));
    TweenColor* none = TweenColor::Begin(Engine::GameObject::Create("None"), 0, Color::white());
    // With nothing to read a colour from, the value is black, not the white that was asked for.
    EXPECT_EQ(none->value(), Color::black());

    Engine::GameObject* h = MakeWidget("Group");
    // Makes sure that the group found below was added by Begin.
    EXPECT_EQ(h->GetComponent<Engine::CanvasGroup>(), nullptr);
    TweenCanvasGroupAlpha* a = TweenCanvasGroupAlpha::Begin(h, 0, 0.25f);
    ASSERT_NE(h->GetComponent<Engine::CanvasGroup>(), nullptr) << "adds the group it lacks";
    EXPECT_FLOAT_EQ(h->GetComponent<Engine::CanvasGroup>()->alpha, 0.25f);
    // The group that was just added starts at alpha 1, and that is where the tween starts.
    EXPECT_FLOAT_EQ(a->from, 1.0f);
}

TEST_F(TweensTest, TransformFollowsItsTargetAndCanEndAsItsChild) {
    Engine::GameObject* mover = Engine::GameObject::Create("Mover");
    mover->transform()->SetPosition({0, 0, 0});
    Engine::GameObject* to = Engine::GameObject::Create("To");
    to->transform()->SetPosition({10, 0, 0});
    to->transform()->SetLocalScale({3, 3, 3});
    to->transform()->SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    // No start is given, so the mover's own placement serves as one. Halfway to the target that
    // means x 5, scale 2 from 1 and 3, and a turn of 45 degrees.
    TweenTransform* t = TweenTransform::Begin(mover, 1, to->transform());
    t->parentWhenFinished = true;
    t->Sample(0.5f, false);
    ExpectVec(mover->transform()->position(), Vector3(5, 0, 0));
    ExpectVec(mover->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(mover->transform()->eulerAngles().y, 45, 0.01f);
    // Parenting waits for the end of the run; a sample in the middle leaves the mover at the root.
    EXPECT_EQ(mover->transform()->parent(), nullptr);
    Engine::Runtime::RunFrames(70);
    EXPECT_EQ(mover->transform()->parent(), to->transform());
    // The mover still stands at the target's world position after becoming its child.
    ExpectVec(mover->transform()->position(), Vector3(10, 0, 0));

    // Without `to`, nothing moves and the run still ends.
    Engine::GameObject* idle = Engine::GameObject::Create("Idle");
    idle->transform()->SetPosition({1, 1, 1});
    int finished = 0;
    TweenTransform* n = TweenTransform::Begin(idle, 0.1f, nullptr);
    // Counting the callback shows that the run ended once, even though it had nothing to move.
    n->AddOnFinished([&] { ++finished; });
    Engine::Runtime::RunFrames(10);
    EXPECT_EQ(finished, 1);
    ExpectVec(idle->transform()->position(), Vector3(1, 1, 1));
}

TEST_F(TweensTest, VolumePlaysOnlyAboveAHundredthAndWantsASource) {
    Engine::GameObject* g = Engine::GameObject::Create("Music");
    auto* source = g->AddComponent<Engine::AudioSource>();
    TweenVolume* v = TweenVolume::Begin(g, 1, 0);
    EXPECT_FLOAT_EQ(v->from, 1.0f);
    // From 1 to 0 at 0.995 the volume is 0.005, under the limit of 0.01, so the source is switched
    // off.
    v->Sample(0.995f, false);
    EXPECT_FALSE(source->enabled());
    // A louder sample switches the source on again, so a fade can come back after silence.
    v->Sample(0.5f, false);
    EXPECT_TRUE(source->enabled());
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);

    Engine::LogCapture log;
    TweenVolume* bare = TweenVolume::Begin(Engine::GameObject::Create("Mute"), 1, 1);
    EXPECT_TRUE(log.Contains("TweenVolume needs an AudioSource to work with", Engine::LogLevel::Error));
    // Without a source the tween logs the error, disables itself and reads its volume as 0.
    EXPECT_FALSE(bare->enabled());
    EXPECT_FLOAT_EQ(bare->value(), 0.0f);
}

TEST_F(TweensTest, ScaleXyzRunsEachAxisOnItsCurveAndIdlesUntilPlayed) {
    Engine::GameObject* g = Engine::GameObject::Create("S");
    auto* s = g->AddComponent<TweenScaleXyz>();
    // Start comes with the first frame and puts the component at rest, so a Play called earlier
    // has no effect. A caller has to wait for that frame.
    s->Play(g->transform());  // before its first Start: undone by it
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(s->isFinished());
    ExpectVec(g->transform()->localScale(), Vector3(1, 1, 1));

    s->duration = 0.5f;
    // Only the Y curve is replaced, ending at 0.5. X and Z still run up to 1, which tells the axes
    // apart.
    s->animationCurveY = Engine::AnimationCurve::Linear(0, 0, 1, 0.5f);
    s->Play(g->transform());
    // 15 frames are half of the half second: X and Z stand near 0.5, and Y near 0.25 on its
    // flatter curve.
    Engine::Runtime::RunFrames(15);
    ExpectVec(g->transform()->localScale(), Vector3(0.5f, 0.25f, 0.5f), 0.02f);
    // With these 20 the run has had about 0.58 seconds, past its end.
    Engine::Runtime::RunFrames(20);
    EXPECT_TRUE(s->isFinished());
    ExpectVec(g->transform()->localScale(), Vector3(1, 0.5f, 1), 0.02f);

    s->Play(g->transform());
    Engine::Runtime::RunFrames(3);
    // Stop leaves the scale where it was, with no jump to the start or the end; the frames that
    // follow must not change it.
    s->Stop();
    const Vector3 held = g->transform()->localScale();
    Engine::Runtime::RunFrames(3);
    ExpectVec(g->transform()->localScale(), held);
    // The value reads (1, 1, 1) while the object is held partway, so it does not tell the current
    // scale.
    ExpectVec(s->value(), Vector3(1, 1, 1));
}

// A board resource: the fade tween, its callbacks to named methods of the clone, and the replay
// when the pool hands the item out again.
TEST_F(TweensTest, ABoardResourceFadesInAndCallsBackIntoItsOwnClone) {
    Engine::LogCapture log;
    // The loaded object is a template and const here; the test works on a clone of it.
    const Engine::GameObject* prefab = Engine::Resources::Load<Engine::GameObject>("UI/Tween/FadePanel");
    ASSERT_NE(prefab, nullptr);
    Engine::GameObject* board = Engine::Instantiate(prefab);
    auto* tween = board->GetComponent<TweenAlpha>();
    ASSERT_NE(tween, nullptr);
    ASSERT_EQ(tween->onFinished.size(), 3u);
    EXPECT_EQ(tween->easeType, EaseType::easeOutQuad);
    auto* probe = board->GetComponent<DelegateProbe>();
    // The label has a probe of its own, so a callback aimed at the child can be told from one
    // aimed at the board.
    auto* labelProbe = board->transform()->Find("Label")->gameObject()->GetComponent<DelegateProbe>();
    EXPECT_EQ(tween->onFinished[0]->target(), probe) << "points into the clone, not the template";

    // The message starts the fade and writes its first sample at once: alpha is already below 0.1
    // before any frame runs.
    board->SendMessage("OnUISpawned");
    const Color start = board->GetComponent<Engine::Image>()->color();
    EXPECT_LT(start.a, 0.1f);
    EXPECT_EQ(start.r, 1.0f);
    Engine::Runtime::RunFrames(40);
    EXPECT_FLOAT_EQ(board->GetComponent<Engine::Image>()->color().a, 1.0f);
    // Hidden raises the same counter, so a 2 here would mean that the entry had reached it.
    EXPECT_EQ(probe->calls, 1) << "OnFinish ran; Hidden is not open to resources";
    // Take joins its two arguments, so this text shows that the number 3 and the text L both
    // arrived from the bindings.
    EXPECT_EQ(labelProbe->seen, std::vector<std::string>{"3L"});
    EXPECT_TRUE(log.Contains("Could not find method 'Hidden'", Engine::LogLevel::Error));
    // Three entries less the one-shot. A name that cannot be resolved does not remove its entry.
    EXPECT_EQ(tween->onFinished.size(), 2u) << "the one-shot entry is gone";

    board->SendMessage("OnUISpawned");  // spawned again: the fade replays
    EXPECT_LT(board->GetComponent<Engine::Image>()->color().a, 0.1f);
    Engine::Runtime::RunFrames(40);
    // OnFinish is still in the list after the first run, so the replay takes the count from 1 to
    // 2.
    EXPECT_EQ(probe->calls, 2);
    EXPECT_EQ(board->GetComponent<TweenOnSpawned>()->Tweeners.size(), 1u);
}
