// The game's executable: boots a scene from the resources and runs its frames until the game asks
// to quit or a frame limit is reached. --headless runs on the fixed-step clock and never loads the
// window library; --window draws the game in a 1280×720 window (OpenGL) with keyboard, mouse, touch
// and game-controller input, on the wall clock at the target frame rate; without either the frames
// follow the wall clock with nothing drawn.
//
// --window races the first match once the game is entered, the player on the keyboard or a pad
// (--ai-player: the computer rides while one watches); Esc pauses and resumes the race, and quits
// outside it. --fixed-step draws on the fixed-step clock as fast as it can (the same race as
// --headless, frame for frame); --screenshot PATH with --frames N saves frame N as PNG and implies
// it. A window also sounds, on the default sound device when the machine has one.
//
// --server URL plays online against the game server at that base address (the build's single-player
// switch is turned off for the run); its frames follow the wall clock, since the server's answers
// and time limits do. --exit-when-entered ends the run once the client has entered the game, and
// fails it (exit code 1) when the frame limit comes first. --platform URL reports to the platform
// service at that base address (https, or http to the loopback interface) in place of the build
// configuration's.
//
// Headless offline, without a scene of its own, the game races once it has entered: --match ID
// picks the match row (--random-online MODE a match of the random online mode instead), --laps N overrides its laps, --ai-player hands the player's bike to the
// computer driver (nobody steers a headless game). After the race's report the game goes back to the
// menus and the run ends once the task module has saved.
//
// --boards DIR draws every board of the gallery (app/BoardGallery.h) in the window, on the fixed-step
// clock, and saves each as DIR/<board>-<width>x<height>.png; --size WxH sets the window's size
// (1280x720 by default; a portrait size draws only the boards that support one).
//
// --room HOST:PORT races headless in an online room of the lobby server there: it joins the first
// room listed, or creates one (--create-room N, for N players, of --laps laps), waits for the room to
// fill and the master's countdown, races the match the master sends with the computer riding, and
// quits once every player is back from the race (scripts/run --online-race races two).
//
// --story plays the story road instead, in TV mode: headless by scripted remote keys (the chapter
// board, the level board, the preparation board, the race with the computer riding, the result
// screen and back on the level board; exit code 1 when it does not get there); with --window the
// chapter board opens and you play with the keyboard (arrows, Return, Esc) or a pad.
//
// --first-run with --server URL is a new player's road online with the maker's accounts: the login
// board, its quick login, the main board and the guides (app/FirstRun.h). Headless it plays itself on
// the fixed-step clock, following the wall clock only while the server is asked; with --window you
// play it with the keyboard or a pad (TV mode; --tv headless). --agreement-refused first stores the
// user agreement refused, so that its dialog asks.
#include "app/BoardGallery.h"
#include "app/BodyPilot.h"
#include "app/Composition.h"
#include "app/ConfigOverride.h"
#include "app/FatalFaults.h"
#include "app/FirstRun.h"
#include "app/OnlineRun.h"
#include "app/RaceRun.h"
#include "app/RoomRun.h"
#include "app/StoryRun.h"
#include "app/WindowLibrary.h"
#include "app/WindowRun.h"
#include "client/Client.h"
#include "client/Developer.h"
#include "debug/GMMenu.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/math/Random.h"
#include "engine/render/Texture.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <sys/resource.h>
#include <time.h>

namespace {

constexpr const char* kOpeningScene = "Opening";

struct Options {
    bool headless = false;
    bool window = false;
    bool fixedStep = false;
    std::string screenshot;
    std::string scene;
    long frames = -1;  // -1: until quit (headless: a safety limit)
    bool seedSet = false;
    int seed = 0;
    std::string dataDir;
    std::string assetsDir;
    std::string server;
    std::string platform;
    bool exitWhenEntered = false;
    std::string control;  // "lean": body lean in front of the depth camera
    std::string input;    // an input script to play
    bool developer = false;
    bool help = false;
    bool story = false;
    bool tutorial = false;  // a new player's first race is the tutorial, from the main board
    bool firstRun = false;  // a new player's road online, from the login board
    bool agreementRefused = false;
    bool tv = false;
    std::string boards;  // the gallery's folder
    int width = 1280, height = 720;
    App::RaceOptions race;
    App::RoomRunOptions room;
};

void Usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: vantor [options]\n"
                 "  --headless            no window; a fixed 1/60 s step per frame, nothing drawn\n"
                 "  --window              draw in a 1280x720 window, keyboard, mouse, touch and pads\n"
                 "  --fixed-step          with --window: the fixed-step clock, as fast as it draws\n"
                 "  --screenshot PATH     with --window and --frames N: save frame N as PNG\n"
                 "  --scene NAME          the scene to boot (default: the first of the build list, the opening\n"
                 "                        movie, for a person at the window; any other run the second, \"Boot\")\n"
                 "  --frames N            stop after N frames (fixed-step default: 36000, or what a race needs)\n"
                 "  --seed N              seed of the random generator (and of the race)\n"
                 "  --data-dir PATH       the persistent data folder (preferences, saved records)\n"
                 "  --assets PATH         the resource folder in place of assets/\n"
                 "  --server URL          play online against the game server at that base address\n"
                 "  --platform URL        the platform service's base address (https, or loopback http)\n"
                 "  --exit-when-entered   stop once the client has entered the game (exit code 1 if it does not)\n"
                 "  --match ID            offline: the match row to race (default: the first)\n"
                 "  --laps N              offline: laps of the race (1 to 99)\n"
                 "  --racers N            offline: racers on the grid (1 up to its places, 20 on every shipped track)\n"
                 "  --ai-player           offline: the computer drives the player's bike\n"
                 "  --random-online MODE  offline: a random online match of that game mode (1 Racing, 2 Elimination,\n"
                 "                        4 RacingProp, 5 EliminationProp) against five computer players\n"
                 "  --control lean        offline: steer by leaning before the depth camera (a scripted body;\n"
                 "                        in a window the mouse leans, H raises both hands, Q / E one)\n"
                 "  --input FILE          play an input script (keys, mouse, touches, the camera's bodies)\n"
                 "  --developer           the GM menu (F1), debug windows and cheat keys (developer builds)\n"
                 "  --story               offline: the story road in TV mode; headless it plays itself by remote\n"
                 "                        keys (twice with one --data-dir: the stars read back), with --window you play\n"
                 "  --tutorial            with --window: no race of the runner's; the menus, where a new player's\n"
                 "                        first race is the tutorial\n"
                 "  --first-run           with --server: a new player's road from the login board through the\n"
                 "                        guides; headless it plays itself, with --window you play\n"
                 "  --agreement-refused   with --first-run: the device holds the user agreement refused\n"
                 "  --tv                  with --first-run: TV mode, the remote's keys (always so with --window)\n"
                 "  --boards DIR          with --window: a picture of every board, saved in DIR\n"
                 "  --size WxH            the window's size (default 1280x720)\n"
                 "  --room HOST:PORT      headless: race in an online room of the lobby server at that address,\n"
                 "                        joining the first room listed (the computer rides)\n"
                 "  --create-room N       with --room: create a room for N players (2 to 6) instead, of --laps laps\n"
                 "  --nickname NAME       with --room: the player's name in the room\n"
                 "  --help                this text\n");
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A display to open a window on; SDL_VIDEODRIVER names one (or an off-screen driver) on purpose.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

bool ParseNumber(const char* text, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0';
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        long n = 0;
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--tutorial")
            o.tutorial = true;
        else if (a == "--window")
            o.window = true;
        else if (a == "--fixed-step")
            o.fixedStep = true;
        else if (a == "--screenshot" && hasValue)
            o.screenshot = argv[++i];
        else if (a == "--scene" && hasValue)
            o.scene = argv[++i];
        else if (a == "--frames" && hasValue && ParseNumber(argv[++i], n) && n >= 0)
            o.frames = n;
        else if (a == "--seed" && hasValue && ParseNumber(argv[++i], n))
            o.seedSet = true, o.seed = static_cast<int>(n);
        else if (a == "--data-dir" && hasValue)
            o.dataDir = argv[++i];
        else if (a == "--assets" && hasValue)
            o.assetsDir = argv[++i];
        else if (a == "--server" && hasValue)
            o.server = argv[++i];
        else if (a == "--platform" && hasValue)
            o.platform = argv[++i];
        else if (a == "--exit-when-entered")
            o.exitWhenEntered = true;
        else if (a == "--match" && hasValue && ParseNumber(argv[++i], n) && n > 0 && n <= 0x7fffffff)
            o.race.matchId = static_cast<int>(n);
        else if (a == "--laps" && hasValue && ParseNumber(argv[++i], n) && n > 0 && n <= 99)
            o.race.laps = static_cast<int>(n);
        else if (a == "--racers" && hasValue && ParseNumber(argv[++i], n) && n > 0 && n <= 64)
            o.race.racers = static_cast<int>(n);
        else if (a == "--ai-player")
            o.race.aiPlayer = true;
        else if (a == "--random-online" && hasValue && ParseNumber(argv[++i], n) && n >= 1 && n <= 5 && n != 3)
            o.race.randomOnlineMode = static_cast<int>(n);
        else if (a == "--control" && hasValue)
            o.control = argv[++i];
        else if (a == "--input" && hasValue)
            o.input = argv[++i];
        else if (a == "--developer")
            o.developer = true;
        else if (a == "--boards" && hasValue)
            o.boards = argv[++i];
        else if (a == "--size" && hasValue && std::sscanf(argv[i + 1], "%dx%d", &o.width, &o.height) == 2 &&
                 o.width >= 64 && o.height >= 64 && o.width <= 4096 && o.height <= 4096)
            ++i;
        else if (a == "--story")
            o.story = true;
        else if (a == "--first-run")
            o.firstRun = true;
        else if (a == "--agreement-refused")
            o.agreementRefused = true;
        else if (a == "--tv")
            o.tv = true;
        else if (a == "--room" && hasValue)
            o.room.lobby = argv[++i];
        else if (a == "--nickname" && hasValue)
            o.room.nickname = argv[++i];
        else if (a == "--create-room" && hasValue && ParseNumber(argv[++i], n) && n >= 2 && n <= 6)
            o.room.create = true, o.room.players = static_cast<int>(n);
        else {
            std::fprintf(stderr, "vantor: bad argument '%s'\n", a.c_str());
            return false;
        }
    }
    if (o.tutorial && (!o.window || o.story || !o.boards.empty() || !o.room.lobby.empty())) {
        std::fprintf(stderr, "vantor: --tutorial is played by you at the window, on its own\n");
        return false;
    }
    if (o.firstRun && (o.server.empty() || (!o.headless && !o.window) || o.story || o.tutorial || !o.boards.empty() ||
                       !o.room.lobby.empty() || !o.scene.empty() || o.exitWhenEntered || o.fixedStep)) {
        std::fprintf(stderr, "vantor: --first-run plays a new player's road online (--server URL), headless or in a window\n");
        return false;
    }
    if ((o.agreementRefused || o.tv) && !o.firstRun) {
        std::fprintf(stderr, "vantor: --agreement-refused and --tv go with --first-run\n");
        return false;
    }
    if (o.headless && o.window) {
        std::fprintf(stderr, "vantor: --headless and --window exclude each other\n");
        return false;
    }
    if ((o.fixedStep || !o.screenshot.empty()) && !o.window) {
        std::fprintf(stderr, "vantor: --fixed-step and --screenshot draw, so they need --window\n");
        return false;
    }
    if (!o.screenshot.empty() && o.frames <= 0) {
        std::fprintf(stderr, "vantor: --screenshot needs --frames N (the frame to save)\n");
        return false;
    }
    if (o.story && ((!o.headless && !o.window) || o.fixedStep || !o.screenshot.empty() || !o.server.empty() ||
                    !o.scene.empty() || o.exitWhenEntered)) {
        std::fprintf(stderr, "vantor: --story plays the story road offline, headless by itself or in a window by you\n");
        return false;
    }
    if (!o.boards.empty() && (!o.window || o.story || !o.screenshot.empty() || !o.server.empty())) {
        std::fprintf(stderr, "vantor: --boards draws the gallery in a window, on its own\n");
        return false;
    }
    if (o.room.create && o.room.lobby.empty()) {
        std::fprintf(stderr, "vantor: --create-room needs --room HOST:PORT\n");
        return false;
    }
    if (!o.room.lobby.empty() && (!o.headless || o.story || !o.server.empty() || !o.scene.empty() || o.exitWhenEntered)) {
        std::fprintf(stderr, "vantor: --room races headless in an online room, on its own\n");
        return false;
    }
    if (o.race.laps > 0) o.room.laps = std::min(o.race.laps, 3);
    if (!o.screenshot.empty() || !o.boards.empty()) o.fixedStep = true;
    if (!o.control.empty() && o.control != "lean") {
        std::fprintf(stderr, "vantor: --control takes 'lean' (the other controls need no flag)\n");
        return false;
    }
    if (!o.control.empty() && o.race.aiPlayer) {
        std::fprintf(stderr, "vantor: --ai-player and --control lean exclude each other\n");
        return false;
    }
#ifndef VANTOR_DEVELOPER
    if (o.developer) {
        // A player's build never turns the developer switch on.
        std::fprintf(stderr, "vantor: --developer needs a developer build (cmake -DVANTOR_DEVELOPER=ON)\n");
        return false;
    }
#endif
    return true;
}

// Saves the frame the window kept as a PNG file.
bool SaveScreenshot(const Engine::WindowApi& window, const std::string& path) {
    Engine::Texture2D frame;
    if (!window.captured(frame)) {
        std::fprintf(stderr, "vantor: no frame was kept for the screenshot\n");
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << frame.EncodeToPNG();
    if (!out) {
        std::fprintf(stderr, "vantor: can't write the screenshot '%s'\n", path.c_str());
        return false;
    }
    std::printf("vantor: saved frame %ld as %s (%dx%d)\n", static_cast<long>(Engine::Time::frameCount()), path.c_str(),
                frame.width, frame.height);
    return true;
}

// The gallery: every board once the client has entered the game, each saved as a picture. Returns
// the number saved, 0 on a failure.
int DrawGallery(const Engine::WindowApi& window, const std::string& folder, int width, int height) {
    using namespace Engine;
    for (int i = 0; i < 1200 && !GameClient::Client::IsInited(); ++i) Runtime::RunFrame();
    if (!GameClient::Client::IsInited()) {
        std::fprintf(stderr, "vantor: the game was not entered, no board to draw\n");
        return 0;
    }
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    int saved = 0;
    for (const App::GalleryBoard& board : App::GalleryBoards()) {
        if (height > width && !board.portrait) continue;
        App::ShowGalleryBoard(board);
        window.captureNextFrame();
        Runtime::RunFrame();
        Texture2D frame;
        const std::string path = folder + "/" + board.name + "-" + size + ".png";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!window.captured(frame) || !(out << frame.EncodeToPNG())) {
            std::fprintf(stderr, "vantor: can't save the board '%s' as '%s'\n", board.name.c_str(), path.c_str());
            return 0;
        }
        std::printf("vantor: board %s saved as %s\n", board.name.c_str(), path.c_str());
        ++saved;
    }
    App::ClearGalleryBoard();
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Engine;
    Options o;
    if (!Parse(argc, argv, o)) {
        Usage(stderr);
        return 2;
    }
    if (o.help) {
        Usage(stdout);
        return 0;
    }
    App::Compose();
    if (!o.dataDir.empty()) Application::SetPersistentDataPath(o.dataDir);
    if (!o.assetsDir.empty()) {
        auto roots = Resources::DefaultRoots();
        roots.back() = o.assetsDir;
        Resources::SetRoots(roots);
    }
    if (o.seedSet) Random::InitState(o.seed), o.race.seed = o.seed;
    const Engine::WindowApi* window = nullptr;
    if (o.window && !HasDisplay()) {
        // Without one the window would be drawn off screen and never closed.
        std::fprintf(stderr, "vantor: --window needs a display, and none is set (DISPLAY or WAYLAND_DISPLAY); "
                             "--headless runs without one\n");
        return 1;
    }
    if (o.window) {
        std::string error;
        window = App::LoadWindowLibrary(error, VANTOR_WINDOW_MODULE);
        Engine::WindowOptions wo;
        wo.width = o.width;
        wo.height = o.height;
        if (!window || !window->open(wo, error)) {
            std::fprintf(stderr, "vantor: no window: %s\n", error.c_str());
            return 1;
        }
        // A scripted, unattended run is not paused by where the desktop puts the focus.
        window->setPauseOnFocusLoss(!o.fixedStep);
        // Sound out loud where the machine has a sound device; silent (and said so) where not.
        if (window->openAudio(error))
            std::printf("vantor: sound on %s\n", window->audioDriver().c_str());
        else
            std::printf("vantor: %s\n", error.c_str());
    }
    // Two games in one room keep the same time only on the wall clock.
    // The first run is paced to the wall clock only while it waits for the server (below).
    bool realTime = (!o.headless && !o.fixedStep) || (!o.server.empty() && !o.firstRun) || !o.room.lobby.empty();
    if (realTime) Time::SetClock(std::make_unique<WallClock>());
    if (!o.server.empty()) App::ReadConfigurationOnline();
    bool entered = false;
    int framesInGame = 0;
    if (o.exitWhenEntered)
        // A frame more after the start-up, so its completion (the main board) runs too.
        Runtime::AddSystem(Runtime::Phase::EndOfFrame, [&entered, &framesInGame] {
            if (entered || !GameClient::Client::IsInited() || ++framesInGame < 2) return;
            entered = true;
            Debug::Log("vantor: entered the game");
            Application::Quit(0);
        });

    if (o.story) {
        App::OverrideConfig("TVMode", true);
        App::RunStoryWhenEntered({o.race.seed, !o.window});
    }
    // The runner picks its own race (or road); the tutorial is the first race a new player starts
    // from the menus, so only a run of the menus lets it arm.
    if (!o.tutorial && !o.firstRun) App::OverrideConfig("IgnoreStory", true);
    // At the window the road is played with the keyboard or a pad, in TV mode.
    if (o.firstRun) App::RunFirstRun({o.headless, o.agreementRefused, o.tv || o.window});
    const bool racing = (o.headless || o.window) && o.server.empty() && o.scene.empty() && !o.exitWhenEntered &&
                        !o.story && o.boards.empty() && !o.tutorial;
    const bool interactive = o.window && !o.fixedStep;
    // A person at the window reads the result and quits; an unattended run quits after the report.
    o.race.quitWhenReported = !interactive;
    if (racing && !o.room.lobby.empty())
        App::RunRoomWhenEntered(o.room);
    else if (racing)
        App::RunRaceWhenEntered(o.race);
    if (o.window) App::RunInWindow({racing, interactive});
    if (o.control == "lean") {
        std::string error;
        if (!App::RunBodyPilot({o.window, o.input}, error)) {
            std::fprintf(stderr, "vantor: %s\n", error.c_str());
            return 1;
        }
    } else if (!o.input.empty() && !InputScript::PlayFile(o.input)) {
        std::fprintf(stderr, "vantor: can't play the input script '%s'\n", o.input.c_str());
        return 1;
    }
    if (o.developer) {
        GameClient::Developer::SetEnabled(true);
        GameClient::CreateDebugOverlay();
    }

    std::string scene = o.scene;
    if (scene.empty()) {
        // The opening movie (build index 0) is for a person at the window; every other run starts at
        // the scene it leads to.
        scene = SceneManager::GetSceneNameByBuildIndex(0);
        if (!interactive && scene == kOpeningScene) scene = SceneManager::GetSceneNameByBuildIndex(1);
    }
    if (scene.empty() || !SceneManager::SceneExists(scene)) {
        std::fprintf(stderr, "vantor: no scene '%s' among the resources\n", scene.c_str());
        return 1;
    }
    // The opening movie leads to the game's start; a scene of the caller's may be anything.
    App::EndRunOnFatalFault({interactive, o.scene.empty() && scene != kOpeningScene});
    // A race gets 3 minutes of game time per lap besides the start-up and the fly-by.
    const long raceLimit = 60L * (60 + 180 * (o.race.laps > 0 ? o.race.laps : 3));
    const bool fixed = o.headless || o.fixedStep;
    const long limit = o.frames >= 0 ? o.frames : (fixed ? std::max(36000L, racing ? raceLimit : 0L) : -1);
    const std::string mode = o.headless ? "headless"
                             : o.window ? "window on " + window->rendererName() + (o.fixedStep ? ", fixed step" : "")
                                        : "windowless real time";
    std::printf("vantor: %s%s, scene '%s', %s\n", mode.c_str(),
                o.server.empty() ? "" : (", online at " + o.server).c_str(),
                scene.c_str(),
                limit >= 0 ? ("at most " + std::to_string(limit) + " frames").c_str() : "until quit");
    SceneManager::LoadScene(scene);
    if (!o.server.empty()) App::UseServer(o.server);
    if (!o.platform.empty()) App::UsePlatformService(o.platform);
    // An online game follows the wall clock, as the server's answers and time limits do, also when
    // the build configuration (not --server) makes it online.
    if (!realTime && App::PlaysOnline() && !o.firstRun) {
        realTime = true;
        Time::SetClock(std::make_unique<WallClock>());
    }

    if (!o.boards.empty()) {
        const int drawn = DrawGallery(*window, o.boards, o.width, o.height);
        Runtime::Reset();
        window->closeAudio(), window->close();
        return drawn > 0 ? 0 : 1;
    }

    long frames = 0;
    auto next = std::chrono::steady_clock::now();
    while (!Application::IsQuitRequested() && (limit < 0 || frames < limit)) {
        if (!o.screenshot.empty() && frames + 1 == limit) window->captureNextFrame();
        const double cpu = ThreadCpuSeconds(), wall = WallSeconds();
        Runtime::RunFrame();
        if (racing) App::NoteFrame(ThreadCpuSeconds() - cpu);
        if (o.window) App::NoteDrawnFrame(WallSeconds() - wall, ThreadCpuSeconds() - cpu);
        ++frames;
        if (o.firstRun && !realTime && App::WaitsForServer()) {
            // A reply's time limit is counted on the game's clock: it runs at the wall's pace meanwhile.
            std::this_thread::sleep_for(std::chrono::microseconds(1000000 / 60));
        } else if (realTime) {
            const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
            next += std::chrono::microseconds(1000000 / fps);
            std::this_thread::sleep_until(next);
        }
    }
    if (racing && !App::RaceReported()) App::PrintUnfinishedRace();
    Runtime::NotifyQuit();
    const bool quit = Application::IsQuitRequested();
    const float seconds = Time::time();
    const bool shot = o.screenshot.empty() || SaveScreenshot(*window, o.screenshot);
    const std::string unsaved = App::UnsavedRecords();
    const std::string endScene = SceneManager::GetActiveScene().name();
    Runtime::Reset();  // runs every OnDestroy
    if (window) window->closeAudio(), window->close();
    const std::string scenes = endScene.empty() || endScene == scene
                                   ? "of scene '" + scene + "'"
                                   : "from scene '" + scene + "' to scene '" + endScene + "'";
    std::printf("vantor: ran %ld frames (%.2f s of game time) %s, %s\n", frames, seconds, scenes.c_str(),
                quit ? "the game asked to quit" : "frame limit reached");
    if (racing) {
        const App::RaceCost c = App::RaceFrameCost();
        rusage use{};
        getrusage(RUSAGE_SELF, &use);
        std::printf("vantor: race frames %ld, %.1f s simulated in %.2f CPU s (%.0fx real time), worst frame "
                    "%.2f ms; peak memory %.1f MB\n",
                    c.frames, c.simulated, c.cpu, c.cpu > 0 ? c.simulated / c.cpu : 0.0, c.worst * 1000.0,
                    static_cast<double>(use.ru_maxrss) / 1024.0);
        std::printf("vantor: start-up to GO %.3f CPU s in %ld frames\n", c.startCpu, c.startFrames);
        if (c.allocations >= 0)
            std::printf("vantor: race heap allocations %ld (%.2f a frame), after the first %ld frames %ld in %ld "
                        "frames (%.2f a frame)\n",
                        c.allocations, c.frames > 0 ? double(c.allocations) / double(c.frames) : 0.0,
                        App::kWarmFrames, c.steadyAllocations, c.steadyFrames,
                        c.steadyFrames > 0 ? double(c.steadyAllocations) / double(c.steadyFrames) : 0.0);
    }
    if (const std::string drawn = App::DrawnRaceReport(); !drawn.empty()) std::printf("%s\n", drawn.c_str());
    if (const std::string body = App::BodyReport(); !body.empty()) std::printf("%s\n", body.c_str());
    if (!shot) return 1;
    // Said when it happened; a window shown it until it was closed.
    if (!App::FatalFaultReason().empty()) return 1;
    if (!unsaved.empty()) {
        std::fprintf(stderr, "vantor: the player's records could not be saved: %s\n", unsaved.c_str());
        return 1;
    }
    // A screenshot run ends at its frame, usually mid-race.
    if (racing && !App::RaceReported() && o.screenshot.empty() && !interactive) {
        std::fprintf(stderr, "vantor: the race did not finish within %ld frames\n", frames);
        return 1;
    }
    if (o.story && o.headless && !App::StoryDone()) {
        std::fprintf(stderr, "vantor: the story road was not played to its end within %ld frames\n", frames);
        return 1;
    }
    if (o.firstRun && o.headless && !App::FirstRunDone()) {
        std::fprintf(stderr, "vantor: the first run's road was not played to its end within %ld frames\n", frames);
        return 1;
    }
    if (o.exitWhenEntered && !entered) {
        std::fprintf(stderr, "vantor: the game was not entered within %ld frames\n", frames);
        return 1;
    }
    return quit ? Application::exitCode() : 0;
}
