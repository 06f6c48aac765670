// The interface system: the draw list and tap routing.
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace dc {
namespace {

// Flattens the registered canvases into one back-to-front list of placed objects, used both to
// draw and to route taps. Layout builds the list anew on each call; DrawList walks it forwards and
// HitTest backwards, so the topmost object is hit first. BeginFrame passes the latched touches to
// PointerDown, PointerUp and PointerCancel, which share a map from pointer to pressed button. A
// press that meets no interface goes on to the world raycast.
bool CatchesTaps(const Object& o) {
  for (const auto& c : o.Components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get());
        g && !c->IsDestroyed() && g->Enabled() && g->raycastTarget)
      return true;
  return false;
}

}  // namespace

UiSystem::UiSystem(World&) : worldTap_(&UiSystem::TapWorldObject) {}

bool UiSystem::TapWorldObject(Vec2 point) {
  Camera* camera = Camera::Main();
  if (!camera) return false;
  Ray ray = camera->ScreenPointToRay(point);
  RaycastHit hit;
  if (!Physics::Raycast(ray.origin, ray.direction, camera->farClipPlane, hit) || !hit.collider)
    return false;
  // Any collider hit counts as a world tap, whether or not something handles the message.
  hit.collider->GameObject().SendMouseDown();
  return true;
}

void UiSystem::AddCanvas(Canvas* canvas) {
  // A canvas listed twice would be laid out, drawn and hit-tested twice.
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
    canvases_.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

std::vector<UiSystem::Element> UiSystem::Layout() {
  std::vector<Canvas*> order = canvases_;
  std::stable_sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) {
    // Equal sorting orders fall back to the object id, not to the order of registration.
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->GameObject().Id() < b->GameObject().Id();
  });
  std::vector<Element> out;
  for (Canvas* canvas : order) {
    Object* root = &canvas->GameObject();
    float s = canvas->ScaleFactor();
    RectTransform::Frame frame;
    frame.size = canvas->CanvasSize();
    // Depth first, parents before children: the order things draw in.
    auto visit = [&](auto& self, Object* o, const RectTransform::Frame& parent) -> void {
      // Returning before the children are visited hides the whole subtree, from drawing and from
      // taps.
      if (!o->ActiveSelf()) return;
      // An object without a RectTransform passes its parent's frame on unchanged.
      RectTransform::Frame f = parent;
      if (o != root) {
        if (o->GetComponent<Canvas>()) return;  // a tree of its own, or hidden with it
        if (auto* rt = o->GetComponent<RectTransform>()) {
          Vec3 ls = o->LocalScale();
          f = rt->Place(parent, {ls.x, ls.y});
        }
      }
      // A slider moves its fill before the fill (a descendant) is placed.
      if (auto* slider = o->GetComponent<Slider>()) slider->Refresh();
      // Frames are in canvas units and `s` turns them into pixels: a width of 200 at object scale
      // 0.5 on a canvas scale of 1.5 gives 150.
      out.push_back(
          {o,
           {f.origin.x * s, f.origin.y * s, f.size.x * f.scale.x * s, f.size.y * f.scale.y * s},
           // Fonts and corners follow the objects' own scale too (a screen fitted to its safe
           // area, a popping label), by the smaller of its two axes.
           s * std::min(std::fabs(f.scale.x), std::fabs(f.scale.y)),
           root});
      for (Object* child : o->Children()) self(self, child, f);
    };
    visit(visit, root, frame);
  }
  return out;
}

Button* UiSystem::HandlerOf(const Element& e) const {
  // Climbing lets an icon or label inside a button press that button. The canvas object itself is
  // checked before the climb stops.
  for (Object* o = e.object; o; o = o->Parent()) {
    if (Button* b = o->GetComponent<Button>()) return b;
    if (o == e.canvasObject) break;
  }
  return nullptr;
}

UiHit UiSystem::HitTest(Vec2 point) {
  std::vector<Element> elements = Layout();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->rect.Contains(point)) continue;
    bool catches = CatchesTaps(*it->object);
    // A Button takes taps even with no catching graphic of its own; other objects need one.
    if (!catches && !it->object->GetComponent<Button>()) continue;
    if (Button* b = HandlerOf(*it)) {
      if (b->IsUsable()) return {UiHit::Kind::Button, b};
      continue;  // a dead button lets the tap through
    }
    // Blocked, unlike None, keeps PointerDown from trying the world, so a plain panel shields the
    // scene behind it.
    return {UiHit::Kind::Blocked, nullptr};
  }
  return {};
}

UiHit UiSystem::PointerDown(Vec2 point, int pointerId) {
  PointerCancel(pointerId);  // a down without an up ends the old press first
  UiHit hit = HitTest(point);
  if (hit.kind == UiHit::Kind::Button) {
    pressed_[pointerId] = Ref<Button>(hit.button);
    // The count is of pointers holding the button. With two fingers it goes 1, 2, 1, 0, so onPress
    // runs for the first down and onRelease for the last up.
    if (hit.button->pressCount_.n++ == 0) hit.button->onPress.Invoke();
  } else if (hit.kind == UiHit::Kind::None && worldTap_) {
    if (worldTap_(point)) hit.kind = UiHit::Kind::World;
  }
  return hit;
}

void UiSystem::PointerUp(Vec2 point, int pointerId) {
  auto it = pressed_.find(pointerId);
  if (it == pressed_.end()) return;
  Ref<Button> ref = it->second;
  // Erased before any handler runs, since a handler may press or cancel pointers itself and change
  // the map.
  pressed_.erase(it);
  Button* b = ref.Get();
  if (!b) return;
  if (b->pressCount_.n > 0 && --b->pressCount_.n == 0) b->onRelease.Invoke();
  // Tested after onRelease, which may have changed the interface. The click needs the same button
  // under the pointer; sliding off loses the click but not the release.
  UiHit over = HitTest(point);
  if (over.kind == UiHit::Kind::Button && over.button == b) b->onClick.Invoke();
}

// Ends a press as PointerUp does, but without a click.
void UiSystem::PointerCancel(int pointerId) {
  auto it = pressed_.find(pointerId);
  if (it == pressed_.end()) return;
  Ref<Button> ref = it->second;
  pressed_.erase(it);
  if (Button* b = ref.Get(); b && b->pressCount_.n > 0 && --b->pressCount_.n == 0)
    b->onRelease.Invoke();
}

// Returns what the press hit, even if its handlers then changed the interface.
UiHit UiSystem::Tap(Vec2 point) {
  UiHit hit = PointerDown(point, kScriptPointer);
  PointerUp(point, kScriptPointer);
  return hit;
}

UiHit UiSystem::TapCentre(const Object& object) {
  const auto* rt = object.GetComponent<RectTransform>();
  if (!rt) {
    LogWarning("tap on '" + object.Name() + "' ignored: it has no RectTransform");
    return {};
  }
  // Goes through the ordinary hit test, so whatever covers the object's centre takes the tap
  // instead.
  return Tap(rt->ScreenRect().Center());
}

void UiSystem::BeginFrame(World& world) {
  auto* input = world.FindSystem<InputSystem>();
  if (!input) return;
  // Handlers may change the interface, never the latched input; a copy keeps the loop simple.
  std::vector<Touch> touches = input->State().touches;
  for (const Touch& t : touches) {
    switch (t.phase) {
      case TouchPhase::Began:
        PointerDown(t.position, t.fingerId);
        break;
      case TouchPhase::Ended:
        PointerUp(t.position, t.fingerId);
        break;
      case TouchPhase::Canceled:
        PointerCancel(t.fingerId);
        break;
      // Movement needs no work here, because PointerUp tests the final position.
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        break;
    }
  }
}

void UiSystem::AfterLateUpdate(World&, float) {
  // An overlay lasts until this call and must be added again to stay. The colour resets too, so a
  // tint does not reach later overlays.
  overlay_.clear();
  overlayColor = Color::White();
}

void UiSystem::SceneUnloaded(World&) {
  // Held presses are forgotten without onRelease.
  pressed_.clear();
  overlay_.clear();
}

void UiSystem::AddOverlay(Rect rect, std::shared_ptr<const Texture> texture) {
  if (!texture) {
    if (!warnedMissingOverlay_) LogWarning("Overlay::DrawTexture without a texture: nothing drawn");
    warnedMissingOverlay_ = true;
    return;
  }
  // The colour is copied now; changing overlayColor later affects only overlays added after that.
  overlay_.push_back({rect, std::move(texture), overlayColor});
}

std::vector<UiDrawItem> UiSystem::DrawList() {
  std::vector<UiDrawItem> items;
  for (const Element& e : Layout()) {
    Color tint = Color::White();
    // Tints only the graphics on the button's own object; those on its children stay white.
    if (const Button* b = e.object->GetComponent<Button>()) tint = b->TintColor();
    for (const auto& c : e.object->Components()) {
      if (c->IsDestroyed() || !c->Enabled()) continue;
      if (const auto* g = dynamic_cast<const Graphic*>(c.get())) {
        UiDrawItem item;
        item.kind = dynamic_cast<const Image*>(g)  ? UiDrawItem::Kind::Image
                    : dynamic_cast<const Text*>(g) ? UiDrawItem::Kind::Text
                                                   : UiDrawItem::Kind::Panel;
        item.rect = e.rect;
        item.tint = tint;
        // Points at the live component, so the list must be used before that component is
        // destroyed.
        item.graphic = g;
        item.scale = e.scale;
        items.push_back(item);
      }
    }
    // Added after the object's own graphics, so the shine lies over them but under its children. A
    // negative progress adds nothing.
    if (const auto* shine = e.object->GetComponent<ButtonShine>();
        shine && shine->Enabled() && shine->Progress() >= 0) {
      UiDrawItem item;
      item.kind = UiDrawItem::Kind::Shine;
      item.rect = e.rect;
      item.shine = shine;
      item.scale = e.scale;
      items.push_back(item);
    }
  }
  return items;
}

}  // namespace dc
