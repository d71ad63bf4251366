#pragma once
// Shared pieces of the fuzz targets: a quiet log and the way a broken property stops the run.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace Fuzz {

inline std::string_view Text(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The engine's log would flood the fuzzer's output.
inline void Quiet() { Engine::Debug::SetConsoleEnabled(false); }

// A property that must hold for every input failed: libFuzzer keeps the input as a crash.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz property failed: %s\n", what.c_str());
    std::abort();
}

}  // namespace Fuzz
