// The image effects: the two mesh effects on simple and other images (and what the canvas draws of
// them), the screen mask's mesh, hole and view corners, the pixel-sized quad and the sliding bar.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIDraw.h"
#include "tests/ui/UIFixture.h"
#include "ui/effects/ImageEffects.h"
#include "ui/effects/QuadMask.h"

#include <cmath>

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using Vantor::QuadMask;

namespace {

// The tests compare generated meshes with positions worked out by hand. The image effects are read
// through BuildMesh, which runs them on the image's own mesh, while the mask, the pixel quad and
// the bar need frames to run before their results can be read.
class ImageEffectsTest : public UITest {
protected:
    // A 100 × 100 image whose bottom-left corner is at its origin (pivot at the corner), on a canvas.
    Engine::Image* NewImage(Engine::ImageType type = Engine::ImageType::Simple) {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        GameObject* g = GameObject::Create("Image");
        g->transform()->SetParent(canvas->transform(), false);
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetSizeDelta({100, 100});
        // With the pivot in the corner, mesh positions run from 0 to 100 on both axes, so the
        // expected numbers in the tests are plain offsets from that corner.
        rt->SetPivot({0, 0});
        auto* img = g->AddComponent<Engine::Image>();
        img->SetType(type);
        return img;
    }
    // The stream lists a vertex once for each index that uses it, so a plain quad gives six points
    // and two of its corners appear twice.
    static std::vector<Vector2> Positions(const Engine::VertexHelper& vh) {
        std::vector<Engine::UIVertex> stream;
        vh.GetUIVertexStream(stream);
        std::vector<Vector2> out;
        for (const auto& v : stream) out.emplace_back(v.position.x, v.position.y);
        return out;
    }
};

TEST_F(ImageEffectsTest, MovedCornersApplyToTheSimpleImagesStreamAndNothingElse) {
    Engine::Image* img = NewImage();
    auto* clip = img->gameObject()->AddComponent<ClipImageByMoveVert>();
    // Each field is an offset added to its own corner: the top-right one goes from (100, 100) to
    // (95, 94). Both copies of a repeated corner must move alike, or the two triangles would come
    // apart.
    clip->LT = {1, 2};
    clip->LB = {3, 4};
    clip->RT = {-5, -6};
    clip->RB = {7, 8};
    Engine::VertexHelper vh;
    img->BuildMesh(vh);
    // Bottom-left, top-left, top-right, top-right, bottom-right, bottom-left.
    const std::vector<Vector2> moved = {{3, 4}, {1, 102}, {95, 94}, {95, 94}, {107, 8}, {3, 4}};
    EXPECT_EQ(Positions(vh), moved);
    std::vector<Engine::UIVertex> stream;
    vh.GetUIVertexStream(stream);
    // Entry 2 of the stream is the top-right corner. Its coordinates stay (1, 1), so the picture
    // is stretched along with the corner instead of being cropped.
    EXPECT_EQ(stream[2].uv0, Vector2(1, 1)) << "texture coordinates kept";

    // Switched off: the plain quad.
    clip->SetEnabled(false);
    img->BuildMesh(vh);
    EXPECT_EQ(Positions(vh), (std::vector<Vector2>{{0, 0}, {0, 100}, {100, 100}, {100, 100}, {100, 0}, {0, 0}}));

    // Sliced and tiled images are nine quads: an error and the image unchanged, for both effects.
    clip->SetEnabled(true);
    for (auto type : {Engine::ImageType::Sliced, Engine::ImageType::Tiled}) {
        Engine::LogCapture log;
        img->SetType(type);
        Engine::VertexHelper plain;
        // PopulateMesh gives the image's mesh without the effects and BuildMesh gives it with
        // them, so equal positions show that the effect left the mesh alone.
        img->PopulateMesh(plain);
        img->BuildMesh(vh);
        EXPECT_EQ(Positions(vh), Positions(plain));
        // Nine quads of six indices each make 54.
        EXPECT_EQ(vh.currentIndexCount(), 54);
        EXPECT_TRUE(log.Contains(kSimpleImageOnly, Engine::LogLevel::Error));
    }
    img->SetType(Engine::ImageType::Sliced);
    // The first effect is switched off so that the error logged below can come only from the
    // second one.
    clip->SetEnabled(false);
    img->gameObject()->AddComponent<SoulStoneClipEffect>();
    Engine::LogCapture log;
    img->BuildMesh(vh);
    EXPECT_EQ(vh.currentIndexCount(), 54);
    EXPECT_TRUE(log.Contains(kSimpleImageOnly, Engine::LogLevel::Error));
}

TEST_F(ImageEffectsTest, TheStoneShapeCutsTwoCornersAndTheCanvasDrawsItsFourTriangles) {
    Engine::Image* img = NewImage();
    img->SetColor({1, 0.5f, 0.25f, 1});
    img->gameObject()->AddComponent<SoulStoneClipEffect>();
    Engine::VertexHelper vh;
    img->BuildMesh(vh);
    // The six-cornered outline is built from two quads that meet along the line from (75, 100) to
    // (25, 0). Each quad has its own copy of those two points, which makes eight vertices and four
    // triangles.
    ASSERT_EQ(vh.currentVertCount(), 8);
    EXPECT_EQ(vh.indices(), (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    // The outline (0, 25), (0, 100), (75, 100), (100, 75), (100, 0), (25, 0).
    const std::vector<Vector2> want = {{0, 25}, {0, 100}, {75, 100}, {25, 0}, {75, 100}, {100, 75}, {100, 0}, {25, 0}};
    for (int i = 0; i < 8; ++i) {
        Engine::UIVertex v;
        vh.PopulateUIVertex(v, i);
        EXPECT_NEAR(v.position.x, want[i].x, 1e-4) << i;
        EXPECT_NEAR(v.position.y, want[i].y, 1e-4) << i;
        EXPECT_EQ(v.color, img->color());
    }
    Engine::UIVertex v0, v5;
    // Texture coordinates are the position divided by the size: vertex 0 at height 25 of 100 gets
    // 0.25, and vertex 5 at (100, 75) gets (1, 0.75). The cut therefore removes parts of the
    // picture and does not squeeze it.
    vh.PopulateUIVertex(v0, 0);
    vh.PopulateUIVertex(v5, 5);
    EXPECT_NEAR(v0.uv0.y, 0.25f, 1e-5) << "texture follows the cut";
    EXPECT_NEAR(v5.uv0.x, 1.0f, 1e-5);
    EXPECT_NEAR(v5.uv0.y, 0.75f, 1e-5);

    // Drawn: four triangles in screen space, at the image's place on the screen.
    img->rectTransform()->SetAnchoredPosition({10, 20});
    const Engine::UIDrawList quads = Engine::BuildUIDrawList();
    // Each triangle becomes one entry of the draw list. Entry 0 starts at vertex 0, which is (0,
    // 25) from the image's corner, and entry 1 starts at the fourth index, vertex 2, which is (75,
    // 100).
    ASSERT_EQ(quads.size(), 4u);
    const auto world = img->rectTransform()->GetWorldCorners();
    EXPECT_NEAR(quads[0].corners[0].x, world[0].x, 1e-3);
    EXPECT_NEAR(quads[0].corners[0].y, world[0].y + 25, 1e-3);
    EXPECT_NEAR(quads[1].corners[0].x, world[0].x + 75, 1e-3);
    EXPECT_NEAR(quads[1].corners[0].y, world[0].y + 100, 1e-3);
}

// ---- the screen mask ----

class QuadMaskTest : public ImageEffectsTest {
protected:
    // A perspective camera at the origin looking along +z, 1920 × 1080 pixels, with the mask below it.
    QuadMask* NewMask(Engine::Camera** camOut = nullptr) {
        auto* camObj = GameObject::Create("Camera");
        auto* cam = camObj->AddComponent<Engine::Camera>();
        GameObject* maskObj = GameObject::Create("Mask");
        maskObj->transform()->SetParent(camObj->transform(), false);
        auto* mask = maskObj->AddComponent<QuadMask>();
        mask->Camera = cam;
        mask->Material = Engine::Material::Create("Vantor/Transparent");
        // The camera and the material have to be set before this frame, because the mask starts up
        // in it and takes both.
        Engine::Runtime::RunFrame();
        if (camOut) *camOut = cam;
        return mask;
    }
    // How many of the mask's triangles cover a point in its plane (either winding).
    static int Cover(const QuadMask& m, Vector2 p) {
        const auto& v = m.mesh()->vertices();
        const auto& t = m.mesh()->triangles();
        int n = 0;
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            const Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
            // This is twice the signed area of the triangle p0, p1, q: positive when q lies left
            // of the line from p0 to p1, and zero when it lies on it.
            const auto side = [](Vector3 p0, Vector3 p1, Vector2 q) {
                return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
            };
            // Flat triangles must be left out. If all three corners coincide, every side value is
            // 0 and any point at all would count as covered.
            if (std::abs(side(a, b, {c.x, c.y})) < 1e-9f) continue;  // no area
            const float d0 = side(a, b, p), d1 = side(b, c, p), d2 = side(c, a, p);
            // On an edge counts: a point on the diagonal between two triangles is covered.
            if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) ++n;
        }
        return n;
    }
    // A screen pixel's point in the mask's plane.
    static Vector2 Local(const QuadMask& m, float px, float py) {
        return {m.cornerScreen.x * (px / 1920.0f - 0.5f), m.cornerScreen.y * (py / 1080.0f - 0.5f)};
    }
};

TEST_F(QuadMaskTest, AtStartTheMaskCoversTheNearPlaneWithAClosedHole) {
    Engine::Camera* cam = nullptr;
    QuadMask* mask = NewMask(&cam);
    EXPECT_FLOAT_EQ(mask->transform()->localPosition().z, cam->nearClipPlane());
    ASSERT_NE(mask->mesh(), nullptr);
    // The filter has to hold the very mesh that mask->mesh() returns, so that later changes of the
    // hole show without assigning it again.
    EXPECT_EQ(mask->GetComponent<Engine::MeshFilter>()->sharedMesh(), mask->mesh());
    auto* renderer = mask->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), mask->Material.get());
    EXPECT_EQ(mask->mesh()->triangles(), QuadMask::Triangles());
    // Eight triangles, two for each side of the frame between the outer and the inner four
    // corners.
    EXPECT_EQ(mask->mesh()->triangles().size(), 24u);
    const auto& v = mask->mesh()->vertices();
    ASSERT_EQ(v.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        // The inner corners start exactly on the outer ones, so the frame between them has no
        // area. This is why the centre counts as uncovered at the end of this test.
        EXPECT_EQ(v[i], v[i + 4]) << i;
        EXPECT_EQ(v[i].z, 0.0f);
    }
    // Bottom-left, top-left, top-right, bottom-right around the centre.
    EXPECT_LT(v[0].x, 0);
    EXPECT_LT(v[0].y, 0);
    EXPECT_GT(v[1].y, 0);
    EXPECT_GT(v[2].x, 0);
    EXPECT_LT(v[3].y, 0);
    // The height of the view at distance d is 2 d tan(fov / 2). The field of view is in degrees
    // and has to be turned into radians first.
    const float h = 2 * cam->nearClipPlane() * std::tan(cam->fieldOfView() * 0.5f * 3.14159265f / 180);
    EXPECT_NEAR(mask->cornerScreen.y, h, 1e-4);
    EXPECT_NEAR(mask->cornerScreen.x, h * 1920 / 1080, 1e-4);
    // screenRate is the number of pixels in one unit of the mask's plane, so multiplying by it
    // turns plane sizes back into pixels.
    EXPECT_NEAR(mask->screenRate * mask->cornerScreen.x, 1920, 1e-2);
    EXPECT_EQ(Cover(*mask, {0, 0}), 0) << "a closed hole covers nothing";
}

TEST_F(QuadMaskTest, TheHoleLeavesItsRectangleOpenAndEverythingElseCoveredAlsoPastTheScreenEdge) {
    QuadMask* mask = NewMask();
    // The second hole reaches 2100 across and 1200 up on a 1920 × 1080 screen, and the third runs
    // from -100 to 150. Both must keep their size, since clipping would show in the width and
    // height checks.
    const struct {
        Engine::Rect hole;  // pixels
        const char* what;
    } cases[] = {{{860, 440, 200, 200}, "in the middle"},
                 {{1800, 900, 300, 300}, "past the top-right corner"},
                 {{-100, 200, 250, 100}, "past the left edge"}};
    for (const auto& c : cases) {
        mask->Set(c.hole);
        const Engine::Rect r = mask->rect;
        EXPECT_NEAR(r.width * mask->screenRate, c.hole.width, 1e-2) << c.what << ": the full size, not clipped";
        EXPECT_NEAR(r.height * mask->screenRate, c.hole.height, 1e-2) << c.what;
        // Vertices 4 to 7 are the hole's corners in the same order as the outer ones. For a hole
        // past the edge they lie outside the outer ring, and the triangles on that side turn over,
        // which is why Cover accepts either winding.
        const auto& v = mask->mesh()->vertices();
        EXPECT_NEAR(v[4].x, r.x, 1e-5);
        EXPECT_NEAR(v[4].y, r.y, 1e-5);
        EXPECT_NEAR(v[5].y, r.y + r.height, 1e-5);
        EXPECT_NEAR(v[6].x, r.x + r.width, 1e-5);
        EXPECT_NEAR(v[7].y, r.y, 1e-5);
        // Every on-screen pixel of a grid is covered exactly when it is outside the hole.
        for (float py = 5; py < 1080; py += 50)
            for (float px = 5; px < 1920; px += 50) {
                // Grid points end in 5 while the holes' edges are multiples of 10, so no sample
                // falls on an edge and the strict comparisons leave no doubtful case.
                const bool inHole = px > c.hole.x && px < c.hole.xMax() && py > c.hole.y && py < c.hole.yMax();
                const int n = Cover(*mask, Local(*mask, px, py));
                if (inHole) EXPECT_EQ(n, 0) << c.what << " at " << px << ", " << py;
                else EXPECT_GE(n, 1) << c.what << " at " << px << ", " << py;
            }
    }
}

TEST_F(QuadMaskTest, SetByWorldCentresTheHoleOnTheObjectsScreenPoint) {
    Engine::Camera* cam = nullptr;
    QuadMask* mask = NewMask(&cam);
    // The target lies off the camera's axis, so a hole wrongly placed at the middle of the screen
    // would fail the check. The size given to SetByWorld is in pixels, not in world units.
    const Vector3 target{2, 1, 20};
    const Vector3 p = cam->WorldToScreenPoint(target);
    mask->SetByWorld(target, {200, 100});
    const Engine::Rect r = mask->rect;
    EXPECT_NEAR(r.width * mask->screenRate, 200, 1e-2);
    EXPECT_NEAR(r.height * mask->screenRate, 100, 1e-2);
    const Vector2 centre = Local(*mask, p.x, p.y);
    EXPECT_NEAR(r.x + r.width / 2, centre.x, 1e-4);
    EXPECT_NEAR(r.y + r.height / 2, centre.y, 1e-4);
}

TEST_F(QuadMaskTest, ViewCornersRunBottomLeftTopLeftTopRightBottomRightAndAreShared) {
    auto* camObj = GameObject::Create("Camera");
    camObj->transform()->SetPosition({10, 0, 0});
    auto* cam = camObj->AddComponent<Engine::Camera>();
    const auto& a = QuadMask::GetWorldCorners(cam, 5);
    EXPECT_LT(a[0].x, 10);
    EXPECT_LT(a[0].y, 0);
    EXPECT_LT(a[1].x, 10);
    EXPECT_GT(a[1].y, 0);
    EXPECT_GT(a[2].x, 10);
    EXPECT_GT(a[2].y, 0);
    EXPECT_GT(a[3].x, 10);
    EXPECT_LT(a[3].y, 0);
    for (const Vector3& p : a) EXPECT_NEAR(p.z, 5, 1e-4);
    // This is a copy on purpose: the next call writes into the same array, and reading through the
    // reference would then give the new corners.
    const Vector3 firstBottomLeft = a[0];

    // Relative to the camera: centred on its axis.
    const auto& rel = QuadMask::GetWorldCorners(cam, 5, camObj->transform());
    EXPECT_EQ(&rel, &a) << "one shared array";
    // The camera stands at x = 10, so corners given relative to its transform are 10 less in x,
    // and left and right become mirror images about 0.
    EXPECT_NEAR(rel[0].x, firstBottomLeft.x - 10, 1e-4);
    EXPECT_NEAR(rel[0].x, -rel[2].x, 1e-4);

    // Orthographic, turned half round about y: size 3 at an aspect of 16:9, mirrored in x.
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(3);
    camObj->transform()->SetRotation(Engine::Quaternion::Euler(0, 180, 0));
    const auto& o = QuadMask::GetWorldCorners(cam, 2);
    // Half the height is 3, so half the width is 3 × 16 / 9, about 5.33. After the half turn the
    // camera's left is world +x, which puts the bottom-left corner at x = 15.33, and distance 2
    // ahead lies at z = -2.
    const float w = 3 * 1920.0f / 1080.0f;
    const Vector3 want[4] = {{10 + w, -3, -2}, {10 + w, 3, -2}, {10 - w, 3, -2}, {10 - w, -3, -2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(o[i].x, want[i].x, 1e-3) << i;
        EXPECT_NEAR(o[i].y, want[i].y, 1e-3) << i;
        EXPECT_NEAR(o[i].z, want[i].z, 1e-3) << i;
    }
}

TEST_F(QuadMaskTest, WithoutACameraItSaysSoAndPlacesNoHole) {
    Engine::LogCapture log;
    auto* mask = GameObject::Create("Mask")->AddComponent<QuadMask>();
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(log.Contains("camera not found", Engine::LogLevel::Error));
    EXPECT_EQ(mask->mesh(), nullptr);
    // Without a camera there is no mesh to change and no scale from pixels to units. Both calls
    // must leave the rectangle as it was, with width 0.
    mask->Set({0, 0, 10, 10});
    mask->SetByWorld({0, 0, 5}, {10, 10});
    EXPECT_EQ(mask->rect.width, 0);

    // The camera on its own object is taken when none is set.
    auto* own = GameObject::Create("CamMask");
    own->AddComponent<Engine::Camera>();
    auto* m2 = own->AddComponent<QuadMask>();
    Engine::Runtime::RunFrame();
    EXPECT_EQ(m2->Camera.get(), own->GetComponent<Engine::Camera>());
    EXPECT_NE(m2->mesh(), nullptr);
}

// ---- the pixel-sized quad and the bar ----

TEST_F(ImageEffectsTest, ThePixelQuadIsAHundredPixelsAUnitAndFollowsItsFieldsNextFrame) {
    auto* sprite = GameObject::Create("Pot")->AddComponent<Vantor::PotSprite>();
    sprite->SetSize({256, 128});
    Engine::Runtime::RunFrame();
    const Engine::Mesh* mesh = sprite->mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(sprite->GetComponent<Engine::MeshFilter>()->sharedMesh(), mesh);
    const auto& v = mesh->vertices();
    ASSERT_EQ(v.size(), 4u);
    // A hundred pixels make one unit and the quad is centred, so 256 × 128 pixels reach 1.28 and
    // 0.64 to each side.
    EXPECT_EQ(v[0], Vector3(-1.28f, -0.64f, 0));
    EXPECT_EQ(v[2], Vector3(1.28f, 0.64f, 0));
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(mesh->uv()[1], Vector2(0, 1));
    EXPECT_EQ(sprite->material()->shader(), Engine::Shader::Find(Vantor::PotSprite::kOpaqueShader));
    EXPECT_EQ(sprite->GetComponent<Engine::MeshRenderer>()->sharedMaterial(), sprite->material());

    Engine::Texture2D tex(2, 2);
    // Color is a plain field with no setter to call, so the change is picked up by the next frame.
    // The mesh pointer taken earlier is still used below, which requires the sprite to update its
    // mesh in place.
    sprite->Color = {1, 0, 0, 0.5f};
    sprite->SetTransparent(true);
    sprite->SetTexture(&tex);
    Engine::Runtime::RunFrame();
    EXPECT_EQ(mesh->colors()[3], Engine::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(sprite->material()->shader(), Engine::Shader::Find(Vantor::PotSprite::kTransparentShader));
    EXPECT_EQ(sprite->material()->mainTexture(), &tex);
    // The texture lives on this test's stack, so the sprite is told to let go of it, and given a
    // frame to do so, before it goes out of scope.
    sprite->SetTexture(nullptr);
    Engine::Runtime::RunFrame();
}

TEST_F(ImageEffectsTest, TheBarSlidesToItsShareOfWidthInGameTimeAndHoldsWhilePaused) {
    GameObject* g = GameObject::Create("Bar");
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetSizeDelta({80, 12});
    auto* bar = g->AddComponent<MaskBar>();
    bar->SetValue(0.5f, 1.0f);
    Engine::Runtime::RunFrames(30);
    // The bar goes from its present width 80 to 50, half of the full 100, so the midpoint is 65.
    // It moves 0.5 a frame, and the tolerance of 0.6 allows for being one frame off.
    EXPECT_NEAR(rt->rect().width, 65, 0.6) << "half way after half a second";
    EXPECT_EQ(rt->rect().height, 12);
    Engine::Runtime::RunFrames(40);
    // Seventy frames are more than the one second asked for, so this also checks that the bar
    // stops at its target and does not run past it.
    EXPECT_FLOAT_EQ(rt->rect().width, 50);

    bar->SetValue(1.0f, 1.0f);
    Engine::Time::SetTimeScale(0);
    Engine::Runtime::RunFrames(30);
    EXPECT_FLOAT_EQ(rt->rect().width, 50) << "no game time, no move";
    Engine::Time::SetTimeScale(1);
    // The frames spent paused must not count towards the duration. After time runs again, a full
    // second and a little more brings the bar to 100.
    Engine::Runtime::RunFrames(70);
    EXPECT_FLOAT_EQ(rt->rect().width, 100);
}

}  // namespace
