#pragma once
// The window library, loaded only when the game runs in a window.
#include "engine/gl/WindowApi.h"

#include <string>

namespace App {

// Loads it (the file named by the environment's VANTOR_WINDOW_LIBRARY, else `builtFile`, else the one
// built with the shared libraries) and returns its functions, or null with the reason in `error`.
// The game's executable holds the engine itself and names the window module built to use that copy.
const Engine::WindowApi* LoadWindowLibrary(std::string& error, const char* builtFile = nullptr);

}  // namespace App
