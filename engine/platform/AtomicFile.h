#pragma once
// Whole-file writes that a crash cannot tear: the bytes go to a temporary file in the same
// folder, which is flushed to disk and then renamed over the target; the folder is synced so the
// rename itself survives a power cut. Readers see either the old file or the new one.
//
// Whole-file reads with a size cap: no file the game reads (a save, an input script, a resource)
// is taken without bound, so a device or a huge file named as one is refused with an error
// instead of filling memory or blocking.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// False (with the reason in `error`) when anything failed; the old file is then untouched and no
// temporary file is left behind.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// The largest file of each kind that is read.
namespace FileCap {
inline constexpr std::size_t kSave = std::size_t{16} << 20;    // preferences, the race report, the device id
inline constexpr std::size_t kScript = std::size_t{16} << 20;  // input scripts
inline constexpr std::size_t kAsset = std::size_t{256} << 20;  // resources, the game data, fonts, shaders
}  // namespace FileCap

struct ReadLimits {
    std::size_t cap = FileCap::kSave;
    // Saves and resources are regular files; a script may also come from a pipe.
    bool regularOnly = true;
};

// The whole file, or nothing when it cannot be read (the reason in `error`, empty when the file
// simply does not exist). A file larger than the cap, or that is not a regular file when only
// those are taken, is refused with the reason.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr, ReadLimits limits = {});
// Human-readable size of a cap ("16 MiB").
std::string CapText(std::size_t bytes);

// Prefix of the temporary files WriteFileAtomically creates next to `path`.
std::string AtomicTempPrefix(const std::string& path);

// Lets tests simulate a crash or a full disk in the middle of a write: the next write puts only
// `bytes` bytes into its temporary file and then fails as a write error would, leaving the
// temporary file behind as a crash would. Cleared after one use.
void FailNextAtomicWriteAfterForTests(std::size_t bytes);

}  // namespace Engine
