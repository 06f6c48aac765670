// The bonus meter's back-and-forth sweep.
#include "scenes/MeterSweep.h"

#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/Slider.h"

namespace dc {

void MeterSweep::Update() {
  if (!meter || period <= 0) return;
  phase_ = std::fmod(phase_ + Time::DeltaTime() / period, 1.0f);
  meter->SetValue(phase_ < 0.5f ? phase_ * 2 : 2 - phase_ * 2);
}

}  // namespace dc
