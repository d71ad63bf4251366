#include "app/FatalFaults.h"

#include <cstdio>

#include "client/Client.h"
#include "client/ClientModule.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"

namespace App {

namespace {

void Fail(const std::string& reason) {
    std::fprintf(stderr, "vantor: %s\n", reason.c_str());
    Engine::Application::Quit(1);
}

}  // namespace

void EndRunOnFatalFault() {
    static bool sceneLoaded = false;
    static int frames = 0;
    sceneLoaded = false;
    frames = 0;
    Engine::SceneManager::sceneLoaded().Add([](Engine::Scene, Engine::LoadSceneMode) { sceneLoaded = true; });
    Engine::Runtime::AddSystem(Engine::Runtime::Phase::EndOfFrame, [] {
        if (Engine::Application::IsQuitRequested()) return;
        // The first load takes effect at the end of the first frame.
        if (!sceneLoaded && ++frames >= 2) return Fail("the first scene did not load (see the errors above)");
        const GameClient::Client* client = GameClient::Client::Ins;
        // After a failed start-up the login starts it again, and fails again, for ever.
        if (client && client->exception && !client->Inited && !client->IsStartingUp())
            return Fail("the game did not start: " + GameClient::Client::ErrorText(client->exception));
    });
}

std::string UnsavedRecords() {
    std::string names;
    if (!GameClient::Client::Ins) return names;
    for (GameClient::ClientModule* m : GameClient::Client::Ins->modulesList)
        if (m && m->IsDirty() && m->SaveFailures() > 0) names += (names.empty() ? "" : ", ") + m->ModuleName();
    return names;
}

}  // namespace App
