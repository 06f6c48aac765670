/*
 * Builds a small landscape out of primitive meshes and animates it frame by frame. BuildDemoScene
 * creates the objects through the local helpers, then attaches components that carry the
 * behaviour. Those components read DesktopInput: the crocodile walks and bites, the camera turns
 * and zooms, the flame burns harder. Camera and crocodile depend on each other, since the camera
 * follows the crocodile's position while the crocodile takes its walking direction from the
 * camera's yaw. Both start at a yaw of 20, so the view opens from behind.
 */
#include "app/demo/DemoScene.h"

#include <cmath>

#include "app/input/DesktopInput.h"
#include "engine/scene/World.h"

namespace dc {
namespace {

// Alpha defaults to 1, so three numbers in braces give an opaque colour.
struct Look {
  float r, g, b, a = 1;
};

Object* Mesh(World& w, const char* name, Object* parent, MeshShape shape, Vec3 pos, Vec3 scale,
             Look c, DemoTexture tex = DemoTexture::None, Vec3 euler = {}, Vec2 tiling = {1, 1}) {
  Object* o = w.CreateObject(name, parent);
  o->SetLocalPosition(pos);
  o->SetLocalScale(scale);
  o->SetLocalEulerAngles(euler);
  auto* m = o->AddComponent<DemoMesh>();
  m->shape = shape;
  m->color[0] = c.r;
  m->color[1] = c.g;
  m->color[2] = c.b;
  m->color[3] = c.a;
  m->texture = tex;
  m->tiling = tiling;
  return o;
}

void Tree(World& w, Vec3 at, float size) {
  Object* t = w.CreateObject("Tree");
  t->SetPosition(at);
  // The scale on the root also stretches the offsets of the parts: leaves at height 3.0 end up at
  // 3.96 for a size of 1.32.
  t->SetLocalScale({size, size, size});
  Mesh(w, "Trunk", t, MeshShape::Cylinder, {0, 1.2f, 0}, {0.45f, 2.4f, 0.45f},
       {0.55f, 0.38f, 0.24f}, DemoTexture::Bark, {}, {2, 3});
  Mesh(w, "Leaves", t, MeshShape::Sphere, {0, 3.0f, 0}, {2.6f, 2.2f, 2.6f}, {0.24f, 0.55f, 0.22f});
  Mesh(w, "Leaves", t, MeshShape::Sphere, {0.5f, 3.9f, 0.2f}, {1.8f, 1.6f, 1.8f},
       {0.30f, 0.63f, 0.25f});
  Mesh(w, "Leaves", t, MeshShape::Sphere, {-0.6f, 3.5f, -0.3f}, {1.6f, 1.4f, 1.6f},
       {0.20f, 0.50f, 0.20f});
}

void Duck(World& w, Vec3 at, float yaw) {
  Object* d = w.CreateObject("Duck");
  d->SetPosition(at);
  d->SetEulerAngles({0, yaw, 0});
  Mesh(w, "Body", d, MeshShape::Sphere, {0, 0.25f, 0}, {0.55f, 0.4f, 0.8f}, {0.96f, 0.96f, 0.92f});
  Mesh(w, "Head", d, MeshShape::Sphere, {0, 0.62f, 0.32f}, {0.32f, 0.32f, 0.32f},
       {0.15f, 0.45f, 0.22f});
  Mesh(w, "Beak", d, MeshShape::Box, {0, 0.58f, 0.52f}, {0.14f, 0.07f, 0.18f}, {0.98f, 0.6f, 0.1f});
}

Object* Crocodile(World& w, Vec3 at) {
  const Look skin{0.42f, 0.62f, 0.28f}, belly{0.86f, 0.82f, 0.55f}, dark{0.25f, 0.40f, 0.18f};
  Object* c = w.CreateObject("Crocodile");
  c->SetPosition(at);
  Mesh(w, "Body", c, MeshShape::Capsule, {0, 0.55f, 0}, {1.3f, 1.45f, 0.75f}, skin,
       DemoTexture::CrocSkin, {90, 0, 0});
  Mesh(w, "Belly", c, MeshShape::Box, {0, 0.3f, 0}, {1.1f, 0.3f, 2.6f}, belly,
       DemoTexture::CrocBelly, {}, {1, 4});
  Object* head = Mesh(w, "Head", c, MeshShape::Box, {0, 0.6f, 1.9f}, {0.95f, 0.55f, 1.1f}, skin,
                      DemoTexture::CrocSkin);
  Mesh(w, "Snout", c, MeshShape::Box, {0, 0.5f, 2.9f}, {0.72f, 0.32f, 1.2f}, skin,
       DemoTexture::CrocSkin);
  for (float x : {-0.28f, 0.28f}) {
    // The head is 0.95 wide and its children inherit that, so the offset is divided by it first:
    // 0.28 / 0.95 * 0.95 puts the eye 0.28 from the middle.
    Object* eye = Mesh(w, "Eye", head, MeshShape::Sphere, {x / 0.95f, 0.55f, -0.2f},
                       {0.3f, 0.45f, 0.25f}, {0.95f, 0.9f, 0.3f});
    Mesh(w, "Pupil", eye, MeshShape::Sphere, {0, 0.1f, 0.3f}, {0.45f, 0.6f, 0.5f},
         {0.05f, 0.05f, 0.05f});
  }
  Object* jaw = Mesh(w, "Jaw", c, MeshShape::Box, {0, 0.28f, 2.55f}, {0.68f, 0.16f, 1.7f}, belly);
  // The teeth hang off the body, not the jaw, so they stay in place when the jaw turns.
  for (int i = 0; i < 5; ++i)
    for (float x : {-0.3f, 0.3f})
      Mesh(w, "Tooth", c, MeshShape::Box, {x, 0.35f, 2.3f + i * 0.3f}, {0.06f, 0.12f, 0.06f},
           {0.98f, 0.97f, 0.9f});
  for (int i = 0; i < 6; ++i)
    Mesh(w, "Ridge", c, MeshShape::Box, {0, 0.98f, 1.1f - i * 0.45f}, {0.18f, 0.14f, 0.3f}, dark);
  for (float x : {-0.72f, 0.72f})
    for (float z : {-0.9f, 0.9f})
      Mesh(w, "Leg", c, MeshShape::Box, {x, 0.2f, z}, {0.32f, 0.4f, 0.5f}, skin,
           DemoTexture::CrocSkin, {0, 0, x > 0 ? -20.0f : 20.0f});
  // An empty pivot at the root of the tail. Turning it swings the whole chain of joints below.
  Object* tail = w.CreateObject("Tail", c);
  tail->SetLocalPosition({0, 0.5f, -1.6f});
  Object* seg = tail;
  float width = 0.8f;
  for (int i = 0; i < 4; ++i) {
    // Parts are 0.85 long but set 0.75 apart, so neighbours overlap by 0.1 and show no gap. Widths
    // run 0.8, 0.6, 0.45, 0.34.
    Object* s = Mesh(w, "TailPart", seg, MeshShape::Box, {0, 0, i == 0 ? -0.3f : -0.75f},
                     {width, width * 0.55f, 0.85f}, skin, DemoTexture::CrocSkin);
    // The next part hangs off this one unscaled, so it is placed through an empty joint.
    Object* joint = w.CreateObject("Joint", seg);
    joint->SetLocalPosition(s->LocalPosition());
    seg = joint;
    width *= 0.75f;
  }
  auto* croc = c->AddComponent<DemoCroc>();
  croc->jaw = jaw;
  croc->tail = tail;
  return c;
}

}  // namespace

void DemoCamera::LateUpdate() {
  const FrameInput& in = GameObject().GetWorld()->GetSystem<DesktopInput>().State();
  // Only the first touch turns the camera; a drag of 100 units gives 30 degrees.
  if (!in.touches.empty() && in.touches.front().phase == FrameTouch::Phase::Moved)
    yaw += in.touches.front().delta.x * 0.3f;
  // Reacts to the press, not the hold, and wraps 0, 1, 2, 0. Distance and height share the factor,
  // so the viewing slope is kept: step 1 gives 7.7 back and 3.15 up.
  if (in.Action(GameAction::Zoom).down) zoomStep_ = (zoomStep_ + 1) % 3;
  const float zoom[] = {1.0f, 0.7f, 1.4f};
  Object* t = target.Get();
  Vec3 focus = t ? t->Position() : Vec3{};
  Vec3 back = Quat::Euler(0, yaw, 0) * Vec3{0, 0, -1};
  Vec3 wantEye = focus + back * (distance * zoom[zoomStep_]) + Vec3{0, height * zoom[zoomStep_], 0};
  // The share of the remaining way covered this frame: 0.1 at 60 frames a second. The clamp stops
  // a frame longer than 1/6 second from overshooting.
  float follow = Clamp01(Time::DeltaTime() * 6);
  // An eye at exactly zero counts as not placed yet and jumps to its spot, so the first frame
  // doesn't glide in from the origin.
  eye_ = eye_.SqrLength() == 0 ? wantEye : Lerp(eye_, wantEye, follow);
  look_ = focus + Vec3{0, 1.0f, 0};
}

void DemoCroc::Update() {
  World* w = GameObject().GetWorld();
  const FrameInput& in = w->GetSystem<DesktopInput>().State();
  const float dt = Time::DeltaTime();
  float yaw = 0;
  // Without a camera the yaw stays 0 and input moves along the world axes.
  if (auto* cam = w->FindFirst<DemoCamera>()) yaw = cam->yaw;
  Vec3 forward = Quat::Euler(0, yaw, 0) * Vec3::Forward();
  Vec3 right = Quat::Euler(0, yaw, 0) * Vec3::Right();
  Vec3 move = right * in.move.x + forward * in.move.y;
  Object& o = GameObject();
  // Input shorter than 0.01 is ignored, which also keeps a zero direction out of LookRotation.
  if (move.SqrLength() > 1e-4f) {
    o.SetPosition(o.Position() + move * (speed * dt));
    o.SetRotation(RotateTowards(o.Rotation(), Quat::LookRotation(move), 360 * dt));
    walk_ += dt * 10;
  }
  // A press during a running bite is dropped, so the jaw motion isn't restarted halfway.
  if (in.Action(GameAction::Bite).down && bite_ <= 0) bite_ = 0.45f;
  bite_ = std::max(0.0f, bite_ - dt);
  // Open, then snap shut.
  float open = bite_ > 0.2f ? (0.45f - bite_) / 0.25f : bite_ / 0.2f;
  if (Object* j = jaw.Get()) j->SetLocalEulerAngles({25 * Clamp01(open), 0, 0});
  if (Object* t = tail.Get())
    t->SetLocalEulerAngles(
        {0, std::sin(walk_ * 0.6f + static_cast<float>(Time::GameTime())) * 12, 0});
}

void DemoFlame::Update() {
  const float dt = Time::DeltaTime();
  World* w = GameObject().GetWorld();
  const bool roaring = w->GetSystem<DesktopInput>().State().Action(GameAction::Fire).held;
  auto random = [this] {
    // Unsigned arithmetic wraps by definition, so the sequence is repeatable from the starting
    // seed.
    seed_ = seed_ * 1664525u + 1013904223u;
    // The upper 24 bits over 2^24 fit a float exactly and give a value from 0 up to, but not
    // including, 1.
    return static_cast<float>(seed_ >> 8) / 16777216.0f;
  };
  for (int i = 0; i < count_;) {
    DemoParticle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {
      // The last live particle fills the gap, and i stays put because that one hasn't been aged
      // this frame. Order isn't kept; live particles are the first count_ entries.
      p = particles_[--count_];
      continue;
    }
    p.position += p.velocity * dt;
    p.velocity = p.velocity * (1 - dt * 0.8f) + Vec3{0, 1.2f * dt, 0};
    ++i;
  }
  // Fractions carry over between frames: 70 a second at 60 frames adds 1.17, so one is born and
  // 0.17 waits.
  spawn_ += dt * rate * (roaring ? 2.5f : 1.0f);
  const Vec3 base = GameObject().Position();
  while (spawn_ >= 1 && count_ < kMax) {
    spawn_ -= 1;
    DemoParticle& p = particles_[count_++];
    p.position = base + Vec3{(random() - 0.5f) * 0.6f, 0.2f, (random() - 0.5f) * 0.6f};
    p.velocity = Vec3{(random() - 0.5f) * 0.4f, 1.2f + random() * (roaring ? 2.5f : 1.0f),
                      (random() - 0.5f) * 0.4f};
    p.age = 0;
    p.life = 0.7f + random() * 0.6f;
    p.size = 0.35f + random() * 0.35f;
  }
  // With the pool full the debt would keep growing and burst out later. Roaring can reach this:
  // 175 a second living about 1 second exceeds the 160 slots.
  if (spawn_ > 1) spawn_ = 1;
}

void BuildDemoScene(World& w) {
  const Look grass{0.47f, 0.66f, 0.30f}, sand{0.86f, 0.78f, 0.58f};
  Mesh(w, "Ground", nullptr, MeshShape::Box, {0, -0.5f, 0}, {160, 1, 160}, grass,
       DemoTexture::Grass, {}, {40, 40});
  // Ground, sand, bed and water have their surfaces at 0, 0.05, 0.06 and 0.2, apart so that none
  // share a plane and flicker.
  Mesh(w, "Shore", nullptr, MeshShape::Box, {6, 0.0f, 14}, {30, 0.1f, 22}, sand, DemoTexture::Sand,
       {}, {8, 6});
  Mesh(w, "LakeBed", nullptr, MeshShape::Box, {6, 0.04f, 14}, {27, 0.04f, 19},
       {0.35f, 0.42f, 0.30f});
  Object* lake = Mesh(w, "Lake", nullptr, MeshShape::WaterGrid, {6, 0.2f, 14}, {27, 1, 19},
                      {0.55f, 0.85f, 0.9f, 1});
  lake->GetComponent<DemoMesh>()->water = true;

  const Vec3 trees[] = {{-12, 0, 4}, {-15, 0, 12}, {-10, 0, 20}, {-18, 0, -4}, {22, 0, 4},
                        {25, 0, 16}, {20, 0, 28},  {-6, 0, 30},  {10, 0, 32},  {-22, 0, 22},
                        {30, 0, -6}, {-28, 0, 8},  {4, 0, -16},  {-8, 0, -20}, {16, 0, -14}};
  float size = 0.8f;
  for (Vec3 t : trees) {
    Tree(w, t, size);
    // Sizes cycle through 0.8, 0.93, 1.06, 1.19 and 1.32, then start again.
    size = size > 1.25f ? 0.8f : size + 0.13f;
  }
  const Vec3 rocks[] = {{-6, 0, 9}, {19, 0, 9}, {-3, 0, 25}, {14, 0, -4}};
  for (Vec3 r : rocks)
    Mesh(w, "Rock", nullptr, MeshShape::Sphere, r, {1.8f, 0.9f, 1.4f}, {0.55f, 0.55f, 0.52f});

  Object* hut = w.CreateObject("Hut");
  hut->SetPosition({-9, 0, -7});
  hut->SetEulerAngles({0, 25, 0});
  Mesh(w, "Walls", hut, MeshShape::Box, {0, 1.25f, 0}, {4, 2.5f, 3.4f}, {0.93f, 0.86f, 0.72f});
  Mesh(w, "Door", hut, MeshShape::Box, {0, 0.9f, 1.71f}, {0.9f, 1.8f, 0.05f},
       {0.45f, 0.28f, 0.16f});
  Mesh(w, "Roof", hut, MeshShape::Box, {-1.05f, 2.9f, 0}, {2.6f, 0.2f, 3.9f}, {0.72f, 0.25f, 0.2f},
       DemoTexture::None, {0, 0, 35});
  Mesh(w, "Roof", hut, MeshShape::Box, {1.05f, 2.9f, 0}, {2.6f, 0.2f, 3.9f}, {0.72f, 0.25f, 0.2f},
       DemoTexture::None, {0, 0, -35});

  Object* fire = w.CreateObject("CampFire");
  fire->SetPosition({3, 0, -6});
  // Three logs 60 degrees apart give six evenly spaced ends.
  for (float yaw : {0.0f, 60.0f, 120.0f})
    Mesh(w, "Log", fire, MeshShape::Cylinder, {0, 0.12f, 0}, {0.22f, 1.4f, 0.22f},
         {0.42f, 0.27f, 0.15f}, DemoTexture::Bark, {90, yaw, 0});
  fire->AddComponent<DemoFlame>();

  Duck(w, {2, 0.2f, 12}, 30);
  Duck(w, {9, 0.2f, 16}, 200);
  Duck(w, {12, 0.2f, 10}, 110);

  Object* croc = Crocodile(w, {0, 0, 0});
  croc->SetEulerAngles({0, 20, 0});
  auto* cam = w.CreateObject("Main Camera")->AddComponent<DemoCamera>();
  cam->target = croc;
  cam->yaw = 20;
}

}  // namespace dc
