// The world's draw: sky, lit instanced meshes, sun shadows, water, see-through meshes, particles.
#include "app/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "app/frontend/ViewVolume.h"
#include "app/render/SceneShaders.h"

namespace dc {
namespace {

// Items are collected by the Add methods into lists, and Render turns those lists into groups of
// instances, uploads all instances at once and draws the groups pass by pass. Init has to succeed
// first; after that each frame runs Clear, the Add calls, then Render. Shadows are drawn first,
// then solids, sky, water, see-through meshes and particles, each pass relying on the depth and
// blend settings the one before restored. The members litInUse_ and boundTexture_ mirror the GL
// bindings to skip repeated calls, so code that changes those bindings has to update them too. The
// counts go to whichever pass pass_ points at.
constexpr GLint kSceneTextureUnit = 0, kShadowTextureUnit = 1;

void SetVec3(GLint at, Vec3 v) { glUniform3f(at, v.x, v.y, v.z); }
void SetRgb(GLint at, Rgba c) { glUniform3f(at, c.r, c.g, c.b); }

// Orthographic sun view around `focus`, snapped to whole shadow-map texels so the shadows of
// still objects do not crawl while the camera moves.
Mat4 LightViewProj(const SceneView& v, int mapSize) {
  // An up vector parallel to the view direction gives no usable rotation, so a sun within about 8
  // degrees of vertical takes Forward as up. The test assumes toSun has length 1.
  Quat rot =
      Quat::LookRotation(-v.toSun, std::fabs(v.toSun.y) > 0.99f ? Vec3::Forward() : Vec3::Up());
  Mat4 lightView = Mat4::TRS({}, rot, Vec3::One()).Inverse();
  Vec3 f = lightView.TransformPoint(v.focus);
  const float r = v.shadowRadius, depth = 120;
  // With a radius of 40 and a 2048 map a texel is 80 / 2048 = 0.0390625 units; a focus at x =
  // 10.01 is 256.256 texels and snaps down to 256, which is 10.0.
  const float texel = 2 * r / mapSize;
  f.x = std::floor(f.x / texel) * texel;
  f.y = std::floor(f.y / texel) * texel;
  Mat4 ortho;
  std::memset(ortho.m, 0, sizeof ortho.m);
  ortho.m[0] = 1 / r;
  ortho.m[5] = 1 / r;
  // Depth runs from 120 units before the focus to 120 behind it, mapped to -1..1. The sign stays
  // positive because the light looks along +Z, so farther from the sun means deeper.
  ortho.m[10] = 1 / depth;
  ortho.m[12] = -f.x / r;
  ortho.m[13] = -f.y / r;
  ortho.m[14] = -f.z / depth;
  ortho.m[15] = 1;
  return ortho * lightView;
}

// FNV-1a over `bytes`, continuing from `h`.
uint64_t Fingerprint(uint64_t h, const void* bytes, size_t n) {
  // Read as unsigned: a signed char of 128 or more would extend its sign and flip the upper bits
  // of the hash.
  const auto* b = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  return h;
}

// The GPU mesh an item draws: its shape mesh, else its primitive.
uint32_t MeshOf(const DrawItem& item) {
  // Primitive enum values and shape mesh ids share one number space here, with 0 in item.mesh
  // meaning no shape mesh.
  return item.mesh ? item.mesh : static_cast<uint32_t>(item.shape);
}

// The texture is left out on purpose: it belongs to the Group, so all instances of one draw share
// it.
void Fill(InstanceData& d, const DrawItem& item) {
  std::memcpy(d.model, item.model.m, sizeof d.model);
  d.color[0] = item.color.r;
  d.color[1] = item.color.g;
  d.color[2] = item.color.b;
  d.color[3] = item.color.a;
  d.uvScaleOffset[0] = item.uvScale.x;
  d.uvScaleOffset[1] = item.uvScale.y;
  d.uvScaleOffset[2] = item.uvOffset.x;
  d.uvScaleOffset[3] = item.uvOffset.y;
}

}  // namespace

// Takes no size, unlike the detail choice in Render, so a caster's mesh does not change as the
// camera moves and the kept shadow map stays usable.
uint32_t SceneRenderer::ShadowMesh(const DrawItem& d) const {
  if (d.mesh) return shapes_.Coarse(d.mesh);
  switch (d.shape) {
    case MeshShape::Sphere:
      return static_cast<uint32_t>(MeshShape::SphereLow);
    case MeshShape::Capsule:
      return static_cast<uint32_t>(MeshShape::CapsuleLow);
    default:
      return static_cast<uint32_t>(d.shape);
  }
}

// GL ignores the name 0 in these calls, so a renderer whose Init failed or never ran can be
// destroyed as well.
SceneRenderer::~SceneRenderer() {
  glDeleteTextures(1, &shadowTex_);
  glDeleteTextures(1, &white_);
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &quadVao_);
  glDeleteBuffers(1, &quadVbo_);
  glDeleteBuffers(1, &particleVbo_);
}

// The shaders are built before any texture, buffer or framebuffer below is made, so a refused
// shader returns with those names still 0. A refused shadow framebuffer is no failure: the
// renderer goes on without shadows.
bool SceneRenderer::Init(GLuint repeatSampler, int shadowMapSize) {
  repeatSampler_ = repeatSampler;
  shadowSize_ = std::clamp(shadowMapSize, 256, 4096);
  const ShaderDialect d = ContextShaderDialect();
  // One fragment source makes two programs; the define switches on the texture read in the second.
  const std::string textured = std::string("#define DC_TEXTURED\n") + shaders::kLitFragment;
  if (!lit_.Build("lit", shaders::kLitVertex, shaders::kLitFragment, d) ||
      !litTextured_.Build("lit textured", shaders::kLitVertex, textured.c_str(), d) ||
      !depth_.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment, d) ||
      !waterShader_.Build("water", shaders::kWaterVertex, shaders::kWaterFragment, d) ||
      !sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, d) ||
      !particle_.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment, d))
    return false;
  litAt_ = LocateLit(lit_);
  litTexturedAt_ = LocateLit(litTextured_);
  meshes_.Init();

  // DrawGroups compares against this texture's name to recognise plain batches, and it stands in
  // for texture 0 when items are grouped.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps, and a texture without them would count as
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenTextures(1, &shadowTex_);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Together with the compare mode below, linear filtering blends the results of neighbouring
  // depth tests, which softens shadow edges. A lookup passes, meaning lit, when its own depth is
  // at most the stored one.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  const GLenum none = GL_NONE;
  // The framebuffer has depth only, so both colour drawing and reading are switched off; some
  // drivers call it incomplete otherwise.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool shadowOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!shadowOk) {
    glDeleteFramebuffers(1, &shadowFbo_);
    // Render and SetLitUniforms read 0 as "no shadows", so nothing is drawn into or looked up from
    // a map that cannot be filled.
    shadowFbo_ = 0;
  }

  // Core profiles refuse to draw without a vertex array bound, even for the sky, which reads no
  // attributes.
  glGenVertexArrays(1, &emptyVao_);
  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, 1};
  glGenVertexArrays(1, &quadVao_);
  glBindVertexArray(quadVao_);
  glGenBuffers(1, &quadVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &particleVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glEnableVertexAttribArray(1);
  // A particle is 8 floats: position and size in attribute 1, colour in attribute 2. The divisor
  // of 1 advances both once per particle, while the corners in attribute 0 advance per vertex.
  // DrawParticles fills its buffer in this same order.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                        reinterpret_cast<const void*>(4 * sizeof(float)));
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
  return true;
}

// Render leaves the lists as they are, so without this call the next frame would draw the old
// items again along with the new.
void SceneRenderer::Clear() {
  opaque_.clear();
  water_.clear();
  transparent_.clear();
  shadowOnly_.clear();
  particles_.clear();
}

// An alpha of 0.9995 still counts as solid, so rounding near 1 does not cost a sorted, blended
// draw. Items that go to the see-through list here cast no shadow.
void SceneRenderer::Add(const DrawItem& item) {
  (item.color.a < 0.999f ? transparent_ : opaque_).push_back(item);
}

// Goes to the see-through list whatever its alpha; the second copy is read only by the shadow
// batches.
void SceneRenderer::AddFaded(const DrawItem& item) {
  transparent_.push_back(item);
  shadowOnly_.push_back(item);
}

void SceneRenderer::AddWater(const DrawItem& item) { water_.push_back(item); }

void SceneRenderer::AddParticle(const ParticleItem& particle) { particles_.push_back(particle); }

// Only the last group can grow, so equal items must arrive next to each other to share a draw:
// meshes A, A, B give {A, first 0, count 2} and {B, first 2, count 1}. Fill one list of groups at
// a time; mixing calls for two lists would break the unbroken range each group describes.
void SceneRenderer::Append(const DrawItem& item, uint32_t mesh, GLuint tex,
                           std::vector<Group>& groups) {
  if (groups.empty() || groups.back().mesh != mesh || groups.back().texture != tex)
    groups.push_back({mesh, tex, instances_.size(), 0});
  ++groups.back().count;
  instances_.emplace_back();
  Fill(instances_.back(), item);
}

void SceneRenderer::DrawGroups(const std::vector<Group>& groups, bool lit) {
  for (const Group& g : groups) {
    // Plain batches (the white texture) draw with the program that reads no texture.
    const bool textured = g.texture != white_;
    // Without lit the caller's program stays in use, as the water needs; with it, the program
    // changes only where plain and textured groups meet.
    if (lit && (textured ? &litTextured_ : &lit_) != litInUse_) {
      litInUse_ = textured ? &litTextured_ : &lit_;
      litInUse_->Use();
      State();
    }
    // Binds on the active texture unit, which Render leaves at the scene unit.
    if (textured && g.texture != boundTexture_) {
      glBindTexture(GL_TEXTURE_2D, g.texture);
      boundTexture_ = g.texture;
      State();
    }
    meshes_.Draw(g.mesh, g.first, g.count, *pass_);
  }
}

// Leaves the viewport at the map's size, so Render sets its own afterwards. Draws the groups whose
// instances Render has already uploaded.
void SceneRenderer::ShadowPass(const Mat4& lightViewProj, GLuint target) {
  pass_ = &stats_.shadow;
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Back faces write the depth, so lit faces do not shadow themselves.
  glCullFace(GL_FRONT);
  depth_.Use();
  glUniformMatrix4fv(depth_.Uniform("uLightViewProj"), 1, GL_FALSE, lightViewProj.m);
  State(5);
  for (const Group& g : shadowGroups_) meshes_.Draw(g.mesh, g.first, g.count, *pass_);
  glCullFace(GL_BACK);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  State(2);
  // What Render draws after this counts towards the main pass.
  pass_ = &stats_.main;
}

// glUniform calls act on the program in use, hence Use first; the values then stay with the
// program. The list returned must follow the field order of LitUniforms, since it is filled by
// position.
SceneRenderer::LitUniforms SceneRenderer::LocateLit(const ShaderProgram& p) {
  p.Use();
  glUniform1i(p.Uniform("uTexture"), kSceneTextureUnit);
  glUniform1i(p.Uniform("uShadowMap"), kShadowTextureUnit);
  glUseProgram(0);
  return {p.Uniform("uViewProj"),      p.Uniform("uShadowMatrix"),
          p.Uniform("uShadowOn"),      p.Uniform("uToSun"),
          p.Uniform("uSunColor"),      p.Uniform("uAmbientSky"),
          p.Uniform("uAmbientGround"), p.Uniform("uEye"),
          p.Uniform("uFogColor"),      p.Uniform("uFog")};
}

// Leaves `p` in use, which Render relies on. The fog takes the horizon's colour, so distant meshes
// fade into the sky behind them.
void SceneRenderer::SetLitUniforms(const ShaderProgram& p, const LitUniforms& at,
                                   const SceneView& v, const Mat4& viewProj,
                                   const Mat4& shadowMatrix) {
  p.Use();
  glUniformMatrix4fv(at.viewProj, 1, GL_FALSE, viewProj.m);
  glUniformMatrix4fv(at.shadowMatrix, 1, GL_FALSE, shadowMatrix.m);
  glUniform1f(at.shadowOn, v.shadows && shadowFbo_ ? 1.0f : 0.0f);
  SetVec3(at.toSun, v.toSun);
  SetRgb(at.sunColor, v.sunColor);
  SetRgb(at.ambientSky, v.ambientSky);
  SetRgb(at.ambientGround, v.ambientGround);
  SetVec3(at.eye, v.eye);
  SetRgb(at.fogColor, v.skyHorizon);
  glUniform2f(at.fog, v.fogStart, v.fogEnd);
  State(11);
}

void SceneRenderer::DrawSky(const SceneView& v, const Mat4& viewProj) {
  glDisable(GL_CULL_FACE);
  // The sky must not write depth, or it would compete with the water, see-through meshes and
  // particles drawn after it.
  glDepthMask(GL_FALSE);
  sky_.Use();
  Mat4 inv = viewProj.Inverse();
  glUniformMatrix4fv(sky_.Uniform("uInverseViewProj"), 1, GL_FALSE, inv.m);
  SetVec3(sky_.Uniform("uEye"), v.eye);
  SetRgb(sky_.Uniform("uSkyTop"), v.skyTop);
  SetRgb(sky_.Uniform("uSkyHorizon"), v.skyHorizon);
  SetVec3(sky_.Uniform("uToSun"), v.toSun);
  SetRgb(sky_.Uniform("uSunColor"), v.sunColor);
  glBindVertexArray(emptyVao_);
  // One triangle covers the screen, its three corners made without any vertex buffer.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++pass_->draws;
  ++pass_->triangles;
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  State(12);
}

void SceneRenderer::DrawParticles(const SceneView& v, const Mat4& viewProj) {
  if (particles_.empty()) return;
  particleData_.clear();
  size_t covering = 0;
  // Two walks over the list put the covering particles first and the glowing ones behind them in a
  // single buffer. With 5 particles of which 2 glow, covering becomes 3 and the draws below are
  // (0, 3) and (3, 2).
  for (int pass = 0; pass < 2; ++pass)
    for (const ParticleItem& p : particles_) {
      if (p.additive != (pass == 1)) continue;
      particleData_.insert(particleData_.end(), {p.position.x, p.position.y, p.position.z, p.size,
                                                 p.color.r, p.color.g, p.color.b, p.color.a});
      if (pass == 0) ++covering;
    }
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  const size_t bytes = particleData_.size() * sizeof(float);
  // Grows with half as much again to spare and never shrinks: 1000 bytes needed reserves 1500, so
  // small increases keep the size.
  if (bytes > particleCapacity_) particleCapacity_ = bytes + bytes / 2;
  // Asking for fresh storage first lets the driver hand out new memory instead of waiting until
  // the GPU has finished reading the last frame's particles.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity_), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), particleData_.data());
  pass_->bytes += static_cast<long>(bytes);

  // The camera's right and up in the world, read from the view matrix's rows.
  const float* m = v.view.m;
  particle_.Use();
  glUniformMatrix4fv(particle_.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
  glUniform3f(particle_.Uniform("uCameraRight"), m[0], m[4], m[8]);
  glUniform3f(particle_.Uniform("uCameraUp"), m[1], m[5], m[9]);
  glBindVertexArray(quadVao_);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  const size_t stride = 8 * sizeof(float);
  auto draw = [&](size_t first, size_t count) {
    if (!count) return;
    // The range is chosen by moving the attribute pointers, which take the buffer bound to
    // GL_ARRAY_BUFFER, so particleVbo_ must still be bound. For first = 3 the records start at
    // byte 96 and their colours at 112.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(first * stride));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(first * stride + 4 * sizeof(float)));
    glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(count));
    ++pass_->draws;
    pass_->instances += static_cast<int>(count);
    pass_->triangles += 2 * static_cast<long>(count);
    State(2);
  };
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  draw(0, covering);
  // Adding keeps what is behind in full, so the glowing particles give the same result in whatever
  // order they are drawn.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  draw(covering, particles_.size() - covering);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  State(13);
  stats_.particles = static_cast<int>(particles_.size());
}

void SceneRenderer::Render(const SceneView& v, int width, int height, GLuint target) {
  // The assignment keeps stats_ in place, so pass_ can point into it across frames.
  stats_ = {};
  pass_ = &stats_.main;
  // Shape meshes no renderer holds any more are freed now and then, not every frame.
  if (++framesSincePrune_ >= 600) {
    framesSincePrune_ = 0;
    shapes_.Prune();
  }
  const Mat4 viewProj = v.projection * v.view;
  const Mat4 lightViewProj = LightViewProj(v, shadowSize_);
  const bool shadows = v.shadows && shadowFbo_;
  const ViewVolume view = ViewVolumeOf(viewProj), light = ViewVolumeOf(lightViewProj);
  // Pixels a unit of radius covers at view depth 1, and shadow-map texels per unit.
  const float pixelsPerUnit = v.projection.m[5] * 0.5f * static_cast<float>(height);
  // A radius of 40 on a 2048 map gives 25.6 texels per unit, so casters with a radius under about
  // 0.02 are dropped below.
  const float texelsPerUnit = static_cast<float>(shadowSize_) / (2 * v.shadowRadius);
  const float* vp = viewProj.m;
  // The bounding sphere of an item in the world, and the mesh it draws at `pixels` of radius.
  auto bounds = [this](const DrawItem& d, Vec3& c, float& r) {
    const float* m = d.model.m;
    // The centre is the model's origin, so the mesh radius has to be measured from there, not from
    // the middle of its box.
    c = {m[12], m[13], m[14]};
    r = WorldRadius(d.model, meshes_.Radius(MeshOf(d)));
  };
  auto detail = [this](const DrawItem& d, float pixels) {
    if (d.mesh) return pixels < kCoarseShapeBelowPixels ? shapes_.Coarse(d.mesh) : d.mesh;
    return static_cast<uint32_t>(DetailFor(d.shape, pixels));
  };
  auto onScreen = [&](const DrawItem& d, uint32_t& mesh, float& r) {
    Vec3 c;
    bounds(d, c, r);
    if (SphereOutside(view, c, r)) {
      ++stats_.culled;
      return false;
    }
    // This is the clip-space w, the depth along the view. The floor of 0.1 keeps items around or
    // behind the eye from dividing by zero or a negative number; they come out large and get the
    // fine mesh.
    const float depth = std::max(0.1f, vp[3] * c.x + vp[7] * c.y + vp[11] * c.z + vp[15]);
    // With m[5] = 1.732 and a height of 1080, pixelsPerUnit is 935, so a radius of 1 at depth 10
    // covers 93.5 pixels.
    mesh = detail(d, r * pixelsPerUnit / depth);
    return true;
  };
  // A caster's key for the shadow batches: by mesh only (the depth pass reads no texture). A
  // shadow is softened over a texel or two, so every caster draws one middle version of its
  // mesh: the coarse shape mesh, the lower sphere and capsule; one batch per mesh, whatever the
  // sizes.
  constexpr uint64_t kFaded = 1u << 23;
  auto caster = [&](const DrawItem& d, uint64_t index) {
    Vec3 c;
    float r;
    bounds(d, c, r);
    // Under a texel across, a caster's shadow is lost in the sampler's filter.
    if (r * texelsPerUnit < 0.5f || SphereOutside(light, c, r)) return;
    // The mesh sits from bit 24 up, the faded flag in bit 23 and the index below it: mesh 5 with
    // solid item 7 gives 5 * 16777216 + 7. The index has to stay under 8388608, or it would run
    // into the flag.
    shadowOrder_.push_back(static_cast<uint64_t>(ShadowMesh(d) & 0xffffu) << 24 | index);
  };

  // Batches: solids by texture then mesh, casters by mesh, water in order, see-through ones
  // back to front.
  instances_.clear();
  opaqueGroups_.clear();
  waterGroups_.clear();
  transparentGroups_.clear();
  shadowGroups_.clear();
  order_.clear();
  shadowOrder_.clear();
  for (uint32_t i = 0; i < opaque_.size(); ++i) {
    const DrawItem& d = opaque_[i];
    // Comes before the view test, because something off screen can still throw its shadow into
    // view.
    if (shadows) caster(d, i);
    uint32_t mesh;
    float r;
    if (!onScreen(d, mesh, r)) continue;
    // Large pieces go last, smallest first: the ground's layers (lake bed, shore, grass, hills)
    // each stand a little above the next larger one and everything stands on them, so drawn
    // this way most of the screen is shaded once and the rest fails the depth test early.
    const uint64_t size =
        r < 16 ? 0 : static_cast<uint64_t>(std::clamp(1.0f + 8 * std::log2(r / 16), 1.0f, 255.0f));
    // The cut to 16 bits affects only the sort order; Append gets the full texture name from the
    // item.
    const uint64_t tex = (d.texture ? d.texture : white_) & 0xffffu;
    // From the top: 8 bits of size, 16 of texture, 16 of mesh, 24 of index. The mesh is read back
    // from the key, so its id must fit 16 bits, and the index must stay under 16777216. The index
    // also settles ties, so equal items keep their order.
    order_.push_back(size << 56 | tex << 40 | static_cast<uint64_t>(mesh & 0xffffu) << 24 | i);
  }
  std::sort(order_.begin(), order_.end());
  for (uint64_t k : order_) {
    const DrawItem& d = opaque_[k & 0xffffffu];
    Append(d, static_cast<uint32_t>(k >> 24 & 0xffffu), d.texture ? d.texture : white_,
           opaqueGroups_);
  }
  if (shadows) {
    for (uint32_t i = 0; i < shadowOnly_.size(); ++i) caster(shadowOnly_[i], kFaded | i);
    std::sort(shadowOrder_.begin(), shadowOrder_.end());
    for (uint64_t k : shadowOrder_) {
      const uint64_t i = k & (kFaded - 1);
      // Every caster is given the same texture, so items that differ only in texture still share a
      // group.
      Append(k & kFaded ? shadowOnly_[i] : opaque_[i], static_cast<uint32_t>(k >> 24 & 0xffffu),
             white_, shadowGroups_);
    }
  }
  for (const DrawItem& d : water_) {
    uint32_t mesh;
    float r;
    // The view test is shared, but its choice of detail is passed over: water draws its full mesh
    // at any distance.
    if (onScreen(d, mesh, r)) Append(d, MeshOf(d), d.texture ? d.texture : white_, waterGroups_);
  }
  depthOrder_.clear();
  for (uint32_t i = 0; i < transparent_.size(); ++i) {
    const float* m = transparent_[i].model.m;
    // The squared distance is negated so that an ascending sort starts with the farthest:
    // distances 2 and 5 become -4 and -25, and -25 comes first.
    depthOrder_.push_back({-(Vec3{m[12], m[13], m[14]} - v.eye).SqrLength(), i});
  }
  std::sort(depthOrder_.begin(), depthOrder_.end());
  for (const auto& [depth, i] : depthOrder_) {
    const DrawItem& d = transparent_[i];
    uint32_t mesh;
    float r;
    if (onScreen(d, mesh, r)) Append(d, mesh, d.texture ? d.texture : white_, transparentGroups_);
  }
  // shadowOnly_ is left out because AddFaded has already put the same items into transparent_.
  stats_.items = static_cast<int>(opaque_.size() + water_.size() + transparent_.size());
  meshes_.BeginFrame();
  // Has to follow the last Append, since every group, shadows included, indexes into this one
  // array.
  meshes_.UploadInstances(instances_.data(), instances_.size(), stats_.main);

  // The shadow map is kept when the light and every caster stand as they did when it was drawn.
  uint64_t key = 0;
  if (shadows) {
    // Covers the light's matrix and each caster's mesh and model matrix. Colours are left out, as
    // they do not change a depth map. The same casters in another order merely cost a redraw.
    key = Fingerprint(14695981039346656037ull, lightViewProj.m, sizeof lightViewProj.m);
    for (const Group& g : shadowGroups_) {
      key = Fingerprint(key, &g.mesh, sizeof g.mesh);
      for (size_t i = g.first; i < g.first + g.count; ++i)
        key = Fingerprint(key, instances_[i].model, sizeof instances_[i].model);
    }
    key |= 1;  // never 0, which means "nothing drawn"
  }

  // Our world is left-handed (+Z forward), so front faces wind clockwise on screen.
  glFrontFace(GL_CW);
  // Set afresh on each call, because the interface or other drawing in between may have changed
  // them.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_DEPTH_TEST);
  // Less-or-equal rather than less: the sky lies exactly at the cleared depth and would otherwise
  // fail the test.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  State(6);
  // With shadows off the old map and its key are left alone, so switching them back on can reuse
  // the map if nothing moved.
  if (shadows && key != shadowKey_) {
    ShadowPass(lightViewProj, target);
    shadowKey_ = key;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target);

  glViewport(0, 0, width, height);
  // Colour is not cleared because solids and sky together cover every pixel. The clear obeys the
  // depth mask, so each pass that turns depth writing off must turn it on again.
  glClear(GL_DEPTH_BUFFER_BIT);
  State(2);

  // Clip space to shadow-map texture space: [-1, 1] to [0, 1] on every axis.
  Mat4 toMap;
  std::memset(toMap.m, 0, sizeof toMap.m);
  toMap.m[0] = toMap.m[5] = toMap.m[10] = 0.5f;
  toMap.m[12] = toMap.m[13] = toMap.m[14] = 0.5f;
  toMap.m[15] = 1;
  const Mat4 shadowMatrix = toMap * lightViewProj;
  SetLitUniforms(litTextured_, litTexturedAt_, v, viewProj, shadowMatrix);
  // Set second so that lit_ is the program left in use, which the next line records. In the other
  // order the first plain group would draw with the textured program.
  SetLitUniforms(lit_, litAt_, v, viewProj, shadowMatrix);
  litInUse_ = &lit_;
  glActiveTexture(GL_TEXTURE0 + kShadowTextureUnit);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  // glBindSampler takes the plain unit number, not GL_TEXTURE0 plus it. A sampler overrides the
  // filter and wrap settings of whatever texture is bound there.
  glBindSampler(kSceneTextureUnit, repeatSampler_);
  glActiveTexture(GL_TEXTURE0 + kSceneTextureUnit);
  // What the unit holds from earlier drawing is unknown, so the first textured group is made to
  // bind its own.
  boundTexture_ = 0;
  State(4);
  DrawGroups(opaqueGroups_, true);
  // The sky fills what the solids left, at the far plane, so no pixel is shaded twice.
  DrawSky(v, viewProj);

  glEnable(GL_BLEND);
  // The water blends but keeps writing depth, unlike the see-through meshes after it.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  State(2);
  if (!waterGroups_.empty()) {
    waterShader_.Use();
    glUniformMatrix4fv(waterShader_.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
    glUniform1f(waterShader_.Uniform("uTime"), v.time);
    SetVec3(waterShader_.Uniform("uToSun"), v.toSun);
    SetRgb(waterShader_.Uniform("uSunColor"), v.sunColor);
    SetVec3(waterShader_.Uniform("uEye"), v.eye);
    SetRgb(waterShader_.Uniform("uSkyTop"), v.skyTop);
    SetRgb(waterShader_.Uniform("uSkyHorizon"), v.skyHorizon);
    SetRgb(waterShader_.Uniform("uFogColor"), v.skyHorizon);
    glUniform2f(waterShader_.Uniform("uFog"), v.fogStart, v.fogEnd);
    State(10);
    DrawGroups(waterGroups_, false);
  }
  if (!transparentGroups_.empty()) {
    // The sky or water program is in use by now, so the first group must be made to select its lit
    // program again.
    litInUse_ = nullptr;
    // The order goes by each mesh's origin only, so overlapping meshes can come out of turn;
    // without depth writes neither cuts the other away.
    glDepthMask(GL_FALSE);
    DrawGroups(transparentGroups_, true);
    glDepthMask(GL_TRUE);
    State(2);
  }
  glDisable(GL_BLEND);
  // The interface drawn next samples its pictures clamped.
  glBindSampler(kSceneTextureUnit, 0);
  State(2);
  DrawParticles(v, viewProj);
  // Unbound so that later attribute or index buffer calls do not change the vertex array drawn
  // last.
  glBindVertexArray(0);
  State();
}

}  // namespace dc
