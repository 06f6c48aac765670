// A soft band that sweeps across a button.
#include "engine/ui/ButtonShine.h"

#include <cmath>

#include "engine/time/Time.h"

namespace dc {

void ButtonShine::Update() { elapsed_ += Time::UnscaledDeltaTime(); }

float ButtonShine::Progress() const {
  float sweep = duration > 0 ? duration : 0.01f;
  double cycle = sweep + (interval > 0 ? interval : 0);
  double t = std::fmod(elapsed_, cycle);
  return t < sweep ? static_cast<float>(t / sweep) : -1.0f;
}

}  // namespace dc
