// Immediate-mode pictures drawn over the whole interface for one frame.
#include "engine/ui/Overlay.h"

#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace dc {

void Overlay::DrawTexture(Rect rect, std::shared_ptr<const Texture> texture) {
  if (World* w = World::Current()) w->GetSystem<UiSystem>().AddOverlay(rect, std::move(texture));
}

void Overlay::SetColor(Color color) {
  if (World* w = World::Current()) w->GetSystem<UiSystem>().overlayColor = color;
}

Color Overlay::GetColor() {
  World* w = World::Current();
  return w ? w->GetSystem<UiSystem>().overlayColor : Color::White();
}

}  // namespace dc
