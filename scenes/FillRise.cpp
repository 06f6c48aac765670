// The loading bar's fill-up.
#include "scenes/FillRise.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace dc {

// Starts over on each enable, so a bar shown again fills again.
void FillRise::OnEnable() {
  elapsed_ = 0;
  if (bar) bar->SetFillAmount(0);
}

void FillRise::Update() {
  if (!bar || elapsed_ >= duration) return;
  elapsed_ += Time::DeltaTime();
  // Capped because the last frame usually oversteps: 1.52 of 1.5 seconds still gives 1.
  bar->SetFillAmount(duration > 0 ? std::min(elapsed_ / duration, 1.0f) : 1.0f);
}

}  // namespace dc
