// The audio source component: clip, volume, pitch, loop, play and stop.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace dc {

/// Plays clips from its object. The designer values below may be changed at any time; the mixer
/// hears the state each frame ends with. Volume, pitch and mute apply to the clip and to every
/// one-shot still sounding; loop applies to the clip. Every sound of the source stops when the
/// component is disabled, its object deactivated or destroyed. Sound counts real time: pausing
/// the game (time scale 0) does not pause it.
class AudioSource : public Component {
 public:
  /// The clip Play() starts. Changing it while that clip plays stops it (one-shots go on).
  AudioClipPtr clip;
  /// Restart the clip when it ends.
  bool loop = false;
  /// Silenced, still running (a muted sound ends at its usual time).
  bool mute = false;
  /// 0..1; out-of-range values are clamped.
  float volume = 1;
  /// Playback speed: 2 plays an octave up in half the time; kept within 0..3.
  float pitch = 1;
  /// Play the clip each time the source becomes enabled on an active object.
  bool playOnAwake = false;
  /// Music: outside the effects switch (Audio::SetEffectsMuted), which mutes every other source.
  bool music = false;

  /// Starts `clip` from its beginning, restarting it if it was playing. Without a clip nothing
  /// happens. A disabled or inactive source logs a line and stays silent.
  void Play();
  /// Plays `oneShot` once at volume × `volumeScale`, alongside whatever else the source plays.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
  /// Stops the clip and every one-shot of this source.
  void Stop();
  /// The clip or a one-shot is still sounding (muted counts as sounding).
  bool IsPlaying() const;

  /// Plays the clip when playOnAwake is set.
  void OnEnable() override;
  /// Stops every sound of the source.
  void OnDisable() override;
};

}  // namespace dc
