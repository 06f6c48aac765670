// A pick-up in the stand-alone Career scene that gives a spent fire ration back.
#pragma once

#include <functional>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Object;
namespace kit {
struct Palette;
}

/// A glowing fire jar: when the crocodile runs into it and `refill` takes it (a breath had been
/// spent), the jar is used up and hides; with nothing spent it stays for a later pass.
class FirePickup : public Component {
 public:
  /// The crocodile; a touch by it or any of its parts counts.
  Ref<Object> crocodile;
  /// Gives the ration back; false when nothing was spent, so the jar stays.
  std::function<bool()> refill;

  /// A touch by the crocodile takes the jar if `refill` does.
  void OnTriggerEnter(Collider& other) override;
};

namespace props {
/// A fire jar at `pos` under `parent`: trigger, looks, spin and minimap marker; the scene binds
/// its `crocodile` and `refill`.
FirePickup* FireJar(const kit::Palette& pal, Object* parent, Vec3 pos);
}  // namespace props

}  // namespace dc
