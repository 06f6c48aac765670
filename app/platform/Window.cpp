// The SDL window with its OpenGL 3.3 core context (resizable, vsync, F11 full screen).
#include "app/platform/Window.h"

#include <SDL2/SDL.h>

#include "app/render/Gl.h"

namespace dc {

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const std::string& title, int width, int height, bool hidden,
                  std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return false;
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (hidden) flags |= SDL_WINDOW_HIDDEN;
  // Multisampling first; a display without it (Xvfb) still gets a window.
  for (int samples : {4, 0}) {
    SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
    // WebGL 2: the browser's EGL refuses any attribute but the ES major version.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) continue;
    context_ = SDL_GL_CreateContext(window_);
    if (context_) break;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (!window_ || !context_) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Adaptive vsync where offered, plain vsync otherwise; the loop paces itself without either.
  vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  int samples = 0;
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
#ifndef __EMSCRIPTEN__
  if (samples > 0) glEnable(GL_MULTISAMPLE);  // always on in ES
#endif
  return true;
}

void Window::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::WindowSize(int& width, int& height) const {
  SDL_GetWindowSize(window_, &width, &height);
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace dc
