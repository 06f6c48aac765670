// The frontend's own check scene "FrontendCheck": buttons, bars, minimap, sky and land to draw.
#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class World;
class Object;
class OrbitFollowCamera;
class ParticleSystem;
class AudioSource;
class Texture;

/// Name of the frontend's own scene: a small lake-side level with a crocodile, prey and the
/// play interface. It is the first scene while the game registers none, and the scene the
/// screenshot smoke test looks at. Store keys it reads: "FrontendSkin" (1 gives the crocodile
/// its second skin through the two shared skin materials) and "FrontendOverlay" (1 covers the
/// screen with the loading picture, as the ad manager's overlay does).
inline constexpr const char* kFrontendSceneName = "FrontendCheck";

/// Builds the frontend scene into `world`.
void BuildFrontendScene(World& world);

/// Walks the crocodile with the movement input relative to the camera, bites on the attack
/// button and breathes fire while the fire button is held.
class DemoCroc : public Component {
 public:
  Ref<Object> jaw;             ///< opens on a bite
  Ref<Object> tail;            ///< sways while walking
  Ref<OrbitFollowCamera> rig;  ///< movement is relative to its heading
  Ref<ParticleSystem> flame;   ///< the fire breath
  Ref<ParticleSystem> blood;   ///< a burst on each bite
  Ref<AudioSource> voice;      ///< bite and fire sounds
  float speed = 6;             ///< walking speed, units a second (slower swimming)

  /// The attack button's press.
  void Bite();
  /// The fire button's press and release.
  void FireOn();
  void FireOff();
  /// The zoom button: steps the rig's field of view.
  void Zoom();
  /// Walks, swims, and animates the jaw and tail.
  void Update() override;

 private:
  float bite_ = 0;
  float walk_ = 0;
  int zoom_ = 0;
};

/// Turns the camera rig with a touch drag (the mouse, a finger or the right stick), and pauses
/// on the back key.
class DemoControls : public Component {
 public:
  Ref<OrbitFollowCamera> rig;  ///< turned by the drag
  Ref<Object> pausePanel;      ///< shown while paused
  float rotationSpeed = 0.3f;  ///< degrees per pixel of drag
  /// Reads the first touch's drag and the back key.
  void Update() override;
};

/// Draws the loading picture over the whole screen while "FrontendOverlay" is 1.
class DemoOverlay : public Component {
 public:
  /// Makes the picture.
  void Awake() override;
  /// Draws the cover when the store key asks for it.
  void OnGUI() override;

 private:
  std::shared_ptr<const Texture> cover_;
};

}  // namespace dc
