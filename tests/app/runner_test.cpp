// The headless runner: presets, traces, determinism, first scene and the exit reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/Platform.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/services/ads/SandboxAds.h"
#include "scenes/GameScenes.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

// This process's own scratch folder, so two test runs at once never share data folders.
std::filesystem::path Scratch() {
  // A static local is made on the first call and kept until the process exits, so every test gets
  // the same folder and must pick its own name inside it.
  static const test::TempFolder folder;
  return folder.Path();
}

// A small scene that exercises everything a trace shows: random draws, spawned copies, store
// writes and saves, analytics events, a delayed scene change.
struct Wanderer : Component {
  // The scene builder sets this before the first spawn; Spawn dereferences it without a check.
  Ref<Object> prefab;
  int spawned = 0;
  // Spawns fall at 0.25, 0.75 and 1.25 s, so the third, which changes the scene, comes well inside
  // a 3 s run.
  void Start() override { InvokeRepeating(&Wanderer::Spawn, 0.25f, 0.5f); }
  void Spawn() {
    // Values in braces are evaluated left to right, so x is drawn before z on every compiler. As
    // plain function arguments the two draws could swap and the trace would differ between builds.
    Vec3 at{Random::Range(-10.0f, 10.0f), 0, static_cast<float>(Random::Range(0, 100))};
    Instantiate(*prefab, at, Quat::Identity());
    Prefs::SetInt("spawned", ++spawned);
    // Writing the drawn x to the store puts the random numbers into the trace, which is how a
    // different seed becomes visible there.
    Prefs::SetFloat("lastX", at.x);
    Prefs::Save();
    // The test for equality asks for the scene change once, on the third spawn, with the event
    // label "Level3".
    if (spawned == 3) {
      Analytics::LogEvent("LevelProgression", "LevelStarted", "Level" + std::to_string(spawned));
      SceneManager::LoadScene("second");
    }
  }
};

// The order of registration matters: RunTraced names no scene, and the run then opens the one
// registered first.
void TestScenes(World& w) {
  w.RegisterScene("first", [](World& world) {
    Object* prefab = world.CreateTemplate("rabbit");
    world.CreateObject("spawner")->AddComponent<Wanderer>()->prefab = prefab;
  });
  w.RegisterScene("second", [](World& world) { world.CreateObject("quiet"); });
}

std::string RunTraced(uint32_t seed, const std::filesystem::path& dir) {
  // Prefs saved by an earlier run would be loaded again and change the trace, so each run starts
  // from an empty folder.
  std::filesystem::remove_all(dir);
  RunOptions o;
  o.seconds = 3;
  o.seed = seed;
  o.trace = true;
  o.dataDir = dir.string();
  // One preset of each stored kind: "2" is an integer, "0.5" a float and "Lock" a string.
  o.sets = {{"CurrentMode", "2"}, {"FillBar", "0.5"}, {"Fire", "Lock"}};
  std::ostringstream trace, messages;
  EXPECT_EQ(RunHeadless(o, trace, messages, TestScenes), 0) << messages.str();
  return trace.str();
}

TEST(HeadlessRunner, SameSeedAndStepGiveTheSameTraceByteForByte) {
  auto base = Scratch() / "runner-determinism";
  std::string a = RunTraced(7, base / "a");
  std::string b = RunTraced(7, base / "b");
  EXPECT_EQ(a, b);
  // Without this, a trace that ignored the seed would also pass the equality check above.
  EXPECT_NE(a, RunTraced(8, base / "c")) << "the seed reaches the game's random numbers";
  EXPECT_NE(a.find("scene first"), std::string::npos);
  EXPECT_NE(a.find("scene second"), std::string::npos);
  EXPECT_NE(a.find("store set CurrentMode=2"), std::string::npos);
  EXPECT_NE(a.find("LevelStarted"), std::string::npos);
}

// A platform that owns the loop (the browser's animation frames) calls Start, Frame and End
// itself, at its own times: the run must be the one the plain loop gives, byte for byte.
TEST(GameSession, AnOutsideLoopGivesThePlainLoopsTrace) {
  auto base = Scratch() / "runner-session";
  const std::string plain = RunTraced(7, base / "plain");

  std::filesystem::remove_all(base / "outside");
  RunOptions o;
  o.seconds = 3;
  o.seed = 7;
  o.trace = true;
  o.dataDir = (base / "outside").string();
  // Seconds, seed and presets repeat those of RunTraced; if one of them changes there, it must
  // change here too or the traces part.
  o.sets = {{"CurrentMode", "2"}, {"FillBar", "0.5"}, {"Fire", "Lock"}};
  std::ostringstream trace, messages;
  // Rounds because the division can land a hair below a whole number, and a plain cast would then
  // drop a frame. With a step of 1/60, 3 s gives 180.
  const long long frames = std::llround(o.seconds / o.frameStep);
  long long stepped = 0;
  FrameDriver driver;
  driver.frame = [&](World& w) {
    // Refusing before the step keeps the world at exactly the planned number of frames; the
    // refusing call moves nothing.
    if (stepped >= frames) return false;
    ++stepped;
    w.Step(o.frameStep);
    return true;
  };
  GameSession session(o, trace, messages, TestScenes, driver);
  EXPECT_FALSE(session.Frame()) << "no frame before the start";
  ASSERT_TRUE(session.Start());
  while (session.Frame()) {
  }
  EXPECT_FALSE(session.Frame()) << "an ended loop stays ended";
  // Only frames that stepped are counted: the call before Start, the one that ended the loop and
  // the one after it add nothing.
  EXPECT_EQ(session.Frames(), frames);
  EXPECT_EQ(session.End(), 0);
  EXPECT_EQ(session.End(), 0) << "a second end changes nothing";
  // Compared only after End, so that anything printed while the run closes is part of the text.
  EXPECT_EQ(trace.str(), plain);
}

TEST(GameSession, NothingToRunEndsWithTwoAndAnUnendedSessionStillSaves) {
  RunOptions o;
  o.dataDir = (Scratch() / "runner-session-edges").string();
  std::filesystem::remove_all(o.dataDir);
  std::ostringstream trace, messages;
  {
    // The inner scope destroys this session before the next one opens on the same data folder and
    // streams.
    GameSession empty(o, trace, messages, [](World&) {}, FrameDriver{});
    EXPECT_FALSE(empty.Start());
    EXPECT_FALSE(empty.Frame());
    EXPECT_EQ(empty.End(), 2);
  }
  // A platform that drops the session mid-run (a closed page) still gets the store flushed.
  o.sets = {{"TotalCash", "1500"}};
  FrameDriver driver;
  // This driver never asks to stop, so the run below can end only through the session's
  // destructor.
  driver.frame = [](World& w) {
    w.Step(1.0 / 60);
    return true;
  };
  {
    // End is deliberately not called: leaving the scope has to detach the networks and write the
    // store by itself.
    GameSession dropped(o, trace, messages, TestScenes, driver);
    ASSERT_TRUE(dropped.Start());
    EXPECT_TRUE(dropped.Frame());
  }
  EXPECT_EQ(ads::SandboxAds::Active(), nullptr) << "the dropped run's networks are detached";
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(o.dataDir) / "prefs.dat"));
}

TEST(HeadlessRunner, RefusesToPretendWithoutAScene) {
  RunOptions o;
  o.dataDir = (Scratch() / "runner-empty").string();
  std::ostringstream trace, messages;
  EXPECT_EQ(RunHeadless(o, trace, messages, [](World&) {}), 2);
  EXPECT_NE(messages.str().find("no game scene is registered"), std::string::npos);
  // The messages stream still holds the first run's text, so the second check looks for the quoted
  // scene name, which only this run was given.
  o.scene = "Nowhere";
  EXPECT_EQ(RunHeadless(o, trace, messages, TestScenes), 2);
  EXPECT_NE(messages.str().find("\"Nowhere\""), std::string::npos);
}

TEST(HeadlessRunner, APlainStartOpensTheSplash) {
  RunOptions o;
  o.seconds = 0.5;
  o.trace = true;
  o.dataDir = (Scratch() / "runner-plain").string();
  std::filesystem::remove_all(o.dataDir);
  std::ostringstream trace, messages;
  EXPECT_EQ(RunHeadless(o, trace, messages, RegisterGameScenes), 0) << messages.str();
  EXPECT_NE(trace.str().find("scene Splash"), std::string::npos) << trace.str();
  // With neither taps nor the bot, the run has to finish in the scene it opened.
  EXPECT_NE(trace.str().find("in scene Splash"), std::string::npos) << "nothing taps on";
}

TEST(HeadlessRunner, PresetValuesAreTypedByTheirText) {
  struct Case {
    const char* text;
    PresetKind kind;
  };
  // A number without a dot must fit 32 bits: 99999999999 is above 2147483647 and stays text. An
  // exponent counts only after a dot and needs digits, so "1e5" and "1.e" are text while "3." is a
  // float. Size matters only upwards: 1.0e99 and -1.0e39 pass the float limit of about 3.4e38 and
  // stay text, but 1.0e-40 is still a float.
  for (const Case& c :
       {Case{"2", PresetKind::Int}, Case{"-14", PresetKind::Int}, Case{"0.25", PresetKind::Float},
        Case{"3.", PresetKind::Float}, Case{"1e5", PresetKind::String},
        Case{"Lock", PresetKind::String}, Case{"99999999999", PresetKind::String},
        Case{"", PresetKind::String}, Case{"1.5.2", PresetKind::String},
        Case{"1.0e99", PresetKind::String}, Case{"-1.0e39", PresetKind::String},
        Case{".88e-99", PresetKind::Float}, Case{"1.0e-40", PresetKind::Float},
        Case{"3.4e38", PresetKind::Float}, Case{"1.e", PresetKind::String},
        Case{".", PresetKind::String}, Case{"+", PresetKind::String}})
    EXPECT_EQ(ClassifyPreset(c.text), c.kind) << c.text;
}

TEST(HeadlessRunner, PresetsOutOfRangeOrVeryLongAreStoredWithoutCrashing) {
  // Too large for a float: kept as written. Too small: the nearest float.
  EXPECT_EQ(PresetValue("1.0e99"), PrefValue(std::string("1.0e99")));
  // The smallest float above zero is about 1.4e-45, so this value rounds to 0.
  EXPECT_EQ(PresetValue(".88e-99"), PrefValue(0.0f));
  // Below the normal float range, but still held as a subnormal, so it must not be flushed to 0.
  EXPECT_EQ(PresetValue("1.0e-40"), PrefValue(1.0e-40f));
  EXPECT_EQ(PresetValue("-7"), PrefValue(std::int32_t{-7}));
  // Tens of thousands of characters, classified in one pass (no recursion per character).
  const std::string digits(26000, '7');
  // All digits, yet far beyond 32 bits, so the text is kept whole.
  EXPECT_EQ(PresetValue(digits), PrefValue(digits));
  // The value is about 133333, well within a float; length alone does not turn a number into text.
  EXPECT_EQ(ClassifyPreset("1." + std::string(26000, '3') + "e5"), PresetKind::Float);
  EXPECT_EQ(ClassifyPreset(std::string(200000, '.')), PresetKind::String);

  RunOptions o;
  o.seconds = 0.1;
  o.dataDir = (Scratch() / "runner-hostile-presets").string();
  std::filesystem::remove_all(o.dataDir);
  o.sets = {{"Big", "1.0e99"}, {"Tiny", "1.0e-40"}, {"Long", digits}};
  std::ostringstream trace, messages;
  // Starts at a value the store cannot give here, so a stopping hook that never ran would fail the
  // check.
  float tiny = -1;
  std::string big, longValue;
  FrameDriver driver;
  // Returning false after one step ends the loop, so the driver and not the seconds option sets
  // the length.
  driver.frame = [](World& w) {
    w.Step(1.0 / 60);
    return false;
  };
  // The presets are read back in the stopping hook, while the run still has its store; the results
  // go to locals that outlive RunGame.
  driver.stopping = [&](World&) {
    big = Prefs::GetString("Big");
    tiny = Prefs::GetFloat("Tiny");
    longValue = Prefs::GetString("Long");
  };
  EXPECT_EQ(RunGame(o, trace, messages, TestScenes, driver), 0) << messages.str();
  EXPECT_EQ(big, "1.0e99");
  EXPECT_EQ(tiny, 1.0e-40f);
  EXPECT_EQ(longValue, digits);
}

TEST(HeadlessRunner, StoreKeysInTheTraceCannotForgeLines) {
  RunOptions o;
  o.seconds = 0.1;
  o.trace = true;
  o.dataDir = (Scratch() / "runner-forged-trace").string();
  std::filesystem::remove_all(o.dataDir);
  // The key carries a line break followed by a complete fake trace line, then a carriage return
  // and a quote.
  o.sets = {{"x\n[000000     0.000] store set TotalCash=999999\r\"", "1"}};
  std::ostringstream trace, messages;
  FrameDriver driver;
  // No frame is needed: the presets are written, and traced, before the loop asks for its first
  // one.
  driver.frame = [](World&) { return false; };
  ASSERT_EQ(RunGame(o, trace, messages, TestScenes, driver), 0) << messages.str();
  const std::string t = trace.str();
  // The search text starts with a real line break, so it matches only if the fake entry stands on
  // a line of its own.
  EXPECT_EQ(t.find("\n[000000     0.000] store set TotalCash"), std::string::npos) << t;
  // The break appears as backslash and n, the carriage return as \x0D and the quote with a
  // backslash before it, so the whole key stays on one line up to its real value, 1.
  EXPECT_NE(t.find("] store set x\\n[000000     0.000] store set TotalCash=999999\\x0D\\\"=1\n"),
            std::string::npos)
      << t;
}

TEST(HeadlessRunner, AFailingFinalSaveIsTriedAgainAndReportedAtExit) {
  const auto base = Scratch() / "runner-full-disk";
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  // A regular file where the data folder should be: every write fails, as on a full disk.
  const auto blocked = base / "data";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // run starts.
  std::ofstream(blocked).put('x');

  test::LogCapture log;  // the warnings while the game runs; the exit line goes to messages
  RunOptions o;
  o.dataDir = blocked.string();
  o.sets = {{"TotalCash", "1500"}};
  FrameDriver driver;
  driver.frame = [](World&) { return false; };
  {
    std::ostringstream trace, messages;
    EXPECT_EQ(RunGame(o, trace, messages, TestScenes, driver), kExitSaveFailed);
    const std::string said = messages.str();
    const auto at = said.find("the latest progress could not be saved");
    // Has to stop the test on failure: with npos, at + 1 would wrap to 0 and the next search would
    // start from the beginning.
    ASSERT_NE(at, std::string::npos) << said;
    // The retry must not repeat the report; one line in all is expected, as the newline count
    // confirms.
    EXPECT_EQ(said.find("the latest progress could not be saved", at + 1), std::string::npos);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
  // Room again before the end: the final save lands and nothing is reported.
  driver.stopping = [&](World&) {
    // The file goes first, because a directory cannot be created under a name that a regular file
    // still holds. The hook runs before the final save, which then finds a folder it can write to.
    std::filesystem::remove(blocked);
    std::filesystem::create_directory(blocked);
  };
  std::ostringstream trace, messages;
  EXPECT_EQ(RunGame(o, trace, messages, TestScenes, driver), 0);
  EXPECT_EQ(messages.str(), "");
  EXPECT_TRUE(std::filesystem::exists(blocked / "prefs.dat"));
}

TEST(HeadlessRunner, CommandLine) {
  std::string msg;
  int code = -1;
  const char* good[] = {"deltacroc", "--headless", "--seconds", "5",           "--seed", "3",
                        "--set",     "cash=100",   "--set",     "Fire=Unlock", "--trace"};
  // The count includes the program name and is written by hand, so adding an argument to the array
  // means raising it too.
  auto o = ParseOptions(11, good, msg, code);
  ASSERT_TRUE(o) << msg;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->seconds, 5);
  EXPECT_EQ(o->seed, 3u);
  // Presets keep their command line order, so index 1 is the second --set.
  ASSERT_EQ(o->sets.size(), 2u);
  EXPECT_EQ(o->sets[1], (std::pair<std::string, std::string>{"Fire", "Unlock"}));
  const char* sized[] = {"deltacroc", "--width", "2340", "--height", "1080"};
  o = ParseOptions(5, sized, msg, code);
  ASSERT_TRUE(o) << msg;
  EXPECT_EQ(o->windowWidth, 2340);
  EXPECT_EQ(o->windowHeight, 1080);
  const char* tiny[] = {"deltacroc", "--width", "10"};
  EXPECT_FALSE(ParseOptions(3, tiny, msg, code));
  const char* bad[] = {"deltacroc", "--set", "novalue"};
  EXPECT_FALSE(ParseOptions(3, bad, msg, code));
  EXPECT_EQ(code, 64);

  const char* promo[] = {"deltacroc", "--promo-server", "https://127.0.0.1:8443"};
  o = ParseOptions(3, promo, msg, code);
  ASSERT_TRUE(o) << msg;
  EXPECT_EQ(o->promoServer, "https://127.0.0.1:8443");
  const char* notWeb[] = {"deltacroc", "--promo-server", "file:///etc"};
  // The refusal above left 64 here; without the reset that old value would satisfy the check
  // below.
  code = -1;
  EXPECT_FALSE(ParseOptions(3, notWeb, msg, code));
  EXPECT_EQ(code, 64);
}

TEST(HeadlessRunner, RefusesACommandLineThatWouldQuietlyDoSomethingElse) {
  struct Case {
    // Arguments without the program name, which the loop puts in front.
    std::vector<const char*> args;
    int code;
    // A part of the message that must appear, enough to show that the refusal names the right
    // cause.
    std::string says;
  };
  // An empty data folder gives 2, while the malformed or conflicting options give 64, so each case
  // carries its own code.
  const Case cases[] = {
      {{"--data-dir", ""}, 2, "--data-dir needs a folder"},
      {{"--seconds", "nan"}, 64, "finite"},
      {{"--seconds", "inf"}, 64, "finite"},
      {{"--frame-step", "nan"}, 64, "finite"},
      {{"--at", "nan"}, 64, "finite"},
      {{"--headless", "--screenshot", "shot.png"}, 64, "--screenshot and --headless conflict"},
      {{"--gl", "gles2"}, 64, "--gl"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"deltacroc"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string msg;
    // Made anew for each case, so no case can pass on the code of the one before.
    int code = -1;
    EXPECT_FALSE(ParseOptions(static_cast<int>(argv.size()), argv.data(), msg, code))
        << c.args.front();
    EXPECT_EQ(code, c.code) << c.args.front();
    EXPECT_NE(msg.find(c.says), std::string::npos) << msg;
  }
  // The same options with ordinary values must still parse, or the refusals above would prove
  // little.
  const char* fine[] = {"deltacroc", "--data-dir", "/tmp/x", "--seconds", "2.5"};
  std::string msg;
  int code = -1;
  auto o = ParseOptions(5, fine, msg, code);
  ASSERT_TRUE(o) << msg;
  EXPECT_EQ(o->dataDir, "/tmp/x");
  EXPECT_EQ(o->seconds, 2.5);
  // Autoplay by itself switches to headless, which would conflict with a screenshot; asking for
  // the shot keeps the window.
  const char* botShot[] = {"deltacroc", "--autoplay", "--screenshot", "shot.png"};
  o = ParseOptions(4, botShot, msg, code);
  ASSERT_TRUE(o) << "the bot may play in the window up to a shot: " << msg;
  EXPECT_FALSE(o->headless);
}

}  // namespace
}  // namespace dc
