// The bots' fingers on buttons and panels, and where the flame reaches.
#include "app/runner/BotHands.h"

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "play/PlayerController.h"

namespace dc::bot {

bool Live(const Object* o) { return o && o->ActiveInHierarchy() && !o->IsPendingDestroy(); }

float GroundDistance(Vec3 a, Vec3 b) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  return std::sqrt(dx * dx + dz * dz);
}

const BoxCollider* FlameVolume(const PlayerController* pc) {
  const ParticleSystem* flame = pc ? pc->FireParticle.Get() : nullptr;
  // The child count is tested first, so Child(0) is asked for only when a child exists.
  if (!flame || flame->GameObject().ChildCount() == 0) return nullptr;
  const Object* volume = flame->GameObject().Child(0);
  return volume ? volume->GetComponent<BoxCollider>() : nullptr;
}

bool InBox(const BoxCollider& volume, Vec3 point, float margin) {
  // The point is taken into the volume's own space, so a turned box is tested along its own axes.
  // With size.x 4 and margin 0.5, local x passes from -2.5 to 2.5, both ends included.
  const Vec3 local = volume.GameObject().InverseTransformPoint(point) - volume.center;
  return std::abs(local.x) <= volume.size.x * 0.5f + margin &&
         std::abs(local.z) <= volume.size.z * 0.5f + margin;
}

bool Press(World& world, Button* b, bool down, int pointer, Via& via,
           const std::function<void(Vec2 centre)>& overlayHit) {
  UiSystem& ui = world.GetSystem<UiSystem>();
  // Letting go is not refused: it returns true even with nothing held, and clears via even when b
  // is null.
  if (!down) {
    if (via == Via::Ui) {
      const RectTransform* rt = b ? b->GameObject().GetComponent<RectTransform>() : nullptr;
      // If the button or its rectangle has gone, the pointer is lifted at the origin, so the
      // interface still gets an up for the earlier down.
      ui.PointerUp(rt ? rt->ScreenRect().Center() : Vec2{}, pointer);
    } else if (via == Via::Direct && b) {
      b->onRelease.Invoke();
      b->onClick.Invoke();
    }
    via = Via::None;
    return true;
  }
  // via is the caller's record of the hold, so a second press fails until a release has set it
  // back to None.
  if (!b || !b->IsUsable() || via != Via::None) return false;
  if (const RectTransform* rt = b->GameObject().GetComponent<RectTransform>()) {
    const Vec2 centre = rt->ScreenRect().Center();
    const UiHit hit = ui.HitTest(centre);
    if (hit.kind == UiHit::Kind::Button && hit.button == b) {
      ui.PointerDown(centre, pointer);
      via = Via::Ui;
      return true;
    }
    if (hit.kind == UiHit::Kind::Button && hit.button &&
        hit.button->GameObject().IsChildOf(&b->GameObject())) {
      if (overlayHit) overlayHit(centre);
      return false;
    }
    if (hit.kind != UiHit::Kind::None) return false;  // covered (a blocker) or elsewhere
  }
  // Reached without a rectangle, or when the hit test finds nothing at the centre. Via::Direct
  // makes the later release invoke onRelease and onClick by hand.
  b->onPress.Invoke();
  via = Via::Direct;
  return true;
}

// Down and up happen in one call, so no Via is kept. IsUsable is not tested here;
// PanelTapper::Update does that before calling. A covered button is left alone.
void Tap(World& world, Button& b, int pointer) {
  UiSystem& ui = world.GetSystem<UiSystem>();
  if (const RectTransform* rt = b.GameObject().GetComponent<RectTransform>()) {
    const Vec2 centre = rt->ScreenRect().Center();
    const UiHit hit = ui.HitTest(centre);
    if (hit.kind == UiHit::Kind::Button && hit.button == &b) {
      ui.PointerDown(centre, pointer);
      ui.PointerUp(centre, pointer);
      return;
    }
    if (hit.kind != UiHit::Kind::None) return;
  }
  b.onPress.Invoke();
  b.onRelease.Invoke();
  b.onClick.Invoke();
}

void PanelTapper::Update(World& world, const std::vector<Object*>& panels, double realTime,
                         int pointer) {
  for (Object* panel : panels) {
    if (!panel) continue;
    Seen* seen = nullptr;
    for (Seen& s : seen_)
      if (s.panel.Get() == panel) seen = &s;
    if (!seen) {
      seen_.push_back({Ref<Object>(panel)});
      // Taken after the push, which may move the entries.
      seen = &seen_.back();
    }
    // A hidden panel loses its start time and its tapped mark, so its next showing is read and
    // tapped afresh.
    if (!Live(panel)) {
      seen->since = -1;
      seen->tapped = false;
      continue;
    }
    if (seen->since < 0) seen->since = realTime;
    // With a readTime_ of 1.0, a panel first seen at 12.0 is tapped by the first update at 13.0 or
    // later.
    if (seen->tapped || realTime - seen->since < readTime_) continue;
    seen->tapped = true;
    for (Button* b : panel->GetComponentsInChildren<Button>())
      if (b->IsUsable()) Tap(world, *b, pointer);
  }
}

}  // namespace dc::bot
