// Walks the world into draw lists: solid batches, see-through meshes, water, particles.
#include "app/render/WorldPainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

namespace dc {

// Turns the object tree into the renderer's draw lists and builds the view to draw them with.
// Collect() empties the lists, finds this frame's line of sight, then lets Visit() descend from
// each root, handing every child its parent's world matrix. The sight has to be settled before the
// walk, because Visit() asks BlockingAlpha() about scenery that may fade. View() reads the main
// camera afresh and uses nothing Collect() stored.
MeshShape ShapeOf(PrimitiveShape s) {
  switch (s) {
    case PrimitiveShape::Box:
      return MeshShape::Box;
    case PrimitiveShape::Sphere:
      return MeshShape::Sphere;
    case PrimitiveShape::Cylinder:
      return MeshShape::Cylinder;
    case PrimitiveShape::Capsule:
      return MeshShape::Capsule;
    case PrimitiveShape::Plane:
      return MeshShape::Plane;
    case PrimitiveShape::Peak:
      return MeshShape::Peak;
  }
  return MeshShape::Box;
}

namespace {

bool IsWater(const Material& m) {
  static constexpr char kWater[] = "water";
  if (m.name.size() < sizeof kWater - 1) return false;
  // Only the name is lowered, so kWater must stay in lower case. The bound leaves out its closing
  // zero: "WaterLake" and "WATERFALL" match, while "Wat" already failed on length.
  for (size_t i = 0; i + 1 < sizeof kWater; ++i)
    if (std::tolower(static_cast<unsigned char>(m.name[i])) != kWater[i]) return false;
  return true;
}

// The length of each basis column is that axis's scale, whatever the rotation: scales of 1, 3 and
// 2 give 3. Taking the largest keeps a radius wide enough for unevenly scaled objects.
float MaxAxis(const Mat4& m) {
  const float* a = m.m;
  return std::sqrt(std::max({a[0] * a[0] + a[1] * a[1] + a[2] * a[2],
                             a[4] * a[4] + a[5] * a[5] + a[6] * a[6],
                             a[8] * a[8] + a[9] * a[9] + a[10] * a[10]}));
}

// Warm, bright particles (flames, sparks, the level-up burst) glow; the rest cover.
bool Glows(const ParticleColor& c) { return c.r > 0.8f && c.g > 0.3f && c.b < 0.6f; }

}  // namespace

// Elements 12 to 14 hold the translation, so the object's pivot is taken as the centre of its
// sphere.
float WorldPainter::BlockingAlpha(const Mat4& model, float radius) const {
  if (!hasSight_) return 1;
  return BlockingFade(eye_, target_, {model.m[12], model.m[13], model.m[14]}, radius);
}

void WorldPainter::Visit(const Object& o, const Mat4& parent, SceneRenderer& renderer) {
  // Returning here skips the whole branch, children included.
  if (!o.ActiveInHierarchy()) return;
  const Mat4 world = parent * Mat4::TRS(o.LocalPosition(), o.LocalRotation(), o.LocalScale());
  for (const auto& c : o.Components()) {
    if (c->IsDestroyed() || !c->Enabled()) continue;
    if (const auto* mr = dynamic_cast<const MeshRenderer*>(c.get())) {
      DrawItem d;
      d.shape = ShapeOf(mr->shape);
      if (mr->mesh) d.mesh = renderer.MeshId(mr->mesh);
      d.model = world;
      const Material* m = mr->materials.empty() ? nullptr : mr->materials.front().get();
      if (m) {
        d.color = {m->color.r, m->color.g, m->color.b, m->color.a};
        d.texture = m->mainTexture ? textures_.Get(m->mainTexture) : 0;
        d.uvScale = m->mainTextureScale;
        d.uvOffset = m->mainTextureOffset;
      }
      // Tested before fading, so water never takes the fadeWhenBlocking path.
      if (m && IsWater(*m)) {
        if (d.shape == MeshShape::Plane) d.shape = MeshShape::WaterGrid;
        renderer.AddWater(d);
      } else if (mr->fadeWhenBlocking && d.color.a >= 0.999f) {
        // A primitive has no mesh to ask, so half a unit is its radius before scaling: a scale of
        // 4 gives 2.
        const float radius = MaxAxis(world) * (mr->mesh ? mr->mesh->Radius() : 0.5f);
        const float alpha = BlockingAlpha(world, radius);
        // A piece that is as good as opaque stays in the solid list.
        if (alpha < 0.999f) {
          d.color.a = alpha;
          renderer.AddFaded(d);
        } else {
          renderer.Add(d);
        }
      } else {
        renderer.Add(d);
      }
    } else if (const auto* ps = dynamic_cast<const ParticleSystem*>(c.get())) {
      for (const Particle& p : ps->Particles()) {
        ParticleItem item;
        item.position = p.position;
        item.color = {p.color.r, p.color.g, p.color.b, p.color.a};
        item.additive = Glows(p.color);
        // Drawn larger than simulated and swelling with age, so a flame reads as a tongue of
        // fire over its reach and blood as a spray, not a few specks.
        const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
        // Glowing particles grow from 1.3 to 2.7 times their size, the rest from 1.6 to 2.4. A
        // glowing one of size 0.2 at half its life is drawn at 0.4.
        item.size = p.size * (item.additive ? 1.3f + 1.4f * life : 1.6f + 0.8f * life);
        renderer.AddParticle(item);
      }
    }
  }
  for (const Object* child : o.Children()) Visit(*child, world, renderer);
}

void WorldPainter::Collect(World& world, SceneRenderer& renderer) {
  // Visit() only adds, so without this the last frame's items would be drawn again.
  renderer.Clear();
  // The line the camera must see along: to a little above what its live rig follows.
  hasSight_ = false;
  if (const Camera* cam = Camera::Main())
    if (const auto* brain = cam->GameObject().GetComponent<CameraBrain>())
      if (const VirtualCameraBase* live = brain->ActiveVirtualCamera())
        if (const Object* followed = live->follow.Get()) {
          // Set only once a followed object is found; otherwise eye_ and target_ keep old values
          // that BlockingAlpha() must not use.
          hasSight_ = true;
          eye_ = cam->GameObject().Position();
          target_ = followed->Position() + Vec3{0, 0.6f, 0};
        }
  const Mat4 identity;
  for (const Object* root : world.Roots()) Visit(*root, identity, renderer);
}

SceneView WorldPainter::View(World& world, int width, int height) const {
  SceneView v;
  v.time = static_cast<float>(world.GetTime().gameTime);
  const Camera* cam = Camera::Main();
  if (!cam) {
    const float aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
    v.eye = {0, 12, -20};
    v.focus = {};
    v.view = Mat4::LookAt(v.eye, v.focus, Vec3::Up());
    v.projection = Mat4::Perspective(60, aspect, 0.3f, 1000);
    return v;
  }
  const Object& o = cam->GameObject();
  v.view = cam->ViewMatrix();
  v.projection = cam->ProjectionMatrix();
  v.eye = o.Position();
  // Shadows centre on what the live rig follows (the player), else a little ahead of the camera.
  v.focus = v.eye + o.Forward() * 15;
  if (const auto* brain = o.GetComponent<CameraBrain>())
    if (const VirtualCameraBase* live = brain->ActiveVirtualCamera())
      if (const Object* followed = live->follow.Get()) v.focus = followed->Position();
  // Fog is complete by the far plane, so distant things are not seen being cut off. The start is
  // then held to half of the limited end: a far plane of 100 allows an end of 100 and a start of
  // 50 at most.
  v.fogEnd = std::min(v.fogEnd, cam->farClipPlane);
  v.fogStart = std::min(v.fogStart, v.fogEnd * 0.5f);
  return v;
}

}  // namespace dc
