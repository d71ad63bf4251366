#pragma once
// The window library, loaded only when the game runs in a window.
#include "engine/gl/WindowApi.h"

#include <string>

namespace App {

// Loads it (the file named by VANTOR_WINDOW_LIBRARY, else the one built with the game) and returns
// its functions, or null with the reason in `error`.
const Engine::WindowApi* LoadWindowLibrary(std::string& error);

}  // namespace App
