/*
 * Answers questions about the program and its host from process-wide state: one mutex guards the
 * struct of strings, platform and handler, while single numbers live in atomics. Folder queries
 * run through ResolveDataPath, which takes that mutex itself, so no caller may already hold it.
 * The environment is read anew when a query needs it, so a changed variable shows in the next
 * answer. The device id builds on the data folder: it is read from there or drawn and stored
 * there, then cached together with the folder it belongs to.
 */
#include "engine/platform/Application.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <system_error>
#include <unistd.h>

#ifndef VANTOR_VERSION
// Used when the build defines no version of its own; ResetForTests returns to this same value.
#define VANTOR_VERSION "1.0.0"
#endif

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr NetworkReachability kDefaultReachability = NetworkReachability::ReachableViaLocalAreaNetwork;

struct State {
    std::mutex mutex;
    std::optional<std::string> dataPathOverride;
    std::string deviceId;
    // The folder the cached id belongs to. An id counts as cached only while it is not empty and
    // this still equals the current data folder.
    std::string deviceIdFolder;
    std::string version = VANTOR_VERSION;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::string systemLanguage;  // empty: from the process locale
    std::function<void(const std::string&)> openURL;
};

// Built on the first call, so code that runs during static initialisation can use it too.
State& S() {
    static State s;
    return s;
}

std::atomic<NetworkReachability> g_reachability{kDefaultReachability};
std::atomic<int> g_targetFrameRate{-1};
std::atomic<bool> g_quit{false};
std::atomic<int> g_exitCode{0};

// An unset variable and an empty one both give an empty string, so callers need a single test. The
// null check matters because a std::string cannot be built from a null pointer.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// A relative folder is taken from the working folder at the moment it is given or read.
std::string Absolute(const std::string& path) {
    // With an error code the call reports failure instead of throwing, and the path then comes
    // back as given. Normalising is purely textual: "/a/b/../c" becomes "/a/c" without following
    // links.
    std::error_code ec;
    const fs::path p = fs::absolute(path, ec);
    return ec ? path : p.lexically_normal().string();
}

std::string HomeFolder() {
    std::string home = Env("HOME");
    return home.empty() ? fs::current_path().string() : home;
}

// The chosen folder and whether it was chosen explicitly (setter or environment).
std::pair<std::string, bool> ResolveDataPath() {
    {
        // The lock covers this block alone; the environment lookups below need no shared state.
        std::lock_guard lock(S().mutex);
        if (S().dataPathOverride) return {*S().dataPathOverride, true};
    }
    const std::string env = Env("VANTOR_DATA_DIR");
    if (!env.empty()) return {Absolute(env), true};
    const std::string xdg = Env("XDG_DATA_HOME");
    // With XDG_DATA_HOME=/d this gives /d/vantor. A relative value is passed over in favour of the
    // home folder.
    if (!xdg.empty() && fs::path(xdg).is_absolute()) return {(fs::path(xdg) / "vantor").string(), false};
    return {(fs::path(HomeFolder()) / ".local" / "share" / "vantor").string(), false};
}

// A folder that already exists is no error. A failure is only logged, so callers still get the
// path and meet the problem when they use it.
void EnsureFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) Debug::LogError("Application: cannot create the folder " + path + ": " + ec.message());
}

// The length matches NewDeviceId, and upper-case digits are refused. The cast is needed because
// isdigit is undefined for negative char values.
bool IsDeviceId(const std::string& s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}

std::string NewDeviceId() {
    std::random_device device;
    static const char* digits = "0123456789abcdef";
    std::string id;
    // Eight draws of four digits make 32. Each draw gives its low 16 bits, lowest digit first: a
    // value ending in 1a2b appends "b2a1".
    for (int i = 0; i < 8; ++i) {
        unsigned v = device();
        for (int j = 0; j < 4; ++j, v >>= 4) id.push_back(digits[v & 15u]);
    }
    return id;
}

}  // namespace

std::string Application::persistentDataPath() {
    const std::string path = ResolveDataPath().first;
    EnsureFolder(path);
    return path;
}

void Application::SetPersistentDataPath(const std::string& path) {
    std::lock_guard lock(S().mutex);
    S().dataPathOverride = Absolute(path);
    // Makes the next deviceUniqueIdentifier call read the id kept in the new folder.
    S().deviceId.clear();
}

std::string Application::temporaryCachePath() {
    const auto [data, explicitChoice] = ResolveDataPath();
    std::string path;
    if (explicitChoice) {
        path = (fs::path(data) / "Cache").string();
    } else {
        const std::string xdg = Env("XDG_CACHE_HOME");
        path = !xdg.empty() && fs::path(xdg).is_absolute() ? (fs::path(xdg) / "vantor").string()
                                                            : (fs::path(HomeFolder()) / ".cache" / "vantor").string();
    }
    EnsureFolder(path);
    return path;
}

std::string Application::deviceUniqueIdentifier() {
    // Must come before the lock: persistentDataPath takes the same mutex, which is not recursive.
    const std::string folder = persistentDataPath();
    // Held through reading and storing, so two threads asking at once cannot draw different ids.
    std::lock_guard lock(S().mutex);
    if (!S().deviceId.empty() && S().deviceIdFolder == folder) return S().deviceId;
    S().deviceIdFolder = folder;
    const std::string file = (fs::path(folder) / "device-id").string();
    std::string error;
    // A missing file leaves the error empty, so a first run draws its id without a warning.
    if (auto text = ReadWholeFile(file, &error)) {
        // The file is stored with a line end, so its 33 bytes must shrink to the 32 digits
        // IsDeviceId accepts.
        std::string id = *text;
        while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
        if (IsDeviceId(id)) return S().deviceId = id;
        Debug::LogWarning("Application: " + file + " does not hold a device id; making a new one");
    } else if (!error.empty()) {
        Debug::LogWarning("Application: " + error + "; making a new device id");
    }
    const std::string id = NewDeviceId();
    // Without a writable folder the id still holds for this run.
    if (!WriteFileAtomically(file, id + "\n", &error))
        Debug::LogError("Application: cannot store the device id: " + error);
    return S().deviceId = id;
}

int Application::systemMemorySize() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 for a value it cannot tell; the result 0 then means unknown.
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, so the product does not overflow where long has 32 bits. 4194304
    // pages of 4096 bytes give 16384.
    const long long mb = static_cast<long long>(pages) * pageSize / (1024 * 1024);
    return mb > 0x7fffffff ? 0x7fffffff : static_cast<int>(mb);
}

NetworkReachability Application::internetReachability() { return g_reachability.load(); }
void Application::SetInternetReachability(NetworkReachability r) { g_reachability = r; }

int Application::targetFrameRate() { return g_targetFrameRate.load(); }
void Application::SetTargetFrameRate(int fps) { g_targetFrameRate = fps; }

RuntimePlatform Application::platform() {
    std::lock_guard lock(S().mutex);
    return S().platform;
}
void Application::SetPlatform(RuntimePlatform p) {
    std::lock_guard lock(S().mutex);
    S().platform = p;
}
bool Application::isMobilePlatform() {
    const RuntimePlatform p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

std::string Application::version() {
    std::lock_guard lock(S().mutex);
    return S().version;
}
void Application::SetVersion(const std::string& v) {
    std::lock_guard lock(S().mutex);
    S().version = v;
}

std::string Application::systemLanguage() {
    {
        std::lock_guard lock(S().mutex);
        // A language that was set is returned as it stands, without the mapping below.
        if (!S().systemLanguage.empty()) return S().systemLanguage;
    }
    // The first variable that is not empty decides, even when its language is not recognised:
    // LC_ALL=de_DE with LANG=fr_FR gives "English".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string l = Env(name);
        if (l.empty()) continue;
        // rfind at position 0 tests for a prefix. These must precede the plain "zh" test, which
        // would match them as well: zh_TW.UTF-8 is Traditional, zh_CN falls through to Simplified.
        if (l.rfind("zh_TW", 0) == 0 || l.rfind("zh_HK", 0) == 0 || l.rfind("zh-Hant", 0) == 0) return "ChineseTraditional";
        if (l.rfind("zh", 0) == 0) return "ChineseSimplified";
        if (l.rfind("fr", 0) == 0) return "French";
        return "English";
    }
    return "English";
}
void Application::SetSystemLanguage(const std::string& language) {
    std::lock_guard lock(S().mutex);
    S().systemLanguage = language;
}

void Application::OpenURL(const std::string& url) {
    std::function<void(const std::string&)> handler;
    {
        std::lock_guard lock(S().mutex);
        // Copied so that it runs after the lock is released; a handler may then call back into
        // Application without deadlock.
        handler = S().openURL;
    }
    if (handler)
        handler(url);
    else
        Debug::Log("[Application] open " + url);
}

void Application::SetOpenURLHandler(std::function<void(const std::string&)> handler) {
    std::lock_guard lock(S().mutex);
    S().openURL = std::move(handler);
}

void Application::Quit(int code) {
    // Stored before the flag, so a thread that sees the request also reads the code that belongs
    // to it.
    g_exitCode = code;
    g_quit = true;
}
bool Application::IsQuitRequested() { return g_quit.load(); }
int Application::exitCode() { return g_exitCode.load(); }

void Application::ResetForTests() {
    {
        std::lock_guard lock(S().mutex);
        S().dataPathOverride.reset();
        // Clearing the id is enough to force a new lookup. The stored file stays, so the same
        // folder yields the same id again.
        S().deviceId.clear();
        S().version = VANTOR_VERSION;
        S().platform = RuntimePlatform::LinuxPlayer;
        S().systemLanguage.clear();
        S().openURL = nullptr;
    }
    g_reachability = kDefaultReachability;
    g_targetFrameRate = -1;
    g_quit = false;
    g_exitCode = 0;
}

const char* RuntimePlatformName(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case RuntimePlatform::LinuxEditor: return "LinuxEditor";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::WindowsEditor: return "WindowsEditor";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::OSXEditor: return "OSXEditor";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

}  // namespace Engine
