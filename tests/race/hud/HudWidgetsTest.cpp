// The labels over the bikes, the screen follower, the minimap markers, the dark-hole overlay and
// the direction indicators' scroll.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "race/RaceSeams.h"
#include "race/game/RaceManager.h"
#include "race/hud/BikeLabels.h"
#include "race/hud/DarkHole.h"
#include "race/hud/MiniMap.h"
#include "race/track/LineManager.h"
#include "race/track/RaceLine.h"
#include "../effects/EffectsFixture.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Game::DarkHole;
using Game::DisplayHud;
using Game::HUDText;
using Game::RaceSeams;
using Game::UIFollowTarget;

// Keeps the engine setup of EffectsFixture and adds the two things these tests share: a tagged
// main camera, and the reset of the race seams that some of them install.
class HudWidgetsTest : public RaceTest::EffectsFixture {
protected:
    void TearDown() override {
        // The seams hold lambdas over objects of a single test (a UI camera, a label pool). Left
        // installed, they would be called by the next test's widgets.
        RaceSeams::Reset();
        EffectsFixture::TearDown();
    }
    // A main camera at the origin looking down +z.
    Engine::Camera* MainCamera() {
        Engine::Camera* c = NewCamera("Main");
        // The follower test never assigns gameCamera and still expects this camera there, so the
        // tag has to be set before the first frame runs.
        c->gameObject()->SetTag("MainCamera");
        return c;
    }
};

// x and y must lie strictly between 0 and 1, and z strictly between 0 and the distance passed in.
// With 1000 as the distance, a point at 999.9 is visible and one at exactly 1000 is not; a point
// on an edge of the picture counts as outside.
TEST_F(HudWidgetsTest, AFollowerCountsOnlyPointsStrictlyInsideTheViewportAsVisible) {
    const struct {
        Vector3 p;
        bool visible;
    } cases[] = {{{0.5f, 0.5f, 10}, true},  {{0, 0.5f, 10}, false},   {{1, 0.5f, 10}, false},
                 {{0.5f, 0, 10}, false},    {{0.5f, 1, 10}, false},   {{0.5f, 0.5f, 0}, false},
                 {{0.5f, 0.5f, -3}, false}, {{0.5f, 0.5f, 1000}, false}, {{0.5f, 0.5f, 999.9f}, true}};
    for (const auto& c : cases)
        EXPECT_EQ(UIFollowTarget::Visible(c.p, 1000), c.visible) << c.p.x << " " << c.p.y << " " << c.p.z;
}

TEST_F(HudWidgetsTest, AFollowerSnapsOverAVisibleTargetAndHidesItsPartBehindTheCamera) {
    Engine::Camera* main = MainCamera();
    Engine::Camera* ui = NewCamera("UICamera");
    ui->SetOrthographic(true);
    // 360 is half of the 720 high screen.
    ui->SetOrthographicSize(360);
    RaceSeams::UICamera.Install([ui] { return ui; });
    auto* target = GameObject::Create("Target");
    target->transform()->SetPosition({1.3f, 0.7f, 10});
    auto* label = GameObject::Create("Label");
    auto* hide = GameObject::Create("Body");
    // The part to hide is a child of the label, so switching it off leaves the label object itself
    // active and its follower still running.
    hide->transform()->SetParent(label->transform());
    auto* follow = label->AddComponent<UIFollowTarget>();
    follow->target = target->transform();
    follow->goHide = hide;
    // Neither camera is assigned by hand: this frame must find the game camera and take the UI
    // camera from the seam.
    Engine::Runtime::RunFrame();
    EXPECT_EQ(follow->gameCamera.get(), main);
    EXPECT_EQ(follow->uiCamera.get(), ui);
    const Vector3 at = label->transform()->localPosition();
    // Equal to its own floor means a whole number: the follower rounds the label's place down.
    EXPECT_EQ(at.x, std::floor(at.x));
    EXPECT_EQ(at.y, std::floor(at.y));
    EXPECT_EQ(at.z, 0);
    EXPECT_GT(at.x, 0);  // right of the centre, as the target is
    EXPECT_TRUE(hide->activeSelf());

    // Five units behind the camera the viewport depth is negative, which fails the z > 0 part of
    // the visibility rule.
    target->transform()->SetPosition({0, 0, -5});
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(hide->activeSelf());
    EXPECT_EQ(label->transform()->localPosition(), at) << "an unseen target leaves the label where it was";

    // The target is still behind the camera, so only the changed flag can bring the part back.
    follow->disableIfInvisible = false;
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(hide->activeSelf());

    // A UI drawn over the screen without a camera: the same point of the parent's box.
    auto* layer = GameObject::Create("HUD");
    auto* box = layer->AddComponent<Engine::RectTransform>();  // the whole 1280 x 720 screen
    box->SetAnchorMin({0, 0});
    box->SetAnchorMax({1, 1});
    box->SetSizeDelta({0, 0});
    auto* overlayLabel = GameObject::Create("Overlay label");
    overlayLabel->AddComponent<Engine::RectTransform>();
    // With false the label keeps its local place under the new parent instead of its world place.
    overlayLabel->transform()->SetParent(layer->transform(), false);
    auto* overlay = overlayLabel->AddComponent<UIFollowTarget>();
    overlay->target = target->transform();
    target->transform()->SetPosition({0, 0, 10});  // the middle of the picture
    Engine::Runtime::RunFrame();
    // The frame before this one lets the follower do its own camera lookup, as the first label's
    // did. Only after that does a cleared uiCamera stand for a UI without a camera.
    overlay->uiCamera = nullptr;
    Engine::Runtime::RunFrame();
    const Vector3 mid = overlayLabel->transform()->localPosition();
    // The exact middle is floor(-640 + 0.5 * 1280) = 0, but a viewport value a hair under 0.5
    // floors to -1, hence a tolerance just over one unit.
    EXPECT_NEAR(mid.x, 0, 1.01f);
    EXPECT_NEAR(mid.y, 0, 1.01f);
    target->transform()->SetPosition({1.3f, 0.7f, 10});
    Engine::Runtime::RunFrame();
    const Vector3 p = main->WorldToViewportPoint({1.3f, 0.7f, 10});
    // The viewport's 0..1 is spread over a box centred on its parent, from -640 to 640 across and
    // -360 to 360 up. A point at 0.6, 0.6 would land at 128, 72.
    EXPECT_EQ(overlayLabel->transform()->localPosition().x, std::floor(-640 + p.x * 1280));
    EXPECT_EQ(overlayLabel->transform()->localPosition().y, std::floor(-360 + p.y * 720));
}

TEST_F(HudWidgetsTest, ALabelRewritesItsRankOnlyWhenTheRankChangesAndPicksItsArrow) {
    const auto* labelTemplate = Engine::Resources::Load<GameObject>(DisplayHud::LabelTemplate);
    ASSERT_NE(labelTemplate, nullptr);
    auto* target = GameObject::Create("Head");
    HUDText* hud = HUDText::Spawn(*labelTemplate, target->transform(), "<b>Rider</b>");
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->followTargetCom.get(), nullptr);
    EXPECT_EQ(hud->followTargetCom->target.get(), target->transform());
    EXPECT_EQ(hud->NameText->text(), "<b>Rider</b>");

    hud->SetRank(3);
    EXPECT_EQ(hud->RankText->text(), "3");
    // A marker text the label would never write itself: if it survives the next SetRank(3),
    // nothing was rewritten.
    hud->RankText->SetText("touched");
    hud->SetRank(3);
    EXPECT_EQ(hud->RankText->text(), "touched") << "the same rank is not written again";
    hud->SetRank(2);
    EXPECT_EQ(hud->RankText->text(), "2");

    // The label is given bare pointers to these sprites, so the shared pointers must stay in scope
    // while the arrow is checked.
    auto self = std::make_shared<Engine::Sprite>(), other = std::make_shared<Engine::Sprite>();
    // The order matters: SetRankArrow(true) takes the first sprite and false the second.
    hud->RankArrowSprite = {self.get(), other.get()};
    hud->SetRankArrow(true);
    EXPECT_EQ(hud->RankArrow->sprite(), self.get());
    hud->SetRankArrow(false);
    EXPECT_EQ(hud->RankArrow->sprite(), other.get());
    hud->SetRankActive(false);
    EXPECT_FALSE(hud->Rank->gameObject()->activeSelf());
    hud->SetNameActive(false);
    EXPECT_FALSE(hud->NameText->gameObject()->activeSelf());
}

TEST_F(HudWidgetsTest, ABikesLabelComesFromTheHudPoolShowsTheRankOnEvenFramesOnceRacingAndGoesBackWhenDisabled) {
    // A pool that counts what it hands out and takes back.
    struct Pool final : Game::IHudLabelPool {
        int spawned = 0, despawned = 0;
        GameObject* Spawn(const GameObject& t) override { return ++spawned, Engine::Instantiate(&t); }
        bool Owns(const GameObject&) const override { return true; }
        // Only hides the label instead of destroying it, so the test can still look at it after it
        // was handed back.
        void Despawn(GameObject& g) override {
            ++despawned;
            g.SetActive(false);
        }
        void Clean() override {}
    } pool;
    int &spawned = pool.spawned, &despawned = pool.despawned;
    // The seam returns the address of a local of this test, so the counts read below are those of
    // the very pool the display uses.
    RaceSeams::HudLabelPool.Install([&pool]() -> Game::IHudLabelPool* { return &pool; });
    auto* race = GameObject::Create("Race")->AddComponent<Game::RaceManager>();
    auto* bike = GameObject::Create("Bike");
    auto* display = bike->AddComponent<DisplayHud>();
    display->bikeName = "Ann";
    display->ShowHud();
    ASSERT_EQ(spawned, 1);
    HUDText* hud = display->hud.get();
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->NameText->gameObject()->activeSelf()) << "the name starts hidden";
    EXPECT_EQ(hud->NameText->text(), "Ann");

    // Before the race runs, both stay hidden; once it runs, the rank shows, but only on even frames.
    Engine::Runtime::RunFrames(2);
    EXPECT_FALSE(hud->Rank->gameObject()->activeSelf());
    race->SetGamePhase(Game::GamePhase::Gaming);
    for (int i = 0; i < 2; ++i) {
        // Hidden again before every frame, otherwise a rank shown on an even frame would still be
        // visible on the odd one after it. Two frames in a row cover one of each.
        hud->SetRankActive(false);
        Engine::Runtime::RunFrame();
        EXPECT_EQ(hud->Rank->gameObject()->activeSelf(), Engine::Time::frameCount() % 2 == 0)
            << "frame " << Engine::Time::frameCount();
    }
    race->SetGamePhase(Game::GamePhase::Over);
    // Two frames always include an even one, so the rank is showing afterwards whichever kind of
    // frame the loop ended on.
    Engine::Runtime::RunFrames(2);
    EXPECT_TRUE(hud->Rank->gameObject()->activeSelf());

    display->SetEnabled(false);
    EXPECT_EQ(despawned, 1);
    EXPECT_FALSE(hud->gameObject()->activeSelf());

    // Without a label the part turns itself off.
    auto* bare = GameObject::Create("Bare")->AddComponent<DisplayHud>();
    // ShowHud was never called on this one, so it reaches its first frame with no label.
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(bare->enabled());
}

TEST_F(HudWidgetsTest, TheDarkHoleMeasuresItsCameraAndPlacesTheHolesTwelveVertices) {
    Engine::LogCapture log;
    auto* overlay = GameObject::Create("DarkHole");
    auto* hole = overlay->AddComponent<DarkHole>();
    EXPECT_EQ(DarkHole::ins(), hole);
    // Without a camera there is nothing to measure the screen by: the call logs one error and
    // returns before a mesh filter is added.
    hole->Set({0, 0, 100, 100});
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("camera is null ,darkhole will be disable!", Engine::LogLevel::Error));
    EXPECT_EQ(overlay->GetComponent<Engine::MeshFilter>(), nullptr) << "no camera leaves the mesh alone";

    Engine::Camera* cam = MainCamera();
    // As a child of the camera, the overlay has its local z as its distance in front of the lens,
    // which the near plane check below relies on.
    overlay->transform()->SetParent(cam->transform(), false);
    hole->cam = cam;
    hole->Alpha = 0.7f;
    // The whole screen as the hole: its corners are the outer corners.
    hole->Set({0, 0, 1280, 720});
    const Engine::Mesh* mesh = overlay->GetComponent<Engine::MeshFilter>()->sharedMesh();
    ASSERT_EQ(mesh->vertexCount(), 12);
    const auto& v = mesh->vertices();
    // cornerScreen is the full width and height of the view in the overlay's own units, and
    // screenRate is the number of pixels in one such unit, so their product gives the 1280 pixels
    // back.
    EXPECT_NEAR(hole->screenRate * hole->cornerScreen.x, 1280, 1e-2);
    EXPECT_NEAR(hole->cornerScreen.x / hole->cornerScreen.y, 1280.f / 720.f, 1e-4);
    const struct {
        int inner, outer;
    } same[] = {{4, 0}, {8, 0}, {5, 1}, {9, 1}, {6, 3}, {10, 3}, {7, 2}, {11, 2}};
    for (const auto& s : same) {
        EXPECT_NEAR(v[s.inner].x, v[s.outer].x, 1e-3) << s.inner;
        EXPECT_NEAR(v[s.inner].y, v[s.outer].y, 1e-3) << s.inner;
    }
    EXPECT_GT(v[0].x, 0);  // C, top right
    EXPECT_GT(v[0].y, 0);
    EXPECT_LT(v[3].x, 0);  // A, bottom left
    EXPECT_LT(v[3].y, 0);
    for (const auto& c : mesh->colors()) EXPECT_FLOAT_EQ(c.a, 0.7f);
    // One unit beyond the near plane; at or before that plane the overlay would be clipped away.
    EXPECT_FLOAT_EQ(overlay->transform()->localPosition().z, cam->nearClipPlane() + 1);

    // A small hole centred on the screen's middle.
    hole->SetByWorld({0, 0, 50}, {128, 72});
    EXPECT_NEAR(hole->rect.x, -hole->cornerScreen.x * 0.05f, 1e-3);
    EXPECT_NEAR(hole->rect.width, hole->cornerScreen.x * 0.1f, 1e-3);
    EXPECT_NEAR(hole->rect.height, hole->cornerScreen.y * 0.1f, 1e-3);
    // Read through the mesh pointer taken before this call: a new hole moves the vertices of the
    // same mesh.
    EXPECT_NEAR(mesh->vertices()[6].x, hole->rect.x, 1e-4);
    EXPECT_NEAR(mesh->vertices()[5].y, hole->rect.y + hole->rect.height, 1e-4);
}

TEST_F(HudWidgetsTest, TheIndicatorsScrollAlongTheRaceLinesWay) {
    for (bool reversed : {false, true}) {
        // Clears the first pass's objects, so the second direction starts with a manager, a line
        // and a scroll of its own.
        Engine::Runtime::Reset();
        auto* manager = GameObject::Create("Lines")->AddComponent<Game::RaceLineManager>();
        auto* line = GameObject::Create("Line")->AddComponent<Game::RaceLine>();
        line->IsReverse = reversed;
        manager->SetCurrent(line);
        auto* config = GameObject::Create("Indicator")->AddComponent<Game::IndicatorShaderConfig>();
        config->speed = 2;
        config->arg.z = 0.25f;
        Engine::Runtime::RunFrames(3);
        // On a line ridden forwards the scroll runs negative, on a reversed one positive.
        const float way = reversed ? 1.f : -1.f;
        EXPECT_EQ(config->arg.y, way);
        const Engine::Vector4 g = Engine::Shader::GetGlobalVector(Game::IndicatorShaderConfig::GlobalName);
        // The offset builds up frame by frame: direction * speed * three frames of time. At 60
        // frames a second a reversed line would reach 2 * 3 / 60 = 0.1.
        EXPECT_NEAR(g.x, way * 2 * 3 * Engine::Time::deltaTime(), 1e-5);
        EXPECT_EQ(g.y, way);
        // z is handed to the shader as it was set; only x and y are worked out by the component.
        EXPECT_EQ(g.z, 0.25f);
    }
}

TEST_F(HudWidgetsTest, MinimapMarkersFollowTheirBikesAndTheCameraFollowsThePlayers) {
    // No minimap camera: no marker.
    auto* lone = GameObject::Create("Lone")->AddComponent<Game::MiniMapTag>();
    Engine::Runtime::RunFrame();
    EXPECT_EQ(lone->tagInstance.get(), nullptr);

    auto* root = GameObject::Create("MiniMapRoot");
    auto* camObj = GameObject::Create("MiniMapCamera");
    camObj->transform()->SetParent(root->transform());
    camObj->transform()->SetPosition({0, 200, 0});
    auto* minimap = camObj->AddComponent<Game::MiniMapCamera>();
    auto* frame = GameObject::Create("Frame");
    minimap->MiniMapUi = frame;

    auto* player = GameObject::Create("Player");
    // The tag is the only thing that makes this bike the player; the rival below has none and gets
    // the other kind of marker.
    player->SetTag("Player");
    player->transform()->SetPosition({10, 1, 20});
    player->transform()->SetEulerAngles({0, 30, 0});
    auto* playerTag = player->AddComponent<Game::MiniMapTag>();
    auto* rival = GameObject::Create("Rival");
    rival->transform()->SetPosition({-4, 1, 8});
    auto* rivalTag = rival->AddComponent<Game::MiniMapTag>();
    Engine::Runtime::RunFrames(2);

    ASSERT_NE(playerTag->tagInstance.get(), nullptr);
    ASSERT_NE(rivalTag->tagInstance.get(), nullptr);
    EXPECT_EQ(playerTag->tagInstance->parent(), root->transform());
    EXPECT_EQ(minimap->PlayerTag.get(), playerTag->tagInstance->gameObject());
    // A marker takes x and z from its bike but not its height of 1: the player's lies at -50 and a
    // rival's at -52, so under a camera looking down the player's is the nearer one.
    EXPECT_EQ(playerTag->tagInstance->position(), Vector3(10, -50, 20));
    EXPECT_EQ(rivalTag->tagInstance->position(), Vector3(-4, -52, 8));
    EXPECT_NEAR(playerTag->tagInstance->eulerAngles().y, 30, 1e-3);
    // The camera goes to the player's x and z and keeps its own height of 200.
    EXPECT_EQ(camObj->transform()->position(), Vector3(10, 200, 20));
    // The player's heading about the upright axis becomes a turn of the frame in the plane of the
    // screen.
    EXPECT_NEAR(frame->transform()->eulerAngles().z, 30, 1e-3);

    // Switching a marker off from outside also ends its tag, which disables itself on the next
    // frame.
    rivalTag->tagInstance->gameObject()->SetActive(false);
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(rivalTag->enabled());
}

}  // namespace
