// Draws Dear ImGui's draw lists with our own GL code, on GL 3.3 core and ES 3.0 alike.
#pragma once

#include "app/render/Gl.h"
#include "app/render/RenderStats.h"
#include "app/render/Shader.h"

struct ImDrawData;

namespace dc {

/// Draws ImGui's frame into the bound framebuffer. Debian's prebuilt ImGui backend is built for
/// desktop GL (it calls glPolygonMode and desktop-only state), so the interface is drawn here,
/// with one shader in the dialect of the current context. Needs the ImGui context and the GL
/// context for its whole life.
class ImGuiRenderer {
 public:
  ImGuiRenderer() = default;
  ~ImGuiRenderer();
  ImGuiRenderer(const ImGuiRenderer&) = delete;
  ImGuiRenderer& operator=(const ImGuiRenderer&) = delete;

  /// Builds the shader and buffers and uploads the font atlas of the current ImGui context
  /// (its fonts must be added first); false when the driver refuses the shader (logged).
  bool Init();
  /// Draws `data` (ImGui::GetDrawData() after ImGui::Render()). Leaves blending and the scissor
  /// test off, depth testing and face culling on, and no vertex array bound.
  /// Consecutive commands on one texture whose triangles each lie inside their own clip
  /// rectangle are drawn as one (the scissor clips none of them either way).
  void Render(const ImDrawData* data);
  /// The draws, triangles, state calls and bytes of the last Render.
  const PassStats& Stats() const { return stats_; }

 private:
  void SetUp(const ImDrawData* data, int width, int height);
  ShaderProgram program_;
  GLint projection_ = -1, texture_ = -1;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, font_ = 0;
  PassStats stats_;
};

}  // namespace dc
