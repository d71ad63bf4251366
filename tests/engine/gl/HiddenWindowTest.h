#pragma once
// A hidden window (320×240 unless a suite asks for another size) opened once per test suite (under
// Xvfb in CI); without a display every test skips itself. Each test starts on a fresh engine.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/gl/Window.h"
#include "engine/platform/Application.h"

template <int Width, int Height>
class HiddenWindowTestOf : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::WindowOptions o;
        o.width = Width;
        o.height = Height;
        o.hidden = true;
        opened = Engine::Window::Open(o, error);
    }
    static void TearDownTestSuite() {
        Engine::Runtime::Reset();
        Engine::Window::Close();
        Engine::Debug::SetConsoleEnabled(true);
    }
    void SetUp() override {
        if (!opened) GTEST_SKIP() << "no window: " << error;
        Engine::Runtime::Reset();
        Engine::Application::ResetForTests();
    }

    static inline bool opened = false;
    static inline std::string error;
};

using HiddenWindowTest = HiddenWindowTestOf<320, 240>;
