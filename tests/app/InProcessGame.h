#pragma once
// The game's composition in the test's own process, on the shipped resources and a data folder of
// the test's: what the in-process tests of the real game (headless and drawn) start from and end
// with. The engine is fresh beforehand (`Runtime::Reset`, done by the fixtures).
#include <string>

#include "app/Composition.h"
#include "app/ConfigOverride.h"
#include "engine/core/Runtime.h"
#include "engine/core/Seam.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/resources/Resources.h"

namespace AppTest {

inline void ComposeInProcess(const std::string& dataFolder) {
    Engine::Application::SetPersistentDataPath(dataFolder);
    Engine::PlayerPrefs::SetFolderForTests(dataFolder);
    Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
    Engine::SeamBase::ResetAll();
    App::Compose();
    // As the runner does: these games pick their own boards and races, so the tutorial, which a new
    // player's main board would start at once, stays off.
    App::OverrideConfig("IgnoreStory", true);
}

inline void EndInProcess() {
    Engine::Runtime::Reset();
    Engine::SeamBase::ResetAll();
    Engine::PlayerPrefs::ResetForTests();
}

}  // namespace AppTest
