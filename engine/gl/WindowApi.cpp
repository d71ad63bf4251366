/*
 * Builds the table of functions through which a program that loads this library at run time
 * reaches the window and sound code.
 */
#include "engine/gl/WindowApi.h"

#include "engine/gl/SdlInput.h"
#include "engine/gl/Window.h"
#include "engine/sdlaudio/SdlAudio.h"

extern "C" const Engine::WindowApi* VantorWindowApi() {
    using Engine::Window;
    // Filled by position, so the lambdas must keep the order of WindowApi's fields; being static,
    // the table outlives the call.
    static const Engine::WindowApi api{
        [](const Engine::WindowOptions& o, std::string& error) { return Window::Open(o, error); },
        [] { Window::Close(); },
        [] { Window::CaptureNextFrame(); },
        [](Engine::Texture2D& out) { return Window::Captured(out); },
        [] { return Window::RendererName(); },
        [](bool on) { Engine::SdlInput::SetPauseOnFocusLoss(on); },
        [](std::string& error) { return Engine::SdlAudio::Open(error); },
        [] { Engine::SdlAudio::Close(); },
        [] { return Engine::SdlAudio::DriverName(); },
    };
    return &api;
}
