// Every board of the gallery (app/BoardGallery.h) drawn in a hidden window at 1280×720 and at
// 640×360: each image that names a sprite shows a picture of more than one colour (never a flat
// square), the texts of one board do not run into each other nor out of their boxes, nor lie under
// a picture drawn after them, the controls of one board do not overlap, and the remote's focus frame
// is on the boards with a focus root only, leaving with its board.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/BoardGallery.h"
#include "client/Client.h"
#include "client/ModConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDraw.h"
#include "screens/race/hud/GamePlayBoard.h"
#include "screens/race/story/StoryBoards.h"
#include "tests/app/InProcessGame.h"
#include "tests/engine/gl/HiddenWindowTest.h"
#include "ui/common/Atlas.h"
#include "ui/focus/FocusManager.h"
#include "ui/layers/Layers.h"

namespace {

namespace fs = std::filesystem;
using Engine::GameObject;

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Overlaps(const Box& o, float slack) const {
        return x0 + slack < o.x1 && o.x0 + slack < x1 && y0 + slack < o.y1 && o.y0 + slack < y1;
    }
    bool Inside(const Box& o, float slack) const {
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
};

Box WorldBox(const Engine::RectTransform& rt) {
    const Engine::Rect r = rt.worldRect();
    return {r.xMin(), r.yMin(), r.xMax(), r.yMax()};
}

// The board instance a UI object belongs to: its ancestor right under a layer's group.
const GameObject* BoardOf(const GameObject* g) {
    const Engine::Transform* t = g->transform();
    while (t->parent() && t->parent()->parent() && t->parent()->parent()->parent() &&
           !t->parent()->parent()->gameObject()->GetComponent<GameUI::UIModWithEvent>())
        t = t->parent();
    return t->gameObject();
}

// The layer (menu, dialogs, help...) a board instance stands in, over the groups it opened.
const Engine::Transform* LayerOf(const GameObject* g) {
    const Engine::Transform* group = BoardOf(g)->transform()->parent();
    return group ? group->parent() : nullptr;
}

bool Drawn(const Engine::Graphic& g) {
    return g.isActiveAndEnabled() && g.color().a > 0.05f && Engine::CanvasGroup::EffectiveAlpha(g.gameObject()) > 0.05f;
}

bool IsAncestor(const GameObject* a, const GameObject* b) {
    for (const Engine::Transform* t = b->transform()->parent(); t; t = t->parent())
        if (t->gameObject() == a) return true;
    return false;
}

std::string PathOf(const GameObject* g) {
    std::string p = g->name();
    for (const Engine::Transform* t = g->transform()->parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
    return p;
}

template <int W, int H>
class BoardGalleryTestOf : public HiddenWindowTestOf<W, H> {
protected:
    void SetUp() override {
        HiddenWindowTestOf<W, H>::SetUp();
        if (this->IsSkipped()) return;
        data = fs::temp_directory_path() / ("vantor-gallery-" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        // Atlases are kept for a run; each test's engine loads its own.
        GameUI::AtlasManager::Clear();
        AppTest::ComposeInProcess(data.string());
        Engine::SceneManager::LoadScene("Boot");
        for (int i = 0; i < 1200 && !GameClient::Client::IsInited(); ++i) Engine::Runtime::RunFrame();
        ASSERT_TRUE(GameClient::Client::IsInited());
    }
    void TearDown() override {
        if (this->IsSkipped()) return;
        App::ClearGalleryBoard();
        AppTest::EndInProcess();
        GameUI::AtlasManager::Clear();
        fs::remove_all(data);
    }
    static std::unique_ptr<Engine::Texture2D> Frame() {
        Engine::Window::CaptureNextFrame();
        Engine::Runtime::RunFrame();
        auto t = std::make_unique<Engine::Texture2D>();
        EXPECT_TRUE(Engine::Window::Captured(*t));
        return t;
    }
    static bool FocusFrameShown() {
        Joystick::FocusManager* m = Joystick::FocusManager::Ins();
        Joystick::FocusEffect* frame = m ? m->FocusEffect.get() : nullptr;
        return frame && frame->gameObject()->activeInHierarchy() && frame->Renderer.get() &&
               frame->Renderer->activeInHierarchy();
    }

    // The checks of one board as drawn in `shot`.
    static void CheckBoard(const App::GalleryBoard& board, const Engine::Texture2D& shot) {
        SCOPED_TRACE(board.name + " at " + std::to_string(W) + "x" + std::to_string(H));
        std::vector<const Engine::Image*> images;
        std::vector<const Engine::Text*> texts;
        for (Engine::Canvas* c : Engine::Canvas::ActiveCanvases()) {
            for (const Engine::Image* i : c->GetComponentsInChildren<Engine::Image>(false))
                if (Drawn(*i) && std::find(images.begin(), images.end(), i) == images.end()) images.push_back(i);
            for (const Engine::Text* t : c->GetComponentsInChildren<Engine::Text>(false))
                if (Drawn(*t) && !t->displayText().empty() && std::find(texts.begin(), texts.end(), t) == texts.end())
                    texts.push_back(t);
        }
        // Sprites: a picture, and on screen more than one colour where the middle of the image is.
        int sprites = 0;
        for (const Engine::Image* img : images) {
            if (img->spriteName().empty() && !img->sprite()) continue;
            ++sprites;
            Engine::Rect uv;
            EXPECT_NE(img->drawTexture(uv), nullptr) << PathOf(img->gameObject()) << " names " << img->spriteName();
            const Box b = WorldBox(*img->rectTransform());
            const int x0 = std::max(0, int(b.x0 + (b.x1 - b.x0) * 0.15f)), x1 = std::min(W, int(b.x1 - (b.x1 - b.x0) * 0.15f));
            const int y0 = std::max(0, int(b.y0 + (b.y1 - b.y0) * 0.15f)), y1 = std::min(H, int(b.y1 - (b.y1 - b.y0) * 0.15f));
            if (x1 - x0 < 2 || y1 - y0 < 2) continue;
            std::map<uint32_t, int> colours;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const Engine::Color32 c = shot.GetPixel(x, y);
                    ++colours[(uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b];
                }
            int most = 0;
            for (const auto& [c, n] : colours) most = std::max(most, n);
            EXPECT_LT(most, (x1 - x0) * (y1 - y0) * 97 / 100)
                << PathOf(img->gameObject()) << " (" << img->spriteName() << ") is drawn as a flat square";
        }
        if (board.name != "waiting-tip" && board.name != "tutorial") EXPECT_GT(sprites, 0) << "the board shows its sprites";
        // Texts: inside their boxes, and apart from the other texts of the same board.
        std::vector<Box> ink(texts.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            Engine::UIDrawList quads;
            Engine::AppendText(*texts[i], 1.0f, quads);
            Box b{1e9f, 1e9f, -1e9f, -1e9f};
            for (const auto& q : quads)
                for (const auto& p : q.corners)
                    b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
            ink[i] = b;
            if (quads.empty()) continue;
            // A glyph's antialiased edge may stand a pixel or two past the box.
            EXPECT_TRUE(b.Inside(WorldBox(*texts[i]->rectTransform()), 3))
                << PathOf(texts[i]->gameObject()) << " '" << texts[i]->displayText() << "' runs out of its box";
        }
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j)
                if (BoardOf(texts[i]->gameObject()) == BoardOf(texts[j]->gameObject()))
                    EXPECT_FALSE(ink[i].Overlaps(ink[j], 1))
                        << "'" << texts[i]->displayText() << "' (" << PathOf(texts[i]->gameObject()) << ") and '"
                        << texts[j]->displayText() << "' (" << PathOf(texts[j]->gameObject()) << ") overlap";
        // Texts: not under a picture of their layer drawn after them (a board's title under the top bar,
        // a button's label under the next panel). A higher layer (the tutorial's overlay, a dialog) may
        // cover them; the remote's frame is a ring and leaves the words to be read.
        const std::vector<const Engine::Graphic*> order = Engine::UIDrawOrder();
        const Joystick::FocusManager* focus = Joystick::FocusManager::Ins();
        const Joystick::FocusEffect* effect = focus ? focus->FocusEffect.get() : nullptr;
        const GameObject* frame = effect ? effect->gameObject() : nullptr;
        const GameObject* ring = effect ? effect->Renderer.get() : nullptr;
        for (size_t i = 0; i < texts.size(); ++i) {
            const auto at = std::find(order.begin(), order.end(), texts[i]);
            if (at == order.end() || ink[i].x1 < ink[i].x0) continue;
            for (auto later = at + 1; later != order.end(); ++later) {
                const Engine::Graphic* g = *later;
                if (!(dynamic_cast<const Engine::Image*>(g) || dynamic_cast<const Engine::RawImage*>(g)) || !Drawn(*g) ||
                    LayerOf(g->gameObject()) != LayerOf(texts[i]->gameObject()) ||
                    g->color().a * Engine::CanvasGroup::EffectiveAlpha(g->gameObject()) < 0.3f)
                    continue;
                const GameObject* o = g->gameObject();
                if ((frame && (o == frame || IsAncestor(frame, o))) || (ring && (o == ring || IsAncestor(ring, o))))
                    continue;
                EXPECT_FALSE(ink[i].Overlaps(WorldBox(*g->rectTransform()), 2))
                    << "'" << texts[i]->displayText() << "' (" << PathOf(texts[i]->gameObject()) << ") is under "
                    << PathOf(g->gameObject());
            }
        }
        // Controls (the pictures that take clicks, short of whole-screen catchers): not under a later
        // picture of their layer either, but for their own parts.
        const auto Clickable = [](const GameObject* g) {
            for (const auto& c : g->components())
                if (dynamic_cast<const Engine::IPointerClickHandler*>(c.get())) return true;
            return false;
        };
        for (const Engine::Image* img : images) {
            const Box box = WorldBox(*img->rectTransform());
            if (!img->raycastTarget() || !Clickable(img->gameObject()) ||
                (box.x1 - box.x0) * (box.y1 - box.y0) > W * H / 4.0f)
                continue;
            const auto at = std::find(order.begin(), order.end(), img);
            if (at == order.end()) continue;
            for (auto later = at + 1; later != order.end(); ++later) {
                const Engine::Graphic* g = *later;
                const GameObject* o = g->gameObject();
                if (!(dynamic_cast<const Engine::Image*>(g) || dynamic_cast<const Engine::RawImage*>(g)) || !Drawn(*g) ||
                    g->color().a * Engine::CanvasGroup::EffectiveAlpha(o) < 0.3f || IsAncestor(img->gameObject(), o) ||
                    LayerOf(o) != LayerOf(img->gameObject()) || (frame && (o == frame || IsAncestor(frame, o))) ||
                    (ring && (o == ring || IsAncestor(ring, o))))
                    continue;
                EXPECT_FALSE(box.Overlaps(WorldBox(*g->rectTransform()), 2))
                    << PathOf(img->gameObject()) << " is under " << PathOf(o);
            }
        }
        // Controls: the HUD's buttons stand apart at every size.
        std::vector<const Engine::Image*> controls;
        for (const Engine::Image* img : images)
            if (board.name.rfind("hud", 0) == 0 && img->raycastTarget() && !img->spriteName().empty()) controls.push_back(img);
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const GameObject *a = controls[i]->gameObject(), *b = controls[j]->gameObject();
                if (BoardOf(a) != BoardOf(b) || IsAncestor(a, b) || IsAncestor(b, a)) continue;
                EXPECT_FALSE(WorldBox(*controls[i]->rectTransform()).Overlaps(WorldBox(*controls[j]->rectTransform()), 2))
                    << PathOf(a) << " and " << PathOf(b) << " overlap";
            }
        // The remote's frame: only where a focus root holds the focus, never over the race.
        if (board.name.rfind("hud", 0) == 0) EXPECT_FALSE(FocusFrameShown()) << "the focus frame over the HUD";
    }

    void DrawsEveryBoard() {
        for (const App::GalleryBoard& board : App::GalleryBoards()) {
            App::ShowGalleryBoard(board);
            const auto shot = Frame();
            CheckBoard(board, *shot);
        }
    }

    void FocusFrameLeavesWithItsBoard() {
        GameClient::Client::Config()->TVMode = true;
        GameUI::UIRoot::Rebuild();
        Engine::Runtime::RunFrame();
        GameUI::LevelChooseBoard::Show(0);
        for (int i = 0; i < 20; ++i) Engine::Runtime::RunFrame();
        ASSERT_TRUE(FocusFrameShown()) << "the level board's markers take the remote's focus";
        // The race's HUD covers the level board (as the preparation board's start does).
        App::GalleryBoards();  // the gallery's sample race
        for (const App::GalleryBoard& b : App::GalleryBoards())
            if (b.name == "hud-remote") b.show();
        for (int i = 0; i < 20; ++i) Engine::Runtime::RunFrame();
        EXPECT_FALSE(FocusFrameShown()) << "the frame stays over the race";
    }

    fs::path data;
};

using BoardGallery1280 = BoardGalleryTestOf<1280, 720>;
using BoardGallery640 = BoardGalleryTestOf<640, 360>;

TEST_F(BoardGallery1280, EveryBoardLooksFinished) { DrawsEveryBoard(); }
TEST_F(BoardGallery640, EveryBoardLooksFinished) { DrawsEveryBoard(); }
TEST_F(BoardGallery1280, TheFocusFrameLeavesWithItsBoard) { FocusFrameLeavesWithItsBoard(); }

}  // namespace
