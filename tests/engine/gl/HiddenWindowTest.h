#pragma once
// A hidden 320×240 window opened once per test suite (under Xvfb in CI); without a display every
// test skips itself. Each test starts on a fresh engine.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/gl/Window.h"
#include "engine/platform/Application.h"

class HiddenWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::WindowOptions o;
        o.width = 320;
        o.height = 240;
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
