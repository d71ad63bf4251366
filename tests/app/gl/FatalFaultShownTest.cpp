// A fault that ends the game, met by a person at the window: its reason is drawn over the game
// (light text on a dark panel in the middle) and the run waits for the window to be closed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/FatalFaults.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "tests/app/InProcessGame.h"
#include "tests/engine/gl/HiddenWindowTest.h"

namespace {

namespace fs = std::filesystem;

class FatalFaultShownTest : public HiddenWindowTestOf<1280, 720> {
protected:
    void SetUp() override {
        HiddenWindowTestOf::SetUp();
        if (IsSkipped()) return;
        data = fs::temp_directory_path() / ("vantor-fatal-shown-" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        AppTest::ComposeInProcess(data.string());
    }
    void TearDown() override {
        if (IsSkipped()) return;
        AppTest::EndInProcess();
        Engine::Application::ResetForTests();
        fs::remove_all(data);
    }
    fs::path data;
};

}  // namespace

TEST_F(FatalFaultShownTest, TheReasonIsDrawnAndTheRunWaitsForThePerson) {
    App::EndRunOnFatalFault({true, false});
    Engine::SceneManager::LoadScene("Sample");
    Engine::Runtime::RunFrame();
    auto frame = [] {
        Engine::Runtime::RunFrame();
        Engine::Window::CaptureNextFrame();
        Engine::Runtime::RunFrame();
        auto t = std::make_unique<Engine::Texture2D>();
        EXPECT_TRUE(Engine::Window::Captured(*t));
        return t;
    };
    const auto before = frame();
    App::FatalFault("the game data \"GameData\" is not among the resources");
    const auto after = frame();
    EXPECT_FALSE(Engine::Application::IsQuitRequested()) << "a person reads it first";
    EXPECT_EQ(App::FatalFaultReason(), "the game data \"GameData\" is not among the resources");

    // Light letters in the middle of the screen, and nothing else changed.
    int letters = 0, elsewhere = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            const Engine::Color32 a = after->GetPixel(x, y), b = before->GetPixel(x, y);
            const bool inside = x >= 90 && x < 1190 && y >= 200 && y < 520;
            if (inside) letters += a.r > 200 && a.g > 200 && a.b > 200 && !(b.r > 200 && b.g > 200 && b.b > 200);
            else elsewhere += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_GT(letters, 1500) << "the reason's text";
    EXPECT_LT(elsewhere, 100);
}
