// A pick-up in the stand-alone Career scene that gives a spent fire ration back.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Object;
class PlayCore;
namespace kit {
struct Palette;
}

/// A glowing fire jar: when the crocodile runs into it and its manager's ration takes the refill
/// (a breath had been spent), the jar is used up and hides; with nothing spent it stays.
class FirePickup : public Component {
 public:
  /// The crocodile; a touch by it or any of its parts counts.
  Ref<Object> crocodile;
  /// The play manager whose fire ration the jar refills.
  Ref<PlayCore> ration;

  /// A touch by the crocodile takes the jar if the ration's refill does.
  void OnTriggerEnter(Collider& other) override;
};

namespace props {
/// A fire jar at `pos` under `parent`: trigger, looks, spin and minimap marker; the scene binds
/// its `crocodile` and `ration`.
FirePickup* FireJar(const kit::Palette& pal, Object* parent, Vec3 pos);
}  // namespace props

}  // namespace dc
