// A breakable prop of the Destruction scene: intact look, pre-placed pieces, points and the win.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace dc {

class Object;

/// On every breakable prop (which carries a renderer, a box collider and a rigid body, and
/// optionally an audio source with its breaking sound). It breaks once — on contact with an
/// object tagged "Animal", when tapped if BreakByClick, by itself after AutoDestTime if
/// AutoDestroy, or through Crushing() — hiding the intact prop, throwing its pieces, paying its
/// points into the current Destruction level and winning the level when the target is reached
/// in time.
class destruction : public Component {
 public:
  /// The broken pieces, inactive while the prop is intact; each carries a rigid body.
  std::vector<Ref<Object>> Chunks;
  /// Parts shown only while the prop is intact.
  std::vector<Ref<Object>> HidingObjs;
  /// Push given to each piece, backwards along its own forward axis.
  float ExplosionForce = 200;
  /// Spin strength given to each piece.
  float ChunksRotation = 20;
  /// The prop breaks when tapped (once).
  bool BreakByClick = false;
  /// Remove the prop `time` seconds after breaking.
  bool DestroyAftertime = true;
  /// Seconds from breaking to removal.
  float time = 15;
  /// Effect activated on breaking; optional.
  Ref<Object> FX;
  /// Break by itself AutoDestTime seconds after starting.
  bool AutoDestroy = true;
  /// Seconds for the self-break.
  float AutoDestTime = 2;
  /// Breaking pays 50 points.
  bool IsSmallProp = false;
  /// Breaking pays 100 points.
  bool IsLargeProp = false;

  /// Schedules the self-break, picks the sound's pitch (0.7..1.1), shows the intact parts.
  void Start() override;
  /// Breaks on contact with an "Animal".
  void OnCollisionEnter(const Collision& collision) override;
  /// Breaks when BreakByClick is set, and clears it.
  void OnMouseDown() override;
  /// The break: points and popup, win check, pieces thrown, removal scheduled. A prop breaks
  /// once; later calls do nothing.
  void Crushing();
  /// Destroys the prop object with everything under it.
  void DestructObject();
  /// True once the prop has broken.
  bool IsBroken() const { return broken_; }

 private:
  Routine PointTxtOff();
  Routine LevelComplete();
  void PayAndCheckWin();
  void ThrowPieces();

  bool broken_ = false;
};

}  // namespace dc
