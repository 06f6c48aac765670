// The world's draw: sky, lit instanced meshes, sun shadows, water, see-through meshes, particles.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "app/frontend/MeshBuilder.h"
#include "app/render/Gl.h"
#include "app/render/GpuMeshes.h"
#include "app/render/RenderStats.h"
#include "app/render/Shader.h"
#include "engine/math/Math.h"
#include "engine/render/ShapeMesh.h"

namespace dc {

/// A colour with components in 0..1.
struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
};

/// One mesh to draw this frame.
struct DrawItem {
  MeshShape shape = MeshShape::Box;
  /// A shape mesh's id from SceneRenderer::MeshId, drawn instead of `shape`; 0 for none.
  uint32_t mesh = 0;
  Mat4 model;
  Rgba color;
  GLuint texture = 0;  ///< 0 draws untextured
  Vec2 uvScale{1, 1};
  Vec2 uvOffset{0, 0};
};

/// One camera-facing particle this frame.
struct ParticleItem {
  Vec3 position;
  float size = 0.2f;  ///< world units across
  Rgba color;
  bool additive = false;  ///< glows (fire, sparks) instead of covering (blood, smoke)
};

/// The camera and the light of one frame.
struct SceneView {
  Mat4 view;
  Mat4 projection;
  Vec3 eye;
  /// Shadows are sharpest around this point (the player).
  Vec3 focus;
  Vec3 toSun = Vec3{0.45f, 0.8f, -0.35f}.Normalized();
  Rgba sunColor{0.88f, 0.83f, 0.74f, 1};
  Rgba ambientSky{0.46f, 0.52f, 0.62f, 1};
  Rgba ambientGround{0.30f, 0.28f, 0.22f, 1};
  Rgba skyTop{0.30f, 0.56f, 0.90f, 1};
  Rgba skyHorizon{0.78f, 0.87f, 0.95f, 1};
  float fogStart = 40;
  float fogEnd = 180;
  /// Seconds; moves the water.
  float time = 0;
  /// Half the side of the square around `focus` that shadows cover.
  float shadowRadius = 40;
  bool shadows = true;
};

/// The sun's shadow map is this many texels on a side unless Init is told otherwise: 1024 on
/// phones and in the browser (DC_PHONE_SHADOWS, set by those builds), 2048 on the desktop.
#if defined(__EMSCRIPTEN__) || defined(DC_PHONE_SHADOWS)
inline constexpr int kDefaultShadowMapSize = 1024;
#else
inline constexpr int kDefaultShadowMapSize = 2048;
#endif

/// Draws a frame of the 3D world: sky, lit meshes with a sun shadow map, water, see-through
/// meshes and particles. Items are collected each frame and drawn in batches of one mesh and
/// one texture with instancing; the lists keep their memory, so a steady frame allocates nothing.
/// What lies outside the view is not drawn, and only what lies in the shadow map's volume casts;
/// spheres, capsules and shape meshes small on screen draw coarser meshes, casters a middle one;
/// the shadow map is kept from the last frame when neither its casters nor the light moved; the
/// instance buffer is sent only where it changed. Needs a current GL context for its whole life.
class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Builds shaders and buffers; false when the driver refuses a shader (logged). Mesh
  /// textures are read through `repeatSampler` (0: each texture's own settings); the shadow map
  /// is `shadowMapSize` texels square (clamped to 256..4096).
  bool Init(GLuint repeatSampler = 0, int shadowMapSize = kDefaultShadowMapSize);
  /// The shadow map's side in texels.
  int ShadowMapSize() const { return shadowSize_; }
  /// Starts this frame's lists.
  void Clear();
  /// A solid mesh, or a see-through one when its alpha is below 1.
  void Add(const DrawItem& item);
  /// A solid drawn see-through this frame (scenery in the camera's way): it still casts its
  /// shadow.
  void AddFaded(const DrawItem& item);
  /// The id of a shape mesh for DrawItem::mesh, built and uploaded on its first use; 0 for null.
  uint32_t MeshId(const ShapeMeshPtr& mesh) { return shapes_.Get(mesh); }
  /// A water surface (its mesh should be MeshShape::WaterGrid); the colour tints it.
  void AddWater(const DrawItem& item);
  void AddParticle(const ParticleItem& particle);
  /// Draws the lists into framebuffer `target` (0: the window) of `width` x `height` pixels.
  void Render(const SceneView& view, int width, int height, GLuint target = 0);
  /// Counts of the last Render call.
  const RenderStats& Stats() const { return stats_; }

 private:
  struct Group {
    uint32_t mesh;
    GLuint texture;
    size_t first, count;
  };
  void Append(const DrawItem& item, uint32_t mesh, GLuint texture, std::vector<Group>& groups);
  void ShadowPass(const Mat4& lightViewProj, GLuint target);
  /// The mesh `d` casts its shadow with, the same for every size so casters batch by mesh.
  uint32_t ShadowMesh(const DrawItem& d) const;
  /// Counts `n` state-changing GL calls in the pass being drawn.
  void State(int n = 1) { pass_->stateChanges += n; }
  /// Draws `groups`; with `lit` each group picks the lit program for its texture (pictured or
  /// plain), else the program in use draws them all.
  void DrawGroups(const std::vector<Group>& groups, bool lit);
  /// The lit programs' per-frame uniforms, located once when the program is built.
  struct LitUniforms {
    GLint viewProj = -1, shadowMatrix = -1, shadowOn = -1, toSun = -1, sunColor = -1,
          ambientSky = -1, ambientGround = -1, eye = -1, fogColor = -1, fog = -1;
  };
  /// Finds `p`'s uniforms and sets its texture units, which never change.
  static LitUniforms LocateLit(const ShaderProgram& p);
  void SetLitUniforms(const ShaderProgram& p, const LitUniforms& at, const SceneView& v,
                      const Mat4& viewProj, const Mat4& shadowMatrix);
  void DrawSky(const SceneView& v, const Mat4& viewProj);
  void DrawParticles(const SceneView& v, const Mat4& viewProj);

  GpuMeshes meshes_;
  ShapeMeshCache shapes_{[this](const MeshData& d) { return meshes_.Upload(d); },
                         [this](uint32_t id) { meshes_.Release(id); }};
  int framesSincePrune_ = 0;
  // The lit program for plain-coloured batches and the one that reads their texture.
  ShaderProgram lit_, litTextured_, depth_, waterShader_, sky_, particle_;
  LitUniforms litAt_, litTexturedAt_;
  GLuint white_ = 0;
  GLuint repeatSampler_ = 0;
  GLuint shadowTex_ = 0, shadowFbo_ = 0;
  int shadowSize_ = kDefaultShadowMapSize;
  // The shadow map holds the casters of the frame with this fingerprint (0: nothing valid).
  uint64_t shadowKey_ = 0;
  GLuint emptyVao_ = 0;
  GLuint quadVao_ = 0, quadVbo_ = 0, particleVbo_ = 0;
  size_t particleCapacity_ = 0;

  std::vector<DrawItem> opaque_, water_, transparent_, shadowOnly_;
  std::vector<ParticleItem> particles_;
  std::vector<uint64_t> order_, shadowOrder_;
  std::vector<std::pair<float, uint32_t>> depthOrder_;
  std::vector<InstanceData> instances_;
  std::vector<Group> opaqueGroups_, waterGroups_, transparentGroups_, shadowGroups_;
  GLuint boundTexture_ = 0;
  // The lit program in use this frame (nullptr: not yet).
  const ShaderProgram* litInUse_ = nullptr;
  std::vector<float> particleData_;
  RenderStats stats_;
  PassStats* pass_ = &stats_.main;
};

}  // namespace dc
