// Primitive and shape meshes uploaded to the GPU once, drawn instanced.
#include "app/render/GpuMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "app/render/RenderStats.h"

namespace dc {
namespace {

// Keeps each mesh in its own static vertex and index buffer under one vertex array, and draws
// copies of it from a single instance buffer shared by all meshes. Init must come first: it
// creates that buffer and gives the lowest ids to the primitives, and Upload and Release then
// manage the ids above them. UploadInstances sends the instance data, and Draw picks a range of
// it. The bound vertex array and each mesh's instance start are cached, so repeated draws skip
// those calls.
constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kModel = 3, kColor = 7, kUvScaleOffset = 8;

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

GpuMeshes::~GpuMeshes() {
  for (Mesh& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  glDeleteBuffers(1, &instances_);
}

void GpuMeshes::Fill(Mesh& m, const MeshData& data) {
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &m.ibo);
  // The vertex array stores its element buffer binding, so this must happen while m.vao is bound;
  // Draw then binds the array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
               data.indices.data(), GL_STATIC_DRAW);
  m.indexCount = static_cast<GLsizei>(data.indices.size());
  m.radius = 0;
  for (const MeshVertex& v : data.vertices)
    m.radius = std::max(m.radius, std::sqrt(v.px * v.px + v.py * v.py + v.pz * v.pz));
  // No real start equals SIZE_MAX, so the first Draw has to set the instance pointers; a 0 here
  // would match a draw from instance 0 and leave them unset.
  m.instanceBase = SIZE_MAX;
  const GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, px)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, nx)));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, u)));
  // Locations 3 to 8: the matrix takes four (3 to 6), the colour 7 and the texture transform 8. A
  // divisor of 1 advances them once per instance instead of once per vertex. Draw supplies their
  // pointers.
  for (GLuint a = kModel; a <= kUvScaleOffset; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
}

void GpuMeshes::Init() {
  glGenBuffers(1, &instances_);
  meshes_.resize(static_cast<size_t>(MeshShape::Count));
  // Filled in enum order, so a shape's value is also its mesh id.
  for (int s = 0; s < static_cast<int>(MeshShape::Count); ++s)
    Fill(meshes_[static_cast<size_t>(s)], BuildMesh(static_cast<MeshShape>(s)));
}

uint32_t GpuMeshes::Upload(const MeshData& data) {
  uint32_t id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    id = static_cast<uint32_t>(meshes_.size());
    meshes_.emplace_back();
  }
  Fill(meshes_[id], data);
  return id;
}

void GpuMeshes::Release(uint32_t mesh) {
  if (mesh < static_cast<uint32_t>(MeshShape::Count) || mesh >= meshes_.size()) return;
  Mesh& m = meshes_[mesh];
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
  // The emptied slot has an index count of 0, so Draw skips this id until Upload reuses it.
  m = {};
  free_.push_back(mesh);
}

void GpuMeshes::UploadInstances(const InstanceData* data, size_t count, PassStats& stats) {
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  ++stats.stateChanges;
  if (count > capacity_) {
    // Growing by half plus 64 keeps reallocations rare: 100 instances reserve room for 214. The
    // new storage has undefined contents, so held_ is cleared and every instance counts as
    // changed. The buffer keeps its name, so pointers stored in the vertex arrays stay valid.
    capacity_ = count + count / 2 + 64;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(InstanceData)),
                 nullptr, GL_DYNAMIC_DRAW);
    held_.clear();
  }
  // Runs of changed instances, joined across short unchanged gaps so a frame makes few calls.
  constexpr size_t kJoinGap = 16;
  const size_t same = std::min(count, held_.size());
  auto differs = [&](size_t i) {
    return i >= same || std::memcmp(&data[i], &held_[i], sizeof(InstanceData)) != 0;
  };
  size_t i = 0;
  while (i < count) {
    if (!differs(i)) {
      ++i;
      continue;
    }
    size_t end = i + 1, quiet = 0;
    // A run ends after 17 unchanged instances in a row. If 0 and 17 changed, the 16 between go
    // along in one call of 18 * 96 = 1728 bytes; if 0 and 18 changed, there are two calls of 96
    // bytes.
    for (size_t j = end; j < count && quiet <= kJoinGap; ++j) {
      if (differs(j)) {
        end = j + 1;
        quiet = 0;
      } else {
        ++quiet;
      }
    }
    const size_t bytes = (end - i) * sizeof(InstanceData);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(i * sizeof(InstanceData)),
                    static_cast<GLsizeiptr>(bytes), data + i);
    ++stats.stateChanges;
    stats.bytes += static_cast<long>(bytes);
    i = end;
  }
  held_.assign(data, data + count);
}

void GpuMeshes::Draw(uint32_t mesh, size_t first, size_t count, PassStats& stats) {
  if (!count || mesh >= meshes_.size() || !meshes_[mesh].indexCount) return;
  Mesh& m = meshes_[mesh];
  if (boundVao_ != m.vao) {
    glBindVertexArray(m.vao);
    boundVao_ = m.vao;
    ++stats.stateChanges;
  }
  // Base-instance draws are not in GL 3.3 / ES 3.0, so the instance attributes start at `first`;
  // the vertex array keeps them, so a mesh drawn from the same place as before sets nothing.
  if (m.instanceBase != first) {
    m.instanceBase = first;
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const size_t base = first * sizeof(InstanceData);
    const GLsizei stride = sizeof(InstanceData);
    for (GLuint c = 0; c < 4; ++c)
      glVertexAttribPointer(kModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                            Offset(base + offsetof(InstanceData, model) + c * 4 * sizeof(float)));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(kUvScaleOffset, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(InstanceData, uvScaleOffset)));
    // One buffer bind and six attribute pointers.
    stats.stateChanges += 7;
  }
  glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                          static_cast<GLsizei>(count));
  ++stats.draws;
  stats.instances += static_cast<int>(count);
  stats.triangles += static_cast<long>(m.indexCount / 3) * static_cast<long>(count);
}

}  // namespace dc
