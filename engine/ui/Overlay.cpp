// Immediate-mode pictures drawn over the whole interface for one frame.
#include "engine/ui/Overlay.h"

#include <cstdint>
#include <map>
#include <mutex>

#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace dc {

void Overlay::DrawTexture(Rect rect, std::shared_ptr<const Texture> texture) {
  // With no current world the draw is dropped, just as SetColor does nothing and GetColor reads
  // white.
  if (World* w = World::Current()) w->GetSystem<UiSystem>().AddOverlay(rect, std::move(texture));
}

void Overlay::SetColor(Color color) {
  if (World* w = World::Current()) w->GetSystem<UiSystem>().overlayColor = color;
}

namespace {
std::mutex g_captionsMutex;
// Keyed by texture id and shared by all worlds, unlike the drawing colour, which sits in a world's
// UiSystem. Callers lock g_captionsMutex first.
std::map<uint64_t, Overlay::Caption>& Captions() {
  static std::map<uint64_t, Overlay::Caption> captions;
  return captions;
}
}  // namespace

void Overlay::SetCaption(const Texture& picture, Caption caption) {
  std::lock_guard lock(g_captionsMutex);
  if (caption.text.empty())
    Captions().erase(picture.Id());
  else
    Captions()[picture.Id()] = std::move(caption);
}

// The pointer leads into the map and outlives the lock. Map nodes stay put as other captions come
// and go, so it holds until this picture's own caption is erased.
const Overlay::Caption* Overlay::CaptionOf(const Texture& picture) {
  std::lock_guard lock(g_captionsMutex);
  auto it = Captions().find(picture.Id());
  return it == Captions().end() ? nullptr : &it->second;
}

Color Overlay::GetColor() {
  World* w = World::Current();
  return w ? w->GetSystem<UiSystem>().overlayColor : Color::White();
}

}  // namespace dc
