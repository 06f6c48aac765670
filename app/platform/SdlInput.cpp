// SDL events and game controllers fed to the input mapper.
#include "app/platform/SdlInput.h"

#include <SDL2/SDL.h>

namespace dc {
namespace {

// Translates SDL events into calls on the input mapper. Handle takes one event at a time, looks up
// key, pad and mouse codes in the small tables at the top, and converts pointer positions to
// drawable pixels before passing them on. Codes outside the tables come out as Count or -1 and are
// still handed to the mapper. Sticks go a longer way: axis values are kept in axes_, which the
// open pads share, and PushSticks sends all four together. Init starts the subsystem that
// controller events come from.
DeviceKey KeyOf(SDL_Scancode code) {
  // Scancodes, so the keys sit in the same place on every keyboard layout.
  switch (code) {
    case SDL_SCANCODE_W:
      return DeviceKey::W;
    case SDL_SCANCODE_A:
      return DeviceKey::A;
    case SDL_SCANCODE_S:
      return DeviceKey::S;
    case SDL_SCANCODE_D:
      return DeviceKey::D;
    case SDL_SCANCODE_UP:
      return DeviceKey::Up;
    case SDL_SCANCODE_DOWN:
      return DeviceKey::Down;
    case SDL_SCANCODE_LEFT:
      return DeviceKey::Left;
    case SDL_SCANCODE_RIGHT:
      return DeviceKey::Right;
    case SDL_SCANCODE_J:
      return DeviceKey::J;
    case SDL_SCANCODE_K:
      return DeviceKey::K;
    case SDL_SCANCODE_C:
      return DeviceKey::C;
    // Android's back button arrives as AC_BACK, so it acts as Escape.
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      return DeviceKey::Escape;
    case SDL_SCANCODE_SPACE:
      return DeviceKey::Space;
    case SDL_SCANCODE_RETURN:
      return DeviceKey::Return;
    case SDL_SCANCODE_F1:
      return DeviceKey::F1;
    case SDL_SCANCODE_F11:
      return DeviceKey::F11;
    default:
      return DeviceKey::Count;
  }
}

PadButton PadOf(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DPadRight;
    default:
      return PadButton::Count;
  }
}

int MouseIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

// Pads are closed while their subsystem is still up. The WasInit test skips the quit when Init
// never ran or failed.
SdlInput::~SdlInput() {
  for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The hints are set before any event is handled. Pads already plugged in need no scan here, since
// SDL reports them as added once the subsystem starts.
void SdlInput::Init() {
  // A touch is a touch, not also a mouse click (that would tap twice).
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The reverse also holds: a mouse click must not come back as a finger.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// SDL axes run from -32768 to 32767, so full negative divides to about -1.00003 and the clamp
// brings it back to -1.
void SdlInput::PushSticks() {
  auto norm = [](float v) { return Clamp(v / 32767.0f, -1, 1); };
  // SDL's stick y grows downward; the game's grows up.
  mapper_.PadSticks({norm(axes_[0]), -norm(axes_[1])}, {norm(axes_[2]), -norm(axes_[3])});
}

void SdlInput::Handle(const SDL_Event& e, Vec2 scale, Vec2 drawable, double now, bool blockedMouse,
                      bool blockedKeys) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      // Only presses are dropped, for blocked keys and for auto-repeat. A release passes even when
      // keys are blocked, so a key pressed before the block does not stay held.
      if (down && (blockedKeys || e.key.repeat)) return;
      mapper_.KeyEvent(KeyOf(e.key.keysym.scancode), down);
      return;
    }
    case SDL_MOUSEMOTION:
      // A second guard beside the hint in Init: a mouse event made from a touch would double the
      // finger event.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      // With a scale of 2, window x = 100 becomes pixel 200.
      mapper_.MouseMoveEvent({e.motion.x * scale.x, e.motion.y * scale.y});
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // A press the inspector took stays its own; a release always goes through, so nothing
      // stays held.
      if (down && blockedMouse) return;
      mapper_.MouseButtonEvent(MouseIndex(e.button.button), down,
                               {e.button.x * scale.x, e.button.y * scale.y}, now);
      return;
    }
    // Finger positions run from 0 to 1, so x = 0.5 on a 1920 pixel drawable is 960. Blocking stops
    // just the touch-down; moves and lifts still pass.
    case SDL_FINGERDOWN:
      if (blockedMouse) return;
      mapper_.FingerDown(e.tfinger.fingerId, {e.tfinger.x * drawable.x, e.tfinger.y * drawable.y});
      return;
    case SDL_FINGERMOTION:
      mapper_.FingerMove(e.tfinger.fingerId, {e.tfinger.x * drawable.x, e.tfinger.y * drawable.y});
      return;
    case SDL_FINGERUP:
      mapper_.FingerUp(e.tfinger.fingerId, {e.tfinger.x * drawable.x, e.tfinger.y * drawable.y});
      return;
    // Here `which` is a device index, while in the removed event it is an instance id, hence the
    // different lookup there. A pad that fails to open is not stored.
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* p = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(p);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (size_t i = 0; i < pads_.size(); ++i)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads_[i])) == e.cdevice.which) {
          SDL_GameControllerClose(pads_[i]);
          pads_.erase(pads_.begin() + static_cast<long>(i));
          // A removed pad sends no more motion, so a stick held at that moment would stay
          // deflected. The axes are shared, so this also clears values from other pads until they
          // move again.
          for (float& a : axes_) a = 0;
          mapper_.PadRemoved();
          break;
        }
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      mapper_.PadButtonEvent(PadOf(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    case SDL_CONTROLLERAXISMOTION:
      // The two sticks are axes 0 to 3, which matches the size of axes_. The triggers come after
      // them and must not be written there.
      if (e.caxis.axis <= SDL_CONTROLLER_AXIS_RIGHTY) {
        axes_[e.caxis.axis] = e.caxis.value;
        PushSticks();
      }
      return;
    default:
      return;
  }
}

}  // namespace dc
