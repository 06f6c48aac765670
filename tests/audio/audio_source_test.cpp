/*
 * Checks how sound sources in a world turn their settings into start, change and stop events on a
 * mixer that records events instead of making sound. Tests set fields or call methods on a source,
 * step the world, and then read the events or the mixer's current voices. Requests are gathered
 * during a frame and reach the mixer in the world's step, so a step must come between an action
 * and the check of its effect on the mixer. The fixture shares one world, one speaker and one
 * recording mixer within a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/scene/World.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

using Kind = MixerEvent::Kind;

AudioClipPtr Clip(const std::string& name, float seconds) {
  return std::make_shared<const AudioClip>(
      name, 44100, std::vector<float>(static_cast<size_t>(seconds * 44100), 0.25f));
}

// Members are built before SetUp runs, so the mixer and the clips exist by then. SetUp installs
// the mixer before it creates the speaker, so the speaker's sounds go to the mixer that the tests
// read.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Audio::SetMixer(mixer);
    source = world.CreateObject("speaker")->AddComponent<AudioSource>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
  }
  // Counts events since the last ClearEvents, so a test that wants the events of one action must
  // clear first.
  int Count(Kind kind) const {
    int n = 0;
    for (const MixerEvent& e : mixer->Events()) n += e.kind == kind;
    return n;
  }

  World world;
  std::shared_ptr<HeadlessMixer> mixer = std::make_shared<HeadlessMixer>();
  AudioSource* source = nullptr;
  AudioClipPtr beep = Clip("beep", 0.5f);
  AudioClipPtr click = Clip("click", 0.1f);
};

// A clip's length is measured in real time and divided by its pitch: the 0.5 s beep ends after
// 0.25 s at pitch 2. A time scale of 0 stops game time but leaves the 0.5 s unchanged.
TEST_F(AudioSourceTest, ClipPlaysForItsLengthInRealTimeOrLoops) {
  struct Case {
    const char* what;
    bool loop;
    float pitch, timeScale;
    double endsAt;  // real seconds; 0: still playing after 2 s
  };
  const Case cases[] = {
      {"plain", false, 1, 1, 0.5},
      {"double speed", false, 2, 1, 0.25},
      {"game paused", false, 1, 0, 0.5},
      {"looping", true, 1, 1, 0},
  };
  for (const Case& c : cases) {
    world.SetTimeScale(c.timeScale);
    mixer->ClearEvents();
    source->clip = beep;
    source->loop = c.loop;
    source->pitch = c.pitch;
    const double start = world.GetTime().realTime;
    source->Play();
    EXPECT_TRUE(source->IsPlaying()) << c.what;
    double endedAt = 0;
    // At most 120 frames, which is 2 seconds. endedAt doubles as the flag that ends the loop, so
    // it stays 0 for a sound that never stopped.
    for (int i = 0; i < 120 && !endedAt; ++i) {
      Frames(1);
      if (!source->IsPlaying()) endedAt = world.GetTime().realTime - start;
    }
    ASSERT_FALSE(mixer->Events().empty()) << c.what;
    const MixerEvent& started = mixer->Events().front();
    EXPECT_EQ(started.kind, Kind::Start) << c.what;
    EXPECT_EQ(started.clip, "beep");
    EXPECT_EQ(started.params, (VoiceParams{1, c.pitch, c.loop, false})) << c.what;
    // Play only records the request and the next step sends it, so the start carries a time one
    // frame after the call.
    EXPECT_NEAR(started.realTime - start, 1.0 / 60, 1e-9) << "heard the frame it was asked for";
    EXPECT_EQ(mixer->StartCount("beep"), 1) << c.what << ": a loop is one voice";
    if (c.endsAt > 0) {
      // The end is noticed on a frame boundary, so it may be off by a frame; half a frame more
      // absorbs rounding.
      EXPECT_NEAR(endedAt, c.endsAt, 1.5 / 60) << c.what;
      EXPECT_EQ(mixer->Events().back().kind, Kind::Stop) << c.what;
    } else {
      EXPECT_EQ(endedAt, 0) << c.what;
      EXPECT_TRUE(mixer->IsPlaying("beep")) << c.what;
      // Silences the loop and gives the mixer a frame to hear of it, so the next case does not
      // inherit a voice.
      source->Stop();
      Frames(1);
    }
    EXPECT_FALSE(mixer->IsPlaying("beep")) << c.what;
  }
}

TEST_F(AudioSourceTest, SettingsReachTheMixerOncePerFrameWithTheirFinalValues) {
  source->clip = beep;
  source->loop = true;
  // The music switch: clear, set, play, loop on, all in one frame.
  source->clip = nullptr;
  source->clip = beep;
  source->Play();
  // Set after Play but before the step, and still part of the start event: one event with the
  // final values, not a start followed by a change.
  source->volume = 0.3f;
  Frames(1);
  ASSERT_EQ(mixer->Events().size(), 1u);
  EXPECT_EQ(mixer->Events()[0].params, (VoiceParams{0.3f, 1, true, false}));

  struct Step {
    std::function<void()> change;
    VoiceParams expected;
  };
  // The steps build on one another. The clamped volume keeps the pitch of 1.5 from the step
  // before, so changing their order changes the expected values.
  const Step steps[] = {
      {[&] { source->mute = true; }, {0.3f, 1, true, true}},
      {[&] {
         source->mute = false;
         source->volume = 0.8f;
         source->pitch = 1.5f;
       },
       {0.8f, 1.5f, true, false}},
      {[&] { source->volume = 7; }, {1, 1.5f, true, false}},  // clamped
      {[&] { source->loop = false; }, {1, 1.5f, false, false}},
  };
  for (const Step& s : steps) {
    mixer->ClearEvents();
    s.change();
    Frames(1);
    // The second step changes three fields and still gives a single event.
    ASSERT_EQ(mixer->Events().size(), 1u);
    EXPECT_EQ(mixer->Events()[0].kind, Kind::Change);
    EXPECT_EQ(mixer->Events()[0].params, s.expected);
  }
  mixer->ClearEvents();
  Frames(3);
  EXPECT_TRUE(mixer->Events().empty()) << "nothing changed, nothing sent";
  EXPECT_EQ(mixer->IsAudible("beep"), true);
}

TEST_F(AudioSourceTest, OneShotsFollowTheSourceAndStopWithIt) {
  source->mute = true;
  source->PlayOneShot(click);
  Frames(1);
  EXPECT_TRUE(mixer->IsPlaying("click"));
  EXPECT_FALSE(mixer->IsAudible("click")) << "a one-shot started while muted is not heard";

  source->mute = false;
  source->volume = 0.6f;
  // The one-shot's own scale multiplies the source volume: 0.6 times 0.5 gives the 0.3 checked
  // below.
  source->PlayOneShot(beep, 0.5f);
  Frames(1);
  ASSERT_NE(mixer->Current("beep"), nullptr);
  EXPECT_FLOAT_EQ(mixer->Current("beep")->volume, 0.3f);
  EXPECT_TRUE(mixer->IsAudible("click")) << "unmuting reaches sounds already playing";
  EXPECT_FALSE(mixer->Current("beep")->loop);

  // Clearing the clip and playing it does nothing to one-shots; Stop ends them all.
  source->clip = nullptr;
  source->Play();
  Frames(1);
  EXPECT_TRUE(mixer->IsPlaying("beep"));
  source->Stop();
  // The source reports silence at once, while the mixer learns of the stop in the next frame.
  EXPECT_FALSE(source->IsPlaying());
  Frames(1);
  EXPECT_FALSE(mixer->IsPlaying("beep"));
  EXPECT_FALSE(mixer->IsPlaying("click"));
}

// The click is started as a one-shot after the swap, so the change of clip must end the beep
// without touching it.
TEST_F(AudioSourceTest, SwappingTheClipEndsTheOldOne) {
  source->clip = beep;
  source->Play();
  Frames(1);
  source->clip = click;
  source->PlayOneShot(click);
  Frames(1);
  EXPECT_FALSE(mixer->IsPlaying("beep"));
  EXPECT_TRUE(mixer->IsPlaying("click"));
}

// Each case builds its own parent and child, because some of the actions work on the parent. A
// source that goes away must end its voice with exactly one stop event.
TEST_F(AudioSourceTest, SoundStopsWithItsObject) {
  world.RegisterScene("next", [](World&) {});
  struct Case {
    const char* what;
    std::function<void(AudioSource&)> act;
    bool keeps;
  };
  const Case cases[] = {
      {"deactivated", [](AudioSource& s) { s.GameObject().SetActive(false); }, false},
      {"parent deactivated", [](AudioSource& s) { s.GameObject().Parent()->SetActive(false); },
       false},
      {"disabled", [](AudioSource& s) { s.SetEnabled(false); }, false},
      {"destroyed", [this](AudioSource& s) { world.Destroy(&s.GameObject()); }, false},
      {"scene loaded", [this](AudioSource&) { world.LoadScene("next"); }, false},
      {"kept across loads",
       [this](AudioSource& s) {
         // The voice is a child, so its parent is the object that has to be kept across the load.
         world.DontDestroyOnLoad(s.GameObject().Parent());
         world.LoadScene("next");
       },
       true},
  };
  for (const Case& c : cases) {
    mixer->ClearEvents();
    Object* parent = world.CreateObject("creature");
    AudioSource* s = world.CreateObject("voice", parent)->AddComponent<AudioSource>();
    s->clip = beep;
    s->loop = true;
    s->Play();
    Frames(1);
    ASSERT_TRUE(mixer->IsPlaying("beep")) << c.what;
    c.act(*s);
    // Two frames leave room for a destruction or scene load to take effect and for the stop to
    // reach the mixer.
    Frames(2);
    EXPECT_EQ(mixer->IsPlaying("beep"), c.keeps) << c.what;
    EXPECT_EQ(Count(Kind::Stop), c.keeps ? 0 : 1) << c.what;
    // The surviving loop would otherwise go on sounding under the same clip name and blur a case
    // added after it.
    if (c.keeps) world.Destroy(parent);
    Frames(1);
  }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnEachActivationAndInactiveSourcesStaySilent) {
  test::LogCapture log;
  Object* o = world.CreateObject("ambience");
  {
    // The fields are set after AddComponent but still inside the build scope. The start count of 1
    // below depends on the source seeing them when it wakes.
    World::BuildScope build(world);
    AudioSource* s = o->AddComponent<AudioSource>();
    s->clip = beep;
    s->loop = true;
    s->playOnAwake = true;
  }
  Frames(1);
  EXPECT_EQ(mixer->StartCount("beep"), 1);
  o->SetActive(false);
  Frames(1);
  EXPECT_FALSE(mixer->IsPlaying("beep"));
  o->GetComponent<AudioSource>()->Play();
  EXPECT_TRUE(log.Contains("inactive"));
  o->SetActive(true);
  Frames(1);
  // Events are not cleared here, so 2 means one start for each activation. The refused Play in
  // between added none, not even later.
  EXPECT_EQ(mixer->StartCount("beep"), 2);

  // Calls through an empty reference reach no world and make no sound.
  Ref<AudioSource> gone;
  gone->PlayOneShot(beep);
  gone->Play();
  EXPECT_FALSE(gone->IsPlaying());
}

struct DestroysItself : Component {
  void Awake() override { Destroy(&GameObject()); }
};

// The source is added before the component that destroys the object, so it would be first in line
// to start. No event may appear at all, not even a start with a stop right after it.
TEST_F(AudioSourceTest, ACopyThatDestroysItselfOnCreationIsNeverHeard) {
  Object* copy = world.CreateObject("MusicManager");
  {
    World::BuildScope build(world);
    AudioSource* s = world.CreateObject("speaker", copy)->AddComponent<AudioSource>();
    s->clip = beep;
    s->playOnAwake = true;
    copy->AddComponent<DestroysItself>();
  }
  Frames(2);
  EXPECT_EQ(mixer->StartCount("beep"), 0);
  EXPECT_TRUE(mixer->Events().empty());
}

TEST_F(AudioSourceTest, WorldEndStopsEverythingOnTheMixer) {
  // Declared outside the block so that it can still be asked after the world has ended.
  auto outliving = std::make_shared<HeadlessMixer>();
  {
    World other;
    Audio::SetMixer(outliving);
    AudioSource* s = other.CreateObject("music")->AddComponent<AudioSource>();
    s->clip = beep;
    s->loop = true;
    s->Play();
    other.Step(1.0 / 60);
    EXPECT_TRUE(outliving->IsPlaying("beep"));
  }
  // No step runs after the block, so the stop must come from the end of the world itself.
  EXPECT_FALSE(outliving->IsPlaying("beep"));
}

}  // namespace
}  // namespace dc
