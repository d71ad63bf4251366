#pragma once
// Facts about the running program and its host.
//
// Persistent data folder, first that applies:
//   1. SetPersistentDataPath(path) (the runner's --data-dir flag),
//   2. the environment variable VANTOR_DATA_DIR,
//   3. $XDG_DATA_HOME/vantor (when XDG_DATA_HOME is an absolute path),
//   4. $HOME/.local/share/vantor.
// The folder is created on first use. The cache folder is <data folder>/Cache when the data folder
// was chosen by 1 or 2 (so tests and side-by-side installs stay self-contained), otherwise
// $XDG_CACHE_HOME/vantor or $HOME/.cache/vantor.
//
// deviceUniqueIdentifier() is 32 lower-case hex digits, drawn at random the first time and kept in
// the data folder (file "device-id"): stable for a machine and data folder, and never derived
// from anything that identifies the machine elsewhere.
#include <functional>
#include <string>

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class RuntimePlatform { LinuxPlayer, LinuxEditor, WindowsPlayer, WindowsEditor, OSXPlayer, OSXEditor, Android, IPhonePlayer };

class Application {
public:
    static std::string persistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    static std::string temporaryCachePath();

    static std::string deviceUniqueIdentifier();
    // Physical memory in megabytes.
    static int systemMemorySize();

    // The host has no way to tell, so this is what it is told: LAN unless set otherwise.
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // -1 means the platform's default pace.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    static std::string version();
    static void SetVersion(const std::string& version);
    static std::string productName() { return "Vantor"; }
    static bool isEditor() { return false; }
    static bool isMobilePlatform();
    // The device's language as the platform names it ("ChineseSimplified", "ChineseTraditional",
    // "Chinese", "French", "English", ...): what it was told, else from the process locale
    // (LC_ALL, LC_MESSAGES, LANG), else "English".
    static std::string systemLanguage();
    static void SetSystemLanguage(const std::string& language);
    static bool isPlaying() { return true; }

    // Hands an address to the device's browser. The desktop has none to hand it to: the address is
    // logged, or given to the handler a test sets (none restores the log).
    static void OpenURL(const std::string& url);
    static void SetOpenURLHandler(std::function<void(const std::string&)> handler);

    // Only asks: the runner ends the loop (and runs the quit hooks) once it sees the request.
    static void Quit(int exitCode = 0);
    static bool IsQuitRequested();
    static int exitCode();

    // Back to the defaults above, forgetting overrides, the cached device id and a quit request.
    static void ResetForTests();
};

const char* RuntimePlatformName(RuntimePlatform platform);

}  // namespace Engine
