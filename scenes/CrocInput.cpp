// The player's controls of the crocodile: move stick, bite, fire, zoom and pause keys.
#include "scenes/CrocInput.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/OrbitFollowCamera.h"
#include "engine/creature/CreatureController.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "scenes/Terrain.h"

namespace dc {
namespace {

// The keyboard's held fire button is one more finger as far as the interface knows.
constexpr int kFirePointer = 9001;

// Share of full speed the crocodile creeps at while it turns on the spot.
constexpr float kTurnOnTheSpot = 0.02f;

float WrapDegrees(float x) {
  while (x > 180) x -= 360;
  while (x < -180) x += 360;
  return x;
}

Vec2 CentreOf(const Object& o) {
  const RectTransform* rt = o.GetComponent<RectTransform>();
  return rt ? rt->ScreenRect().Center() : Vec2{};
}

}  // namespace

void CrocInput::Awake() {
  if (!controller) controller = GameObject().GetComponent<CreatureController>();
}

Vec2 CrocInput::StickInput() {
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  for (int i = 0; i < Input::TouchCount(); ++i) {
    const Touch t = Input::GetTouch(i);
    if (t.phase == TouchPhase::Began && stickFinger_ < 0 && t.position.x < 0.4f * w &&
        t.position.y > 0.45f * h) {
      stickFinger_ = t.fingerId;
      stickOrigin_ = t.position;
    }
    if (t.fingerId != stickFinger_) continue;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      stickFinger_ = -1;
      return {};
    }
    // Screen y grows downward; the stick's up is forward.
    Vec2 d{(t.position.x - stickOrigin_.x) / stickRange,
           (stickOrigin_.y - t.position.y) / stickRange};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    return len > 1 ? Vec2{d.x / len, d.y / len} : d;
  }
  return {};
}

float CrocInput::LookDrag() {
  World* w = GameObject().GetWorld();
  if (!w) return 0;
  const float width = static_cast<float>(Screen::Width());
  for (int i = 0; i < Input::TouchCount(); ++i) {
    const Touch t = Input::GetTouch(i);
    // The mouse (finger 0) turns the camera with its right button instead.
    if (t.fingerId == 0 || t.fingerId == stickFinger_) continue;
    if (t.phase == TouchPhase::Began && lookFinger_ < 0 && t.position.x >= 0.4f * width &&
        w->GetSystem<UiSystem>().HitTest(t.position).kind == UiHit::Kind::None)
      lookFinger_ = t.fingerId;
    if (t.fingerId != lookFinger_) continue;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      lookFinger_ = -1;
      return 0;
    }
    return t.deltaPosition.x * dragSpeed;
  }
  return 0;
}

void CrocInput::Tap(const Ref<Object>& button) {
  Object* b = button.Get();
  World* w = GameObject().GetWorld();
  if (b && w && b->ActiveInHierarchy()) w->GetSystem<UiSystem>().TapCentre(*b);
}

void CrocInput::Update() {
  CreatureController* c = controller.Get();
  if (!c) return;
  World* w = GameObject().GetWorld();

  Vec2 move = Input::MoveAxis();
  if (move.x == 0 && move.y == 0) move = StickInput();
  // A and D (and the arrow keys) steer: they turn the view about the crocodile and it turns to
  // face along the view, on the spot or while W moves it, instead of walking sideways across a
  // camera that stays put.
  const float steer = (Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow) ? 1.0f : 0) -
                      (Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow) ? 1.0f : 0);
  OrbitFollowCamera* rig = camera.Get();
  const bool steering = steer != 0 && rig && rig->IsActiveAndEnabled();
  if (steering) {
    rig->xAxisValue = WrapDegrees(rig->xAxisValue + steer * keyTurnSpeed * Time::DeltaTime());
    move.x = 0;
  }
  Vec3 forward = Vec3::Forward(), right = Vec3::Right();
  if (steering) {
    forward = Quat::AngleAxis(rig->xAxisValue, Vec3::Up()) * Vec3::Forward();
    right = Cross(Vec3::Up(), forward);
  } else if (Camera* cam = Camera::Main()) {
    Vec3 f = cam->GameObject().Forward();
    f.y = 0;
    if (f.SqrLength() > 1e-4f) {
      forward = f.Normalized();
      right = Cross(Vec3::Up(), forward);
    }
  }
  // Turning on the spot: a creep too slow to show, just enough for the body to turn. Near the
  // edge of the land the way out fades, so the crocodile slows into the trees.
  const Vec3 wanted =
      steering && move.y == 0 ? forward * kTurnOnTheSpot : forward * move.y + right * move.x;
  c->SetMovement(terrain::EaseAtEdge(GameObject().Position(), wanted, landMargin, edgeSoftness));

  if (OrbitFollowCamera* cam = camera.Get()) {
    float turn = Input::LookAxis().x * lookSpeed * Time::UnscaledDeltaTime();
    if (Input::GetMouseButton(1)) turn += Input::MouseDelta().x * dragSpeed;
    turn += LookDrag();
    if (turn != 0) cam->xAxisValue = WrapDegrees(cam->xAxisValue + turn);
  }

  Object& self = GameObject();
  const Vec3 p = self.Position();
  const Vec3 kept = terrain::ClampToLand(p, landMargin);
  if (kept.x != p.x || kept.z != p.z)
    self.SetPosition({kept.x, terrain::CrocodileHeight(kept), kept.z});
  if (Animator* a = animator.Get()) {
    a->SetFloat("Speed", c->Velocity().Length());
    a->SetBool("InWater", c->InWater());
  }

  if (Input::GetKeyDown(KeyCode::J) || Input::GetButtonDown(GamepadButton::A)) Tap(attackButton);
  if (Input::GetKeyDown(KeyCode::C) || Input::GetButtonDown(GamepadButton::Y)) Tap(zoomButton);
  if (Input::GetKeyDown(KeyCode::Space) || Input::GetButtonDown(GamepadButton::B))
    c->TryActivateMode(3);
  if (Input::GetKeyDown(KeyCode::Escape) || Input::GetButtonDown(GamepadButton::Start)) {
    Object* resume = resumeButton.Get();
    Tap(resume && resume->ActiveInHierarchy() ? resumeButton : pauseButton);
  }

  const bool fireDown = Input::GetKey(KeyCode::K) || Input::GetButton(GamepadButton::X);
  if (w && fireDown != fireHeld_) {
    UiSystem& ui = w->GetSystem<UiSystem>();
    Object* fire = fireButton.Get();
    if (fireDown && fire && fire->ActiveInHierarchy()) {
      ui.PointerDown(CentreOf(*fire), kFirePointer);
      fireHeld_ = true;
    } else if (!fireDown) {
      ui.PointerUp(fire ? CentreOf(*fire) : Vec2{}, kFirePointer);
      fireHeld_ = false;
    }
  }
}

}  // namespace dc
