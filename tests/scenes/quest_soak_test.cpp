// An hour of Quest played by the bot, headless: what the crocodile eats must not pile up.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <set>
#include <vector>

#include "app/runner/Autoplayer.h"
#include "app/runner/Runner.h"
#include "core/Scenes.h"
#include "creatures/SmallEnemyDetector.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "play/GameManager.h"
#include "scenes/GameScenes.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

// Bytes the allocator has handed out and not taken back.
size_t HeapInUse() {
  // Large blocks that malloc maps separately are counted in hblkhd and not in uordblks, so both
  // are needed for the full figure.
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Holds one minute's reading, and also serves as baseline and peak, where each field is a maximum
// of its own and may come from different minutes.
struct Sample {
  int minute = 0;
  size_t objects = 0;
  size_t heap = 0;
};

TEST(QuestSoak, AnHourOfPlayKeepsObjectsAndHeapFlat) {
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer puts its own allocator in place of malloc, so mallinfo2 would not describe
  // the heap in use.
  GTEST_SKIP() << "heap figures and an hour of play need the plain allocator and build";
#endif
  test::TempFolder folder;
  RunOptions o;
  o.dataDir = folder.Path().string();
  o.seed = 5;
  o.scene = std::string(scene_names::CareerAndQuestMode);
  o.sets = {{"CurrentMode", "0"}, {"SecondTimeRun", "1"}, {"FirstTimeRun", "1"}};
  // Game time, not wall time: 3600 steps of 1/60 s make a minute, and the hour is 216000 steps run
  // as fast as the machine allows.
  constexpr long long kFramesPerMinute = 60 * 60;
  constexpr int kMinutes = 60;

  // Kept outside the callbacks because it is made once the world exists, used after each step and
  // dropped in the stopping callback, while the world is still there.
  std::unique_ptr<Autoplayer> bot;
  std::vector<Sample> samples;
  long long frame = 0;
  // Prey held for many frames inserts the same serial again, which a set ignores, so the size is
  // the number of catches.
  std::set<uint32_t> eaten;
  FrameDriver driver;
  driver.started = [&](World& world) {
    bot = std::make_unique<Autoplayer>();
    bot->Attach(world);
  };
  driver.frame = [&](World& world) {
    // Returning false ends the run. The frame count has then reached exactly 60 whole minutes,
    // which gives the 60 samples asserted below.
    if (frame >= kFramesPerMinute * kMinutes) return false;
    ++frame;
    world.Step(1.0 / 60);
    bot->AfterFrame();
    // Every catch holds its prey under the mouth for a moment: count each prey once.
    if (GameManager* gm = GameManager::instance.Get())
      if (SmallEnemyDetector* mouth = gm->SED.Get())
        if (Object* holder = mouth->MouthHolder.Get())
          for (int i = 0; i < holder->ChildCount(); ++i)
            eaten.insert(detail::HandleOf(holder->Child(i)).serial);
    if (frame % kFramesPerMinute == 0)
      samples.push_back({static_cast<int>(frame / kFramesPerMinute), world.ObjectCount(),
                         HeapInUse()});
    return true;
  };
  driver.stopping = [&](World&) { bot.reset(); };
  std::ostringstream trace, messages;
  test::LogCapture log;
  ASSERT_EQ(RunGame(o, trace, messages, RegisterGameScenes, driver), 0) << messages.str();
  ASSERT_EQ(samples.size(), static_cast<size_t>(kMinutes));

  const size_t eats = eaten.size();
  EXPECT_GE(eats, 100u) << "the bot must eat often for the hour to show anything";
  // Once the first objectives' fighters have come (ten minutes), nothing may keep growing.
  Sample baseline;
  // The highest reading of minutes 5 to 10 is used, so a brief low in one sample does not make the
  // limit too tight.
  for (const Sample& s : samples)
    if (s.minute >= 5 && s.minute <= 10) {
      baseline.objects = std::max(baseline.objects, s.objects);
      baseline.heap = std::max(baseline.heap, s.heap);
    }
  Sample peak;
  for (const Sample& s : samples)
    if (s.minute > 10) {
      peak.objects = std::max(peak.objects, s.objects);
      peak.heap = std::max(peak.heap, s.heap);
    }
  std::string table;
  for (const Sample& s : samples)
    table += "minute " + std::to_string(s.minute) + ": " + std::to_string(s.objects) +
             " objects, " + std::to_string(s.heap) + " heap bytes\n";
  // Allows 2 % growth in whole objects: a baseline of 1000 permits 1020.
  EXPECT_LE(peak.objects, baseline.objects + baseline.objects / 50) << table;
  // The heap gets 2 % plus a fixed 256 KiB: a baseline of 10,000,000 bytes permits 10,462,144.
  EXPECT_LE(peak.heap, baseline.heap + baseline.heap / 50 + (256u << 10)) << table;
  std::printf("%zu eaten in an hour; objects at most %zu in minutes 5-10, %zu after; heap %zu, "
              "%zu\n",
              eats, baseline.objects, peak.objects, baseline.heap, peak.heap);
}

}  // namespace
}  // namespace dc
