// The game's first match drawn in a hidden 1280×720 window (under Xvfb in CI): the composition and the
// Boot scene in this process, the computer on the player's bike. Once the race runs, the world is
// held still and the same frame is drawn with the HUD, without it and with a camera effect, so that
// each picture differs from the first only where it should. Pictures are checked by colour with
// tolerances, never pixel by pixel; VANTOR_DUMP_FRAMES=PREFIX saves the three as PREFIXhud.png, ...
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

#include "tests/app/InProcessGame.h"
#include "app/RaceRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Seam.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/util/DeviceLevel.h"
#include "race/camera/BikeCameraEffect.h"
#include "race/effects/ImageEffects.h"
#include "race/game/RaceManager.h"
#include "screens/race/hud/GamePlayBoard.h"
#include "screens/race/hud/RaceWidgets.h"
#include "screens/race/panels/UIRaceInfo.h"
#include "tests/engine/gl/HiddenWindowTest.h"

namespace {

namespace fs = std::filesystem;
using Engine::Color32;
using Engine::Texture2D;

constexpr int kWidth = 1280, kHeight = 720;  // the size the HUD is laid out for

// A box of screen pixels (from the lower left, as the UI places them).
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};

Box BoxOf(const Engine::GameObject* g) {
    const auto* rt = g ? g->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rt) return {};
    const auto w = rt->GetWorldCorners();
    float x0 = w[0].x, x1 = w[0].x, y0 = w[0].y, y1 = w[0].y;
    for (const auto& p : w) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    return {std::max(0, int(x0)), std::max(0, int(y0)), std::min(kWidth, int(x1)), std::min(kHeight, int(y1))};
}

int Diff(Color32 a, Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
int Chroma(Color32 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

// Pixels of the box for which `keep(x, y)` holds.
int Count(const Box& b, const std::function<bool(int, int)>& keep) {
    int n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) n += keep(x, y);
    return n;
}

class DrawnHudTest : public HiddenWindowTestOf<kWidth, kHeight> {
protected:
    void SetUp() override {
        HiddenWindowTestOf::SetUp();
        if (IsSkipped()) return;
        data = fs::temp_directory_path() / ("vantor-drawn-hud-" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        AppTest::ComposeInProcess(data.string());
    }
    void TearDown() override {
        if (IsSkipped()) return;
        Engine::Time::SetTimeScale(1.0f);
        DeviceLevel::SetScore(0);
        AppTest::EndInProcess();
        fs::remove_all(data);
    }
    // Frames until `done`; the wall-clock guard keeps a broken build from hanging.
    static bool RunUntil(const std::function<bool()>& done, double seconds) {
        const auto guard = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < guard) Engine::Runtime::RunFrame();
        return done();
    }
    static std::unique_ptr<Texture2D> Frame() {
        Engine::Runtime::RunFrame();
        Engine::Window::CaptureNextFrame();
        Engine::Runtime::RunFrame();
        auto t = std::make_unique<Texture2D>();
        EXPECT_TRUE(Engine::Window::Captured(*t));
        return t;
    }

    fs::path data;
};

TEST_F(DrawnHudTest, ARaceFrameShowsTheHudAndTheMinimapAndAnEffectTurnsOnlyTheScene) {
    App::RaceOptions race;
    race.aiPlayer = true;
    race.seed = 3;
    App::RunRaceWhenEntered(race);
    Engine::SceneManager::LoadScene("Boot");
    ASSERT_TRUE(RunUntil([] { return Game::RaceManager::Ins() && Game::RaceManager::Ins()->GamePhase() ==
                                                                     Game::GamePhase::Gaming; },
                         150));
    // Ride a little, so the clock shows a time and the bikes have left the grid; then hold the world.
    for (int i = 0; i < 90; ++i) Engine::Runtime::RunFrame();
    Engine::Time::SetTimeScale(0.0f);

    GameUI::GamePlayBoard* board = GameUI::GamePlayBoard::Ins();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->MiniMap.get(), nullptr);
    ASSERT_NE(board->RaceInfo.get(), nullptr);
    const Game::UIRaceTime* clock = board->RaceInfo->RaceTime.get();
    ASSERT_TRUE(clock && clock->raceTime);
    const auto* racing = dynamic_cast<const GameUI::UIRaceInfoRacing*>(board->RaceInfo.get());
    ASSERT_TRUE(racing && racing->rank) << "the first match is a plain race, with the rank shown";
    const Engine::Component* boost = Engine::FindObjectOfType<Game::BtnNitrogen>();
    const Engine::Component* left = Engine::FindObjectOfType<Game::BtnTurnLeft>();
    ASSERT_TRUE(boost && left);

    const Box map = BoxOf(board->MiniMap.get()), timeBox = BoxOf(clock->raceTime->gameObject()),
              rankBox = BoxOf(racing->rank->gameObject()), boostBox = BoxOf(boost->gameObject()),
              leftBox = BoxOf(left->gameObject());
    ASSERT_GT(map.area(), 40 * 40);
    // The minimap's round view: a disc inside its frame (the frame turns with the player).
    const auto corners = board->MiniMap->GetComponent<Engine::RectTransform>()->GetWorldCorners();
    const float side = std::hypot(corners[3].x - corners[0].x, corners[3].y - corners[0].y);
    const float cx = (map.x0 + map.x1) / 2.0f, cy = (map.y0 + map.y1) / 2.0f, radius = side * 0.42f;
    const auto InDisc = [&](int x, int y) { return std::hypot(x + 0.5f - cx, y + 0.5f - cy) < radius; };

    const auto hud = Frame();
    const auto At = [](const Texture2D& t, int x, int y) { return t.GetPixel(x, y); };

    // The minimap shows the road and the player's arrow over its dark ground.
    const int road = Count(map, [&](int x, int y) {
        const Color32 c = At(*hud, x, y);
        return InDisc(x, y) && std::abs(c.r - 150) < 30 && std::abs(c.b - 166) < 30 && Chroma(c) < 30;
    });
    const int arrow = Count(map, [&](int x, int y) {
        const Color32 c = At(*hud, x, y);
        return InDisc(x, y) && c.r > 200 && c.g > 160 && c.b < 90;
    });
    EXPECT_GT(road, 60) << "the road on the minimap";
    EXPECT_GT(arrow, 8) << "the player's arrow on the minimap";

    // Hidden, the HUD leaves the scene under it: every element was drawn where it stands.
    auto* hideBoard = board->gameObject()->AddComponent<Engine::CanvasGroup>();
    auto* hideInfo = board->RaceInfo->gameObject()->AddComponent<Engine::CanvasGroup>();
    hideBoard->alpha = hideInfo->alpha = 0;
    const auto bare = Frame();
    hideBoard->alpha = hideInfo->alpha = 1;
    const auto Changed = [&](const Box& b) {
        return Count(b, [&](int x, int y) { return Diff(At(*hud, x, y), At(*bare, x, y)) > 30; });
    };
    EXPECT_GT(Changed(map), road + arrow) << "the minimap";
    EXPECT_GT(Changed(timeBox), timeBox.area() / 40) << "the race time";
    EXPECT_GT(Changed(rankBox), rankBox.area() / 40) << "the rank";
    // The boost button is a translucent round sprite in a square box: its rim, glyph and label change
    // about a fifth of the box (its label alone far less); the steering button covers most of its box.
    EXPECT_GT(Changed(boostBox), boostBox.area() / 8) << "the boost button";
    EXPECT_GT(Changed(leftBox), leftBox.area() / 3) << "the steering button";
    const Box middle{kWidth * 2 / 5, kHeight * 2 / 5, kWidth * 3 / 5, kHeight * 3 / 5};
    EXPECT_LT(Changed(middle), middle.area() / 4) << "the middle of the picture is mostly the scene";

    // Grading the main camera's picture to grey: the scene loses its colour, the HUD keeps its own.
    Engine::Camera* main = Engine::Camera::main();
    ASSERT_NE(main, nullptr);
    auto* driver = main->GetComponent<Game::BikeCameraEffect>();
    auto* grade = main->GetComponent<Game::MFColorCorrectionEffect>();
    ASSERT_TRUE(driver && grade);
    driver->SetEnabled(false);  // it would grade back to the level's look
    DeviceLevel::SetScore(100);  // a device that grades
    grade->SetEnabled(true);     // off at the level's neutral look
    ASSERT_TRUE(grade->enabled());
    grade->Arg.Saturation = 0;
    const auto grey = Frame();
    if (const char* dump = std::getenv("VANTOR_DUMP_FRAMES")) {
        auto save = [&](const Texture2D& t, const char* n) {
            std::ofstream(std::string(dump) + n, std::ios::binary) << t.EncodeToPNG();
        };
        save(*hud, "hud.png"), save(*bare, "bare.png"), save(*grey, "grey.png");
    }
    const Box scene{0, 0, kWidth, kHeight};
    const auto Colourful = [&](const Texture2D& t) {
        return Count(scene, [&](int x, int y) {
            const bool inHud = InDisc(x, y) || (x >= boostBox.x0 && x < boostBox.x1 && y >= boostBox.y0 && y < boostBox.y1);
            return !inHud && Diff(At(*hud, x, y), At(*bare, x, y)) <= 30 && Chroma(At(t, x, y)) > 40;
        });
    };
    const int before = Colourful(*hud), after = Colourful(*grey);
    EXPECT_GT(before, 500) << "the scene has colour to lose (the player's red bike, the sky)";
    EXPECT_LT(after, before / 5) << "graded to grey";
    const int keptMap = Count(map, [&](int x, int y) { return InDisc(x, y) && Diff(At(*hud, x, y), At(*grey, x, y)) < 12; });
    const int disc = Count(map, InDisc);
    EXPECT_GT(keptMap, disc * 95 / 100) << "the minimap is its own camera's, drawn over the graded picture";
    const int glyphs = Count(timeBox, [&](int x, int y) { return Diff(At(*hud, x, y), At(*bare, x, y)) > 30; });
    const int keptGlyphs = Count(timeBox, [&](int x, int y) {
        return Diff(At(*hud, x, y), At(*bare, x, y)) > 30 && Diff(At(*hud, x, y), At(*grey, x, y)) < 40;
    });
    EXPECT_GT(keptGlyphs, glyphs * 3 / 4) << "the race time's glyphs are the UI's, after the effects";
}

}  // namespace
