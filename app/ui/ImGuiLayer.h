// Dear ImGui on SDL and OpenGL: backends, frames and the interface fonts.
#pragma once

#include <array>
#include <memory>

#include "app/render/RenderStats.h"

union SDL_Event;
struct SDL_Window;
struct ImFont;

namespace dc {

class ImGuiRenderer;

/// Dear ImGui on the game's window: the SDL backend and our own GL drawing (GL 3.3 core or
/// ES 3.0, as the context is), the game's display face at a few sizes for the interface and a
/// small one for the developer inspector. Needs the window's GL context current for its whole
/// life. Writes no settings file.
class ImGuiLayer {
 public:
  ImGuiLayer();
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  /// Creates the context and the fonts; a missing font file falls back to ImGui's own (logged).
  bool Init(SDL_Window* window, void* glContext);
  /// Passes an event on; true when ImGui wants it (a click on the inspector, typing in it).
  bool ProcessEvent(const SDL_Event& event);
  void NewFrame();
  /// Draws everything recorded since NewFrame into the current framebuffer.
  void Render();
  /// What the last Render sent: its draws, triangles and bytes counted exactly, its state calls
  /// as ImGuiRenderer makes them (a fixed set-up and leave, uploads per list, a scissor and a texture
  /// per draw).
  const PassStats& Stats() const { return stats_; }
  /// The baked font best suited to text `pixels` high (drawn scaled to that height).
  ImFont* Font(float pixels, bool bold) const;
  /// The inspector's font.
  ImFont* SmallFont() const { return small_; }
  /// True when the inspector has the pointer or the keyboard.
  bool WantsMouse() const;
  bool WantsKeyboard() const;

 private:
  static constexpr std::array<float, 3> kSizes{20, 40, 80};
  std::array<ImFont*, 3> regular_{}, bold_{};
  ImFont* small_ = nullptr;
  std::unique_ptr<ImGuiRenderer> renderer_;
  bool ready_ = false;
  PassStats stats_;
};

}  // namespace dc
