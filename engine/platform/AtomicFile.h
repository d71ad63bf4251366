#pragma once
// Whole-file writes that a crash cannot tear: the bytes go to a temporary file in the same
// folder, which is flushed to disk and then renamed over the target; the folder is synced so the
// rename itself survives a power cut. Readers see either the old file or the new one.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// False (with the reason in `error`) when anything failed; the old file is then untouched and no
// temporary file is left behind.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// The whole file, or nothing when it cannot be read (the reason in `error`, empty when the file
// simply does not exist).
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr);

// Prefix of the temporary files WriteFileAtomically creates next to `path`.
std::string AtomicTempPrefix(const std::string& path);

// Lets tests simulate a crash or a full disk in the middle of a write: the next write puts only
// `bytes` bytes into its temporary file and then fails as a write error would, leaving the
// temporary file behind as a crash would. Cleared after one use.
void FailNextAtomicWriteAfterForTests(std::size_t bytes);

}  // namespace Engine
