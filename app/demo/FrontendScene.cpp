// The frontend's own check scene "FrontendCheck": buttons, bars, minimap, sky and land to draw.
#include "app/demo/FrontendScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/Minimap.h"
#include "engine/camera/MinimapMarker.h"
#include "engine/camera/OrbitFollowCamera.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/scene/World.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace dc {
namespace {

using MaterialPtr = std::shared_ptr<Material>;

// The lake, in world units.
constexpr float kLakeX = 6, kLakeZ = 14, kLakeW = 27, kLakeD = 19;

// Colour, texture and tiling are overwritten on whatever the library returns for the name, so
// calls that share a name must pass the same values or the last one wins. Leaving out the texture
// sets it to null.
MaterialPtr Mat(World& w, const std::string& name, Color c, std::shared_ptr<Texture> tex = nullptr,
                Vec2 tiling = {1, 1}) {
  MaterialPtr m = w.GetSystem<MaterialLibrary>().Get(name);
  m->color = c;
  m->mainTexture = std::move(tex);
  m->mainTextureScale = tiling;
  return m;
}

// The material comes in ready-made and is held by pointer, so meshes given the same one change
// together when it is recoloured.
Object* Mesh(World& w, const char* name, Object* parent, PrimitiveShape shape, Vec3 pos, Vec3 scale,
             const MaterialPtr& m, Vec3 euler = {}) {
  Object* o = w.CreateObject(name, parent);
  o->SetLocalPosition(pos);
  o->SetLocalScale(scale);
  o->SetLocalEulerAngles(euler);
  o->AddComponent<MeshRenderer>(shape, m);
  return o;
}

// A round, softly edged button face (the game ships no picture files).
std::shared_ptr<Texture> Disc(int size) {
  // The cast comes before the multiplication, so the byte count is worked out in size_t and not in
  // int.
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Pixel centres are mapped to -1..1, which keeps the disc symmetric: for size 128 the first
      // column lands on -0.996 and the last on 0.996.
      float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
      float r = std::sqrt(dx * dx + dy * dy);
      // (1 - r) * size / 2 is the distance to the rim in pixels, so alpha fades over the outermost
      // pixel only. Half a pixel inside gives 0.5, and corners beyond the rim clamp to 0.
      float a = Clamp01((1 - r) * size * 0.5f);
      // Darkens by up to 0.25 towards the rim, starting at r = 0.75, and by up to 0.12 across the
      // half where dy is positive. The lowest result inside the disc stays above 0.63, so the byte
      // conversion can't go negative. The face is grey so that each Image can give it its own
      // colour.
      float shade = 1 - 0.25f * Clamp01((r - 0.75f) * 4) - 0.12f * Clamp01(dy);
      uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = p[1] = p[2] = static_cast<uint8_t>(255 * shade);
      p[3] = static_cast<uint8_t>(255 * a);
    }
  return Texture::FromRGBA(size, size, px, "disc");
}

// Both anchors sit on one point, so the rect keeps its size when the parent grows. Giving pivot
// the same value as anchor turns pos into a plain margin from that corner; offsets from a corner
// with a 1 in it are negative to go inwards.
RectTransform* Place(Object* o, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = pivot;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

// The text rect covers the whole parent, so the alignment places the words relative to the parent
// and no position is needed.
Text* Label(World& w, Object* parent, const char* name, const std::string& s, int size,
            TextAnchor align = TextAnchor::MiddleCenter) {
  Object* o = w.CreateObject(name, parent);
  o->AddComponent<RectTransform>()->StretchToParent();
  auto* t = o->AddComponent<Text>(s);
  t->fontSize = size;
  t->alignment = align;
  t->bold = true;
  return t;
}

// Anchored at the {1, 1} corner with a centred pivot, so pos is the way from that corner to the
// middle of the button. The caller adds the listeners to the returned Button.
Button* RoundButton(World& w, Object* canvas, const char* name, Vec2 pos, float size, Color c,
                    const std::shared_ptr<Texture>& disc, const char* caption) {
  Object* o = w.CreateObject(name, canvas);
  Place(o, {1, 1}, pos, {size, size});
  o->AddComponent<Image>(disc, c);
  auto* b = o->AddComponent<Button>();
  // The caption scales with the button: 150 gives a font size of 30, 110 gives 22 and 80 gives 16.
  Label(w, o, "Caption", caption, static_cast<int>(size * 0.2f));
  return b;
}

// Materials are passed in so that all trees share three of them instead of looking them up per
// tree.
void Tree(World& w, Vec3 at, float size, const MaterialPtr& bark, const MaterialPtr& leaves,
          const MaterialPtr& leavesLight) {
  Object* t = w.CreateObject("Tree");
  t->SetPosition(at);
  t->SetLocalScale({size, size, size});
  Mesh(w, "Trunk", t, PrimitiveShape::Cylinder, {0, 1.2f, 0}, {0.45f, 2.4f, 0.45f}, bark);
  Mesh(w, "Leaves", t, PrimitiveShape::Sphere, {0, 3.0f, 0}, {2.6f, 2.2f, 2.6f}, leaves);
  Mesh(w, "Leaves", t, PrimitiveShape::Sphere, {0.5f, 3.9f, 0.2f}, {1.8f, 1.6f, 1.8f}, leavesLight);
  Mesh(w, "Leaves", t, PrimitiveShape::Sphere, {-0.6f, 3.5f, -0.3f}, {1.6f, 1.4f, 1.6f}, leaves);
}

void Duck(World& w, Vec3 at, float yaw) {
  Object* d = w.CreateObject("Duck");
  d->SetTag("SmallEnemy");
  d->SetPosition(at);
  d->SetEulerAngles({0, yaw, 0});
  // Each duck asks for its materials by name with the same fixed values, so repeated calls leave
  // the colours as they were.
  Mesh(w, "Body", d, PrimitiveShape::Sphere, {0, 0.25f, 0}, {0.55f, 0.4f, 0.8f},
       Mat(w, "DuckWhite", {0.96f, 0.96f, 0.92f}));
  Mesh(w, "Head", d, PrimitiveShape::Sphere, {0, 0.62f, 0.32f}, {0.32f, 0.32f, 0.32f},
       Mat(w, "DuckGreen", {0.15f, 0.45f, 0.22f}));
  Mesh(w, "Beak", d, PrimitiveShape::Box, {0, 0.58f, 0.52f}, {0.14f, 0.07f, 0.18f},
       Mat(w, "DuckBeak", {0.98f, 0.6f, 0.1f}));
  auto* m = d->AddComponent<MinimapMarker>();
  m->color = 0xFFE24AFF;
}

// Sets up either the crocodile's breath or the camp fire. The shared values come first and the
// branches override them, so the camp fire's paler startColor must stay after the common one.
ParticleSystem* Flames(Object* o, bool breath) {
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->startColor = {1.0f, 0.82f, 0.3f, 0.95f};
  ps->endColor = {0.95f, 0.25f, 0.05f, 0};
  ps->colorOverLifetime = true;
  // Particles live in world space, so flames already in the air stay where they were when the
  // crocodile walks or turns.
  ps->simulationSpace = ParticleSpace::World;
  ps->randomSeed = breath ? 11 : 7;
  if (breath) {
    // The breath waits for FireOn. At 90 a second and 0.5 seconds of life about 45 particles are
    // alive, and a speed of 9 carries them roughly 4.5 units.
    ps->playOnAwake = false;
    ps->rateOverTime = 90;
    ps->startSpeed = 9;
    ps->startLifetime = 0.5f;
    ps->startSize = 0.7f;
    ps->shapeAngle = 10;
  } else {
    ps->startColor = {1.0f, 0.7f, 0.25f, 0.55f};
    ps->rateOverTime = 22;
    ps->startSpeed = 1.4f;
    ps->startLifetime = 0.9f;
    ps->startSize = 0.5f;
    ps->shapeAngle = 18;
    ps->shapeRadius = 0.25f;
  }
  return ps;
}

// Skin and belly are handed in because the caller may recolour them; the remaining materials are
// fetched by name here. The parts that move or make effects are stored in DemoCroc, which does the
// animating.
Object* Crocodile(World& w, Vec3 at, const MaterialPtr& skin, const MaterialPtr& belly) {
  const MaterialPtr dark = Mat(w, "CrocRidge", {0.22f, 0.36f, 0.16f});
  const MaterialPtr white = Mat(w, "Teeth", {0.98f, 0.97f, 0.9f});
  Object* c = w.CreateObject("Crocodile");
  c->SetTag("Player");
  c->SetPosition(at);
  Mesh(w, "Body", c, PrimitiveShape::Capsule, {0, 0.55f, 0}, {1.3f, 1.45f, 0.75f}, skin,
       {90, 0, 0});
  Mesh(w, "Belly", c, PrimitiveShape::Box, {0, 0.3f, 0}, {1.1f, 0.3f, 2.6f}, belly);
  Object* head =
      Mesh(w, "Head", c, PrimitiveShape::Box, {0, 0.6f, 1.9f}, {0.95f, 0.55f, 1.1f}, skin);
  Mesh(w, "Snout", c, PrimitiveShape::Box, {0, 0.5f, 2.9f}, {0.72f, 0.32f, 1.2f}, skin);
  for (float x : {-0.28f, 0.28f}) {
    // Offsets and scale are multiplied by the head's {0.95, 0.55, 1.1}. Height 0.55 becomes 0.30,
    // just above the head's half height of 0.275, and the uneven eye scale comes out nearly round
    // at about 0.29, 0.25 and 0.28.
    Object* eye = Mesh(w, "Eye", head, PrimitiveShape::Sphere, {x / 0.95f, 0.55f, -0.2f},
                       {0.3f, 0.45f, 0.25f}, Mat(w, "CrocEye", {0.95f, 0.9f, 0.3f}));
    Mesh(w, "Pupil", eye, PrimitiveShape::Sphere, {0, 0.1f, 0.3f}, {0.45f, 0.6f, 0.5f},
         Mat(w, "Pupil", {0.05f, 0.05f, 0.05f}));
  }
  // A direct child of the body, so Update can turn it without moving the teeth, which are placed
  // on the body too.
  Object* jaw =
      Mesh(w, "Jaw", c, PrimitiveShape::Box, {0, 0.28f, 2.55f}, {0.68f, 0.16f, 1.7f}, belly);
  for (int i = 0; i < 5; ++i)
    for (float x : {-0.3f, 0.3f})
      Mesh(w, "Tooth", c, PrimitiveShape::Box, {x, 0.35f, 2.3f + i * 0.3f}, {0.06f, 0.12f, 0.06f},
           white);
  for (int i = 0; i < 6; ++i)
    Mesh(w, "Ridge", c, PrimitiveShape::Box, {0, 0.98f, 1.1f - i * 0.45f}, {0.18f, 0.14f, 0.3f},
         dark);
  // The sign of the roll follows the side, so left and right legs lean as mirror images.
  for (float x : {-0.72f, 0.72f})
    for (float z : {-0.9f, 0.9f})
      Mesh(w, "Leg", c, PrimitiveShape::Box, {x, 0.2f, z}, {0.32f, 0.4f, 0.5f}, skin,
           {0, 0, x > 0 ? -20.0f : 20.0f});
  Object* tail = w.CreateObject("Tail", c);
  tail->SetLocalPosition({0, 0.5f, -1.6f});
  Object* joint = tail;
  float width = 0.8f;
  for (int i = 0; i < 4; ++i) {
    // The first part sits close to the pivot, and later ones step back 0.75 each: centres at -0.3,
    // -1.05, -1.8 and -2.55 from the tail's root.
    const Vec3 at{0, 0, i == 0 ? -0.3f : -0.75f};
    Mesh(w, "TailPart", joint, PrimitiveShape::Box, at, {width, width * 0.55f, 0.85f}, skin);
    // Each part hangs off an unscaled joint, so the tail bends without shearing.
    Object* next = w.CreateObject("Joint", joint);
    next->SetLocalPosition(at);
    joint = next;
    width *= 0.75f;
  }
  // Placed at the front face of the snout, 2.9 + 1.2 / 2 = 3.5, so flames start outside the mesh.
  Object* mouth = w.CreateObject("Mouth", c);
  mouth->SetLocalPosition({0, 0.5f, 3.5f});
  auto* croc = c->AddComponent<DemoCroc>();
  croc->jaw = jaw;
  croc->tail = tail;
  croc->flame = Flames(mouth, true);
  Object* bloodObject = w.CreateObject("Blood", c);
  bloodObject->SetLocalPosition({0, 0.5f, 3.2f});
  // Tilts the spray's forward direction 60 degrees upwards, and gravity then brings the drops down
  // again.
  bloodObject->SetLocalEulerAngles({-60, 0, 0});
  auto* blood = bloodObject->AddComponent<ParticleSystem>();
  blood->playOnAwake = false;
  blood->looping = false;
  blood->duration = 0.3f;
  // With no steady rate, no looping and no start on awake, each Play gives a single burst of 30.
  blood->rateOverTime = 0;
  blood->burstCount = 30;
  blood->startSpeed = 3.5f;
  blood->startLifetime = 0.7f;
  blood->startSize = 0.22f;
  blood->shapeAngle = 40;
  blood->gravityModifier = 1;
  blood->startColor = {0.6f, 0.03f, 0.03f, 1};
  blood->simulationSpace = ParticleSpace::World;
  croc->blood = blood;
  croc->voice = c->AddComponent<AudioSource>();
  auto* marker = c->AddComponent<MinimapMarker>();
  marker->color = 0x7CFF6BFF;
  marker->icon = MarkerIcon::Arrow;
  marker->size = 1.4f;
  return c;
}

// Tests x and z only, 0.5 inside the water's edge: x between -7 and 19, z between 5 and 23, with
// the limits themselves outside. Height is ignored, so sinking doesn't change the answer.
bool InLake(Vec3 p) {
  return std::fabs(p.x - kLakeX) < kLakeW * 0.5f - 0.5f &&
         std::fabs(p.z - kLakeZ) < kLakeD * 0.5f - 0.5f;
}

}  // namespace

// Runs on the button press and only starts the timer, the spray and the sound; Update moves the
// jaw. Calls during the 0.45 seconds of a running bite do nothing, so effects can't stack up.
void DemoCroc::Bite() {
  if (bite_ > 0) return;
  bite_ = 0.45f;
  if (ParticleSystem* b = blood.Get()) b->Play();
  if (AudioSource* v = voice.Get()) v->PlayOneShot(Audio::Clip("bite"));
}

// Starts the breath, which goes on until FireOff stops it, so the two must stay wired as a pair.
// The sound is a one-shot that FireOff leaves alone.
void DemoCroc::FireOn() {
  if (ParticleSystem* f = flame.Get()) f->Play();
  if (AudioSource* v = voice.Get()) v->PlayOneShot(Audio::Clip("fire"), 0.8f);
}

void DemoCroc::FireOff() {
  if (ParticleSystem* f = flame.Get()) f->Stop();
}

// Steps the lens angle through 50, 38 and 62 and leaves the distance alone. The entry at index 0
// equals the angle the scene gives the rig, so a full round ends on the opening view.
void DemoCroc::Zoom() {
  zoom_ = (zoom_ + 1) % 3;
  const float fov[] = {50, 38, 62};
  if (OrbitFollowCamera* r = rig.Get()) r->lens.fieldOfView = fov[zoom_];
}

void DemoCroc::Update() {
  const float dt = Time::DeltaTime();
  // Movement follows the rig's horizontal angle. With no rig it falls back to 0, the world axes.
  const float yaw = rig ? rig->xAxisValue : 0;
  const Quat turn = Quat::Euler(0, yaw, 0);
  const Vec2 in = Input::MoveAxis();
  Vec3 move = turn * Vec3::Right() * in.x + turn * Vec3::Forward() * in.y;
  Object& o = GameObject();
  Vec3 p = o.Position();
  // Decided from the position before this frame's step, so crossing the edge changes speed and
  // depth one frame later.
  const bool swimming = InLake(p);
  // The squared limit means a length of 0.01. Below it the heading is kept, since a near-zero
  // vector has no usable direction for LookRotation.
  if (move.SqrLength() > 1e-4f) {
    p += move * (speed * (swimming ? 0.7f : 1.0f) * dt);
    // Turning is limited to 300 degrees a second, so facing about takes 0.6 seconds while the step
    // itself already goes the new way.
    o.SetRotation(RotateTowards(o.Rotation(), Quat::LookRotation(move), 300 * dt));
    walk_ += dt * 10;
  }
  // Half under water while swimming.
  p.y = MoveTowards(p.y, swimming ? -0.3f : 0.0f, dt * 2);
  // Written even when standing still, because the height may still be easing towards its goal: the
  // full 0.3 at 2 units a second takes 0.15 seconds.
  o.SetPosition(p);
  bite_ = std::max(0.0f, bite_ - dt);
  // The two halves meet at 1 when 0.2 seconds are left, so the jaw doesn't jump: 0.325 left gives
  // 0.5 on the way open, 0.1 left gives 0.5 on the way shut.
  const float open = bite_ > 0.2f ? (0.45f - bite_) / 0.25f : bite_ / 0.2f;
  if (Object* j = jaw.Get()) j->SetLocalEulerAngles({25 * Clamp01(open), 0, 0});
  // Game time keeps the tail swaying gently at rest, and walk_ adds 10 * 0.6 = 6 radians a second
  // while moving. The swing stays within 12 degrees either way.
  if (Object* t = tail.Get())
    t->SetLocalEulerAngles(
        {0, std::sin(walk_ * 0.6f + static_cast<float>(Time::GameTime())) * 12, 0});
}

void DemoControls::Update() {
  if (Input::TouchCount() > 0) {
    const Touch t = Input::GetTouch(0);
    // deltaPosition is already the movement for this frame, so it isn't multiplied by the frame
    // time.
    if (t.phase == TouchPhase::Moved)
      if (OrbitFollowCamera* r = rig.Get()) r->xAxisValue += t.deltaPosition.x * rotationSpeed;
  }
  if (Input::GetKeyDown(KeyCode::Escape)) {
    // The time scale itself is the pause state, so there is no separate flag to fall out of step.
    // Resuming sets 1, whatever the scale was before: 0.5 becomes 0 and then 1.
    const bool pause = Time::TimeScale() > 0;
    Time::SetTimeScale(pause ? 0.0f : 1.0f);
    if (Object* p = pausePanel.Get()) p->SetActive(pause);
  }
}

// The picture is made once here and kept, so OnGUI only has to draw it. 8 by 64 pixels are enough
// because a smooth gradient survives stretching.
void DemoOverlay::Awake() {
  cover_ =
      ProceduralTexture::Gradient(8, 64, {0.20f, 0.34f, 0.58f}, {0.02f, 0.04f, 0.10f}, "LoadingAd");
}

void DemoOverlay::OnGUI() {
  // Read on every call, so changing the setting shows or hides the cover without rebuilding the
  // scene. Values other than 1 draw nothing.
  if (Prefs::GetInt("FrontendOverlay") != 1) return;
  Overlay::SetColor(Color::White());
  Overlay::DrawTexture(
      {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}, cover_);
}

// The order follows the dependencies: materials before meshes, the crocodile before the rig that
// follows it, and both before the buttons and controls that point at them.
void BuildFrontendScene(World& w) {
  // The noise is near white, between 0.82 and 1, so the material's colour sets the hue and the
  // texture only adds variation.
  const MaterialPtr grass = Mat(
      w, "Grass", {0.50f, 0.70f, 0.32f},
      ProceduralTexture::Noise(64, 64, {0.82f, 0.82f, 0.82f}, {1, 1, 1}, 3, 4, "grass"), {40, 40});
  const MaterialPtr sand =
      Mat(w, "Sand", {0.88f, 0.80f, 0.60f},
          ProceduralTexture::Noise(64, 64, {0.9f, 0.9f, 0.9f}, {1, 1, 1}, 5, 3, "sand"), {8, 6});
  const MaterialPtr bark = Mat(
      w, "Bark", {0.55f, 0.38f, 0.24f},
      ProceduralTexture::Stripes(32, 32, 4, {0.8f, 0.8f, 0.8f}, {1, 1, 1}, true, "bark"), {2, 3});
  const MaterialPtr leaves = Mat(w, "Leaves", {0.24f, 0.55f, 0.22f});
  const MaterialPtr leavesLight = Mat(w, "LeavesLight", {0.30f, 0.63f, 0.25f});
  const MaterialPtr rock = Mat(w, "Rock", {0.55f, 0.55f, 0.52f});

  // The crocodile's two skin materials, shared by every part and kept across loads.
  const MaterialPtr skin =
      Mat(w, "CrocodileSkin", {0.42f, 0.62f, 0.28f},
          ProceduralTexture::Noise(64, 64, {0.70f, 0.74f, 0.68f}, {1, 1, 1}, 21, 3, "scales"));
  const MaterialPtr belly =
      Mat(w, "CrocodileBelly", {0.86f, 0.82f, 0.55f},
          ProceduralTexture::Stripes(32, 32, 4, {0.86f, 0.86f, 0.86f}, {1, 1, 1}, false, "belly"));
  skin->keepAcrossLoads = belly->keepAcrossLoads = true;
  // Recolouring the two shared materials changes all parts that use them at once. It must come
  // after the Mat calls, which set the default colours again on each build; that is also how the
  // green skin returns when the setting is no longer 1.
  if (Prefs::GetInt("FrontendSkin") == 1) {
    skin->color = {0.85f, 0.35f, 0.12f};
    skin->mainTexture =
        ProceduralTexture::Stripes(64, 64, 6, {0.35f, 0.2f, 0.1f}, {1, 1, 1}, false, "tiger");
    belly->color = {0.98f, 0.9f, 0.7f};
  }

  // Land around a hole for the lake: four grass fields, a sand rim, and the lake bed below.
  const float shore = 1.5f, half = 80;
  // The hole is the lake plus a 1.5 wide rim on each side: x from -9 to 21 and z from 3 to 25.
  const float x0 = kLakeX - kLakeW * 0.5f - shore, x1 = kLakeX + kLakeW * 0.5f + shore;
  const float z0 = kLakeZ - kLakeD * 0.5f - shore, z1 = kLakeZ + kLakeD * 0.5f + shore;
  // Takes edges and the height of the upper face, and turns them into the centre and size a box
  // needs. Boxes are 1 thick, hence top - 0.5: the first shore strip gets centre {6, -0.47, 3.75}
  // and size {30, 1, 1.5}.
  auto slab = [&](const char* name, float ax, float bx, float az, float bz, float top,
                  const MaterialPtr& m) {
    Mesh(w, name, nullptr, PrimitiveShape::Box, {(ax + bx) * 0.5f, top - 0.5f, (az + bz) * 0.5f},
         {bx - ax, 1, bz - az}, m);
  };
  // Two strips run the full width and two shorter ones fill the sides between z0 and z1, so the
  // fields touch without overlapping.
  slab("Ground", -half, half, -half, z0, 0, grass);
  slab("Ground", -half, half, z1, half, 0, grass);
  slab("Ground", -half, x0, z0, z1, 0, grass);
  slab("Ground", x1, half, z0, z1, 0, grass);
  // The rim fills the outer 1.5 of the hole, leaving exactly the 27 by 19 of the water open. The
  // side strips stop short of the end strips, so no corner is covered twice.
  slab("Shore", x0, x1, z0, z0 + shore, 0.03f, sand);
  slab("Shore", x0, x1, z1 - shore, z1, 0.03f, sand);
  slab("Shore", x0, x0 + shore, z0 + shore, z1 - shore, 0.03f, sand);
  slab("Shore", x1 - shore, x1, z0 + shore, z1 - shore, 0.03f, sand);
  slab("LakeBed", x0, x1, z0, z1, -1.2f, Mat(w, "LakeBed", {0.55f, 0.52f, 0.38f}));
  // The water lies at 0.15, above both grass and sand, and the ducks below are placed at the same
  // height to float on it.
  Mesh(w, "Lake", nullptr, PrimitiveShape::Plane, {kLakeX, 0.15f, kLakeZ}, {kLakeW, 1, kLakeD},
       Mat(w, "Water", {0.55f, 0.85f, 0.9f}));

  const Vec3 trees[] = {{-12, 0, 4}, {-15, 0, 12}, {-10, 0, 20}, {-18, 0, -4}, {22, 0, 4},
                        {25, 0, 16}, {20, 0, 28},  {-6, 0, 30},  {10, 0, 32},  {-22, 0, 22},
                        {30, 0, -6}, {-28, 0, 8},  {4, 0, -16},  {-8, 0, -20}, {16, 0, -14}};
  float size = 0.8f;
  for (Vec3 t : trees) {
    Tree(w, t, size, bark, leaves, leavesLight);
    // Starting over after 1.32 gives five sizes, used three times over by the 15 trees.
    size = size > 1.25f ? 0.8f : size + 0.13f;
  }
  for (Vec3 r : {Vec3{-6, 0, 9}, Vec3{19, 0, 9}, Vec3{-3, 0, 25}, Vec3{14, 0, -4}})
    Mesh(w, "Rock", nullptr, PrimitiveShape::Sphere, r, {1.8f, 0.9f, 1.4f}, rock);

  Object* hut = w.CreateObject("Hut");
  hut->SetPosition({-9, 0, -7});
  hut->SetEulerAngles({0, 25, 0});
  const MaterialPtr roof = Mat(w, "Roof", {0.72f, 0.25f, 0.2f});
  Mesh(w, "Walls", hut, PrimitiveShape::Box, {0, 1.25f, 0}, {4, 2.5f, 3.4f},
       Mat(w, "Walls", {0.93f, 0.86f, 0.72f}));
  Mesh(w, "Door", hut, PrimitiveShape::Box, {0, 0.9f, 1.71f}, {0.9f, 1.8f, 0.05f},
       Mat(w, "Door", {0.45f, 0.28f, 0.16f}));
  // The slabs lean 35 degrees in opposite directions. Half of 2.6 * cos 35 is about 1.06, close to
  // the offset of 1.05, so their upper edges meet at the ridge.
  Mesh(w, "Roof", hut, PrimitiveShape::Box, {-1.05f, 2.9f, 0}, {2.6f, 0.2f, 3.9f}, roof,
       {0, 0, 35});
  Mesh(w, "Roof", hut, PrimitiveShape::Box, {1.05f, 2.9f, 0}, {2.6f, 0.2f, 3.9f}, roof,
       {0, 0, -35});

  Object* fire = w.CreateObject("CampFire");
  fire->SetPosition({3, 0, -6});
  for (float yaw : {0.0f, 60.0f, 120.0f})
    Mesh(w, "Log", fire, PrimitiveShape::Cylinder, {0, 0.12f, 0}, {0.22f, 1.4f, 0.22f}, bark,
         {90, yaw, 0});
  // The flames get a child object of their own, so turning it by -90 to point the particles
  // upwards leaves the logs lying flat.
  Object* flames = w.CreateObject("Flames", fire);
  flames->SetLocalPosition({0, 0.2f, 0});
  flames->SetLocalEulerAngles({-90, 0, 0});
  Flames(flames, false);
  auto* fireMarker = fire->AddComponent<MinimapMarker>();
  fireMarker->color = 0xFF8A2AFF;
  fireMarker->icon = MarkerIcon::Star;

  Duck(w, {2, 0.15f, 12}, 30);
  Duck(w, {9, 0.15f, 16}, 200);
  Duck(w, {12, 0.15f, 10}, 110);

  Object* croc = Crocodile(w, {0, 0, 0}, skin, belly);
  // The same 20 degrees go into the rig's xAxisValue below, so the view starts behind the
  // crocodile. Change both together.
  croc->SetEulerAngles({0, 20, 0});
  auto* crocControl = croc->GetComponent<DemoCroc>();

  Object* camObject = w.CreateObject("Main Camera");
  camObject->SetTag("MainCamera");
  camObject->AddComponent<Camera>()->fieldOfView = 50;
  camObject->AddComponent<CameraBrain>();
  Object* rigObject = w.CreateObject("PlayerVCam");
  // DemoControls turns this rig and DemoCroc zooms it; neither touches the Camera component
  // directly. Camera and lens start at the same 50.
  auto* rig = rigObject->AddComponent<OrbitFollowCamera>();
  rig->follow = croc;
  rig->lookAt = croc;
  rig->orbits = {Orbit{7.5f, 6, 50}, Orbit{4.0f, 10, 50}, Orbit{1.2f, 8, 50}};
  rig->lens.fieldOfView = 50;
  rig->xAxisValue = 20;
  rig->damping = 0.15f;
  // Set only now because the rig needed the crocodile first. Without this link walking would
  // ignore the view and Zoom would have no lens to change.
  crocControl->rig = rig;

  // The play interface, laid out on the 1280x720 reference.
  const auto disc = Disc(128);
  Object* canvas = w.CreateObject("GameCanvas");
  canvas->AddComponent<Canvas>();

  Object* healthBack = w.CreateObject("HealthBar", canvas);
  Place(healthBack, {0, 0}, {24, 24}, {300, 34}, {0, 0});
  healthBack->AddComponent<Panel>(Color{0.08f, 0.1f, 0.08f, 0.75f});
  Object* health = w.CreateObject("HealthSystem", healthBack);
  health->AddComponent<RectTransform>()->StretchToParent();
  Object* fill = w.CreateObject("Fill", health);
  auto* fillRect = fill->AddComponent<RectTransform>();
  fillRect->StretchToParent();
  fill->AddComponent<Image>(nullptr, Color{0.30f, 0.85f, 0.30f});
  auto* slider = health->AddComponent<Slider>();
  // The slider is given its fill rect before its value, so SetValue has something to act on.
  slider->fillRect = fillRect;
  slider->SetValue(0.72f);
  Label(w, healthBack, "HealthLabel", "HEALTH", 18);

  Object* level = w.CreateObject("LvlProgress", canvas);
  Place(level, {0, 0}, {24, 70}, {64, 64}, {0, 0});
  level->AddComponent<Image>(disc, Color{0.1f, 0.12f, 0.1f, 0.7f});
  Object* ring = w.CreateObject("LvlProgressBar", level);
  ring->AddComponent<RectTransform>()->StretchToParent();
  // A full disc cut to a sector; 0.65 covers 234 degrees. The 44 wide disc placed over the middle
  // of this 64 wide one leaves a visible ring 10 wide.
  auto* ringImage = ring->AddComponent<Image>(disc, Color{1.0f, 0.78f, 0.2f});
  ringImage->fillMethod = FillMethod::Radial360;
  ringImage->fillOrigin = 2;
  ringImage->SetFillAmount(0.65f);
  Object* levelText = w.CreateObject("LevelNumber", level);
  Place(levelText, {0.5f, 0.5f}, {}, {44, 44});
  levelText->AddComponent<Image>(disc, Color{0.12f, 0.2f, 0.12f});
  Label(w, levelText, "Level", "3", 22);

  Object* timer = w.CreateObject("TimerPanel", canvas);
  Place(timer, {0.5f, 0}, {0, 24}, {260, 48}, {0.5f, 0});
  timer->AddComponent<Panel>(Color{0.08f, 0.1f, 0.08f, 0.75f});
  Label(w, timer, "TimerText", "<color=#FFD54A>TIME</color>  01:30", 26);

  Object* target = w.CreateObject("RemainingTarget", canvas);
  // The timer above spans 24 to 72 from the edge, so starting at 80 leaves a gap of 8.
  Place(target, {0.5f, 0}, {0, 80}, {420, 34}, {0.5f, 0});
  Label(w, target, "TargetText", "CATCH <color=#FFE24A>3</color> DUCKS", 22);

  Object* mapObject = w.CreateObject("Minimap", canvas);
  Place(mapObject, {1, 0}, {-24, 24}, {190, 190}, {1, 0});
  auto* minimap = mapObject->AddComponent<Minimap>();
  minimap->target = croc;
  minimap->range = 40;

  // The three buttons are spaced by hand around this one, which covers 35 to 185 from the corner
  // both ways. FIRE starts at 215 along x and ZOOM at 220 along y, so resizing one means checking
  // the others.
  Button* attack =
      RoundButton(w, canvas, "AttackBttn", {-110, -110}, 150, {0.86f, 0.22f, 0.18f}, disc, "BITE");
  // Bound to the press and not to the finished click, so the bite starts as soon as the finger
  // lands.
  attack->onPress.AddListener(crocControl, &DemoCroc::Bite);
  attack->GameObject().AddComponent<ButtonShine>();
  Button* fireButton =
      RoundButton(w, canvas, "FireBttn", {-270, -80}, 110, {1.0f, 0.55f, 0.1f}, disc, "FIRE");
  fireButton->onPress.AddListener(crocControl, &DemoCroc::FireOn);
  fireButton->onRelease.AddListener(crocControl, &DemoCroc::FireOff);
  Button* zoom =
      RoundButton(w, canvas, "ZoomBttn", {-90, -260}, 80, {0.25f, 0.55f, 0.95f}, disc, "ZOOM");
  zoom->onClick.AddListener(crocControl, &DemoCroc::Zoom);

  Object* help = w.CreateObject("Help", canvas);
  Place(help, {0, 1}, {24, -20}, {640, 30}, {0, 1});
  // Fixed text, so a changed key binding has to be changed here as well.
  auto* helpText = help->AddComponent<Text>(
      "WASD move   drag turn   J bite   K fire   C zoom   Esc pause   F1 inspector");
  helpText->fontSize = 16;
  helpText->color = {1, 1, 1, 0.7f};
  helpText->alignment = TextAnchor::LowerLeft;

  Object* pause = w.CreateObject("PausePanel", canvas);
  pause->AddComponent<RectTransform>()->StretchToParent();
  pause->AddComponent<Panel>(Color{0, 0, 0, 0.55f});
  Label(w, pause, "Paused", "PAUSED", 64);
  // Hidden once its contents are built; DemoControls shows it when time is stopped.
  pause->SetActive(false);

  // Kept on an object outside the pause panel, so hiding the panel doesn't take away the code that
  // has to show it again.
  auto* controls = w.CreateObject("Controls")->AddComponent<DemoControls>();
  controls->rig = rig;
  controls->pausePanel = pause;
  w.CreateObject("Overlay")->AddComponent<DemoOverlay>();
  auto* music = w.CreateObject("Music")->AddComponent<AudioSource>();
  music->clip = w.GetSystem<AudioSystem>().NamedClip("music_calm");
  music->loop = true;
  music->volume = 0.35f;
  // Nothing here calls Play, so the music depends on this flag to start.
  music->playOnAwake = true;
}

}  // namespace dc
