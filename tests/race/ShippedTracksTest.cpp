// The shipped tracks against the shipped game data: every level's scene, race line and object line
// exist under the names the data uses, and the object lines carry what their modes need.
#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "RaceFixture.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "foundation/sqlite/DbAccess.h"
#include "foundation/sqlite/SqlReaderExt.h"
#include "race/combat/PropScene.h"
#include "race/combat/SpeedFields.h"
#include "race/scene/LayersAndTags.h"
#include "race/track/LineManager.h"

namespace RaceTest {
namespace {

using Reader = Vantor::Data::SQLite::SqlReaderExt;

// Splits at each bar and drops empty pieces, so "a||b|" gives a and b.
std::vector<std::string> SplitBar(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, '|');)
        if (!part.empty()) out.push_back(part);
    return out;
}

// A level as the race prepares it: the scene its row names and the two lines.
struct Level {
    // "Match" or "Challenge". The id alone does not tell which table a row came from, so failure
    // traces print both.
    std::string table;
    int id = 0;
    // Picks two things: the race mode through ModeOf, and the scene column that sceneObjLines is
    // read from.
    int gameMode = 0;
    std::string scene, raceLine, objLine;
    std::vector<std::string> sceneRaceLines, sceneObjLines;  // the lists the scene row offers for its mode
};

// Levels() reads the rows, ModeOf() turns a row's mode number into a race mode, and Prepare()
// loads the scene and sets up the race. Prepare() does not start the match, so the tests look at
// what stands there before any riding.
class ShippedTracksTest : public RaceFixture {
protected:
    // The asset roots are set after the base SetUp, so this call has the last word on where
    // resources are looked up.
    void SetUp() override {
        RaceFixture::SetUp();
        // The shipped build list, as the engine reads it.
        Engine::Resources::SetRoots({VANTOR_ASSETS_DIR});
    }

    // Reads the Match rows first, then the Challenge rows, each ordered by ID. That order decides
    // which level stands for a scene in EveryTrackHoldsItsRiders.
    static std::vector<Level> Levels() {
        Vantor::Data::SQLite::DbAccess db;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which only compiles in
        // a void function.
        EXPECT_TRUE(db.OpenFromFile(VANTOR_GAME_DATA_DB, std::nullopt));
        std::vector<Level> out;
        for (const char* table : {"Match", "Challenge"}) {
            // Both tables have a RaceLine column, so the scene's list is renamed to Lines;
            // otherwise a lookup by name could not tell the level's one line from the scene's
            // list. The inner join yields only levels whose SceneId matches a Scene row.
            auto rows = db.ExecuteQuery(std::string("SELECT l.ID, l.GameMode, l.RaceLine, l.ObjLine, s.SceneName, "
                                                    "s.RaceLine AS Lines, s.RaceObjLine, s.PropObjLine, "
                                                    "s.TimingObjLine FROM ") +
                                        table + " l JOIN Scene s ON s.ID = l.SceneId ORDER BY l.ID");
            // The null check lets a query without a result add no levels.
            while (rows && rows->Read()) {
                Level l;
                l.table = table;
                l.id = Reader::Get<int>(*rows, "ID");
                l.gameMode = Reader::Get<int>(*rows, "GameMode");
                l.raceLine = Reader::Get<std::string>(*rows, "RaceLine");
                l.objLine = Reader::Get<std::string>(*rows, "ObjLine");
                l.scene = Reader::Get<std::string>(*rows, "SceneName");
                l.sceneRaceLines = SplitBar(Reader::Get<std::string>(*rows, "Lines"));
                // Mode 3 reads the timing list, 4 and 5 the prop list, 1 and 2 the race list. Mode
                // 5, for example, takes its objects from PropObjLine although ModeOf(5) races it
                // as Elimination.
                const char* objColumn = l.gameMode == 3 ? "TimingObjLine"
                                        : l.gameMode >= 4 ? "PropObjLine"
                                                          : "RaceObjLine";
                l.sceneObjLines = SplitBar(Reader::Get<std::string>(*rows, objColumn));
                out.push_back(l);
            }
        }
        return out;
    }

    // Modes 1 and 4 reach Racing through the default, as would a number not listed here.
    static Game::RaceMode ModeOf(int gameMode) {
        // The prop modes race like their plain forms.
        switch (gameMode) {
            case 2: case 5: return Game::RaceMode::Elimination;
            case 3: return Game::RaceMode::Timing;
            default: return Game::RaceMode::Racing;
        }
    }

    // Loads the scene and prepares the level's race in it; the spawned object line, or null.
    static Game::ObjLine* Prepare(const std::string& scene, const std::string& raceLine, const std::string& objLine,
                                  Game::RaceMode mode) {
        // The load comes before the lookup of the manager, so the race is prepared by the manager
        // present once the new scene is up.
        Engine::SceneManager::LoadScene(scene);
        Game::RaceManager* rm = Game::RaceManager::Ins();
        if (!rm) return nullptr;
        rm->PrepareRace(2, 1, raceLine, objLine, mode);
        // Null has several causes: no race manager, no object line manager, or no current line. A
        // caller that wants to tell them apart must check RaceManager::Ins() itself.
        return Game::ObjLineManager::Ins() ? Game::ObjLineManager::Ins()->Current() : nullptr;
    }
};

// Follows each level from its data to the spawned result: the scene must be in the build list, the
// level's lines must be among those its scene row offers, and both lines must spawn without an
// error in the log.
TEST_F(ShippedTracksTest, EveryLevelsSceneIsBuiltAndItsLinesLoad) {
    const std::vector<Level> levels = Levels();
    // An empty list would skip the whole loop, so it fails here at once.
    ASSERT_FALSE(levels.empty());
    std::set<int> modes;
    for (const Level& l : levels) {
        SCOPED_TRACE(l.table + " " + std::to_string(l.id) + " on " + l.scene);
        modes.insert(l.gameMode);
        EXPECT_GE(Engine::SceneManager::GetBuildIndexByName(l.scene), 0) << "not in the build list";
        // Fatal, because Prepare() loads this scene next.
        ASSERT_TRUE(Engine::SceneManager::SceneExists(l.scene));
        EXPECT_NE(std::find(l.sceneRaceLines.begin(), l.sceneRaceLines.end(), l.raceLine), l.sceneRaceLines.end());
        EXPECT_NE(std::find(l.sceneObjLines.begin(), l.sceneObjLines.end(), l.objLine), l.sceneObjLines.end());

        // Opened anew for each level and before Prepare(), so the entries checked below belong to
        // this level's load.
        Engine::LogCapture logs;
        Game::ObjLine* objects = Prepare(l.scene, l.raceLine, l.objLine, ModeOf(l.gameMode));
        Game::RaceManager* rm = Game::RaceManager::Ins();
        // Checked before objects, since a missing race manager also makes Prepare() return null
        // and would be reported as a missing object line.
        ASSERT_NE(rm, nullptr);
        ASSERT_NE(rm->raceLine.get(), nullptr);
        // The name shows which template was spawned: line "1" must appear as "1(Clone)".
        EXPECT_EQ(rm->raceLine->gameObject()->name(), l.raceLine + "(Clone)");
        EXPECT_EQ(rm->raceLine->SpawnpointManager->SpawnpointList.size(), 20u) << "a full grid of 20";
        ASSERT_NE(objects, nullptr) << "no object line " << l.objLine;
        EXPECT_EQ(objects->gameObject()->name(), l.objLine + "(Clone)");
        // Warnings and lower levels pass; an error fails the level and prints its text.
        for (const Engine::LogEntry& e : logs.Entries())
            EXPECT_LT(e.level, Engine::LogLevel::Error) << e.text;
    }
    // Equality works both ways: a mode no level plays fails, and so does a mode number outside 1
    // to 5.
    EXPECT_EQ(modes, (std::set<int>{1, 2, 3, 4, 5})) << "the sample levels play every mode";
}

// Round every track, at each gate of a level's race line: the road goes on under both walls, each
// wall is solid up to its height, and beside it, over it and under the road lie cliff triggers.
TEST_F(ShippedTracksTest, EveryTrackHoldsItsRiders) {
    std::set<std::string> scenes;
    for (const Level& l : Levels()) {
        // insert().second is false for a scene seen before, so each scene is measured once, with
        // the lines of its first level.
        if (!scenes.insert(l.scene).second) continue;
        SCOPED_TRACE(l.scene);
        Prepare(l.scene, l.raceLine, l.objLine, ModeOf(l.gameMode));
        const Game::Layers* layers = Game::Layers::Ins();
        Game::WaypointManager* wm = Game::RaceManager::Ins()->raceLine->WaypointManager.get();
        ASSERT_NE(wm, nullptr);
        const auto* walls = Engine::GameObject::Find("Walls")->GetComponent<Engine::MeshCollider>();
        // Fatal, because the next line reads the mesh.
        ASSERT_TRUE(walls && walls->sharedMesh());
        EXPECT_FALSE(walls->sharedMesh()->convexParts.empty()) << "solid walls";
        for (size_t i = 0; i < wm->Count(); ++i) {
            const Game::WaypointNode* gate = wm->At(i);
            const Vector3 c = gate->Position();
            // Unit vector from the left end to the right end, so side -1 points to the left wall
            // and +1 to the right. With a half width of 10, edge lies 10 from the centre on that
            // side.
            const Vector3 across = (gate->Right - gate->Left).normalized();
            for (const float side : {-1.0f, 1.0f}) {
                SCOPED_TRACE("gate " + std::to_string(i) + (side < 0 ? " left" : " right"));
                // The face of the wall stands at the gate's end, the road's edge (less a bend's give).
                const Vector3 edge = c + across * (side * gate->HalfWidth);
                Engine::RaycastHit hit;
                // Cast from 1 above the gate's centre, so the hit is compared with the edge raised
                // by the same 1. The mask leaves only the wall to be hit.
                ASSERT_TRUE(Engine::Physics::Raycast(c + Vector3(0, 1, 0), across * side, hit, 50, layers->Wall));
                EXPECT_NEAR(Vector3::Distance(hit.point, edge + Vector3(0, 1, 0)), 0.0f, 0.75f);
                // Inside the wall, the road below.
                EXPECT_TRUE(Engine::Physics::Raycast(edge + across * side + Vector3(0, 10, 0), Vector3::down(), 20,
                                                     layers->Road));
                // A curtain behind the wall, a lid over it.
                EXPECT_TRUE(Engine::Physics::Raycast(edge + Vector3(0, 2, 0) + across * (side * 2.5f),
                                                     across * side, 5, layers->Cliff,
                                                     Engine::QueryTriggerInteraction::Collide));
                // Starts 20 above the edge and ends at its height, so the slab under the road is
                // out of reach and cannot pass for the lid.
                EXPECT_TRUE(Engine::Physics::Raycast(edge + across * side + Vector3(0, 20, 0), Vector3::down(), 20,
                                                     layers->Cliff, Engine::QueryTriggerInteraction::Collide));
            }
            // Under the road, the slab.
            EXPECT_TRUE(Engine::Physics::Raycast(c - Vector3(0, 1, 0), Vector3::down(), 30, layers->Cliff,
                                                 Engine::QueryTriggerInteraction::Collide));
        }
    }
    // Guards against a loop that measured fewer tracks than are shipped.
    EXPECT_EQ(scenes.size(), 3u);
}

// The first test covers the lines that levels choose; this one covers every line a scene row
// offers, chosen or not. It only asks for the templates and loads no scene.
TEST_F(ShippedTracksTest, EveryLineASceneRowOffersExists) {
    Vantor::Data::SQLite::DbAccess db;
    ASSERT_TRUE(db.OpenFromFile(VANTOR_GAME_DATA_DB, std::nullopt));
    auto rows = db.ExecuteQuery("SELECT SceneName, RaceLine, RaceObjLine, PropObjLine, TimingObjLine FROM Scene");
    int scenes = 0;
    while (rows && rows->Read()) {
        ++scenes;
        const std::string scene = Reader::Get<std::string>(*rows, "SceneName");
        ASSERT_TRUE(Engine::SceneManager::SceneExists(scene)) << scene;
        // Text before the first underscore: "City_Night" gives "City", so line "1" is looked up as
        // "City/raceline/1". Without an underscore find returns npos and substr keeps the whole
        // name.
        const std::string prefix = scene.substr(0, scene.find('_'));
        for (const auto& line : SplitBar(Reader::Get<std::string>(*rows, "RaceLine")))
            EXPECT_TRUE(Game::LineTemplateExists(prefix + "/raceline/" + line)) << scene << " " << line;
        for (const char* column : {"RaceObjLine", "PropObjLine", "TimingObjLine"})
            for (const auto& line : SplitBar(Reader::Get<std::string>(*rows, column)))
                EXPECT_TRUE(Game::LineTemplateExists(prefix + "/objline/" + line)) << scene << " " << line;
    }
    // With no rows the loop would check nothing and pass, so the count is tested too.
    EXPECT_EQ(scenes, 3);
}

// T does not appear in the parameters and cannot be deduced, so callers name it, as in
// UnderLine<Game::PropBox>(line).
template <class T>
std::vector<T*> UnderLine(Game::ObjLine* line) {
    return line->gameObject()->GetComponentsInChildren<T>();
}

TEST_F(ShippedTracksTest, PropLinesSpawnPickUpsOneOnEachAnchorForBothBikeLayers) {
    // Layers holds bit masks here, so the two are joined with a bitwise or. The equality check
    // below then demands both bits and no others.
    const int bikes = Game::Layers::Ins()->Player | Game::Layers::Ins()->Enemy;
    for (const char* scene : {"City_Night", "Harbour_Day", "Canyon_Dusk"}) {
        SCOPED_TRACE(scene);
        // One side is made a std::string so that == compares the text and not two pointers.
        // Harbour's race line is named "L1", the other two use "1".
        Game::ObjLine* line = Prepare(scene, scene == std::string("Harbour_Day") ? "L1" : "1", "prop1",
                                      Game::RaceMode::Racing);
        ASSERT_NE(line, nullptr);
        const auto spawners = UnderLine<Game::PropSpawner>(line);
        ASSERT_GE(spawners.size(), 3u) << "prop boxes, coins and energy cells";
        for (Game::PropSpawner* s : spawners) {
            const Engine::Transform* node = s->transform();
            ASSERT_GT(node->childCount(), 0);
            for (int i = 0; i < node->childCount(); ++i) {
                const Engine::Transform* anchor = node->GetChild(i);
                // Exactly one: an empty anchor fails, and so does a double spawn. No frame has run
                // yet, so the pick-ups must be in place as soon as the race is prepared.
                ASSERT_EQ(anchor->childCount(), 1) << node->gameObject()->name() << " anchor " << i;
                const Engine::Transform* pickUp = anchor->GetChild(0);
                EXPECT_NEAR((pickUp->position() - anchor->position()).magnitude(), 0.0f, 1e-4f);
                auto* p = pickUp->gameObject()->GetComponent<Game::PropSceneBase>();
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(p->GainableLayer, bikes);
                // Fatal, because the next two lines read the collider.
                ASSERT_TRUE(p->_collider);
                EXPECT_TRUE(p->_collider->isTrigger());
                EXPECT_TRUE(p->_collider->enabled());
            }
        }
        // The loop above would also pass if every spawner held the same kind of pick-up, so each
        // of the three kinds is looked for by itself.
        EXPECT_FALSE(UnderLine<Game::PropBox>(line).empty());
        EXPECT_FALSE(UnderLine<Game::PropSceneCoin>(line).empty());
        EXPECT_FALSE(UnderLine<Game::PropSceneEnergy>(line).empty());
    }
}

// The same object line is used with both race lines, so a difference in the fields' rotation comes
// from the race line's direction.
TEST_F(ShippedTracksTest, SpeedFieldsAreTriggerBoxesOnTheAccelerateLayerAndTurnOnAReversedLine) {
    for (const char* raceLine : {"1", "2"}) {
        SCOPED_TRACE(raceLine);
        Game::ObjLine* line = Prepare("City_Night", raceLine, "race1", Game::RaceMode::Racing);
        ASSERT_NE(line, nullptr);
        const auto fields = UnderLine<Game::AccelerateField>(line);
        ASSERT_FALSE(fields.empty());
        // Rotations as spawned, copied before a frame runs. They are matched to fields by index,
        // so both keep the same order.
        std::vector<Engine::Quaternion> placed;
        for (auto* f : fields) {
            // layer() is compared with a layer number, not with a mask like those passed to the
            // raycasts.
            EXPECT_EQ(f->gameObject()->layer(), Engine::LayerMask::NameToLayer("12_Accelerate"));
            auto* box = f->gameObject()->GetComponent<Engine::BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isTrigger());
            placed.push_back(f->transform()->rotation());
        }
        const bool reverse = Game::RaceManager::Ins()->raceLine->IsReverse;
        EXPECT_EQ(reverse, std::string(raceLine) == "2") << "line 2 rides the loop the other way";
        Engine::Runtime::RunFrame();  // the field manager turns the fields when it starts
        for (size_t i = 0; i < fields.size(); ++i) {
            // For unit quaternions the absolute dot product is the cosine of half the angle
            // between them: 1 for an unturned field, cos 90° = 0 for a half turn. The absolute
            // value is needed because q and -q are the same rotation.
            const float same = std::abs(Engine::Quaternion::Dot(placed[i], fields[i]->transform()->rotation()));
            EXPECT_NEAR(same, reverse ? 0.0f : 1.0f, 1e-3f) << "field " << i;
        }
    }
}

}  // namespace
}  // namespace RaceTest
