// The interface system: the draw list and tap routing.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/Rect.h"

namespace dc {

class Object;
class Canvas;
class Graphic;
class Button;
class ButtonShine;

/// One thing for app/ to draw, in back-to-front order.
struct UiDrawItem {
  /// Which of the pointers below is set.
  enum class Kind { Panel, Text, Image, Shine };
  Kind kind = Kind::Panel;
  /// Screen pixels, top-left origin, y down.
  Rect rect;
  /// Multiplies the graphic's colour: the button look for graphics on a button's object.
  Color tint = Color::White();
  /// The Panel, Text or Image (Kind tells which); null for Shine.
  const Graphic* graphic = nullptr;
  /// The shine over the button in `rect`; null otherwise.
  const ButtonShine* shine = nullptr;
  /// Screen pixels per reference pixel of the item's canvas times the smaller of its own
  /// accumulated scales (font sizes, corners).
  float scale = 1;
};

/// What a pointer landed on.
struct UiHit {
  enum class Kind {
    None,     ///< no interface element: the world's turn
    Button,   ///< a usable button
    Blocked,  ///< a graphic with no button stopped it
    World,    ///< went to the world-tap handler, which hit an object
  };
  /// What took the pointer; `button` is set for Button.
  Kind kind = Kind::None;
  Button* button = nullptr;
};

/// The interface of one world: the enabled canvases, layout, the draw list for app/, tap routing
/// and the overlay's draw list.
///
/// Taps: a finger going down (touches latched by InputSystem, or PointerDown/Tap from a script)
/// is tested against the canvases from the topmost down (higher sortingOrder first, then later
/// in the hierarchy first: later siblings and children draw on top). The first element under the
/// point that is a usable button, or a graphic belonging to one, takes the tap; an element whose
/// button is not usable lets it through; a raycast-target graphic with no button stops it. With
/// no element hit the world-tap handler gets the point. The button's onPress runs on the down,
/// onRelease when that finger lifts, and onClick when it lifts over the same, still usable
/// button. Handlers run in the frame's begin phase, right after the input is latched.
class UiSystem : public WorldSystem {
 public:
  /// The world-tap handler starts as TapWorldObject: a ray from the main camera.
  explicit UiSystem(World&);
  /// Right after InputSystem.
  int Order() const override { return -900; }
  /// Routes the touches latched this frame (Began: down, Ended: up, Canceled: cancel).
  void BeginFrame(World&) override;
  /// Starts a new overlay list (the OnGUI phase follows).
  void AfterLateUpdate(World&, float) override;
  /// Forgets presses and overlay draws of the old scene.
  void SceneUnloaded(World&) override;

  /// What should happen to a tap at `point` (screen pixels), without acting on it.
  UiHit HitTest(Vec2 point);
  /// A finger (or the script's pointer) going down at `point`.
  UiHit PointerDown(Vec2 point, int pointerId = kScriptPointer);
  /// That finger lifting at `point`: release, then click when still over the button.
  void PointerUp(Vec2 point, int pointerId = kScriptPointer);
  /// That finger leaving without a click (canceled touch): release only.
  void PointerCancel(int pointerId = kScriptPointer);
  /// Down and up at one point, as one quick tap.
  UiHit Tap(Vec2 point);
  /// Taps the centre of `object`'s rectangle as a player would, so whatever covers it takes the
  /// tap (the runner's "tap the button named ..."); None with a log line without a RectTransform.
  UiHit TapCentre(const Object& object);
  /// The pointer id of PointerDown/Tap calls from scripts and tests; fingers use their own ids.
  static constexpr int kScriptPointer = -1;

  /// The default world tap: casts a ray from the main camera through `point` and delivers
  /// OnMouseDown to the object of the nearest collider hit; false when nothing was hit.
  static bool TapWorldObject(Vec2 point);
  /// Receives taps that hit no interface element; returns whether it hit something in the world.
  void SetWorldTapHandler(std::function<bool(Vec2)> handler) { worldTap_ = std::move(handler); }

  /// Everything to draw this frame, back to front.
  std::vector<UiDrawItem> DrawList();
  /// The overlay drawn during this frame's OnGUI phase.
  const std::vector<OverlayDraw>& OverlayDraws() const { return overlay_; }

  // Used by Canvas and Overlay.
  /// Canvas registration, from Canvas::OnEnable / OnDisable.
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  /// Appends an overlay draw in overlayColor (Overlay::DrawTexture).
  void AddOverlay(Rect rect, std::shared_ptr<const Texture> texture);
  /// Overlay::SetColor state; reset to white when each OnGUI phase begins.
  Color overlayColor = Color::White();

 private:
  struct Element {
    Object* object = nullptr;
    Rect rect;
    float scale = 1;
    const Object* canvasObject = nullptr;
  };
  // Every active element of every enabled canvas, back to front.
  std::vector<Element> Layout();
  Button* HandlerOf(const Element& e) const;

  std::vector<Canvas*> canvases_;
  std::map<int, Ref<Button>> pressed_;  // pointer id -> the button it pressed
  std::function<bool(Vec2)> worldTap_;
  std::vector<OverlayDraw> overlay_;
  bool warnedMissingOverlay_ = false;
};

}  // namespace dc
