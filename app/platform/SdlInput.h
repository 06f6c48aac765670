// SDL events and game controllers fed to the input mapper.
#pragma once

#include <vector>

#include "app/frontend/InputMapper.h"

union SDL_Event;
struct _SDL_GameController;

namespace dc {

/// Turns SDL keyboard, mouse, touch and game-controller events into InputMapper calls, with
/// positions in drawable pixels. Opens controllers as they are plugged in.
class SdlInput {
 public:
  explicit SdlInput(InputMapper& mapper) : mapper_(mapper) {}
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// Starts the controller subsystem (without one, pads are simply absent).
  void Init();
  /// Handles one event; `pointerScale` turns window units into drawable pixels and
  /// `drawableSize` places normalised touch points. `blocked` drops presses the inspector took.
  void Handle(const SDL_Event& event, Vec2 pointerScale, Vec2 drawableSize, double now,
              bool blockedMouse, bool blockedKeys);

 private:
  void PushSticks();
  InputMapper& mapper_;
  std::vector<_SDL_GameController*> pads_;
  float axes_[4] = {};
};

}  // namespace dc
