/*
 * Opens an SDL window with its OpenGL context and ties the engine to it: the render backend, Dear
 * ImGui and the input step. The FrameStart system pumps SDL's events, and the backend's
 * beforePresent hook draws the overlays and takes a requested capture ahead of the buffer swap.
 * All of it shares one WindowState, whose non-null window means open. Open undoes its SDL steps on
 * failure, and Close takes things down while the GL context still exists.
 */
#include "engine/gl/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/detail/World.h"
#include "engine/gl/GLBackend.h"
#include "engine/gl/GuiReplay.h"
#include "engine/gl/SdlInput.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

struct WindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLBackend* backend = nullptr;  // owned by the render system
    int inputToken = 0;
    // `capture` asks for a frame; `captured` tells that the read worked.
    bool capture = false;
    bool captured = false;
    std::unique_ptr<Texture2D> capturedFrame;
    std::map<int, std::function<void()>> debugWindows;
    int nextDebug = 1;
    bool imgui = false;
};
WindowState& W() {
    static WindowState w;
    return w;
}

void ForgetInputStep() {
    // A reset clears the loop's systems; the window keeps pumping its events from the next frame.
    W().inputToken = 0;
    if (W().window) W().inputToken = Runtime::AddSystem(Runtime::Phase::FrameStart, [] { SdlInput::Pump(); });
}
[[maybe_unused]] const bool kHooked = [] {
    detail::AddResetHook(&ForgetInputStep);
    return true;
}();

void DrawDebugGui() {
    WindowState& w = W();
    if (!w.imgui) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    DrawEngineGui();
    for (auto& [token, draw] : w.debugWindows) draw();
    ImGui::Render();
    // Rendering may have left another framebuffer bound; the overlay belongs on the window itself.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::width(), Screen::height());
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace

bool Window::Open(const WindowOptions& o, std::string& error) {
    WindowState& w = W();
    if (w.window) return true;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    // The attributes shape the window's pixel format and its context, so they must be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    w.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!w.window) {
        error = std::string("no window: ") + SDL_GetError();
        SDL_Quit();
        return false;
    }
    w.context = SDL_GL_CreateContext(w.window);
    // epoxy gives the version as ten times the major plus the minor, so 3.3 reads as 33.
    if (!w.context || epoxy_gl_version() < 33) {
        error = std::string("no OpenGL 3.3 core context: ") + (w.context ? "version too low" : SDL_GetError());
        if (w.context) SDL_GL_DeleteContext(w.context);
        SDL_DestroyWindow(w.window);
        w.window = nullptr;
        w.context = nullptr;
        SDL_Quit();
        return false;
    }
    SDL_GL_MakeCurrent(w.window, w.context);
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    int dw = o.width, dh = o.height;
    // The drawable can have more pixels than the size asked for, and the engine works in pixels.
    SDL_GL_GetDrawableSize(w.window, &dw, &dh);
    Screen::SetResolution(dw, dh);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini beside the game
    LoadGuiFonts();
    ImGui_ImplSDL2_InitForOpenGL(w.window, w.context);
    ImGui_ImplOpenGL3_Init("#version 330");
    w.imgui = true;

    auto backend = std::make_unique<GLBackend>();
    // A plain pointer is kept because ownership moves to RenderSystem below; Close clears it once
    // the backend is gone.
    w.backend = backend.get();
    // The overlays are drawn before the read, so a captured frame shows them too. The request is
    // cleared first and serves one frame.
    w.backend->beforePresent = [] {
        DrawDebugGui();
        WindowState& s = W();
        if (s.capture) {
            s.capture = false;
            s.capturedFrame = std::make_unique<Texture2D>();
            s.captured = s.backend->ReadBackBuffer(*s.capturedFrame);
        }
    };
    w.backend->present = [] { SDL_GL_SwapWindow(W().window); };
    RenderSystem::SetBackend(std::move(backend));
    RenderSystem::EnsureInstalled();
    SdlInput::Open(w.window);
    w.inputToken = Runtime::AddSystem(Runtime::Phase::FrameStart, [] { SdlInput::Pump(); });
    Debug::Log(std::string("Window: ") + std::to_string(dw) + "x" + std::to_string(dh) + ", OpenGL " +
               reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " + RendererName());
    return true;
}

// The order matters: the input step and the pads go before SDL_Quit, the backend and ImGui's GL
// parts before the context. Debug windows stay registered, so they appear again after another
// Open.
void Window::Close() {
    WindowState& w = W();
    if (!w.window) return;
    if (w.inputToken) Runtime::RemoveSystem(w.inputToken);
    w.inputToken = 0;
    SdlInput::Close();
    RenderSystem::SetBackend(nullptr);  // GL objects go while the context is current
    w.backend = nullptr;
    if (w.imgui) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        w.imgui = false;
    }
    SDL_GL_DeleteContext(w.context);
    SDL_DestroyWindow(w.window);
    w.window = nullptr;
    w.context = nullptr;
    SDL_Quit();
}

bool Window::IsOpen() { return W().window != nullptr; }

void Window::CaptureNextFrame() {
    W().capture = true;
    // Cleared so that Captured does not hand out an older frame while the new one is pending.
    W().captured = false;
}

// Copies the kept frame into `out`, or returns false while none has been read. The frame stays, so
// asking again gives the same one.
bool Window::Captured(Texture2D& out) {
    WindowState& w = W();
    if (!w.captured || !w.capturedFrame) return false;
    out.Resize(w.capturedFrame->width, w.capturedFrame->height);
    out.SetPixels32(w.capturedFrame->pixels());
    out.Apply();
    return true;
}

std::string Window::RendererName() {
    if (!W().window) return {};
    const auto* r = glGetString(GL_RENDERER);
    return r ? reinterpret_cast<const char*>(r) : "";
}

GLBackend* Window::backend() { return W().backend; }

// Tokens start at 1 and are not reused. `draw` must not remove its own debug window, as
// DrawDebugGui is walking the map at that moment.
int Window::AddDebugWindow(std::function<void()> draw) {
    const int token = W().nextDebug++;
    W().debugWindows[token] = std::move(draw);
    return token;
}

void Window::RemoveDebugWindow(int token) { W().debugWindows.erase(token); }

// ImGui is shown each event, but only mouse and keyboard events can be kept from the game; quit,
// focus, touch and pad events return false. ImGui::NewFrame sets the WantCapture flags, so they
// reflect the last overlay frame.
bool WindowImGuiEvent(const SDL_Event& e) {
    if (!W().imgui) return false;
    ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    const bool mouse = e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
                       e.type == SDL_MOUSEWHEEL;
    const bool keys = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
    return (mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

}  // namespace Engine
