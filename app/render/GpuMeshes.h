// Primitive meshes uploaded to the GPU once, drawn instanced.
#pragma once

#include <array>
#include <cstddef>

#include "app/frontend/MeshBuilder.h"
#include "app/render/Gl.h"

namespace dc {

/// Per-instance data of an instanced draw: the model matrix (column-major), the colour and the
/// texture's scale (xy) and offset (zw).
struct InstanceData {
  float model[16];
  float color[4];
  float uvScaleOffset[4];
};

/// Every MeshShape uploaded once, each in its own vertex array that also reads the shared
/// instance buffer. Needs a current GL context for its whole life.
class GpuMeshes {
 public:
  GpuMeshes() = default;
  ~GpuMeshes();
  GpuMeshes(const GpuMeshes&) = delete;
  GpuMeshes& operator=(const GpuMeshes&) = delete;

  /// Uploads the meshes and creates the instance buffer.
  void Init();
  /// Replaces the instance buffer's content (grows it when needed, never shrinks).
  void UploadInstances(const InstanceData* data, size_t count);
  /// Draws `count` instances of `shape` starting at instance `first` of the buffer.
  void Draw(MeshShape shape, size_t first, size_t count);

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  std::array<Mesh, static_cast<size_t>(MeshShape::Count)> meshes_{};
  GLuint instances_ = 0;
  size_t capacity_ = 0;
};

}  // namespace dc
