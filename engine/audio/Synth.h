// Sound synthesis: recipes, the tone builder and the library of named sounds and music loops.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace dc {

/// Shape of an oscillator.
enum class Wave : uint8_t { Sine, Square, Saw, Triangle, Noise };

/// Attack, decay and release in seconds; sustain is the level held after the decay (0..1).
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.1f;
};

/// One oscillator note inside a clip. A noise tone draws a new random value `frequency` times a
/// second (at or above the sample rate it is white noise; lower rates rumble).
struct Tone {
  Wave wave = Wave::Sine;
  float start = 0;         ///< seconds from the start of the clip
  float duration = 0.2f;   ///< seconds the note is held; the release follows
  float frequency = 440;   ///< Hz at the start of the note
  float frequencyEnd = 0;  ///< Hz at the end of the hold (exponential sweep); 0: no sweep
  float volume = 0.5f;     ///< peak level of this tone
  Envelope envelope;       ///< loudness over the note's life
  float duty = 0.5f;       ///< high share of a square wave's cycle (0.05..0.95)
  float lowPass = 0;       ///< cutoff of a one-pole low-pass in Hz; 0: none
};

/// A tone from its usual parts: a `wave` held `duration` seconds from `start`, sweeping from
/// `from` Hz to `to` Hz (0: no sweep) at peak `volume`.
inline Tone MakeTone(Wave wave, float start, float duration, float from, float to, float volume,
                     Envelope envelope = {}, float lowPass = 0, float duty = 0.5f) {
  Tone t;
  t.wave = wave;
  t.start = start;
  t.duration = duration;
  t.frequency = from;
  t.frequencyEnd = to;
  t.volume = volume;
  t.envelope = envelope;
  t.lowPass = lowPass;
  t.duty = duty;
  return t;
}

/// A note of a sequence: MIDI number (60 is middle C, negative is a rest) and length in beats.
struct Note {
  int midi = 60;
  float beats = 1;
};

/// Frequency in Hz of a MIDI note number (69 is 440 Hz).
float NoteFrequency(int midi);

/// How to synthesise a clip: layered tones, mixed and scaled. Building is deterministic.
struct SynthRecipe {
  /// Longest clip a recipe may ask for, in seconds.
  static constexpr float kMaxLength = 60;

  std::string name;
  float length = 0;   ///< seconds; 0: up to the end of the last tone's release
  bool loop = false;  ///< tails past `length` wrap to the start, so the clip loops without a seam
  float gain = 1;     ///< applied to the mix; a mix that would clip is scaled to just under 1
  uint32_t seed = 1;  ///< noise seed
  std::vector<Tone> tones;

  /// Adds one tone.
  SynthRecipe& Add(const Tone& tone);
  /// Adds `notes` one after another from `startBeat` at `bpm` beats a minute; each is a copy of
  /// `voice` at the note's pitch (a sweep keeps its ratio), held for `legato` of its length.
  SynthRecipe& Sequence(const Tone& voice, float bpm, float startBeat, std::span<const Note> notes,
                        float legato = 0.9f);
  /// Seconds the clip will last.
  float ResolvedLength() const;
};

/// Renders a recipe at 44.1 kHz. Bad tones (non-finite values, negative start or length, no
/// frequency) are skipped with a log line; an over-long clip is cut to kMaxLength.
AudioClipPtr Synthesize(const SynthRecipe& recipe);

/// The same as Synthesize, but a recipe rendered before in this run (by content, not name) is
/// handed out again from the current world's cache, which outlives scene loads. A new clip's
/// samples are rendered on a worker thread (the same samples; Data() waits for them); the
/// recipe's log lines are written at once. Without a world it renders afresh.
AudioClipPtr SynthesizeCached(const SynthRecipe& recipe);

/// Waits until every clip in the current world's cache has its samples (a benchmark or a tool
/// that wants the background work out of the way first).
void FinishSynthesis();

/// The engine's named recipes: "click", "chime", "coin", "roar", "splash", "bite", "eat", "fire",
/// "smash", "cry", "alarm", "burn", "sting", "jingle_complete", "jingle_fail", "music_calm",
/// "music_action".
/// "fire", "alarm" and the two music recipes are loops. The game chooses which to use where.
class SynthLibrary {
 public:
  /// Every recipe name, in the order above.
  static std::vector<std::string> Names();
  /// The recipe, or nullptr for an unknown name.
  static const SynthRecipe* Find(std::string_view name);
  /// A fresh clip of a named recipe, or nullptr (with a log line) for an unknown name.
  static AudioClipPtr Build(std::string_view name);
};

}  // namespace dc
