// The interface and pickup sound effects: one source that survives scene loads.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Instance.h"
#include "engine/scene/Ref.h"

namespace dc {

class AudioSource;

/// Plays the button click and the checkpoint and chest sounds once each; the first instance
/// survives scene loads and later copies destroy themselves on creation. Reads no setting; the
/// scenes apply "Sound" through PauseSound and ResumeSound.
class SoundManager : public Component {
 public:
  static inline Instance<SoundManager> instance;

  /// The source on the manager's own object (found before the first frame).
  Ref<AudioSource> audiosource;
  /// Button click.
  AudioClipPtr buttonSound;
  /// Checkpoint reached.
  AudioClipPtr CheckPointSound;
  /// Chest opened (also confirms a temporary skin).
  AudioClipPtr ChestSound;

  /// Keeps the first manager across loads (a later copy destroys its object); looping off.
  void Awake() override;
  /// Finds the audio source on its own object.
  void Start() override;

  /// Plays the button click once.
  void soundBttn();
  /// Plays the checkpoint sound once.
  void ChkPointsound();
  /// Plays the chest sound once.
  void Chestsound();
  /// Silences the effects (mute on), this manager's and every other non-music sound of the
  /// world (Audio::SetEffectsMuted); a one-shot started while muted is not heard.
  void PauseSound();
  /// Restores the effects (mute off), here and in the world.
  void ResumeSound();
  /// Stops the effects.
  void SoundStop();

 private:
  AudioSource* Source();
  void Once(const AudioClipPtr& clip);
};

}  // namespace dc
