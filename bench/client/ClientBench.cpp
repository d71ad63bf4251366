// The start-up's table phase over the built game-data database: open it, let every client module
// of this library build its tables, close it (target: under 50 ms of CPU).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "client/ClientSeams.h"
#include "client/ModEventManager.h"
#include "client/ModHint.h"
#include "client/ModIcon.h"
#include "client/ModLocalization.h"
#include "client/ModScene.h"
#include "client/ModSystem.h"
#include "client/ModConfig.h"
#include "engine/core/Log.h"
#include "foundation/sqlite/DBUtil.h"

namespace {

// Times repeated passes of emptying the modules, opening the database, handing its one access
// object to each module's InitData in list order, and closing it. The modules are built before the
// loop, so their construction is not measured. The temporary folder is the database's persistent
// path for all iterations and goes away only after the last one.
void TablePhase(benchmark::State& state) {
    Engine::Debug::SetConsoleEnabled(false);
    const auto folder = std::filesystem::temp_directory_path() / "vantor-client-bench";
    std::filesystem::create_directories(folder);
    GameClient::ModConfig config;
    GameClient::ModLocalization localization;
    GameClient::ModSystem system;
    GameClient::ModIcon icon;
    GameClient::ModScene scene;
    GameClient::ModEventManager events;
    GameClient::ModHint hint;
    const std::vector<GameClient::ClientModule*> modules{&config, &localization, &system, &icon,
                                                         &scene,  &events,       &hint};
    for (auto _ : state) {
        // The same module objects serve each iteration, so they are reset before being filled
        // again; the reset counts in the measured time.
        for (auto* m : modules) m->ResetData();
        Vantor::Data::SQLite::DBUtil db("GameData", std::nullopt, false);
        db.PersistentDataPath = folder;
        if (!db.Open()) {
            // SkipWithError only marks the run as failed; the break is what leaves the loop.
            state.SkipWithError("the game-data database did not open");
            break;
        }
        for (auto* m : modules) m->InitData(*db.dbAccess);
        db.Close();
        benchmark::DoNotOptimize(scene.SceneDatas.size());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(TablePhase)->Unit(benchmark::kMillisecond);

}  // namespace
