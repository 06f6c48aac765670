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
  /// Makes the instance buffer hold `data`: only the instances that differ from what it held are
  /// sent (all of them when it must grow); the bytes and calls are counted in `stats`.
  void UploadInstances(const InstanceData* data, size_t count, PassStats& stats);
  /// Forgets which vertex array and buffer are bound (call when other code drew in between).
  void BeginFrame() { boundVao_ = 0; }
  /// Uploads a mesh and returns its id (never a primitive's).
  uint32_t Upload(const MeshData& data);
  /// Frees an uploaded mesh; its id may be handed out again. Primitives stay.
  void Release(uint32_t mesh);
  /// The radius of the sphere about the origin that holds mesh `mesh`'s vertices (0: no such
  /// mesh).
  float Radius(uint32_t mesh) const { return mesh < meshes_.size() ? meshes_[mesh].radius : 0; }
  /// Triangles of mesh `mesh` (0: no such mesh).
  int Triangles(uint32_t mesh) const {
    return mesh < meshes_.size() ? meshes_[mesh].indexCount / 3 : 0;
  }
  /// Draws `count` instances of mesh `mesh` starting at instance `first` of the buffer; the
  /// draw, its triangles and its state calls are counted in `stats`.
  void Draw(uint32_t mesh, size_t first, size_t count, PassStats& stats);

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    float radius = 0;
    // The instance the vertex array's per-instance attributes start at (they persist in it).
    size_t instanceBase = SIZE_MAX;
  };
  void Fill(Mesh& m, const MeshData& data);
  std::vector<Mesh> meshes_;
  std::vector<uint32_t> free_;
  GLuint instances_ = 0;
  size_t capacity_ = 0;
  // What the instance buffer holds, to send only what changed.
  std::vector<InstanceData> held_;
  GLuint boundVao_ = 0;
};

}  // namespace dc
