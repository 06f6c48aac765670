#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/frontend/MeshBuilder.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace dc {

class World;

/// Named pictures the demo scene's meshes use, made in code at start-up.
enum class DemoTexture : uint8_t { None, Grass, Sand, Bark, CrocSkin, CrocBelly, Count };

/// A mesh of the frontend's demo scene: shape, colour and an optional picture.
class DemoMesh : public Component {
 public:
  MeshShape shape = MeshShape::Box;
  float color[4] = {1, 1, 1, 1};
  DemoTexture texture = DemoTexture::None;
  /// Picture repeats across the surface.
  Vec2 tiling{1, 1};
  /// Drawn with the water shader.
  bool water = false;
};

/// A camera looking at a target from behind and above; mouse drag or the right stick turns it
/// around the target, C steps the zoom.
class DemoCamera : public Component {
 public:
  Ref<Object> target;
  float distance = 11;
  float height = 4.5f;
  float fieldOfView = 50;
  float yaw = 0;

  Vec3 Eye() const { return eye_; }
  Vec3 LookAt() const { return look_; }
  void LateUpdate() override;

 private:
  Vec3 eye_, look_;
  int zoomStep_ = 0;
};

/// Walks the crocodile with the movement input relative to the camera, and snaps its jaw on a
/// bite.
class DemoCroc : public Component {
 public:
  Ref<Object> jaw;
  Ref<Object> tail;
  float speed = 6;
  void Update() override;

 private:
  float bite_ = 0;
  float walk_ = 0;
};

/// One live particle of a DemoFlame.
struct DemoParticle {
  Vec3 position, velocity;
  float age = 0, life = 0, size = 0;
};

/// A small camp fire: flame particles rising and fading, glowing while fire is held.
class DemoFlame : public Component {
 public:
  static constexpr int kMax = 160;
  float rate = 70;  ///< particles a second
  void Update() override;
  const std::array<DemoParticle, kMax>& Particles() const { return particles_; }
  int Count() const { return count_; }

 private:
  std::array<DemoParticle, kMax> particles_{};
  int count_ = 0;
  float spawn_ = 0;
  uint32_t seed_ = 12345;
};

/// Name of the demo scene.
inline constexpr const char* kDemoSceneName = "FrontendDemo";

/// Builds the demo: land, a lake, trees, rocks, a hut, a camp fire and a crocodile.
void BuildDemoScene(World& world);

}  // namespace dc
