// The SDL window with its OpenGL context, 3.3 core or ES 3.0 (resizable, vsync, F11 full screen).
#pragma once

#include <string>

#include "engine/ui/SafeArea.h"

struct SDL_Window;

namespace dc {

/// Which OpenGL a window's context speaks: desktop 3.3 core, or ES 3.0 as phones and WebGL 2 do.
enum class GlProfile { Core33, Es30 };

/// The game's SDL window with its OpenGL context (3.3 core, or ES 3.0 on request): resizable,
/// vsync when the driver allows, F11 fullscreen. Only one exists at a time.
class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Initialises SDL video and opens the window with a `profile` context; false with the reason
  /// in `error` when there is no display or the driver has no such context (the caller then
  /// runs headless).
  bool Open(const std::string& title, int width, int height, bool hidden, GlProfile profile,
            std::string& error);
  /// Switches between a window and borderless fullscreen on its display.
  void ToggleFullscreen();
  /// Drawable size in pixels (larger than the window size on high-density screens).
  void DrawableSize(int& width, int& height) const;
  /// Window size in the units mouse events use.
  void WindowSize(int& width, int& height) const;
  /// In the browser: keeps the window (and so the canvas) the size of the page in CSS pixels,
  /// through rotations and resizes; elsewhere nothing. Call once a frame.
  void FollowPage();
  /// In the browser: the page's safe-area insets (a notch, rounded corners, a home indicator) in
  /// drawable pixels, read from the page's CSS; elsewhere none.
  ScreenInsets PageInsets() const;
  /// Shows the frame drawn into the window's back buffer.
  void Swap();
  /// The driver accepted a swap interval (the loop then needs no pacing of its own).
  bool VsyncOn() const { return vsync_; }
  /// The SDL window, valid while this object lives.
  SDL_Window* Handle() const { return window_; }
  /// The GL context (an SDL_GLContext), current on the main thread while this object lives.
  void* Context() const { return context_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
  bool fullscreen_ = false;
};

}  // namespace dc
