#pragma once
// A fresh engine per test (fixed-step clock, quiet console) with this folder's test data as the
// resource root.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"

namespace VantorTest {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
        Engine::Resources::SetRoots({VANTOR_TEST_DATA "/scene"});
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::Time::SetTimeScale(1.0f);
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
        Engine::Debug::SetConsoleEnabled(true);
    }
};

}  // namespace VantorTest
