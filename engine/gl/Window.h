#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (through libepoxy, Mesa
// underneath), the OpenGL render backend installed on the engine's render seam and SDL's events
// fed into the engine's input. Only the executable and the tests that draw link this library; the
// headless run never opens it.
#include "engine/gl/WindowApi.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class GLBackend;

class Window {
public:
    // Opens the window, installs the GL render backend and the SDL input step. False, with the
    // reason in `error`, when there is no display or no OpenGL 3.3.
    static bool Open(const WindowOptions& options, std::string& error);
    // Removes the backends (the headless ones return) and closes the window.
    static void Close();
    static bool IsOpen();

    // The next finished frame is kept (read before it is shown); `Captured` then holds it.
    static void CaptureNextFrame();
    static bool Captured(Texture2D& out);
    // The OpenGL renderer's name ("llvmpipe ..." under Mesa's software renderer).
    static std::string RendererName();
    static GLBackend* backend();

    // Dear ImGui windows drawn every frame after the game's GUI pass (the debug windows).
    static int AddDebugWindow(std::function<void()> draw);
    static void RemoveDebugWindow(int token);
};

}  // namespace Engine
