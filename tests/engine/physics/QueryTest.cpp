#include "PhysicsFixture.h"

#include <cstring>

using namespace Engine;

namespace {
const char* NameOf(const RaycastHit& h) { return h.collider ? h.collider->name().c_str() : "(none)"; }
}  // namespace

class RaycastTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Boxes along +x with near faces at 4.5, 9.5 and 14.5; the middle one is a body.
        StaticBox("Near", {5, 0, 0}, {1, 1, 1}, 8);
        BodyBox("Middle", {10, 0, 0}, 1.0f, {1, 1, 1}, 9)->SetUseGravity(false);
        StaticBox("Far", {15, 0, 0}, {1, 1, 1}, 8);
        StaticBox("Sensor", {2, 0, 0}, {1, 1, 1}, 8, true);
    }
};

TEST_F(RaycastTest, NearestHitHonoursMasksDistanceAndTriggers) {
    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        float maxDistance;
        const char* expected;
        float distance;
    };
    const Case cases[] = {
        {Physics::AllLayers, QueryTriggerInteraction::Ignore, 100, "Near", 4.5f},
        {Physics::AllLayers, QueryTriggerInteraction::Collide, 100, "Sensor", 1.5f},
        {Physics::AllLayers, QueryTriggerInteraction::UseGlobal, 100, "Sensor", 1.5f},
        {1 << 9, QueryTriggerInteraction::Collide, 100, "Middle", 9.5f},
        {1 << 8, QueryTriggerInteraction::Ignore, 100, "Near", 4.5f},
        {1 << 8, QueryTriggerInteraction::Ignore, 4.0f, "(none)", 0},
        {1 << 3, QueryTriggerInteraction::Collide, 100, "(none)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expected) + " mask " + std::to_string(c.mask));
        RaycastHit hit;
        const bool found = Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, c.maxDistance, c.mask, c.triggers);
        EXPECT_STREQ(found ? NameOf(hit) : "(none)", c.expected);
        if (!found) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {1, 0, 0}), hit, 100, 1 << 9));
    EXPECT_EQ(hit.rigidbody(), GameObject::Find("Middle")->GetComponent<Rigidbody>());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));  // no direction
}

TEST_F(RaycastTest, AllHitsComeNearestFirstOncePerCollider) {
    std::vector<std::string> names;
    for (const RaycastHit& h : Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100, Physics::AllLayers))
        names.push_back(NameOf(h));
    EXPECT_EQ(names, (std::vector<std::string>{"Sensor", "Near", "Middle", "Far"}));
    names.clear();
    for (const RaycastHit& h : Physics::RaycastAll(Ray({20, 0, 0}, {-1, 0, 0}), 100, 1 << 8, QueryTriggerInteraction::Ignore))
        names.push_back(NameOf(h));
    EXPECT_EQ(names, (std::vector<std::string>{"Far", "Near"}));
}

TEST_F(RaycastTest, SphereCastTouchesAtTheSphereEdge) {
    RaycastHit hit;
    // The sensor is a trigger and ignored; the sphere's front touches the near box half a metre early.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, hit, 100, 1 << 8, QueryTriggerInteraction::Ignore));
    EXPECT_STREQ(NameOf(hit), "Near");
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
    EXPECT_NEAR(hit.point.x, 4.5f, 0.02f);
    EXPECT_FALSE(Physics::SphereCast({0, 3, 0}, 0.5f, {1, 0, 0}, hit, 100));
}

TEST_F(PhysicsTest, LayerMatrixFromTheAssetsAndAtRunTime) {
    Resources::SetRoots({DataDir()});
    LayerMask::SetLayerName(12, "Ghost");
    {
        LogCapture log;
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(12, 0));
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(12, 12));
        EXPECT_TRUE(log.Contains("NoSuchLayer", LogLevel::Error));
    }
    Ground();
    Rigidbody* ghost = BodyBox("Ghost", {0, 2, 0}, 1.0f, Vector3::one(), 12);
    Rigidbody* solid = BodyBox("Solid", {3, 2, 0}, 1.0f, Vector3::one(), 0);
    Seconds(1.5f);
    EXPECT_LT(ghost->position().y, -3.0f);
    EXPECT_NEAR(solid->position().y, 0.5f, 0.05f);

    // Changing the matrix, or a layer, while objects already overlap takes effect at the next step.
    Physics::IgnoreLayerCollision(0, 0, true);
    Seconds(0.5f);
    EXPECT_LT(solid->position().y, 0.0f);
    Rigidbody* late = BodyBox("Late", {6, 2, 0}, 1.0f, Vector3::one(), 12);
    Seconds(0.5f);
    late->gameObject()->SetLayer(5);
    late->transform()->SetPosition({6, 0.5f, 0});
    late->SetVelocity(Vector3::zero());
    Seconds(1);
    EXPECT_NEAR(late->position().y, 0.5f, 0.05f);

    // Ray casts follow the layer mask only, not the matrix.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 100, 1 << 0));
}

TEST_F(PhysicsTest, MeshColliderFromAResource) {
    Resources::SetRoots({DataDir()});
    auto* road = GameObject::Create("Road");
    auto* mesh = road->AddComponent<MeshCollider>();
    mesh->SetSharedMesh(CollisionMesh::Load("Physics/Ramp"));
    ASSERT_NE(mesh->sharedMesh(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, -2}, {0, -1, 0}, hit, 100));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(hit.collider, mesh);
    // The wall at the far edge, from its front.
    ASSERT_TRUE(Physics::Raycast({0, 1, -2}, {0, 0, 1}, hit, 100));
    EXPECT_NEAR(hit.point.z, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    Rigidbody* ball = BodyBox("Ball", {0, 3, -2});
    Seconds(2);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.05f);

    LogCapture log;
    EXPECT_EQ(CollisionMesh::Load("Physics/Broken"), nullptr);
    EXPECT_EQ(CollisionMesh::Load("Physics/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("out of range", LogLevel::Error));
    EXPECT_TRUE(log.Contains("not found", LogLevel::Error));
}

// Short rays onto the far parts of a very large box and onto a turned one still find the surface.
TEST_F(PhysicsTest, ShortRaysFindTheSurfaceOfLargeAndTurnedBoxes) {
    Ground({6000, 1, 6000});
    auto* wall = StaticBox("Wall", {0, 5, 40}, {10, 10, 1});
    wall->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    for (const Vector3 at : {Vector3{0, 0, 0}, Vector3{1234.5f, 0, -2100}, Vector3{-2990, 0, 2990}}) {
        SCOPED_TRACE(at.x);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(at + Vector3{0, 0.5f, 0}, Vector3::down(), hit, 0.9f));
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
        EXPECT_FALSE(Physics::Raycast(at + Vector3{0, 0.5f, 0}, Vector3::down(), 0.45f));
        EXPECT_FALSE(Physics::Raycast(at + Vector3{0, -0.2f, 0}, Vector3::down(), 1.0f));  // starts inside
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::forward(), hit, 100));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_NEAR(Vector3::Angle(hit.normal, Quaternion::Euler(0, 30, 0) * Vector3::back()), 0.0f, 0.01f);
    // The ray meets the turned face's plane through the wall's centre, half its thickness nearer.
    EXPECT_NEAR(hit.distance, 40 - 0.5f / std::cos(30 * Mathf::Deg2Rad), 1e-3f);
    EXPECT_EQ(Physics::RaycastAll({0, 5, 0}, Vector3::forward(), 100).size(), 1u);
}

// A mesh of convex parts is one solid collider: rays hit its faces, and a box pressed far into it
// is pushed back out on the side it came from.
TEST_F(PhysicsTest, AMeshOfConvexPartsIsSolid) {
    std::string error;
    // A wall from x = 0 to 2, 3 high, in two pieces along z.
    const auto wall = CollisionMesh::Parse(
        R"({"vertices": [], "triangles": [], "convexParts": [
              [[0,0,-5],[0,3,-5],[2,0,-5],[2,3,-5],[0,0,0],[0,3,0],[2,0,0],[2,3,0]],
              [[0,0,0],[0,3,0],[2,0,0],[2,3,0],[0,0,5],[0,3,5],[2,0,5],[2,3,5]]]})",
        error);
    ASSERT_NE(wall, nullptr) << error;
    EXPECT_EQ(wall->convexParts.size(), 2u);
    EXPECT_EQ(CollisionMesh::Parse(R"({"vertices": [], "triangles": [], "convexParts": [[[0,0,0],[1,0,0],[0,1,0]]]})", error),
              nullptr);
    EXPECT_NE(error.find("four points"), std::string::npos);

    Ground({40, 1, 40});
    auto* g = GameObject::Create("Wall");
    auto* mesh = g->AddComponent<MeshCollider>();
    mesh->SetSharedMesh(wall);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 1, 2}, {1, 0, 0}, hit, 100));
    EXPECT_NEAR(hit.point.x, 0.0f, 0.05f);
    EXPECT_EQ(hit.collider, mesh);
    // Halfway and more into the wall, across the seam of its two pieces.
    Rigidbody* box = BodyBox("Box", {0.3f, 0.5f, 0}, 1.0f, {1, 1, 2});
    Seconds(1);
    EXPECT_LT(box->position().x, -0.45f);
}

// The game's own matrix: suspension rays pass through bikes and walls, crashed and finished bikes
// through racers.
TEST_F(PhysicsTest, TheShippedMatrixKeepsWheelsOffBikesAndBlinkingBikesApart) {
    Resources::SetRoots(Resources::DefaultRoots());
    LogCapture log;
    struct Case {
        const char *a, *b;
        bool ignored;
    };
    const Case cases[] = {
        {"9_Wheel", "29_Road", false},    {"9_Wheel", "28_Wall", true},    {"9_Wheel", "11_T4M", false},
        {"9_Wheel", "15_Player", true},   {"9_Wheel", "16_Enemy", true},    {"9_Wheel", "10_Cliff", true},
        {"15_Player", "16_Enemy", false}, {"16_Enemy", "16_Enemy", false},  {"15_Player", "28_Wall", false},
        {"15_Player", "10_Cliff", false}, {"17_Blink", "15_Player", true},  {"17_Blink", "16_Enemy", true},
        {"17_Blink", "29_Road", false},   {"18_Over", "16_Enemy", true},    {"18_Over", "28_Wall", false},
        {"16_Enemy", "12_Accelerate", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        const int a = LayerMask::NameToLayer(c.a), b = LayerMask::NameToLayer(c.b);
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(a, b), c.ignored);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(b, a), c.ignored);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The plain form of a collision mesh is read without the general parser: every number comes out as
// the general parser reads it (a member the plain reader does not know sends a text there), and
// what the general parser refuses is refused either way.
TEST(CollisionMeshText, PlainAndGeneralReadingsAgree) {
    const char* numbers[] = {"0",        "-0",         "-0.0064",  "10.0",        "1e-3",      "2E+2",
                             "0.1",      "123456.789", "-4.5e-39", "3.4028235e38", "16777217",  "0.30000001192092896"};
    for (const char* n : numbers) {
        const std::string body = std::string(R"("vertices": [[)") + n + ", 1, " + n +
                                 R"(], [0,0,0], [1, 2, 3]], "triangles": [0, 1, 2], "convexParts": [[[)" + n +
                                 ",0,0],[1,0,0],[0,1,0],[0,0,1]]]}";
        std::string error;
        const auto plain = CollisionMesh::Parse("{" + body, error);
        const auto general = CollisionMesh::Parse(R"({"note": null, )" + body, error);
        ASSERT_NE(plain, nullptr) << n << ": " << error;
        ASSERT_NE(general, nullptr) << n << ": " << error;
        EXPECT_EQ(std::memcmp(&plain->vertices[0], &general->vertices[0], sizeof(Vector3)), 0) << n;
        EXPECT_EQ(std::memcmp(&plain->convexParts[0][0], &general->convexParts[0][0], sizeof(Vector3)), 0) << n;
        EXPECT_EQ(plain->triangles, general->triangles);
    }
    const char* refused[] = {
        R"({"vertices": [[1., 2, 3]], "triangles": []})",           R"({"vertices": [[01, 2, 3]], "triangles": []})",
        R"({"vertices": [[1, 2, 3]], "triangles": [0, 0, 1]})",     R"({"vertices": [[1, 2]], "triangles": []})",
        R"({"vertices": [[1, 2, 3]], "triangles": [0, 0]})",        R"({"vertices": [[1, 2, 3]]})",
        R"({"vertices": [[1, 2, 3]], "triangles": [0, 0, 0]}, 5)", R"({"vertices": [[1e, 2, 3]], "triangles": []})",
    };
    for (const char* text : refused) {
        std::string error;
        EXPECT_EQ(CollisionMesh::Parse(text, error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}
