// Sound synthesis: recipes, the tone builder and the library of named sounds and music loops.
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <unordered_map>

#include "engine/math/Math.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"

namespace dc {
namespace {

// Turns recipes, which are lists of tones, into mono clips. RenderTone adds one tone into a shared
// buffer, Render sums a recipe's tones and scales the result, and Check logs the faults that
// Render passes over in silence. Synthesize renders at once; SynthesizeCached keeps one clip per
// recipe content in the current world and leaves the rendering to a worker. The library is a fixed
// list of recipes, built on first use, that goes through the same cache. Rendering depends on
// nothing but the recipe, which is what lets it be cached and moved off the main thread.
constexpr int kRate = AudioClip::kDefaultSampleRate;
constexpr double kTwoPi = 6.283185307179586;

// Small xorshift: the same noise on every platform for a given seed.
struct NoiseGen {
  uint32_t s;
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // The top 24 bits fit a float exactly, so the result runs from -1 up to just under 1.
    return static_cast<float>(s >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }
};

// Gives each tone of a recipe its own noise stream, repeatable from the recipe's seed and the
// tone's index. Without it, two noise tones in one recipe would play identical noise.
uint32_t MixSeed(uint32_t seed, uint32_t index) {
  uint32_t h = seed * 0x9E3779B1u + (index + 1) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h ? h : 0x6D2B79F5u;  // xorshift must not start at zero
}

bool Finite(float v) { return std::isfinite(v); }

// Noise may have a frequency of 0, which RenderTone reads as full-rate noise; the other waves need
// a positive pitch. The sign of frequencyEnd is not checked because a value of 0 or less just
// means no sweep.
bool Valid(const Tone& t) {
  const Envelope& e = t.envelope;
  for (float v : {t.start, t.duration, t.frequency, t.frequencyEnd, t.volume, t.duty, t.lowPass,
                  e.attack, e.decay, e.sustain, e.release})
    if (!Finite(v)) return false;
  if (t.start < 0 || t.duration < 0 || e.attack < 0 || e.decay < 0 || e.release < 0) return false;
  return t.wave == Wave::Noise || t.frequency > 0;
}

// Level while held (time u since the start), then a linear release from wherever it was.
float HeldLevel(const Envelope& e, float u, float sustain) {
  // A zero attack or decay fails its comparison, so neither division can be by zero.
  if (u < e.attack) return u / e.attack;
  u -= e.attack;
  if (u < e.decay) return 1 + (sustain - 1) * (u / e.decay);
  return sustain;
}

void RenderTone(const Tone& tone, uint32_t seed, bool loop, std::vector<float>& out) {
  const Envelope& e = tone.envelope;
  const float sustain = Clamp01(e.sustain);
  const float duty = Clamp(tone.duty, 0.05f, 0.95f);
  // The release starts from the level reached when the hold ends, which avoids a jump. With attack
  // 0.002, decay 0.9 and duration 0.02, the decay has run 0.018 s, so the release fades from 0.98.
  const float releaseFrom = HeldLevel(e, tone.duration, sustain);
  const bool sweep = tone.frequencyEnd > 0 && tone.frequency > 0 && tone.duration > 0;
  // The sweep moves by equal ratios in equal times, as pitch is heard: from 1800 to 1100 Hz the
  // halfway point is about 1407 Hz, not 1450.
  const double logRatio = sweep ? std::log(tone.frequencyEnd / tone.frequency) : 0.0;
  // For noise, frequency is how many new random values are drawn a second. A low rate such as 90
  // gives a rumble; 0 draws a new value for each sample.
  const float noiseRate =
      tone.frequency > 0 ? std::min(tone.frequency, static_cast<float>(kRate)) : kRate;
  // Coefficient of a one-pole low-pass filter; 1 lets the wave through unfiltered.
  const float lpA =
      tone.lowPass > 0 ? 1.0f - std::exp(static_cast<float>(-kTwoPi) * tone.lowPass / kRate) : 1.0f;

  const int n = static_cast<int>(out.size());
  const long first = std::lround(tone.start * kRate);
  const long count = static_cast<long>(std::ceil((tone.duration + e.release) * kRate));
  NoiseGen noise{seed};
  float held = noise.Next();
  double phase = 0, noisePhase = 0;
  float lp = 0;
  for (long k = 0; k < count; ++k) {
    long idx = first + k;
    if (idx >= n) {
      // A one-shot is cut at the buffer's end, while a loop adds the tail onto its start so that
      // the seam carries the release. The n == 0 test also guards the modulo below.
      if (!loop || n == 0) break;
      idx %= n;
    }
    const float t = static_cast<float>(k) / kRate;
    float level = t < tone.duration ? HeldLevel(e, t, sustain)
                  : e.release > 0
                      ? releaseFrom * std::max(0.0f, 1 - (t - tone.duration) / e.release)
                      : 0.0f;
    double f = tone.frequency;
    // The cap at 1 holds the end frequency through the release.
    if (sweep) f *= std::exp(logRatio * std::min(1.0, static_cast<double>(t) / tone.duration));
    const float frac = static_cast<float>(phase);
    float v = 0;
    switch (tone.wave) {
      case Wave::Sine:
        v = static_cast<float>(std::sin(kTwoPi * phase));
        break;
      case Wave::Square:
        v = frac < duty ? 1.0f : -1.0f;
        break;
      case Wave::Saw:
        v = 2 * frac - 1;
        break;
      case Wave::Triangle:
        v = 1 - 4 * std::fabs(frac - 0.5f);
        break;
      case Wave::Noise:
        // Noise follows noiseRate alone, so a frequency sweep has no effect on it.
        noisePhase += noiseRate / kRate;
        if (noisePhase >= 1) {
          noisePhase -= std::floor(noisePhase);
          held = noise.Next();
        }
        v = held;
        break;
    }
    // The phase is accumulated rather than computed from t, so the wave stays continuous while the
    // frequency sweeps.
    phase += f / kRate;
    phase -= std::floor(phase);
    lp += lpA * (v - lp);
    out[idx] += lp * tone.volume * level;
  }
}

Tone T(Wave w, float start, float duration, float freq, float freqEnd, float volume, Envelope env,
       float lowPass = 0, float duty = 0.5f) {
  return MakeTone(w, start, duration, freq, freqEnd, volume, env, lowPass, duty);
}

// With no sustain the level falls to silence over the decay. A duration shorter than the decay
// cuts in early, and the release then does most of the fading.
constexpr Envelope Pluck(float decay, float release) { return {0.002f, decay, 0.0f, release}; }
constexpr Envelope Held(float attack, float release, float sustain = 1) {
  return {attack, 0.0f, sustain, release};
}

std::vector<SynthRecipe> MakeLibrary() {
  std::vector<SynthRecipe> lib;
  // The returned reference points into lib and dangles once the next add grows the vector, so a
  // recipe must be finished before another is added.
  auto add = [&](std::string name) -> SynthRecipe& {
    lib.emplace_back();
    lib.back().name = std::move(name);
    // The seed comes from the position in the list: 7919 for the first recipe, 15838 for the
    // second. Inserting or reordering recipes changes the noise of those after it; appending does
    // not.
    lib.back().seed = static_cast<uint32_t>(lib.size() * 7919);
    return lib.back();
  };
  using W = Wave;

  add("click")
      .Add(T(W::Square, 0, 0.015f, 1800, 1100, 0.35f, Pluck(0.012f, 0.01f), 6000))
      .Add(T(W::Noise, 0, 0.004f, 0, 0, 0.2f, Pluck(0.004f, 0.004f)));

  // The tones are held for only 0.02 s, so what rings is the long release. The second pair enters
  // 0.09 s later, a fifth higher.
  add("chime")
      .Add(T(W::Sine, 0, 0.02f, 1318.51f, 0, 0.35f, Pluck(0.9f, 0.5f)))
      .Add(T(W::Sine, 0, 0.02f, 2637.02f, 0, 0.12f, Pluck(0.5f, 0.3f)))
      .Add(T(W::Sine, 0.09f, 0.02f, 1975.53f, 0, 0.3f, Pluck(0.9f, 0.5f)))
      .Add(T(W::Sine, 0.09f, 0.02f, 3951.07f, 0, 0.08f, Pluck(0.4f, 0.3f)));

  add("coin")
      .Add(T(W::Square, 0, 0.07f, 987.77f, 0, 0.25f, {0.002f, 0.02f, 0.8f, 0.02f}, 5000))
      .Add(T(W::Square, 0.07f, 0.25f, 1318.51f, 0, 0.25f, {0.002f, 0.25f, 0.3f, 0.2f}, 5000));

  // Two slightly detuned saws beat against each other, about 3 times a second at the start (150
  // and 153 Hz) and once at the end (65 and 66 Hz). The square runs about an octave below.
  add("roar")
      .Add(T(W::Saw, 0, 0.9f, 150, 65, 0.35f, {0.12f, 0.2f, 0.8f, 0.3f}, 1200))
      .Add(T(W::Saw, 0, 0.9f, 153, 66, 0.3f, {0.12f, 0.2f, 0.8f, 0.3f}, 1200))
      .Add(T(W::Noise, 0, 0.9f, 2000, 0, 0.3f, {0.1f, 0.2f, 0.7f, 0.3f}, 700))
      .Add(T(W::Square, 0, 0.9f, 75, 33, 0.15f, {0.15f, 0.2f, 0.8f, 0.3f}, 400));

  add("splash")
      .Add(T(W::Noise, 0, 0.25f, 0, 0, 0.5f, {0.01f, 0.1f, 0.4f, 0.35f}, 2500))
      .Add(T(W::Noise, 0, 0.15f, 0, 0, 0.4f, {0.005f, 0.1f, 0.3f, 0.2f}, 600))
      .Add(T(W::Sine, 0, 0.12f, 500, 150, 0.25f, Pluck(0.12f, 0.05f)))
      .Add(T(W::Sine, 0.3f, 0.04f, 1200, 1800, 0.15f, Pluck(0.05f, 0.04f)))
      .Add(T(W::Sine, 0.42f, 0.04f, 1000, 1600, 0.12f, Pluck(0.05f, 0.04f)));

  add("bite")
      .Add(T(W::Noise, 0, 0.03f, 0, 0, 0.45f, Pluck(0.03f, 0.04f), 4000))
      .Add(T(W::Square, 0, 0.05f, 180, 70, 0.4f, Pluck(0.05f, 0.03f), 1200))
      .Add(T(W::Noise, 0.09f, 0.03f, 0, 0, 0.3f, Pluck(0.03f, 0.04f), 3000));

  {
    SynthRecipe& eat = add("eat");
    for (float at : {0.0f, 0.22f, 0.45f, 0.7f}) {
      eat.Add(T(W::Noise, at, 0.06f, 0, 0, 0.45f, Pluck(0.06f, 0.05f), 1800));
      eat.Add(T(W::Square, at, 0.05f, 120, 60, 0.25f, Pluck(0.05f, 0.03f), 900));
    }
  }

  {
    SynthRecipe& fire = add("fire");
    // The noise beds last exactly the loop's length, so their 0.05 s release wraps onto their own
    // 0.05 s attack. One falls as the other rises and the level holds across the seam; changing
    // either length alone would make it dip or bulge.
    fire.length = 1.2f;
    fire.loop = true;
    fire.Add(T(W::Noise, 0, 1.2f, 0, 0, 0.4f, Held(0.05f, 0.05f), 1400));
    fire.Add(T(W::Noise, 0, 1.2f, 90, 0, 0.3f, Held(0.05f, 0.05f), 300));
    for (float at : {0.07f, 0.23f, 0.31f, 0.52f, 0.66f, 0.81f, 0.97f, 1.08f})
      fire.Add(T(W::Noise, at, 0.01f, 0, 0, 0.35f, Pluck(0.01f, 0.02f), 6000));
  }

  add("smash")
      .Add(T(W::Noise, 0, 0.05f, 0, 0, 0.6f, {0.002f, 0.4f, 0.0f, 0.3f}, 6000))
      .Add(T(W::Square, 0, 0.15f, 110, 40, 0.4f, Pluck(0.15f, 0.1f), 600))
      .Add(T(W::Noise, 0, 0.3f, 0, 0, 0.35f, {0.005f, 0.3f, 0.2f, 0.2f}, 900))
      .Add(T(W::Sine, 0.08f, 0.02f, 3100, 0, 0.1f, Pluck(0.15f, 0.1f)))
      .Add(T(W::Sine, 0.15f, 0.02f, 2500, 0, 0.1f, Pluck(0.15f, 0.1f)))
      .Add(T(W::Sine, 0.22f, 0.02f, 3500, 0, 0.08f, Pluck(0.15f, 0.1f)));

  // Both tones sweep by the same ratio, so the sine stays an octave above the saw throughout.
  add("cry")
      .Add(T(W::Saw, 0, 0.35f, 620, 380, 0.3f, {0.03f, 0.1f, 0.8f, 0.12f}, 2000))
      .Add(T(W::Sine, 0, 0.35f, 1240, 760, 0.12f, {0.03f, 0.1f, 0.8f, 0.12f}));

  {
    SynthRecipe& alarm = add("alarm");
    // Each tone takes 0.23 s plus 0.02 s of release, exactly half the loop, so the two alternate
    // without overlapping.
    alarm.length = 0.5f;
    alarm.loop = true;
    alarm.Add(T(W::Square, 0, 0.23f, 880, 0, 0.3f, Held(0.01f, 0.02f), 2500));
    alarm.Add(T(W::Square, 0.25f, 0.23f, 660, 0, 0.3f, Held(0.01f, 0.02f), 2500));
  }

  {
    // Something catching fire: a soft whoosh as it goes up, crackles, a hiss that dies away and
    // a short yelp under it.
    SynthRecipe& burn = add("burn");
    burn.Add(T(W::Noise, 0, 0.25f, 0, 0, 0.5f, {0.06f, 0.3f, 0.35f, 0.5f}, 1600));
    burn.Add(T(W::Noise, 0, 0.5f, 120, 0, 0.35f, {0.08f, 0.3f, 0.5f, 0.4f}, 350));
    burn.Add(T(W::Noise, 0.15f, 0.5f, 0, 0, 0.08f, {0.1f, 0.3f, 0.5f, 0.45f}, 7000));
    burn.Add(T(W::Triangle, 0.05f, 0.22f, 880, 520, 0.2f, {0.01f, 0.08f, 0.7f, 0.12f}, 2200));
    for (float at : {0.12f, 0.2f, 0.33f, 0.41f, 0.55f, 0.62f, 0.78f, 0.93f, 1.05f})
      burn.Add(T(W::Noise, at, 0.008f, 0, 0, 0.3f, Pluck(0.008f, 0.015f), 5000));
  }

  {
    // The title's sting: a rising call over a low swell, ending on a bright chord.
    SynthRecipe& sting = add("sting");
    const Note rise[] = {{60, 0.5f}, {64, 0.5f}, {67, 0.5f}, {72, 2.5f}};
    // The pattern's frequency of 1 is a placeholder that Sequence replaces with each note's pitch.
    // At 200 beats a minute a beat is 0.3 s, so the three half-beat notes end at 0.45 s, where the
    // chord below starts with the last note.
    sting.Sequence(T(W::Triangle, 0, 0, 1, 0, 0.3f, {0.01f, 0.15f, 0.6f, 0.5f}, 3500), 200, 0,
                   rise);
    sting.Add(T(W::Sine, 0, 1.2f, 65.41f, 0, 0.35f, {0.3f, 0.3f, 0.7f, 0.8f}));
    sting.Add(T(W::Noise, 0, 0.3f, 0, 0, 0.15f, {0.01f, 0.2f, 0.3f, 0.4f}, 1200));
    for (int midi : {72, 76, 79})
      sting.Add(T(W::Sine, 0.45f, 0.7f, NoteFrequency(midi), 0, 0.12f, {0.02f, 0.3f, 0.6f, 0.7f}));
  }

  {
    SynthRecipe& win = add("jingle_complete");
    const Note run[] = {{72, 0.5f}, {76, 0.5f}, {79, 0.5f}, {84, 3}};
    win.Sequence(T(W::Square, 0, 0, 1, 0, 0.22f, {0.005f, 0.1f, 0.6f, 0.3f}, 4000), 240, 0, run);
    win.Sequence(T(W::Triangle, 0, 0, 1, 0, 0.2f, {0.005f, 0.1f, 0.6f, 0.3f}), 240, 0, run);
    // The chord enters with the final note: three half beats at 240 a minute are 0.375 s. A new
    // tempo would need a new start time here.
    for (int midi : {72, 76, 79})
      win.Add(
          T(W::Triangle, 0.375f, 0.6f, NoteFrequency(midi), 0, 0.12f, {0.02f, 0.2f, 0.6f, 0.4f}));
  }

  {
    SynthRecipe& fail = add("jingle_fail");
    const Note fall[] = {{67, 1}, {66, 1}, {65, 1}};
    Tone voice = T(W::Saw, 0, 0, 1, 0, 0.25f, {0.01f, 0.1f, 0.7f, 0.1f}, 1500);
    fail.Sequence(voice, 120, 0, fall);
    // Starts at 1.5 s, when the three half-second notes are over. It is a separate tone because it
    // slides down two semitones, while the notes above hold their pitch.
    fail.Add(T(W::Saw, 1.5f, 1.2f, NoteFrequency(64), NoteFrequency(62), 0.25f,
               {0.01f, 0.3f, 0.6f, 0.4f}, 1500));
  }

  {
    // Four bars of C, Am, F, G at 96 beats a minute.
    SynthRecipe& calm = add("music_calm");
    const float bpm = 96;
    // 16 beats at 96 a minute make 10 s. The melody's beats also add up to 16; any other total
    // would leave a gap or run over the loop's start.
    calm.length = 16 * 60 / bpm;
    calm.loop = true;
    const Note melody[] = {{76, 1}, {79, 1}, {76, 1}, {74, 1}, {72, 1}, {76, 1}, {69, 2},
                           {77, 1}, {76, 1}, {72, 1}, {69, 1}, {71, 1}, {74, 1}, {67, 2}};
    calm.Sequence(T(W::Triangle, 0, 0, 1, 0, 0.22f, {0.02f, 0.2f, 0.6f, 0.25f}), bpm, 0, melody);
    const int roots[] = {48, 45, 41, 43};
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int bar = 0; bar < 4; ++bar) {
      const Note bass[] = {{roots[bar], 2}, {roots[bar] + 7, 2}};
      calm.Sequence(T(W::Sine, 0, 0, 1, 0, 0.3f, {0.01f, 0.3f, 0.5f, 0.2f}), bpm, bar * 4.0f, bass);
      for (int midi : chords[bar]) {
        const Note pad[] = {{midi, 4}};
        // A legato of 1 holds the chord for the whole bar, so its release overlaps the next
        // chord's slow attack. The last bar's release wraps to the loop's start.
        calm.Sequence(T(W::Triangle, 0, 0, 1, 0, 0.06f, {0.4f, 0.5f, 0.7f, 0.6f}, 1500), bpm,
                      bar * 4.0f, pad, 1.0f);
      }
    }
  }

  {
    // Four bars of Am, F, C, G at 140 beats a minute: bass in eighths, kick, hats and a lead.
    SynthRecipe& action = add("music_action");
    const float bpm = 140, beat = 60 / bpm;
    action.length = 16 * beat;
    action.loop = true;
    // The beats add up to 16, the loop's length, counting the closing rest (a negative note) of
    // half a beat.
    const Note lead[] = {{69, 0.5f}, {72, 0.5f}, {76, 1},    {74, 0.5f}, {72, 0.5f}, {76, 1},
                         {77, 1},    {76, 0.5f}, {74, 0.5f}, {72, 1},    {69, 1},    {67, 0.5f},
                         {72, 0.5f}, {76, 1},    {79, 1},    {76, 1},    {74, 1},    {71, 0.5f},
                         {74, 0.5f}, {79, 1.5f}, {-1, 0.5f}};
    action.Sequence(T(W::Square, 0, 0, 1, 0, 0.14f, {0.005f, 0.1f, 0.6f, 0.08f}, 3000, 0.25f), bpm,
                    0, lead, 0.85f);
    const int roots[] = {45, 41, 48, 43};
    for (int bar = 0; bar < 4; ++bar) {
      std::vector<Note> bass(8, Note{roots[bar], 0.5f});
      action.Sequence(T(W::Saw, 0, 0, 1, 0, 0.22f, {0.005f, 0.08f, 0.5f, 0.05f}, 900), bpm,
                      bar * 4.0f, bass, 0.8f);
    }
    // A kick falls on each beat and a hat half a beat later.
    for (int b = 0; b < 16; ++b) {
      action.Add(T(W::Sine, b * beat, 0.12f, 150, 45, 0.45f, Pluck(0.12f, 0.05f)));
      action.Add(T(W::Noise, (b + 0.5f) * beat, 0.02f, 0, 0, 0.1f, Pluck(0.02f, 0.03f), 9000));
    }
  }
  return lib;
}

const std::vector<SynthRecipe>& Library() {
  // Built once, on first use, and not changed afterwards, so pointers from Find stay good until
  // the program ends.
  static const std::vector<SynthRecipe> lib = MakeLibrary();
  return lib;
}

}  // namespace

// Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880 Hz.
float NoteFrequency(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

SynthRecipe& SynthRecipe::Add(const Tone& tone) {
  tones.push_back(tone);
  return *this;
}

SynthRecipe& SynthRecipe::Sequence(const Tone& voice, float bpm, float startBeat,
                                   std::span<const Note> notes, float legato) {
  if (!Finite(bpm) || bpm <= 0 || !Finite(startBeat) || !Finite(legato)) {
    LogWarning("synth recipe \"" + name + "\": a sequence needs a positive tempo; notes skipped");
    return *this;
  }
  const float beat = 60.0f / bpm;
  float at = startBeat;
  for (const Note& note : notes) {
    // A negative note is a rest: it adds no tone but still moves the time on.
    if (note.midi >= 0) {
      Tone t = voice;
      t.start = voice.start + at * beat;
      // Legato shortens the held part, not the spacing: one beat at 120 a minute with legato 0.85
      // is held for 0.425 s and the next note still starts at 0.5 s. Capped at 1, only a note's
      // release can overlap the next.
      t.duration = note.beats * beat * Clamp01(legato);
      const float f = NoteFrequency(note.midi);
      // The pattern's sweep is kept as a ratio, so a voice going from 1 to 2 rises an octave from
      // whatever note it plays.
      if (voice.frequencyEnd > 0 && voice.frequency > 0)
        t.frequencyEnd = f * voice.frequencyEnd / voice.frequency;
      t.frequency = f;
      tones.push_back(t);
    }
    at += note.beats;
  }
  return *this;
}

// A positive finite length wins; otherwise the clip ends with the release of its latest valid
// tone. Either way kMaxLength caps it, and a recipe with no valid tones and no length gives 0.
float SynthRecipe::ResolvedLength() const {
  if (Finite(length) && length > 0) return std::min(length, kMaxLength);
  float end = 0;
  for (const Tone& t : tones)
    if (Valid(t)) end = std::max(end, t.start + t.duration + t.envelope.release);
  return std::min(end, kMaxLength);
}

namespace {

// The samples of a recipe whose every value has been checked (no log lines from here, so it may
// run on a worker thread).
std::vector<float> Render(const SynthRecipe& recipe) {
  std::vector<float> samples(static_cast<size_t>(std::lround(recipe.ResolvedLength() * kRate)),
                             0.0f);
  for (size_t i = 0; i < recipe.tones.size(); ++i) {
    const Tone& t = recipe.tones[i];
    if (!Valid(t)) continue;
    // The seed uses the tone's place in the full list, so a skipped tone does not change the noise
    // of the others.
    RenderTone(t, MixSeed(recipe.seed, static_cast<uint32_t>(i)), recipe.loop, samples);
  }
  // A negative gain gives silence, and a non-finite one counts as 1.
  const float gain = Finite(recipe.gain) ? std::max(recipe.gain, 0.0f) : 1.0f;
  float peak = 0;
  for (float& s : samples) {
    s *= gain;
    peak = std::max(peak, std::fabs(s));
  }
  // A clip never clips on its own; the mixer limits what several clips add up to.
  if (peak > 0.99f)
    for (float& s : samples) s *= 0.99f / peak;
  return samples;
}

// Writes the recipe's faults to the log; true when it had none.
bool Check(const SynthRecipe& recipe) {
  bool clean = true;
  if (!Finite(recipe.length) || recipe.length > SynthRecipe::kMaxLength) {
    LogWarning("synth recipe \"" + recipe.name + "\": length cut to " +
               std::to_string(static_cast<int>(SynthRecipe::kMaxLength)) + " s");
    clean = false;
  }
  for (size_t i = 0; i < recipe.tones.size(); ++i)
    if (!Valid(recipe.tones[i])) {
      LogWarning("synth recipe \"" + recipe.name + "\": tone " + std::to_string(i) +
                 " has a bad value and is skipped");
      clean = false;
    }
  return clean;
}

}  // namespace

AudioClipPtr Synthesize(const SynthRecipe& recipe) {
  Check(recipe);
  return std::make_shared<const AudioClip>(recipe.name, kRate, Render(recipe));
}

namespace {

// Rendered clips by their recipe's exact content; a world system, so it lives as long as the
// world does and survives scene loads.
class SynthCache : public WorldSystem {
 public:
  explicit SynthCache(World&) {}
  std::unordered_map<std::string, AudioClipPtr> clips;
};

template <class T>
void Put(std::string& key, const T& value) {
  // Copies raw bytes, so it suits plain scalar values only: padding inside a struct could make
  // equal recipes get different keys.
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Covers each value that shapes the clip. A field added to Tone or SynthRecipe must be added here
// too, or recipes that differ only in it would share one clip.
std::string CacheKey(const SynthRecipe& r) {
  std::string key = r.name;
  // Marks where the name ends and the raw values begin.
  key.push_back('\0');
  Put(key, r.length);
  Put(key, r.loop);
  Put(key, r.gain);
  Put(key, r.seed);
  for (const Tone& t : r.tones) {
    Put(key, t.wave);
    Put(key, t.start);
    Put(key, t.duration);
    Put(key, t.frequency);
    Put(key, t.frequencyEnd);
    Put(key, t.volume);
    Put(key, t.envelope.attack);
    Put(key, t.envelope.decay);
    Put(key, t.envelope.sustain);
    Put(key, t.envelope.release);
    Put(key, t.duty);
    Put(key, t.lowPass);
  }
  return key;
}

}  // namespace

AudioClipPtr SynthesizeCached(const SynthRecipe& recipe) {
  World* world = World::Current();
  // Without a world there is no cache to keep the clip in, so it is rendered on the spot.
  if (!world) return Synthesize(recipe);
  auto& clips = world->GetSystem<SynthCache>().clips;
  std::string key = CacheKey(recipe);
  // A hit returns before Check, so a faulty recipe is logged once per world, not on each request.
  if (auto it = clips.find(key); it != clips.end()) return it->second;
  // Rendered on a worker while the scene goes on loading: the samples are the same, and a
  // clip is rarely played before several frames have passed.
  Check(recipe);
  // The same formula as in Render, so that the count given up front matches the samples that
  // arrive later; change both together.
  const auto count = static_cast<size_t>(std::lround(recipe.ResolvedLength() * kRate));
  AudioClipPtr clip = std::make_shared<const AudioClip>(recipe.name, kRate, count,
                                                        [recipe] { return Render(recipe); });
  clips.emplace(std::move(key), clip);
  return clip;
}

void FinishSynthesis() {
  World* world = World::Current();
  if (!world) return;
  for (auto& [key, clip] : world->GetSystem<SynthCache>().clips) clip->Data();
}

std::vector<std::string> SynthLibrary::Names() {
  std::vector<std::string> names;
  for (const SynthRecipe& r : Library()) names.push_back(r.name);
  return names;
}

// Names must match exactly. The result points into the shared library and is not the caller's to
// free.
const SynthRecipe* SynthLibrary::Find(std::string_view name) {
  for (const SynthRecipe& r : Library())
    if (r.name == name) return &r;
  return nullptr;
}

AudioClipPtr SynthLibrary::Build(std::string_view name) {
  // Goes through the cache, so repeated calls in one world return the same clip.
  if (const SynthRecipe* r = Find(name)) return SynthesizeCached(*r);
  LogWarning("no synth recipe named \"" + std::string(name) + "\"");
  return nullptr;
}

}  // namespace dc
