// The canvas: an interface root with its sorting order.
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace dc {

float Canvas::ScaleFactor() const {
  float rw = referenceResolution.x > 0 ? referenceResolution.x : 1280;
  float rh = referenceResolution.y > 0 ? referenceResolution.y : 720;
  float m = Clamp01(matchWidthOrHeight == matchWidthOrHeight ? matchWidthOrHeight : 0.5f);
  // Blending in log space keeps halving and doubling symmetric.
  float logW = std::log2(Screen::Width() / rw), logH = std::log2(Screen::Height() / rh);
  return std::exp2(logW + (logH - logW) * m);
}

Vec2 Canvas::CanvasSize() const {
  float s = ScaleFactor();
  return {Screen::Width() / s, Screen::Height() / s};
}

void Canvas::OnEnable() {
  if (World* w = GameObject().GetWorld()) w->GetSystem<UiSystem>().AddCanvas(this);
}

void Canvas::OnDisable() {
  if (World* w = GameObject().GetWorld())
    if (auto* ui = w->FindSystem<UiSystem>()) ui->RemoveCanvas(this);
}

}  // namespace dc
