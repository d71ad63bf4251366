// Any bytes as the preferences file "prefs.txt", line by line, beside a last good copy: the store
// loads what reads (taking what the damage lost from the copy) or the copy, and whatever it then
// saves (with a key and text of any bytes added) loads again unchanged.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/PlayerPrefs.h"

namespace fs = std::filesystem;
using Engine::PlayerPrefs;

namespace {
std::string g_folder;

bool AnyMovedAside() {
    for (const auto& e : fs::directory_iterator(g_folder))
        if (e.path().filename().string().rfind("prefs.txt.corrupt", 0) == 0) return true;
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    std::string tmpl = (fs::temp_directory_path() / "vantor-fuzz-prefs-XXXXXX").string();
    g_folder = ::mkdtemp(tmpl.data());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view input = Fuzz::Text(data, size);
    for (const auto& e : fs::directory_iterator(g_folder)) fs::remove_all(e.path());
    std::ofstream(fs::path(g_folder) / "prefs.txt", std::ios::binary | std::ios::trunc) << input;
    std::ofstream(fs::path(g_folder) / "prefs.txt.bak", std::ios::binary | std::ios::trunc)
        << "VantorPrefs 1\ni\tlevel\t3\ns\tname\trider\nend\t2\n";

    PlayerPrefs::SetFolderForTests(g_folder);
    (void)PlayerPrefs::GetString("name");
    (void)PlayerPrefs::GetInt("level");
    (void)PlayerPrefs::GetFloat("volume");
    const bool loaded = !AnyMovedAside();

    // A key and a text made of the input's own bytes, control bytes and all.
    const std::size_t cut = size / 3;
    const std::string key(input.substr(0, cut)), value(input.substr(cut));
    PlayerPrefs::SetString(key, value);
    PlayerPrefs::SetInt(key + "#", static_cast<int>(size));
    if (!PlayerPrefs::Save()) Fuzz::Fail("the store could not be saved");

    PlayerPrefs::SetFolderForTests(g_folder);
    if (PlayerPrefs::GetString(key, "<absent>") != value) Fuzz::Fail("a saved text did not read back");
    if (PlayerPrefs::GetInt(key + "#", -1) != static_cast<int>(size)) Fuzz::Fail("a saved int did not read back");
    if (loaded && AnyMovedAside()) Fuzz::Fail("a file the store wrote itself was refused");
    return 0;
}
