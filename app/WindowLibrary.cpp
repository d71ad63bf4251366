#include "app/WindowLibrary.h"

#include <dlfcn.h>

#include <cstdlib>

namespace App {

const Engine::WindowApi* LoadWindowLibrary(std::string& error, const char* builtFile) {
    const char* env = std::getenv("VANTOR_WINDOW_LIBRARY");
    const std::string file = env && *env ? env : builtFile ? builtFile : VANTOR_WINDOW_LIBRARY;
    // Kept loaded for the run: its code draws every frame and runs at exit.
    void* lib = dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!lib) {
        error = std::string("can't load the window library: ") + dlerror();
        return nullptr;
    }
    auto entry = reinterpret_cast<const Engine::WindowApi* (*)()>(dlsym(lib, "VantorWindowApi"));
    if (!entry) {
        error = "the window library '" + file + "' has no VantorWindowApi";
        return nullptr;
    }
    return entry();
}

}  // namespace App
