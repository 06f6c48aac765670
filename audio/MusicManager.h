// The background music: one looping source that survives scene loads, switched between the
// menu and the play music.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Instance.h"
#include "engine/scene/Ref.h"

namespace dc {

class AudioSource;

/// Plays the menu and play music; the first instance survives scene loads and later copies
/// destroy themselves on creation. Reads no setting: the scenes apply "Music" through it.
class MusicManager : public Component {
 public:
  static inline Instance<MusicManager> instance;

  /// The source on the manager's own object (found before the first frame).
  Ref<AudioSource> audiosource;
  /// Play music.
  AudioClipPtr MainGameSound;
  /// Menu music.
  AudioClipPtr MainMenuSound;

  /// Keeps the first manager across loads; a later copy destroys its object.
  void Awake() override;
  /// Finds the audio source on its own object.
  void Start() override;

  /// Switches to the play music and plays it looped.
  void playGameMusic();
  /// Switches to the menu music and plays it looped.
  void playMenuMusic();
  /// Silences the music (mute on, loop off).
  void PauseMusic();
  /// Restores the music: mute off, loop on, the clip restarts from its beginning.
  void ResumeMusic();
  /// Music volume 0..1.
  void ChangeVolume(float val);
  /// Mutes when `enable` is false, unmutes otherwise.
  void MusicControl(bool enable);

 private:
  AudioSource* Source();
  void PlayLooped(const AudioClipPtr& clip);
};

}  // namespace dc
