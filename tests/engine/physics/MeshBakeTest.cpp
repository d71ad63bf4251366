// A baked tree must give the very contacts a tree built at load gives, and a bake that does not fit
// its mesh must be caught and built around, never read.
#include "PhysicsFixture.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace Engine;

namespace {
// A bumpy 24 m square of triangles: the seams between them are where the edge table matters.
std::string BumpyGrid(float lift) {
    // Writes 25 by 25 vertices, one metre apart from -12 to 12, as mesh JSON. The lift raises all
    // of them alike, which gives a different mesh with the same counts and triangles.
    std::ostringstream s;
    s << R"({"vertices": [)";
    const int n = 24;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            s << (i || j ? "," : "") << "[" << i - n / 2 << "," << lift + 0.3f * std::sin(i * 0.7f) * std::cos(j * 0.5f)
              << "," << j - n / 2 << "]";
    s << R"(], "triangles": [)";
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Corners of one cell: a and b on this row, c and d on the next. The first cell gives
            // 0,25,1 and 1,25,26, which share the edge 1-25 and both face up.
            const int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            s << (i || j ? "," : "") << a << "," << c << "," << b << "," << b << "," << c << "," << d;
        }
    s << "]}";
    return s.str();
}

void Write(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    // The stream is a temporary, so the file is closed and complete when this returns.
    std::ofstream(p, std::ios::binary) << bytes;
}

// What one run produced: four box positions for each of 15 samples, followed by the ray hits, and
// whether the bake was complained about.
struct Ride {
    std::vector<Vector3> positions;
    bool warned = false;
};
}  // namespace

// Keeps one mesh file and its matching bake. RideOver runs the same scene with whichever bake it
// is given, so any difference in the results comes from the tree alone.
class MeshBakeTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // The process id keeps test processes that run side by side out of each other's files.
        root_ = std::filesystem::temp_directory_path() / ("vantor_meshbake_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        Write(root_ / "Grid.json", BumpyGrid(0));
        std::string error;
        const auto grid = CollisionMesh::Parse(BumpyGrid(0), error);
        ASSERT_NE(grid, nullptr) << error;
        // Made from the same text as the file on disk, so this bake fits that mesh.
        bake_ = CollisionMesh::Bake(*grid);
        ASSERT_FALSE(bake_.empty());
    }
    void TearDown() override {
        std::filesystem::remove_all(root_);
        PhysicsTest::TearDown();
    }

    // Boxes slid and dropped over the grid, their positions every 10 steps; `bake` beside the mesh
    // (none when empty).
    Ride RideOver(const std::string& bake) {
        Runtime::Reset();
        // A bake left by the previous ride would otherwise be picked up by a ride that should
        // build its own tree.
        std::filesystem::remove(root_ / "Grid.bvh.bytes");
        if (!bake.empty()) Write(root_ / "Grid.bvh.bytes", bake);
        Resources::SetRoots({root_.string()});
        // Capturing starts before the mesh is set, so a warning given while it loads is caught.
        LogCapture log;
        GameObject::Create("Road")->AddComponent<MeshCollider>()->SetMesh("Grid");
        std::vector<Rigidbody*> boxes;
        for (int k = 0; k < 4; ++k) {
            boxes.push_back(BodyBox("Box", {-8.0f + 4 * k, 1.0f + 0.5f * k, -6.0f + 3 * k}));
            boxes.back()->SetVelocity({2.0f - 0.3f * k, 0, 1.5f + 0.2f * k});
        }
        Ride ride;
        for (int t = 0; t < 15; ++t) {
            Steps(10);
            for (Rigidbody* b : boxes) ride.positions.push_back(b->position());
        }
        RaycastHit hit;
        // Nine rays across the grid test queries as well as contacts. A miss adds nothing, so it
        // shows up as a different count in ExpectSame.
        for (float x = -10; x <= 10; x += 2.5f)
            if (Physics::Raycast({x, 5, x * 0.7f}, {0, -1, 0}, hit, 20)) ride.positions.push_back(hit.point);
        ride.warned = log.Contains("Baked collision tree", LogLevel::Warning);
        return ride;
    }

    // Positions must be equal exactly, not nearly: a tree that yielded other contacts, or the same
    // ones in another order, could shift the last bits.
    static void ExpectSame(const Ride& a, const Ride& b) {
        // Stops here on a mismatch, because the loop indexes both lists by the first one's size.
        ASSERT_EQ(a.positions.size(), b.positions.size());
        for (size_t i = 0; i < a.positions.size(); ++i) {
            EXPECT_EQ(a.positions[i].x, b.positions[i].x) << i;
            EXPECT_EQ(a.positions[i].y, b.positions[i].y) << i;
            EXPECT_EQ(a.positions[i].z, b.positions[i].z) << i;
        }
    }

    std::filesystem::path root_;
    std::string bake_;
};

TEST_F(MeshBakeTest, ABakedTreeGivesTheContactsOfOneBuiltAtLoad) {
    const Ride built = RideOver("");
    const Ride baked = RideOver(bake_);
    EXPECT_FALSE(built.warned);
    EXPECT_FALSE(baked.warned);
    ExpectSame(built, baked);
    // The boxes did ride the grid rather than fall through it.
    for (size_t i = 56; i < 60; ++i) EXPECT_GT(built.positions[i].y, -1.0f) << i;
    // A mesh without triangles has no tree, so its bake is empty.
    EXPECT_EQ(CollisionMesh::Bake(CollisionMesh{}), "");
}

TEST_F(MeshBakeTest, ABakeThatDoesNotFitItsMeshIsBuiltAroundWithAWarning) {
    const Ride built = RideOver("");
    std::string error;
    // A well-formed bake of the raised grid: sizes and counts match, so only a check against the
    // mesh's contents can reject it.
    const std::string otherMesh = CollisionMesh::Bake(*CollisionMesh::Parse(BumpyGrid(0.5f), error));
    std::string flipped = bake_;
    // Flips a single bit in the middle and leaves the length as it was, so a size check alone
    // would not notice.
    flipped[flipped.size() / 2] ^= 0x40;
    std::string badMagic = bake_;
    badMagic[0] = 'X';
    // Covers a file cut within its first bytes, one cut near its end, damaged contents, a wrong
    // first byte, another mesh's bake and surplus bytes at the end.
    const std::string cases[] = {bake_.substr(0, 10), bake_.substr(0, bake_.size() - 7), flipped, badMagic,
                                 otherMesh, bake_ + "extra"};
    for (const std::string& bad : cases) {
        SCOPED_TRACE(bad.size());
        // A refused bake must cost only the warning: the ride has to equal the one with no bake at
        // all.
        const Ride ride = RideOver(bad);
        EXPECT_TRUE(ride.warned);
        ExpectSame(built, ride);
    }
}
