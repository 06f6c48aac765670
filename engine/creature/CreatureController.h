// The crocodile's locomotion controller: modes, pinned input, clip events.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/creature/Stat.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace dc {

/// A moment of a mode's clip: when the mode's time reaches `time`, `call` runs (bound by the
/// scene to the operations of that moment).
struct ClipEvent {
  float time = 0;              ///< seconds from the mode's start; <= 0 runs at activation
  std::function<void()> call;  ///< what the scene bound; empty does nothing
};

/// One move of the creature (a bite, a fire breath, an eating move), numbered by the scene.
struct CreatureMode {
  int id = 0;                     ///< the scene's number; 0 means "no mode" and is never used
  bool enabled = true;            ///< a disabled mode refuses to start
  int ability = 0;                ///< which variant of the move plays (the animator's Mode value)
  float clipLength = 1;           ///< seconds; a non-held mode ends when its time reaches it
  bool held = false;              ///< started by the pinned input, it lasts until release
  float movementScale = 1;        ///< 0..1 of the walking/swimming speed and turning while it runs
  std::vector<ClipEvent> events;  ///< fired in time order, once per activation

  /// Adds an event at `time` seconds; returns this mode so a builder can chain.
  CreatureMode& AddEvent(float time, std::function<void()> call);
};

/// The locomotion controller of a four-legged swimmer: moves and turns the object from a
/// ground-plane direction at walking or swimming speed, and runs the creature's numbered modes
/// (one at a time) with their clip events. The pinned mode is the one the attack button's input
/// presses and releases. Named stats (hunger and the like) live here for stat modifiers.
///
/// Mode time counts the game time of the frames after the one the mode started in, so a mode
/// started anywhere in frame N has time 0 during frame N and dt at the end of frame N+1.
class CreatureController : public Component {
 public:
  /// Mode status values (the animator's ModeStatus).
  static constexpr int kStatusFinished = -1;  ///< the last mode ended (clip done, released, stop)
  static constexpr int kStatusNone = 0;       ///< no mode since the last clear
  static constexpr int kStatusPlaying = 1;    ///< a mode's clip is running
  static constexpr int kStatusHolding = 2;    ///< a held mode past its clip, waiting for release

  // Designer values.
  /// Ground speed in units per second at full input.
  float walkSpeed = 4;
  /// Speed while inside water (SetInWater), units per second at full input.
  float swimSpeed = 6;
  /// Degrees per second the body turns toward the input direction.
  float turnRate = 360;
  /// Height of the ground under a world point; when set, the body's height follows it.
  std::function<float(Vec3)> groundHeight;
  /// The creature's modes, looked up by id (the first with an id wins).
  std::vector<CreatureMode> modes;
  /// Named stats that stat modifiers change (for example "Hunger").
  std::map<std::string, Stat, std::less<>> stats;
  /// Animator parameter that receives ModeValue(); modeStatusParameter receives ModeStatus().
  std::string modeParameter = "Mode";
  /// See modeParameter.
  std::string modeStatusParameter = "ModeStatus";
  /// Writes an int parameter to the creature's animator; empty: the Animator on this object or
  /// its children, if any.
  std::function<void(const std::string& parameter, int value)> setAnimatorInt;

  /// Advances the running mode, then moves and turns the body by this frame's game time.
  void Update() override;

  // Movement.
  /// Direction on the ground plane (y ignored), length 0..1 (longer is cut to 1).
  void SetMovement(Vec3 direction);
  /// Stick input: x is world +X, y is world +Z.
  void SetMovement(Vec2 direction);
  /// The current input on the ground plane.
  Vec3 Movement() const { return input_; }
  /// Called by the scene's water volumes as the body enters and leaves them.
  void SetInWater(bool inWater) { inWater_ = inWater; }
  /// True between the water volumes' enter and leave: swimming speed applies.
  bool InWater() const { return inWater_; }
  /// Velocity of the last frame's move, units per second.
  Vec3 Velocity() const { return velocity_; }

  // Modes.
  /// Adds a mode numbered `id`; nullptr (with a log line) for id 0 or an id already used.
  /// The pointer is valid until the next change of `modes`.
  CreatureMode* AddMode(int id);
  /// The mode numbered `id`, or nullptr.
  CreatureMode* FindMode(int id);
  /// The mode numbered `id`, or nullptr.
  const CreatureMode* FindMode(int id) const;
  /// Enables or disables mode `id`; a running mode is not interrupted.
  void EnableMode(int id, bool enabled);
  /// False for an unknown id.
  bool IsModeEnabled(int id) const;
  /// Starts mode `id` unless it is unknown (log line), disabled, or a mode is already running.
  bool TryActivateMode(int id);
  /// Starts mode `id` unless it is unknown or disabled, ending a running mode first.
  bool ActivateMode(int id);
  /// Ends the running mode (status Finished, later events dropped) and tells the animator that
  /// no mode plays, also when none was running.
  void StopMode();
  /// Drops the running mode without ending it; time, ability and status go back to 0.
  void ClearMode();
  /// Id of the running mode, 0 when none.
  int ActiveMode() const { return activeId_; }
  /// A mode is running.
  bool IsModeActive() const { return activeId_ != 0; }
  /// Seconds the running (or last) mode has played.
  float ModeTime() const { return static_cast<float>(time_); }
  /// Moves the running mode's clip to `seconds`; events after it fire (again) as time passes.
  void SetModeTime(float seconds);
  /// Ability of the running (or last) mode.
  int ModeAbility() const { return ability_; }
  /// Overrides the ability; the animator's Mode value follows while a mode runs.
  void SetModeAbility(int ability);
  /// One of the kStatus values (or what SetModeStatus wrote).
  int ModeStatus() const { return status_; }
  /// Overrides the status and writes it to the animator.
  void SetModeStatus(int status);
  /// The animator's Mode value: id * 1000 + ability while a mode runs, else 0.
  int ModeValue() const { return activeId_ ? activeId_ * 1000 + ability_ : 0; }

  // The pinned mode's input.
  /// Selects the mode that PressPinned starts (the scene's button wiring picks it).
  void SetPinnedMode(int id) { pinnedId_ = id; }
  /// The pinned mode's id, 0 when none was chosen.
  int PinnedMode() const { return pinnedId_; }
  /// Tries to start the pinned mode (every press tries; a running mode is left alone).
  void PressPinned();
  /// Ends the pinned held mode this input started; a non-held mode plays on to its end.
  void ReleasePinned();
  /// PressPinned when `pressed`, else ReleasePinned.
  void SetPinnedInput(bool pressed) { pressed ? PressPinned() : ReleasePinned(); }
  /// The pinned input is held down (pressed and not yet released).
  bool PinnedPressed() const { return pressed_; }

  /// The named stat, or nullptr.
  Stat* FindStat(std::string_view name);

 private:
  struct Running {
    float clipLength = 0;
    bool held = false;
    float movementScale = 1;
    std::vector<ClipEvent> events;  // sorted by time, stable
  };
  void Begin(const CreatureMode& mode, bool fromPin);
  void End(int status);
  void AdvanceMode(float dt);
  void Move(float dt);
  // Fires the events due at the current time; false when one of them replaced or ended the mode.
  bool FireDue();
  void Write(const std::string& parameter, int value) const;
  uint64_t Frame() const;

  Vec3 input_;
  Vec3 velocity_;
  bool inWater_ = false;

  Running run_;
  int activeId_ = 0;
  double time_ = 0;
  int ability_ = 0;
  int status_ = kStatusNone;
  size_t nextEvent_ = 0;
  uint64_t startFrame_ = 0;
  uint32_t serial_ = 0;  // changes with every start, end and clear, so events see replacement
  bool fromPin_ = false;

  int pinnedId_ = 0;
  bool pressed_ = false;
};

}  // namespace dc
