#include "app/FatalFaults.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "app/WindowRun.h"
#include "client/Client.h"
#include "client/ClientModule.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"

namespace App {

namespace {

// One error line again and again, with no other between, over this many times and frames: the game
// is trying something that will not work, and it will not stop trying.
constexpr int kStuckRepeats = 200;
constexpr long kStuckFrames = 120;

struct Watch {
    FatalFaultWatch options;
    std::string reason;
    bool sceneLoaded = false;
    int frames = 0;
    int framesSinceLoad = 0;
    std::unique_ptr<Engine::LogCapture> log;
    std::string lastError;
    int repeats = 0;
    long firstFrame = 0;
};

Watch& W() {
    static Watch w;
    return w;
}

void ShowInWindow(const std::string& reason) {
    Engine::Transform* canvas = ScreenCanvas("FatalFault", 32000);
    Engine::Text* text = ScreenLabel(canvas, "Reason", {0.5f, 0.5f}, {1100, 320}, {0, 0}, 28,
                                     Engine::TextAnchor::MiddleCenter, true);
    text->SetText("The game cannot go on:\n" + reason + "\n\n<size=22>Esc closes the window</size>");
}

// What a player can act on, where the client's own error text (kept in its log line) is terse.
std::string PlainStartUpFault(const std::string& error) {
    const GameClient::Client* client = GameClient::Client::Ins;
    const std::string data = client ? "\"" + client->DbFileName + "\"" : std::string("the game data");
    if (error.find("没有找到数据库资源") != std::string::npos) {
        std::string roots;
        for (const std::string& r : Engine::Resources::Roots()) roots += (roots.empty() ? "" : ", ") + r;
        return "its game data " + data + " is not among the resources (" + roots + ")";
    }
    if (error.find("数据库文件不存在") != std::string::npos)
        return "its game data " + data + " could not be copied into the data folder " +
               Engine::Application::persistentDataPath() + " (is the disk full or read-only?)";
    return error;
}

void WatchRepeatedErrors(Watch& w) {
    const long frame = Engine::Time::frameCount();
    for (const Engine::LogEntry& e : w.log->Entries()) {
        if (e.level != Engine::LogLevel::Error) continue;
        if (e.text != w.lastError) {
            w.lastError = e.text;
            w.repeats = 0;
            w.firstFrame = frame;
        }
        ++w.repeats;
    }
    w.log->Clear();
    if (w.repeats >= kStuckRepeats && frame - w.firstFrame >= kStuckFrames)
        FatalFault("the game is stuck: it logged \"" + w.lastError + "\" " + std::to_string(w.repeats) +
                   " times in " + std::to_string(frame - w.firstFrame) + " frames");
}

}  // namespace

void FatalFault(const std::string& reason) {
    Watch& w = W();
    if (!w.reason.empty()) return;
    w.reason = reason;
    // The line that most likely names the file or value at fault, for whoever reads only this one.
    constexpr std::string_view kSeeAbove = "(see the errors above)";
    if (w.log) WatchRepeatedErrors(w);
    if (!w.lastError.empty() && reason.ends_with(kSeeAbove))
        w.reason = reason.substr(0, reason.size() - kSeeAbove.size()) + "(the last error: " + w.lastError + ")";
    const std::string& said = w.reason;
    std::fprintf(stderr, "vantor: %s\n", said.c_str());
    if (w.options.window)
        ShowInWindow(said);
    else
        Engine::Application::Quit(1);
}

const std::string& FatalFaultReason() { return W().reason; }

void EndRunOnFatalFault(const FatalFaultWatch& watch) {
    Watch& w = W();
    w = Watch{};
    w.options = watch;
    w.log = std::make_unique<Engine::LogCapture>();
    Engine::SceneManager::sceneLoaded().Add([](Engine::Scene, Engine::LoadSceneMode) { W().sceneLoaded = true; });
    Engine::Runtime::AddSystem(Engine::Runtime::Phase::EndOfFrame, [] {
        Watch& w = W();
        if (!w.reason.empty()) {
            // The person has read it: Esc, as everywhere outside a race, closes the window.
            if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) Engine::Application::Quit(1);
            return;
        }
        if (Engine::Application::IsQuitRequested()) return;
        WatchRepeatedErrors(w);
        if (!w.reason.empty()) return;
        // The first load takes effect at the end of the first frame.
        if (!w.sceneLoaded) {
            if (++w.frames >= 2) FatalFault("the first scene did not load (see the errors above)");
            return;
        }
        const GameClient::Client* client = GameClient::Client::Ins;
        if (!client) {
            if (w.options.expectClient && ++w.framesSinceLoad >= 3)
                FatalFault("the scene '" + Engine::SceneManager::GetActiveScene().name() +
                           "' holds no game client (GameClient.Client) to start the game (see the errors above)");
            return;
        }
        // After a failed start-up the login starts it again, and fails again, for ever.
        if (client->exception && !client->Inited && !client->IsStartingUp())
            FatalFault("the game did not start: " + PlainStartUpFault(GameClient::Client::ErrorText(client->exception)));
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
