#include "app/render/WorldPainter.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "app/demo/DemoScene.h"
#include "engine/scene/World.h"

namespace dc {
namespace {

// Small pictures for the demo scene, so textures can be seen working before the game's own
// procedural skins arrive.
std::vector<uint8_t> DemoPixels(DemoTexture which, int size) {
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 255);
  uint32_t seed = 7u + static_cast<uint32_t>(which) * 97u;
  auto noise = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float v = 1;
      switch (which) {
        case DemoTexture::Grass:
          v = 0.82f + 0.18f * noise();
          break;
        case DemoTexture::Sand:
          v = 0.9f + 0.1f * noise();
          break;
        case DemoTexture::Bark:
          v = 0.75f + 0.25f * std::fabs(std::sin(x * 0.8f + std::sin(y * 0.15f) * 2)) *
                          (0.8f + 0.2f * noise());
          break;
        case DemoTexture::CrocSkin: {
          // Rows of scales with dark seams.
          int cell = size / 8;
          int row = y / cell;
          int cx = (x + (row % 2) * cell / 2) % cell, cy = y % cell;
          float edge = std::min({cx, cy, cell - 1 - cx, cell - 1 - cy}) / (cell * 0.5f);
          v = 0.62f + 0.38f * std::sqrt(Clamp01(edge * 2.2f)) * (0.9f + 0.1f * noise());
          break;
        }
        case DemoTexture::CrocBelly:
          v = (y / (size / 8)) % 2 ? 0.86f : 1.0f;
          break;
        default:
          break;
      }
      uint8_t c = static_cast<uint8_t>(Clamp01(v) * 255);
      uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = p[1] = p[2] = c;
    }
  return px;
}

}  // namespace

GLuint WorldPainter::DemoTextureId(int which) {
  if (which <= 0 || which >= static_cast<int>(DemoTexture::Count)) return 0;
  GLuint& t = demoTextures_[which];
  if (!t) {
    const int size = 64;
    std::vector<uint8_t> px = DemoPixels(static_cast<DemoTexture>(which), size);
    // Keys far above any texture id of the game, so the two never meet in the cache.
    t = textures_.Get(0xDE30000000000000ull + which, size, size, px.data());
  }
  return t;
}

void WorldPainter::Visit(const Object& o, const Mat4& parent, SceneRenderer& renderer) {
  if (!o.ActiveInHierarchy()) return;
  const Mat4 world = parent * Mat4::TRS(o.LocalPosition(), o.LocalRotation(), o.LocalScale());
  if (const auto* m = o.GetComponent<DemoMesh>(); m && m->Enabled()) {
    DrawItem d;
    d.shape = m->shape;
    d.model = world;
    d.color = {m->color[0], m->color[1], m->color[2], m->color[3]};
    d.texture = DemoTextureId(static_cast<int>(m->texture));
    d.uvScale = m->tiling;
    if (m->water)
      renderer.AddWater(d);
    else
      renderer.Add(d);
  }
  if (const auto* f = o.GetComponent<DemoFlame>(); f && f->Enabled()) {
    for (int i = 0; i < f->Count(); ++i) {
      const DemoParticle& p = f->Particles()[i];
      float t = p.age / p.life;
      ParticleItem item;
      item.position = p.position;
      item.size = p.size * (1 - 0.5f * t);
      item.color = {1.0f, 0.85f - 0.6f * t, 0.3f - 0.3f * t, 0.9f * (1 - t)};
      item.additive = true;
      renderer.AddParticle(item);
    }
  }
  for (const Object* c : o.Children()) Visit(*c, world, renderer);
}

void WorldPainter::Collect(World& world, SceneRenderer& renderer) {
  renderer.Clear();
  const Mat4 identity;
  for (const Object* root : world.Roots()) Visit(*root, identity, renderer);
}

SceneView WorldPainter::View(World& world, int width, int height) const {
  SceneView v;
  const float aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
  Vec3 eye{0, 8, -14}, look{0, 0, 0};
  float fov = 50;
  if (const auto* cam = world.FindFirst<DemoCamera>()) {
    eye = cam->Eye();
    look = cam->LookAt();
    fov = cam->fieldOfView;
    if ((eye - look).SqrLength() < 1e-6f) eye = look + Vec3{0, 4, -10};
  }
  v.view = Mat4::LookAt(eye, look, Vec3::Up());
  v.projection = Mat4::Perspective(fov, aspect, 0.3f, 400);
  v.eye = eye;
  v.focus = look;
  v.time = static_cast<float>(world.GetTime().gameTime);
  return v;
}

}  // namespace dc
