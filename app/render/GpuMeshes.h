// Primitive and shape meshes uploaded to the GPU once, drawn instanced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/frontend/MeshBuilder.h"
#include "app/render/Gl.h"

namespace dc {
struct PassStats;
}

namespace dc {

/// Per-instance data of an instanced draw: the model matrix (column-major), the colour and the
/// texture's scale (xy) and offset (zw).
struct InstanceData {
  float model[16];
  float color[4];
  float uvScaleOffset[4];
};

/// Every MeshShape uploaded once, and shape meshes uploaded on demand, each in its own vertex
/// array that also reads the shared instance buffer. A mesh id below MeshShape::Count is that
/// primitive. Needs a current GL context for its whole life.
class GpuMeshes {
 public:
  GpuMeshes() = default;
  ~GpuMeshes();
  GpuMeshes(const GpuMeshes&) = delete;
  GpuMeshes& operator=(const GpuMeshes&) = delete;

  /// Uploads the meshes and creates the instance buffer.
  void Init();
  /// Replaces the instance buffer's content (grows it when needed, never shrinks); counted in
  /// `stats`.
  void UploadInstances(const InstanceData* data, size_t count, PassStats& stats);
  /// Uploads a mesh and returns its id (never a primitive's).
  uint32_t Upload(const MeshData& data);
  /// Frees an uploaded mesh; its id may be handed out again. Primitives stay.
  void Release(uint32_t mesh);
  /// Draws `count` instances of mesh `mesh` starting at instance `first` of the buffer; the
  /// draw, its triangles and its state calls are counted in `stats`.
  void Draw(uint32_t mesh, size_t first, size_t count, PassStats& stats);

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  void Fill(Mesh& m, const MeshData& data);
  std::vector<Mesh> meshes_;
  std::vector<uint32_t> free_;
  GLuint instances_ = 0;
  size_t capacity_ = 0;
};

}  // namespace dc
