// The minimap of the shipped track scenes: its camera, the level's picture lined up with the road,
// and the markers of a player and a rival riding the track.
#include <cmath>

#include "tests/race/RaceFixture.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "race/hud/MiniMap.h"
#include "race/track/LineManager.h"
#include "race/track/RaceLine.h"

namespace RaceTest {
namespace {

using Engine::Camera;
using Engine::GameObject;

// A layer number, not a mask: camera masks are compared with 1 << 20, while objects carry the
// plain 20.
constexpr int kMapLayer = 20;

// Loads real scenes from the asset folder on top of RaceFixture, with a render backend that counts
// as present but draws nothing. The tests can therefore check places, layers and texels, but not a
// drawn picture.
class MiniMapSceneTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        Engine::Resources::SetRoots({VANTOR_ASSETS_DIR});
        // The markers move only where frames are rendered: a backend that wants them, drawing nothing.
        Engine::RenderSystem::SetBackend(std::make_unique<Engine::RenderBackend>());
    }
    void TearDown() override {
        // The backend is static state of the render system, so it is taken out here before the
        // next test sets up.
        Engine::RenderSystem::SetBackend(nullptr);
        RaceFixture::TearDown();
    }

    // The picture's texel under a world point, from the sprite's place and size.
    static Engine::Color32 PictureAt(const Engine::SpriteRenderer& map, Vector3 world) {
        const Engine::Texture2D* t = map.texture();
        const Vector3 c = map.transform()->position();
        const Vector3 s = map.transform()->lossyScale();
        const float w = map.size().x * s.x, h = map.size().y * s.y;
        const int x = static_cast<int>((world.x - (c.x - w / 2)) / w * static_cast<float>(t->width));
        const int y = static_cast<int>((world.z - (c.z - h / 2)) / h * static_cast<float>(t->height));
        return t->GetPixel(x, y);
    }
};

TEST_F(MiniMapSceneTest, EveryTrackSceneHasItsCameraAndAPictureThatLiesUnderItsRoad) {
    for (const char* scene : {"Harbour_Day", "Harbour_Night", "City_Night", "Canyon_Dusk"}) {
        SCOPED_TRACE(scene);
        // Each scene is made the only one in the build list before it is loaded, so the passes do
        // not depend on each other's lists.
        Engine::SceneManager::SetBuildScenes({scene});
        Engine::SceneManager::LoadScene(scene);
        Game::MiniMapCamera* minimap = Game::MiniMapCamera::Ins();
        ASSERT_NE(minimap, nullptr);
        const Camera* cam = minimap->GetComponent<Camera>();
        ASSERT_NE(cam, nullptr);
        EXPECT_TRUE(cam->orthographic());
        // Equality, not just a set bit: the minimap camera must draw its own layer and nothing
        // else.
        EXPECT_EQ(cam->cullingMask(), 1 << kMapLayer);
        ASSERT_NE(cam->targetTexture(), nullptr);
        EXPECT_EQ(cam->targetTexture()->name(), "MiniMap");
        EXPECT_LT(cam->depth(), Camera::main()->depth()) << "drawn before the frame that shows it";
        EXPECT_EQ(Camera::main()->cullingMask() & (1 << kMapLayer), 0) << "the main view leaves the minimap out";

        // The picture is looked up only after a frame has run, which gives the scene's components
        // their start.
        Engine::Runtime::RunFrame();
        Engine::SpriteRenderer* map = minimap->Minimap.get();
        ASSERT_NE(map, nullptr);
        ASSERT_NE(map->sprite(), nullptr) << "the level's picture, by the scene's name";
        ASSERT_NE(map->texture(), nullptr);
        EXPECT_EQ(map->gameObject()->layer(), kMapLayer);
        // Below the markers and within the camera's reach.
        const float camY = minimap->transform()->position().y, mapY = map->transform()->position().y;
        // The start line's marker, the lowest one, lies at -53, so the picture has to be deeper
        // still or it would cover it.
        EXPECT_LT(mapY, -53.0f);
        EXPECT_LT(camY - mapY, cam->farClipPlane());
        // The player's marker at -50 is the highest thing on the map, so the camera must be above
        // it to see it.
        EXPECT_GT(camY, -50.0f);

        // Every gate of every race line is on the picture's road, north up and east right.
        auto* lines = Game::RaceLineManager::Ins();
        ASSERT_NE(lines, nullptr);
        // The line's name depends on the scene: those starting with H (the two Harbour ones) use
        // "L1", the city and the canyon use "1".
        Game::RaceManager::Ins()->PrepareRace(1, 1, scene[0] == 'H' ? "L1" : "1", "", Game::RaceMode::Racing);
        Game::WaypointManager* track = Game::RaceManager::Ins()->raceLine->WaypointManager.get();
        for (size_t i = 0; i < track->Count(); ++i) {
            const Engine::Color32 px = PictureAt(*map, track->At(i)->Position());
            // Full alpha means the texel belongs to the drawn road, and the red value that it is a
            // light one; a picture shifted, mirrored or wrongly scaled would miss at some gate.
            EXPECT_EQ(px.a, 255) << "gate " << i;
            EXPECT_GT(px.r, 100) << "gate " << i;
        }
        // Well off the road the picture is clear.
        const Vector3 gate = track->At(0)->Position();
        const Vector3 right = track->At(0)->transform()->right();
        // 40 m sideways from the first gate. This catches a picture that is opaque everywhere,
        // which would pass the gate checks.
        EXPECT_EQ(PictureAt(*map, gate + right * 40.0f).a, 0);
    }
}

TEST_F(MiniMapSceneTest, MarkersRideWithThePlayerAndARivalUnderTheMinimapRoot) {
    Engine::SceneManager::SetBuildScenes({"Harbour_Day"});
    Engine::SceneManager::LoadScene("Harbour_Day");
    Game::RaceManager* rm = Game::RaceManager::Ins();
    ASSERT_NE(rm, nullptr);
    rm->PrepareRace(2, 1, "L1", "L1", Game::RaceMode::Racing);
    Game::RaceLine* line = rm->raceLine.get();
    ASSERT_NE(line, nullptr);
    Game::WaypointManager* ai = line->WaypointManagerAI.get();

    const auto Rider = [&](const char* name, const char* tag, int slot, float speed) {
        Game::RacerInfo* r = MakeRacer(name, line->SpawnpointManager->GetSlot(slot)->Position());
        // The tag goes on before MiniMapTag is added, because it decides which marker the racer
        // gets.
        r->gameObject()->SetTag(tag);
        auto* mover = r->gameObject()->AddComponent<ScriptedMover>();
        // The path starts at the second waypoint and ends at the first: with five points the order
        // is 1, 2, 3, 4, 0. The racer thus sets off along the track and closes the lap at the end.
        for (size_t i = 0; i < ai->Count(); ++i) mover->Path.push_back(ai->At((i + 1) % ai->Count())->Position());
        mover->next = 0;
        mover->MetresPerSecond = speed;
        return r->gameObject()->AddComponent<Game::MiniMapTag>();
    };
    Game::MiniMapTag* player = Rider("player", "Player", 0, 40.0f);
    Game::MiniMapTag* rival = Rider("rival", "Enemy", 1, 30.0f);
    Engine::Runtime::RunFrame();

    Game::MiniMapCamera* minimap = Game::MiniMapCamera::Ins();
    ASSERT_NE(minimap, nullptr);
    Engine::Transform* root = minimap->transform()->parent();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(player->tagInstance.get(), nullptr);
    ASSERT_NE(rival->tagInstance.get(), nullptr);
    // Only the start of the name is compared, which leaves room for a suffix on an instantiated
    // copy.
    EXPECT_TRUE(player->tagInstance->gameObject()->name().starts_with("MiniMap_Tag_Player"));
    EXPECT_TRUE(rival->tagInstance->gameObject()->name().starts_with("MiniMap_Tag_Ai"));
    EXPECT_EQ(minimap->PlayerTag.get(), player->tagInstance->gameObject());
    for (Engine::Transform* marker : {player->tagInstance.get(), rival->tagInstance.get()}) {
        EXPECT_EQ(marker->parent(), root);
        EXPECT_EQ(marker->gameObject()->layer(), kMapLayer);
        // The layer belongs to each object and is not inherited, so a child left on another layer
        // would be missing from the minimap.
        for (int k = 0; k < marker->childCount(); ++k) EXPECT_EQ(marker->GetChild(k)->gameObject()->layer(), kMapLayer);
    }
    // The start line's marker lies under the same root, across the road at the start.
    Engine::Transform* startMarker = nullptr;
    for (int k = 0; k < root->childCount(); ++k)
        if (root->GetChild(k)->gameObject()->name().starts_with("MiniMap_Tag_StartLine")) startMarker = root->GetChild(k);
    ASSERT_NE(startMarker, nullptr);
    EXPECT_FLOAT_EQ(startMarker->position().y, -53.0f);

    const float camY = minimap->transform()->position().y;
    for (int second = 0; second < 4; ++second) {
        // 60 frames are one second of riding, in which the player covers 40 m and the rival 30 m.
        Engine::Runtime::RunFrames(60);
        const Vector3 p = player->transform()->position(), q = rival->transform()->position();
        const Vector3 pm = player->tagInstance->position(), qm = rival->tagInstance->position();
        EXPECT_NEAR(pm.x, p.x, 1e-3f);
        EXPECT_NEAR(pm.z, p.z, 1e-3f);
        // The markers keep their fixed heights while riding, whatever the road does: player at
        // -50, rival at -52, start line at -53.
        EXPECT_FLOAT_EQ(pm.y, -50.0f);
        EXPECT_NEAR(qm.x, q.x, 1e-3f);
        EXPECT_NEAR(qm.z, q.z, 1e-3f);
        EXPECT_FLOAT_EQ(qm.y, -52.0f);
        // DeltaAngle measures the short way round, so headings of 359.995 and 0.002 differ by
        // 0.007 and not by almost a full turn.
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(player->tagInstance->eulerAngles().y, player->transform()->eulerAngles().y), 0, 1e-2f);
        // The camera keeps its height over the player's marker (where the marker was when the
        // camera moved this frame: at most a frame's ride, 0.67 m, behind).
        const Vector3 c = minimap->transform()->position();
        EXPECT_NEAR(c.x, p.x, 0.7f);
        EXPECT_NEAR(c.z, p.z, 0.7f);
        EXPECT_FLOAT_EQ(c.y, camY);
    }
    // Four seconds at 10 m/s more make a lead of about 40 m along the track. The straight distance
    // is shorter in a bend, so only half of that is asked for.
    EXPECT_GT((player->transform()->position() - rival->transform()->position()).magnitude(), 20.0f)
        << "the player drew away, the markers with them";
}

}  // namespace
}  // namespace RaceTest
