// Interface layout: anchors, pivot and size against the 1280x720 reference.
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/input/Screen.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"

namespace dc {
namespace {
// Turns anchors, pivots and local scales into screen pixels. ScreenRect climbs from the object to
// the nearest canvas, then applies Place from the outermost object inward, each resulting frame
// being the parent of the next. Frames stay in canvas units until the canvas scale factor is
// applied once at the end.
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

RectTransform::Frame RectTransform::Place(const Frame& parent, Vec2 localScale) const {
  Vec2 aMin = Mul(parent.size, anchorMin), aMax = Mul(parent.size, anchorMax);
  Vec2 size = aMax - aMin + sizeDelta;
  Vec2 pivotPoint = aMin + Mul(aMax - aMin, pivot) + anchoredPosition;
  // At width 100, pivot 0.5 and local scale 2 the corner lies 100 left of the pivot point, so
  // scaling leaves the pivot where it was.
  Vec2 corner = pivotPoint - Mul(Mul(size, pivot), localScale);
  Frame f;
  f.origin = parent.origin + Mul(parent.scale, corner);
  f.scale = Mul(parent.scale, localScale);
  f.size = size;
  return f;
}

Rect RectTransform::ScreenRect() const {
  std::vector<const Object*> chain;
  const Canvas* canvas = nullptr;
  for (const Object* o = &GameObject(); o; o = o->Parent()) {
    if ((canvas = o->GetComponent<Canvas>())) break;
    chain.push_back(o);
  }
  float s = canvas ? canvas->ScaleFactor() : 1.0f;
  Frame f;
  f.size = canvas ? canvas->CanvasSize()
                  : Vec2{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (const auto* rt = (*it)->GetComponent<RectTransform>()) {
      Vec3 ls = (*it)->LocalScale();
      f = rt->Place(f, {ls.x, ls.y});
    }
  Vec2 size = Mul(f.size, f.scale) * s;
  return {f.origin.x * s, f.origin.y * s, size.x, size.y};
}

}  // namespace dc
