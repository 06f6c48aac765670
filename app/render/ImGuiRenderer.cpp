// Draws Dear ImGui's draw lists with our own GL code, on GL 3.3 core and ES 3.0 alike.
#include "app/render/ImGuiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace dc {
namespace {

// Turns an ImGui frame into GL draws with a single shader and one streamed pair of vertex and
// index buffers. Init builds these and the font texture, whose name it hands to ImGui to be passed
// back in draw commands. Render sets the state, then loads each draw list into the buffers and
// walks its commands, gathering neighbours into a run that is drawn once the next command cannot
// join it. Vertices stay in ImGui's units until the projection, while clip rectangles are
// converted to framebuffer pixels on the CPU.
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// ImGui points untextured shapes at a white texel of the font atlas, so this one product serves
// text, images and plain fills.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// The id is the GL texture name itself stored in a pointer-sized value, never an address to
// follow. Init makes the font's id with the reverse cast, and other textures given to ImGui must
// use the same form.
GLuint TextureOf(ImTextureID id) { return static_cast<GLuint>(reinterpret_cast<intptr_t>(id)); }

// Points the vertex attributes at `firstVertex` of the bound buffer: base-vertex draws are not in
// ES 3.0, so large lists are drawn in 64K-vertex pieces this way.
void PointAttributes(size_t firstVertex) {
  const size_t base = firstVertex * sizeof(ImDrawVert);
  const GLsizei stride = sizeof(ImDrawVert);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(base + offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(base + offsetof(ImDrawVert, uv)));
  // Normalised, so colour bytes 0 to 255 reach the shader as 0.0 to 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(base + offsetof(ImDrawVert, col)));
}

}  // namespace

ImGuiRenderer::~ImGuiRenderer() {
  // The font texture exists only if Init got past the shader, so after a failed Init this leaves
  // ImGui alone. Clearing the id keeps the atlas from naming a deleted texture.
  if (font_) {
    glDeleteTextures(1, &font_);
    ImGui::GetIO().Fonts->SetTexID(nullptr);
  }
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteVertexArrays(1, &vao_);
}

bool ImGuiRenderer::Init() {
  if (!program_.Build("interface", kVertex, kFragment, ContextShaderDialect())) return false;
  projection_ = program_.Uniform("uProjection");
  texture_ = program_.Uniform("uTexture");

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Recorded in the vertex array, which is why SetUp binds only the array and the vertex buffer.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
  PointAttributes(0);
  glBindVertexArray(0);

  ImGuiIO& io = ImGui::GetIO();
  io.BackendRendererName = "deltacroc_gl";
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  glGenTextures(1, &font_);
  glBindTexture(GL_TEXTURE_2D, font_);
  // The texture has no mipmaps, and GL's default minifying filter needs them; without this it
  // would be incomplete and not sample properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glBindTexture(GL_TEXTURE_2D, 0);
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(font_)));
  return true;
}

void ImGuiRenderer::SetUp(const ImDrawData* data, int width, int height) {
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha has its own factors so that an opaque target stays opaque: a + 1 * (1 - a) = 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  // ImGui's points: x right, y down, from DisplayPos.
  const float l = data->DisplayPos.x, r = data->DisplayPos.x + data->DisplaySize.x;
  const float t = data->DisplayPos.y, b = data->DisplayPos.y + data->DisplaySize.y;
  // clang-format off
  const float projection[16] = {
      2 / (r - l),       0,                 0,  0,
      0,                 2 / (t - b),       0,  0,
      0,                 0,                 -1, 0,
      (r + l) / (l - r), (t + b) / (b - t), 0,  1};
  // clang-format on
  program_.Use();
  // The array is already column-major, so it is not transposed. For an 800x600 display at the
  // origin, x 0 to 800 maps to -1 to 1, and y 0 to 600 maps to 1 down to -1.
  glUniformMatrix4fv(projection_, 1, GL_FALSE, projection);
  glUniform1i(texture_, 0);
  glActiveTexture(GL_TEXTURE0);
  // A sampler object left on unit 0 would override the texture's own filter and wrap settings.
  glBindSampler(0, 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

void ImGuiRenderer::Render(const ImDrawData* data) {
  // Cleared before the early returns, so a skipped frame reports zeros.
  stats_ = {};
  if (!data) return;
  const int width = static_cast<int>(data->DisplaySize.x * data->FramebufferScale.x);
  const int height = static_cast<int>(data->DisplaySize.y * data->FramebufferScale.y);
  if (width <= 0 || height <= 0 || !program_.Id()) return;
  SetUp(data, width, height);
  // The set-up and the state left behind.
  stats_.stateChanges = 21;
  const ImVec2 off = data->DisplayPos, scale = data->FramebufferScale;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    const long vertexBytes =
        static_cast<long>(list->VtxBuffer.Size) * static_cast<long>(sizeof(ImDrawVert));
    const long indexBytes =
        static_cast<long>(list->IdxBuffer.Size) * static_cast<long>(sizeof(ImDrawIdx));
    glBufferData(GL_ARRAY_BUFFER, vertexBytes, list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, list->IdxBuffer.Data, GL_STREAM_DRAW);
    stats_.bytes += vertexBytes + indexBytes;
    stats_.stateChanges += 5;
    size_t pointedAt = 0;
    // The vertex array remembers the last offset, so a list following one that ended at a later
    // vertex offset must be pointed back to the start.
    PointAttributes(0);
    // The draw being gathered: a scissor box (left, bottom, right, top in GL's framebuffer
    // pixels, rows counted from the bottom), a texture and a run of indices.
    struct Run {
      int x0, y0, x1, y1;
      GLuint texture;
      size_t vertexOffset, indexOffset, count;
      bool inside, open = false;
    } run{};
    auto flush = [&] {
      if (!run.open) return;
      run.open = false;
      glScissor(run.x0, run.y0, run.x1 - run.x0, run.y1 - run.y0);
      glBindTexture(GL_TEXTURE_2D, run.texture);
      if (run.vertexOffset != pointedAt) {
        pointedAt = run.vertexOffset;
        PointAttributes(pointedAt);
        stats_.stateChanges += 3;
      }
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count),
                     sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(run.indexOffset * sizeof(ImDrawIdx)));
      ++stats_.draws;
      stats_.triangles += static_cast<long>(run.count / 3);
      stats_.stateChanges += 2;
    };
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) {
        // The gathered run comes before the callback in draw order, so it must be drawn first.
        flush();
        // ImGui's reset request is a marker value, not a function that can be called.
        if (cmd.UserCallback == ImDrawCallback_ResetRenderState)
          SetUp(data, width, height);
        else
          cmd.UserCallback(list, &cmd);
        continue;
      }
      const float fx0 = (cmd.ClipRect.x - off.x) * scale.x;
      const float fy0 = (cmd.ClipRect.y - off.y) * scale.y;
      const float fx1 = (cmd.ClipRect.z - off.x) * scale.x;
      const float fy1 = (cmd.ClipRect.w - off.y) * scale.y;
      if (fx1 <= fx0 || fy1 <= fy0) continue;
      // GL's scissor counts rows from the bottom.
      const int x0 = static_cast<int>(fx0), y0 = static_cast<int>(static_cast<float>(height) - fy1);
      // At scale 1 and height 600, a clip rectangle from (10, 20) to (110, 70) gives x 10 to 110
      // and y 530 to 580, a 100x50 scissor.
      const int x1 = x0 + static_cast<int>(fx1 - fx0), y1 = y0 + static_cast<int>(fy1 - fy0);
      // Inside its own scissor box, a command's triangles are clipped by none, so a larger box
      // shared with its neighbours draws the very same pixels.
      bool inside = true;
      for (unsigned i = cmd.IdxOffset; inside && i < cmd.IdxOffset + cmd.ElemCount; ++i) {
        const unsigned v = cmd.VtxOffset + list->IdxBuffer[static_cast<int>(i)];
        const ImVec2 p = list->VtxBuffer[static_cast<int>(v)].pos;
        const float px = (p.x - off.x) * scale.x;
        const float py = static_cast<float>(height) - (p.y - off.y) * scale.y;
        // Tested against the truncated integer box, because that is what glScissor receives;
        // points on its edge count as inside.
        inside = px >= static_cast<float>(x0) && px <= static_cast<float>(x1) &&
                 py >= static_cast<float>(y0) && py <= static_cast<float>(y1);
      }
      const GLuint texture = TextureOf(cmd.TextureId);
      // Joining also needs contiguous indices: a run at 0 with 6 indices accepts a command at 6
      // and becomes 12 long. If a command with an empty clip rectangle held 6 to 11, the next
      // starts at 12 and opens a new run, so the skipped triangles are not drawn.
      if (run.open && run.inside && inside && run.texture == texture &&
          run.vertexOffset == cmd.VtxOffset && run.indexOffset + run.count == cmd.IdxOffset) {
        run.x0 = std::min(run.x0, x0);
        run.y0 = std::min(run.y0, y0);
        run.x1 = std::max(run.x1, x1);
        run.y1 = std::max(run.y1, y1);
        run.count += cmd.ElemCount;
        continue;
      }
      flush();
      run = {x0, y0, x1, y1, texture, cmd.VtxOffset, cmd.IdxOffset, cmd.ElemCount, inside, true};
    }
    flush();
  }
  // These are fixed values, not the state found on entry.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
}

}  // namespace dc
