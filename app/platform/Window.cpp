// The SDL window with its OpenGL context, 3.3 core or ES 3.0 (resizable, vsync, F11 full screen).
#include "app/platform/Window.h"

#include <SDL2/SDL.h>

#include "app/render/Gl.h"
#include "engine/services/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// The page's safe-area insets in CSS pixels into out[0..3] (left, top, right, bottom), read off
// the hidden probe style.css pads with env(safe-area-inset-*); one style read a frame.
EM_JS(void, dc_safe_area_insets, (float* out), {
  var probe = Module.dcSafeProbe || (Module.dcSafeProbe = document.getElementById('safe-probe'));
  var style = probe ? getComputedStyle(probe) : null;
  var sides = style ? [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom]
                    : [0, 0, 0, 0];
  for (var i = 0; i < 4; i++) {
    var px = parseFloat(sides[i]);
    HEAPF32[(out >> 2) + i] = isFinite(px) && px > 0 ? px : 0;
  }
});
#endif

namespace dc {

namespace {

#ifdef __EMSCRIPTEN__
// The page's layout viewport in CSS pixels; SDL makes the canvas that times the (capped) pixel
// ratio in drawable pixels.
bool PageSize(int& width, int& height) {
  width = EM_ASM_INT({ return window.innerWidth | 0; });
  height = EM_ASM_INT({ return window.innerHeight | 0; });
  return width > 0 && height > 0;
}
#endif

}  // namespace

// Frees in reverse order of creation: the context before its window, the video subsystem last.
// Either handle may be null after a failed Open. Open tries a multisampled window first and a
// plain one second, and leaves both handles set only on success; the size queries,
// ToggleFullscreen and Swap all work on that window.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const std::string& title, int width, int height, bool hidden, GlProfile profile,
                  std::string& error) {
#ifdef __EMSCRIPTEN__
  // The browser offers WebGL 2, which is OpenGL ES 3.0, and nothing else; the window is the page.
  const bool es = true;
  (void)profile;
  PageSize(width, height);
#else
  const bool es = profile == GlProfile::Es30;
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return false;
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (hidden) flags |= SDL_WINDOW_HIDDEN;
  // Multisampling first; a display without it (Xvfb) still gets a window.
  for (int samples : {4, 0}) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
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
    error = std::string(es ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 core context: ") +
            SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // A driver that hands out desktop GL for an ES request would test the wrong path.
  if (GlContextIsEs() != es) {
    error = es ? "asked for OpenGL ES 3.0, the driver gave desktop OpenGL"
               : "asked for OpenGL 3.3 core, the driver gave OpenGL ES";
    return false;
  }
  // Adaptive vsync where offered, plain vsync otherwise; the loop paces itself without either.
  vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  // Desktop GL switches multisampling on; ES always resolves a multisampled window and has no
  // such switch.
#ifdef GL_MULTISAMPLE
  int samples = 0;
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
  if (samples > 0 && !es) glEnable(GL_MULTISAMPLE);
#endif
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  LogInfo(std::string("OpenGL: ") + (version ? version : "(no version)"));
  return true;
}

void Window::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  // The desktop variant keeps the display's resolution; 0 returns to a window.
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::WindowSize(int& width, int& height) const {
  SDL_GetWindowSize(window_, &width, &height);
}

void Window::FollowPage() {
#ifdef __EMSCRIPTEN__
  int pageW = 0, pageH = 0, w = 0, h = 0;
  if (!window_ || !PageSize(pageW, pageH)) return;
  SDL_GetWindowSize(window_, &w, &h);
  if (w != pageW || h != pageH) SDL_SetWindowSize(window_, pageW, pageH);
#endif
}

ScreenInsets Window::PageInsets() const {
  ScreenInsets insets;
#ifdef __EMSCRIPTEN__
  // The window follows the page (FollowPage), so its size is the page's in CSS pixels.
  int pageW = 0, pageH = 0, drawW = 0, drawH = 0;
  if (!window_) return insets;
  SDL_GetWindowSize(window_, &pageW, &pageH);
  SDL_GL_GetDrawableSize(window_, &drawW, &drawH);
  if (pageW <= 0 || pageH <= 0) return insets;
  float css[4] = {};
  dc_safe_area_insets(css);
  const float sx = static_cast<float>(drawW) / static_cast<float>(pageW);
  const float sy = static_cast<float>(drawH) / static_cast<float>(pageH);
  insets = {css[0] * sx, css[1] * sy, css[2] * sx, css[3] * sy};
#endif
  return insets;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace dc
