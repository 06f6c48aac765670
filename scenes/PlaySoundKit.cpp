// The sounds of play: the synthesised clips of the crocodile's moves and the lake's ambience.
#include "scenes/PlaySoundKit.h"

#include <initializer_list>
#include <string>

#include "audio/FlameBurnSound.h"
#include "audio/PlaySounds.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/creature/CreatureController.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "play/PlayerController.h"

namespace dc::play_sounds {
namespace {

// Ambience volumes: under everything else, there to be missed when gone.
constexpr float kWindVolume = 0.24f;
constexpr float kBirdsVolume = 0.18f;
constexpr float kWaterVolume = 0.2f;

// Only the rise and the fall differ between the ambience layers. The two middle values stay fixed,
// so each swell is shaped by its attack and release alone.
Envelope Soft(float attack, float release) { return {attack, 0.05f, 1.0f, release}; }

// The length is given apart from the tones because a tone may run past it: the second wind swell
// starts at 4 s and lasts 4.5 s, so it ends at 8.5 s in an 8 s loop.
AudioClipPtr Loop(std::string name, float length, std::initializer_list<Tone> tones,
                  uint32_t seed) {
  SynthRecipe r;
  r.name = std::move(name);
  r.length = length;
  r.loop = true;
  r.seed = seed;
  for (const Tone& t : tones) r.Add(t);
  return SynthesizeCached(r);
}

// Sets neither length nor loop, so the recipe's defaults hold for both. That is the difference
// from Loop, which fixes the length and marks the clip as repeating.
AudioClipPtr Shot(std::string name, std::initializer_list<Tone> tones, uint32_t seed = 1) {
  SynthRecipe r;
  r.name = std::move(name);
  r.seed = seed;
  for (const Tone& t : tones) r.Add(t);
  return SynthesizeCached(r);
}

Clips Build() {
  Clips c;
  c.bite = SynthLibrary::Build("bite");
  c.splash = SynthLibrary::Build("splash");
  c.flame = SynthLibrary::Build("fire");
  c.burn = SynthLibrary::Build("burn");
  // A blow on the body: a low thud under a short slap.
  c.hit =
      Shot("hit",
           {MakeTone(Wave::Sine, 0, 0.14f, 150, 55, 0.8f, {0.002f, 0.06f, 0.5f, 0.08f}),
            MakeTone(Wave::Noise, 0, 0.05f, 44100, 0, 0.35f, {0.001f, 0.03f, 0.3f, 0.04f}, 1800)},
           11);
  // A paw in shallow water: a soft filtered slosh with a little drop in it.
  c.paddle = Shot("paddle",
                  {MakeTone(Wave::Noise, 0, 0.1f, 44100, 0, 0.4f, {0.01f, 0.06f, 0.3f, 0.08f}, 900),
                   MakeTone(Wave::Sine, 0.02f, 0.06f, 420, 200, 0.12f)},
                  12);
  // Wind: two slow swells of low noise that overlap across the loop's seam.
  c.wind = Loop("wind", 8,
                {MakeTone(Wave::Noise, 0, 4.5f, 44100, 0, 0.5f, Soft(2.2f, 2.5f), 320),
                 MakeTone(Wave::Noise, 4, 4.5f, 44100, 0, 0.4f, Soft(2.0f, 2.5f), 480)},
                21);
  // Birds: a few chirps and a two-note call, far apart.
  {
    // Filled by hand rather than through Loop, since the chirps are added from an array of times
    // and Loop takes a fixed list of tones. The seed is left at the recipe's default.
    SynthRecipe r;
    r.name = "birds";
    r.length = 9;
    r.loop = true;
    // Start times in seconds, grouped as three quick chirps, a pair, then three more. The last
    // starts at 7.1 s, which leaves a quiet stretch before the 9 s loop comes round.
    const float chirps[] = {0.6f, 0.72f, 0.84f, 3.9f, 4.0f, 6.8f, 6.95f, 7.1f};
    for (float t : chirps)
      r.Add(MakeTone(Wave::Sine, t, 0.05f, 3200, 4100, 0.3f, {0.005f, 0.02f, 0.6f, 0.03f}));
    // The first note of the call ends at 2.38 s and the second starts at 2.45 s, lower and a
    // little longer, so the two are heard apart.
    r.Add(MakeTone(Wave::Sine, 2.2f, 0.18f, 2600, 2500, 0.25f, {0.02f, 0.05f, 0.7f, 0.06f}));
    r.Add(MakeTone(Wave::Sine, 2.45f, 0.22f, 2100, 2000, 0.25f, {0.02f, 0.05f, 0.7f, 0.08f}));
    c.birds = SynthesizeCached(r);
  }
  // Lapping water: a hush with slow laps and a few drops.
  c.water = Loop("water", 6,
                 {MakeTone(Wave::Noise, 0, 6, 44100, 0, 0.25f, Soft(0.5f, 0.5f), 700),
                  MakeTone(Wave::Noise, 1.0f, 0.6f, 44100, 0, 0.35f, Soft(0.25f, 0.35f), 1200),
                  MakeTone(Wave::Noise, 3.6f, 0.7f, 44100, 0, 0.3f, Soft(0.3f, 0.4f), 1100),
                  MakeTone(Wave::Sine, 2.1f, 0.05f, 900, 500, 0.12f),
                  MakeTone(Wave::Sine, 4.8f, 0.05f, 1100, 600, 0.1f)},
                 31);
  return c;
}

}  // namespace

const Clips& Shared() {
  // The first call pays for the synthesis of every clip. Later calls return the same set, and the
  // static keeps the clips alive until the program ends.
  static const Clips clips = Build();
  return clips;
}

void AddCrocodileSounds(Object& crocodile, int biteMode) {
  // The crocodile must already belong to a world, because the result is dereferenced at once.
  World& w = *crocodile.GetWorld();
  const Clips& c = Shared();
  Object* o = w.CreateObject("Sounds", &crocodile);
  auto* sounds = o->AddComponent<PlaySounds>();
  sounds->voice = o->AddComponent<AudioSource>();
  sounds->flameVoice = o->AddComponent<AudioSource>();
  sounds->controller = crocodile.GetComponent<CreatureController>();
  // Without a PlayerController the flame link keeps its default, and the rest of the sounds are
  // still set up.
  if (auto* player = crocodile.GetComponent<PlayerController>())
    sounds->flame = player->FireParticle;
  sounds->biteMode = biteMode;
  sounds->biteClip = c.bite;
  sounds->hitClip = c.hit;
  sounds->splashClip = c.splash;
  sounds->paddleClip = c.paddle;
  sounds->flameClip = c.flame;
  sounds->burnClip = c.burn;
  if (auto* burns = crocodile.GetComponentInChildren<FlameBurnSound>(true)) burns->sounds = sounds;
  if (auto* health = crocodile.GetComponent<DamageReceiver>()) {
    // The handler stays in the receiver's list, so it holds a Ref and tests it on each hit instead
    // of keeping a bare pointer to the sounds. Nothing removes it here: a second call for the same
    // crocodile would add a second set of sounds and a second thump.
    Ref<PlaySounds> ref = sounds;
    health->onDamaged.push_back([ref](float, Object*) {
      if (PlaySounds* s = ref.Get()) s->Hit();
    });
  }
}

Object* AddAmbience(World& world) {
  const Clips& c = Shared();
  Object* o = world.CreateObject("Ambience");
  // The rows hold references, not copies. That works because the clips belong to Shared and
  // outlive this array.
  const struct {
    const AudioClipPtr& clip;
    float volume;
  } loops[] = {{c.wind, kWindVolume}, {c.birds, kBirdsVolume}, {c.water, kWaterVolume}};
  // Each loop gets its own source on the one object, so the three play together, each at its own
  // volume.
  for (const auto& l : loops) {
    auto* s = o->AddComponent<AudioSource>();
    s->clip = l.clip;
    s->loop = true;
    s->volume = l.volume;
    s->playOnAwake = true;
  }
  return o;
}

}  // namespace dc::play_sounds
