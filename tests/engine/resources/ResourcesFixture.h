#pragma once
// The engine with the test data folders as resource roots (generated files first).
#include "../core/EngineFixture.h"
#include "engine/core/LayerMask.h"
#include "engine/resources/Resources.h"

class ResourcesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Resources::SetRoots({VANTOR_TEST_DATA "/Generated", VANTOR_TEST_DATA "/Resources"});
        Engine::LayerMask::SetLayerName(8, "Player");
    }
    void TearDown() override {
        EngineTest::TearDown();
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
    }
};
