/*
 * Tests a bot that plays levels by itself, from single choices up to whole levels. Table tests
 * cover which creature is worth taking and how; then the bot plays on a bare field through a
 * hand-made view, and last through the game's own view and full headless runs. Where a test steps
 * the world itself, the bot's AfterFrame follows each step, so it decides on the state just
 * reached. Field holds what the view, the bot and a test's own per-frame hook share.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/Autoplayer.h"
#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "core/Creatures.h"
#include "core/Scenes.h"
#include "core/Tags.h"
#include "creatures/CrocFixture.h"
#include "engine/creature/CreatureController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "scenes/CareerLevels.h"
#include "scenes/GameScenes.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

// Not exact in binary, so sums of frames can be off by a hair and comparisons of times need some
// slack.
constexpr double kFrame = 1.0 / 60.0;

// --- Which creature the bot goes for, and how, by the level's crediting rules. ---

struct TakeCase {
  // Printed when the row fails. The views further down own no text, so a row may name only strings
  // that outlive the table.
  const char* what;
  LevelRules rules;
  std::string_view name;
  std::string_view tag;
  TakeBy expected;
};

// Relies on LevelRules starting out as a Career level; only Quest turns that flag off.
LevelRules Career(EnemyCheck kind) {
  LevelRules r;
  r.kind = kind;
  return r;
}
// A kind whose flag is set has reached its target and earns nothing more, while the other kind
// still counts.
LevelRules TwoKinds(bool chickensMet, bool ducksMet) {
  LevelRules r = Career(EnemyCheck::None);
  r.twoKinds = true;
  r.firstKindMet = chickensMet;
  r.secondKindMet = ducksMet;
  return r;
}
LevelRules Race() {
  LevelRules r = Career(EnemyCheck::None);
  r.race = true;
  return r;
}
LevelRules Quest() {
  LevelRules r;
  r.career = false;
  return r;
}

TEST(Autoplay, GoesOnlyForWhatTheLevelCreditsAndTakesItTheWayThatCredits) {
  namespace n = creature_names;
  using K = EnemyCheck;
  const auto prey = tags::SmallEnemy, beast = tags::Enemy, jetski = tags::Jetski;
  // Prey must match the level's kind, so a duck is left alone in a chicken level. Beasts are
  // looser: a gorilla is bitten in a dog level as well. The tag counts beside the name, as the
  // last row shows with an untagged chicken.
  const TakeCase cases[] = {
      {"chicken level eats chickens", Career(K::Chicken), n::Chicken, prey, TakeBy::Catch},
      {"chicken level leaves ducks", Career(K::Chicken), n::duck, prey, TakeBy::None},
      {"rabbits credit no Career level", Career(K::Chicken), n::Rabbit, prey, TakeBy::None},
      {"chicken level leaves beasts", Career(K::Chicken), n::Gorilla, beast, TakeBy::None},
      {"duck level eats ducks", Career(K::duck), n::duck, prey, TakeBy::Catch},
      {"two kinds: chickens until met", TwoKinds(false, false), n::Chicken, prey, TakeBy::Catch},
      {"two kinds: ducks until met", TwoKinds(false, false), n::duck, prey, TakeBy::Catch},
      {"two kinds: no more chickens", TwoKinds(true, false), n::Chicken, prey, TakeBy::None},
      {"two kinds: no more ducks", TwoKinds(false, true), n::duck, prey, TakeBy::None},
      {"two kinds leave beasts", TwoKinds(false, false), n::dog, beast, TakeBy::None},
      {"fire level burns chickens", Career(K::Chickenduck), n::Chicken, prey, TakeBy::Burn},
      {"fire level burns ducks", Career(K::Chickenduck), n::duck, prey, TakeBy::Burn},
      {"fire level burns rabbits", Career(K::Chickenduck), n::Rabbit, prey, TakeBy::Burn},
      {"fire level leaves zebras", Career(K::Chickenduck), n::Zebra, prey, TakeBy::None},
      {"zebra level eats zebras", Career(K::zebra), n::Zebra, prey, TakeBy::Catch},
      {"people level eats people", Career(K::Human), n::Character2, prey, TakeBy::Catch},
      {"people level leaves jet-skis", Career(K::Human), "", jetski, TakeBy::None},
      {"jet-ski level strikes jet-skis", Career(K::jetski), "", jetski, TakeBy::Strike},
      {"jet-ski level eats riders", Career(K::jetski), n::Character1, prey, TakeBy::Catch},
      {"dog level bites dogs", Career(K::Dog), n::dog, beast, TakeBy::Bite},
      {"any Career kill counts", Career(K::Dog), n::Gorilla, beast, TakeBy::Bite},
      {"beast level leaves prey", Career(K::Dog), n::Chicken, prey, TakeBy::None},
      {"gorilla-dog level bites", Career(K::Gorilladog), n::Gorilla, beast, TakeBy::Bite},
      {"rival crocodile is bitten", Career(K::Crcodile), n::EnemyCrocodile, beast, TakeBy::Bite},
      {"races count no prey", Race(), n::Chicken, prey, TakeBy::None},
      {"races count no beast", Race(), n::Wolf, beast, TakeBy::None},
      {"quest eats any prey", Quest(), n::Rabbit, prey, TakeBy::Catch},
      {"quest strikes jet-skis", Quest(), "", jetski, TakeBy::Strike},
      {"quest bites beasts", Quest(), n::Wolf, beast, TakeBy::Bite},
      {"untagged counts nowhere", Career(K::Chicken), n::Chicken, tags::Untagged, TakeBy::None},
  };
  for (const TakeCase& c : cases)
    EXPECT_EQ(HowToTake(c.rules, c.name, c.tag), c.expected) << c.what;
}

TEST(Autoplay, ReportLineNamesTheLevelTheOutcomeAndTheClock) {
  AutoplayReport r;
  r.level = 4;
  r.timeLimit = 105;
  // Printed with one decimal, so 71.26 becomes 71.3, while TimeToSpare works from the unrounded
  // value and gives 33.74.
  r.timeUsed = 71.26f;
  r.outcome = AutoplayReport::Outcome::Won;
  EXPECT_EQ(r.Line(), "autoplay level 4: won in 71.3 s of 105 s");
  EXPECT_FLOAT_EQ(r.TimeToSpare(), 105 - 71.26f);
  r.outcome = AutoplayReport::Outcome::Lost;
  EXPECT_EQ(r.Line(), "autoplay level 4: lost after 71.3 s of 105 s");
  r.outcome = AutoplayReport::Outcome::None;
  EXPECT_EQ(r.Line(), "autoplay level 4: no result after 71.3 s of 105 s");
}

// --- Steering and pressing, on a bare field: a crocodile, its mouth and a few targets. ---

// The mouth: swallows whatever target touches it (the prey vanishes), as the real mouth
// trigger's catch takes the creature out of play.
struct Mouth : Component {
  // Names in the order of eating, which lets a test check the bot's route and not just its total.
  std::vector<std::string> eaten;
  void OnTriggerEnter(Collider& other) override {
    Object& prey = other.GameObject();
    // Beasts on the field have colliders too, and without this check brushing against one would
    // count as a catch.
    if (!prey.CompareTag(tags::SmallEnemy)) return;
    eaten.push_back(prey.Name());
    prey.SetActive(false);
  }
};

// Runs from the crocodile when it comes within `alarm`, at `speed`, straight away from it.
struct Runner : Component {
  // A Ref and not a bare pointer: Get gives null once the crocodile is gone, and the runner then
  // stands still.
  Ref<Object> from;
  float speed = 0;
  float alarm = 8;
  void Update() override {
    Object* croc = from.Get();
    if (!croc) return;
    Vec3 away = GameObject().Position() - croc->Position();
    away.y = 0;
    // The lower bound also guards Normalized, which has no direction to give when both stand on
    // the same spot.
    if (away.Length() > alarm || away.Length() < 1e-3f) return;
    GameObject().SetPosition(GameObject().Position() +
                             away.Normalized() * (speed * Time::DeltaTime()));
  }
};

// Declared early because the view keeps a reference to the field. The view's methods are defined
// after Field, where its members are known.
class Field;

// The field as the bot sees it: the targets the test lists, a flame box ahead of the mouth,
// a bite that plays the crocodile's bite move, a clock that counts down while play runs.
class FieldView : public AutoplayView {
 public:
  explicit FieldView(Field& f) : f_(f) {}
  CreatureController* Crocodile() override;
  bool Busy() override;
  std::vector<PlayTarget> Targets() override;
  bool InFlame(Vec3 point, float margin) override;
  bool Bite(bool down) override;
  bool Fire(bool down) override;
  // There are no panels on the bare field, so a tap has nothing to do.
  void TapPanels(double) override {}
  std::optional<LevelClock> Clock() override;

 private:
  Field& f_;
};

struct Target {
  Object* object;
  TakeBy by;
};

class Field {
 public:
  Field() {
    World::BuildScope build(world);
    croc = world.CreateObject("Crocodile");
    auto* body = croc->AddComponent<Rigidbody>();
    // Kinematic, so contact with targets cannot push the crocodile about; it moves by its
    // controller alone.
    body->isKinematic = true;
    body->useGravity = false;
    croc->AddComponent<BoxCollider>()->size = {1, 1, 3};
    controller = croc->AddComponent<CreatureController>();
    controller->walkSpeed = 5;
    CreatureMode* bite = controller->AddMode(1);
    // The bite test uses the same 0.9 s as the shortest allowed gap between two presses, so the
    // two numbers must change together.
    bite->clipLength = 0.9f;
    bite->movementScale = 0.4f;
    CreatureMode* fire = controller->AddMode(4);
    // A held mode lasts until StopMode, which the view calls when the bot lets go of the fire.
    fire->held = true;
    fire->movementScale = 0.5f;
    Object* m = world.CreateObject("Mouth", croc);
    // With a box 1.6 deep the mouth covers 1.2 to 2.8 ahead of the crocodile, and the flame begins
    // where it ends.
    m->SetLocalPosition({0, 0, 2});
    auto* box = m->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {1.6f, 1.4f, 1.6f};
    mouth = m->AddComponent<Mouth>();
  }

  Object* AddTarget(const std::string& name, Vec3 at, TakeBy by) {
    World::BuildScope build(world);
    Object* o = world.CreateObject(name);
    // Prey meant for the flame gets the same tag as prey meant for the mouth, so the mouth can
    // swallow it. The burn test needs this to notice a bot that comes too close.
    o->SetTag(std::string(by == TakeBy::Bite ? tags::Enemy : tags::SmallEnemy));
    o->SetPosition(at);
    o->AddComponent<BoxCollider>();
    targets.push_back({o, by});
    return o;
  }

  // Steps until `until` holds or `seconds` of game time have passed; the bot plays each frame.
  bool Play(Autoplayer& bot, double seconds, const std::function<bool()>& until) {
    // Counted from the present game time, so a test may call this more than once on one field.
    const double end = world.GetTime().gameTime + seconds;
    while (world.GetTime().gameTime < end) {
      world.Step(kFrame);
      bot.AfterFrame();
      // The hook runs after the bot and before the check, so it sees presses made in this very
      // frame and the check sees what the hook changed. A target hidden here is missing from the
      // bot's list in the next frame.
      onFrame();
      if (until()) return true;
    }
    return false;
  }

  float DistanceTo(const Object* o) const {
    // Height is left out, so distances are measured along the ground.
    Vec3 d = o->Position() - croc->Position();
    return std::sqrt(d.x * d.x + d.z * d.z);
  }

  World world;
  Object* croc = nullptr;
  CreatureController* controller = nullptr;
  Mouth* mouth = nullptr;
  std::vector<Target> targets;
  // Starts as a function that does nothing, because calling an empty std::function would throw.
  std::function<void()> onFrame = [] {};
  // What the bot did through the view.
  std::vector<float> biteDistances;  // distance to the nearest beast at each bite press
  int firePresses = 0;
  int fireReleases = 0;
  bool fireHeld = false;
  bool busy = false;
  float timeLeft = 60;
};

CreatureController* FieldView::Crocodile() { return f_.controller; }
bool FieldView::Busy() { return f_.busy; }
std::vector<PlayTarget> FieldView::Targets() {
  std::vector<PlayTarget> out;
  // Eaten, bitten or burnt targets stay in the list and are merely inactive, so they are filtered
  // out here and never erased.
  for (const Target& t : f_.targets)
    if (t.object->ActiveInHierarchy()) out.push_back({t.by, t.object->Position(), t.object});
  return out;
}
bool FieldView::InFlame(Vec3 point, float margin) {
  // The flame's box: 2.6 wide, from 2.8 to 8.8 ahead of the crocodile.
  const Vec3 local = f_.croc->InverseTransformPoint(point);
  // The margin grows the box on all four sides: with 0.2 it reaches 1.5 to either side and from
  // 2.6 to 9.0 ahead. Height is not looked at.
  return std::abs(local.x) <= 1.3f + margin && local.z >= 2.8f - margin && local.z <= 8.8f + margin;
}
bool FieldView::Bite(bool down) {
  // A bite plays to its end by itself, so letting go needs no action.
  if (!down) return true;
  // Stays this large when no beast is active, so a bite at nothing fails the range check in the
  // test.
  float nearest = 1e9f;
  for (const Target& t : f_.targets)
    if (t.by == TakeBy::Bite && t.object->ActiveInHierarchy())
      nearest = std::min(nearest, f_.DistanceTo(t.object));
  // Noted before the mode is tried, so a press counts even if the controller turns it down. That
  // is how the test can catch a press made too early.
  f_.biteDistances.push_back(nearest);
  f_.controller->TryActivateMode(1);
  return true;
}
bool FieldView::Fire(bool down) {
  if (down) {
    // Each press counts, held or not, while a release counts only when fire was held. Pressing
    // again without letting go would therefore leave the two totals unequal.
    ++f_.firePresses;
    f_.fireHeld = true;
    f_.controller->TryActivateMode(4);
  } else if (f_.fireHeld) {
    ++f_.fireReleases;
    f_.fireHeld = false;
    f_.controller->StopMode();
  }
  return true;
}
std::optional<LevelClock> FieldView::Clock() {
  LevelClock c;
  c.index = 0;
  c.timeLimit = 60;
  // Read from the field, so it stands still unless a test lowers it, as the result test does each
  // frame.
  c.timeLeft = f_.timeLeft;
  c.running = true;
  return c;
}

struct BotOnField {
  // The view refers to the field, so the field must be built first and destroyed last; the order
  // of the two members below ensures that.
  BotOnField() : bot(std::make_unique<FieldView>(field)) { bot.Attach(field.world); }
  Field field;
  Autoplayer bot;
};

TEST(Autoplay, CatchesEveryPreyNearestFirstWithTheMouth) {
  BotOnField t;
  Field& f = t.field;
  // The distances from the start are 25.0, 7.2 and 18.4. From the near one the middle is 11.3 away
  // and the far one 32.2, so nearest first gives one clear order, unlike the order of adding.
  f.AddTarget("far", {-20, 0, -15}, TakeBy::Catch);
  f.AddTarget("near", {6, 0, 4}, TakeBy::Catch);
  f.AddTarget("middle", {14, 0, 12}, TakeBy::Catch);
  ASSERT_TRUE(f.Play(t.bot, 30, [&] { return f.mouth->eaten.size() == 3; }))
      << "eaten " << f.mouth->eaten.size();
  EXPECT_EQ(f.mouth->eaten, (std::vector<std::string>{"near", "middle", "far"}));
}

TEST(Autoplay, RunsDownAFleeingPreyAndCatchesItOnceTheMouthOpensAgain) {
  BotOnField t;
  Field& f = t.field;
  Object* runner = f.AddTarget("runner", {0, 0, 12}, TakeBy::Catch);
  auto* r = runner->AddComponent<Runner>();
  r->from = f.croc;
  // The crocodile walks at 5, so it gains 2 units a second on the runner and can catch it.
  r->speed = 3;
  // The mouth is shut (its collider off) for the first 4 s, as while an eat finishes.
  BoxCollider* mouthBox = f.mouth->GameObject().GetComponent<BoxCollider>();
  f.busy = true;
  // Both are needed: the flag tells the bot that the mouth is shut, and the disabled collider
  // makes a catch impossible until then.
  mouthBox->SetEnabled(false);
  f.onFrame = [&] {
    if (f.busy && f.world.GetTime().gameTime > 4) {
      f.busy = false;
      mouthBox->SetEnabled(true);
    }
  };
  ASSERT_TRUE(f.Play(t.bot, 20, [&] { return !f.mouth->eaten.empty(); }));
  EXPECT_GT(f.world.GetTime().gameTime, 4.0);
}

TEST(Autoplay, LeavesATargetItCannotCloseInOnForAReachableOne) {
  BotOnField t;
  Field& f = t.field;
  // Runs as fast as the crocodile from wherever it is: never to be caught.
  Object* ghost = f.AddTarget("ghost", {0, 0, 6}, TakeBy::Catch);
  auto* r = ghost->AddComponent<Runner>();
  r->from = f.croc;
  r->speed = 5;
  // An alarm this wide keeps the ghost running from the first frame, at the crocodile's own speed,
  // so the gap of 6 never closes. The sitter is 32 away, about 6.4 s of walking, which leaves most
  // of the 45 s for giving up the chase.
  r->alarm = 1000;
  f.AddTarget("sitter", {-25, 0, -20}, TakeBy::Catch);
  ASSERT_TRUE(f.Play(t.bot, 45, [&] { return !f.mouth->eaten.empty(); }));
  EXPECT_EQ(f.mouth->eaten.front(), "sitter");
}

TEST(Autoplay, BitesABeastOnlyWithinReachAndNeverWhileTheBiteStillPlays) {
  BotOnField t;
  Field& f = t.field;
  Object* dog = f.AddTarget("dog", {10, 0, 10}, TakeBy::Bite);
  // Negative means no press so far, so the first bite has no gap to check.
  double lastPress = -1;
  size_t seen = 0;
  bool overlapped = false;
  f.onFrame = [&] {
    // The view adds one entry per press, so an unchanged size means nothing was pressed this
    // frame.
    if (f.biteDistances.size() == seen) return;
    const double now = f.world.GetTime().gameTime;
    // The tiny allowance covers rounding in the summed frame times; a press exactly as the clip
    // ends is fine.
    if (lastPress >= 0 && now - lastPress < 0.9 - 1e-6) overlapped = true;
    lastPress = now;
    seen = f.biteDistances.size();
    if (seen >= 6) dog->SetActive(false);  // six bites kill a beast of full health 1
  };
  ASSERT_TRUE(f.Play(t.bot, 20, [&] { return !dog->ActiveInHierarchy(); }));
  // The run ends in the frame of the sixth press, so a correct bot cannot have added a seventh.
  // The bot's own count must agree.
  EXPECT_EQ(f.biteDistances.size(), 6u);
  for (float d : f.biteDistances) EXPECT_LE(d, Autoplayer::kBiteRange);
  EXPECT_FALSE(overlapped) << "a bite was pressed while the last one still played";
  EXPECT_EQ(t.bot.Report().bites, 6);
}

TEST(Autoplay, BurnsPreyFromAStandOffAndLetsGoOfTheFireWhenNothingBurns) {
  BotOnField t;
  Field& f = t.field;
  Object* chicken = f.AddTarget("chicken", {0, 0, 14}, TakeBy::Burn);
  Object* duck = f.AddTarget("duck", {2, 0, 16}, TakeBy::Burn);
  // A prey in the held flame for 0.2 s is burnt.
  double inFlameFor[2] = {0, 0};
  // A second view of the same field, used only to ask whether a point lies in the flame.
  FieldView probe(f);
  float closest = 1e9f;
  f.onFrame = [&] {
    Object* prey[2] = {chicken, duck};
    for (int i = 0; i < 2; ++i) {
      if (!prey[i]->ActiveInHierarchy()) continue;
      closest = std::min(closest, f.DistanceTo(prey[i]));
      // Only unbroken time in the flame adds up. Leaving the box or letting go of the fire sets it
      // back to 0, so brief passes do not burn the prey.
      inFlameFor[i] =
          f.fireHeld && probe.InFlame(prey[i]->Position(), 0) ? inFlameFor[i] + kFrame : 0;
      if (inFlameFor[i] >= 0.2) prey[i]->SetActive(false);
    }
  };
  // Also waits for the release, since the press and release counts compared below could not match
  // while fire is held.
  ASSERT_TRUE(f.Play(t.bot, 20, [&] {
    return !chicken->ActiveInHierarchy() && !duck->ActiveInHierarchy() && !f.fireHeld;
  }));
  EXPECT_TRUE(f.mouth->eaten.empty()) << "a prey meant for the flame was caught";
  // The mouth's box ends 2.8 ahead, so this distance keeps the prey clear of it.
  EXPECT_GT(closest, 3.5f);
  EXPECT_EQ(f.firePresses, f.fireReleases);
  EXPECT_LE(f.firePresses, 2) << "fire is rationed: one breath should take both";
}

// --- The outcome: which result scene the level asks for, and the clock at that moment. ---

struct AsksForScene : Component {
  std::string scene;
  double at = 0;
  // Makes the request a single one, as Update goes on running in each frame after the time has
  // come.
  bool asked = false;
  void Update() override {
    if (!asked && Time::GameTime() >= at) {
      asked = true;
      SceneManager::LoadScene(scene);
    }
  }
};

TEST(Autoplay, RecordsTheResultSceneTheLevelAsksForWithTheClockAtThatMoment) {
  struct Case {
    std::string_view scene;
    AutoplayReport::Outcome outcome;
  };
  for (const Case& c : {Case{scene_names::LvlCompScene, AutoplayReport::Outcome::Won},
                        Case{scene_names::LvlFailScene, AutoplayReport::Outcome::Lost}}) {
    Field f;
    // The lambda keeps a reference to the case, which is alive for the whole loop body in which
    // the field uses it.
    f.world.RegisterScene("Play", [&](World& w) {
      auto* asks = w.CreateObject("Level")->AddComponent<AsksForScene>();
      asks->scene = std::string(c.scene);
      asks->at = 3;
    });
    ASSERT_TRUE(f.world.LoadSceneNow("Play"));
    {
      // The field's crocodile went with the old scene; a fresh one plays in "Play".
      World::BuildScope build(f.world);
      // The pointers set up by the field's constructor belong to the scene just left, so the view
      // must be given new ones before the bot takes its first look.
      f.croc = f.world.CreateObject("Crocodile");
      f.controller = f.croc->AddComponent<CreatureController>();
    }
    Autoplayer bot(std::make_unique<FieldView>(f));
    bot.Attach(f.world);  // the result scenes are not registered: stand-ins let the bot see them
    bool done = false;
    // 600 frames are 10 s, well beyond the request at 3 s, so a bot that never finishes fails the
    // check below instead of hanging the test.
    for (int i = 0; i < 600 && !done; ++i) {
      f.world.Step(kFrame);
      // The clock is moved on before the bot looks, so the time it records fits the frame it sees.
      // The 0.05 s allowed below is three frames.
      f.timeLeft = 60 - static_cast<float>(f.world.GetTime().gameTime);
      // Cleared ahead of AfterFrame, or the view would hand the bot a crocodile that was destroyed
      // with its scene.
      if (f.world.ActiveSceneName() != "Play") f.controller = nullptr;  // gone with the scene
      bot.AfterFrame();
      done = bot.Finished();
    }
    ASSERT_TRUE(done) << c.scene;
    const AutoplayReport& r = bot.Report();
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.resultScene, c.scene);
    EXPECT_EQ(r.level, 0);
    EXPECT_NEAR(r.timeUsed, 3.0f, 0.05f);
    EXPECT_FLOAT_EQ(r.timeLimit, 60);
  }
}

// --- The game's own view: the manager's level, crocodile and creatures, the real mouth. ---

TEST(Autoplay, ThroughTheManagerCatchesOnlyTheLevelsKindAndTheLevelCountsIt) {
  test::CrocScene s(ModeToInt(ModeType::Career));
  s.level->enemychck = EnemyCheck::duck;
  s.level->LevelCareerTarget = 2;
  s.level->CurrentTime = 90;
  const auto career = ModeType::Career;
  // At 6.7 away the chicken is closer than either duck, at 12.8 and 15, so a bot that went by
  // distance alone would take it first.
  Object* chicken = s.MakeCreature({.name = "Chicken", .mode = career, .position = {3, 0, 6}});
  // An eaten duck may be destroyed during the run, and a Ref then gives null where a bare pointer
  // would dangle. The chicken and the Quest duck are meant to survive, so bare pointers do for
  // them.
  const Ref<Object> duckA =
      s.MakeCreature({.name = "duck", .mode = career, .position = {-8, 0, 10}});
  const Ref<Object> duckB =
      s.MakeCreature({.name = "duck", .mode = career, .position = {12, 0, -9}});
  // Eaten: in the mouth, or already gone after the eat.
  auto eaten = [&](const Ref<Object>& o) { return !o.Get() || o->Parent() == s.mouthHolder; };
  // A Quest-mode duck in a Career level credits nothing: not worth the trip.
  Object* questDuck = s.MakeCreature({.name = "duck", .position = {-2, 0, -5}});
  Autoplayer bot(MakeCareerAndQuestView(s.world));
  bot.Attach(s.world);
  const double end = s.world.GetTime().gameTime + 40;
  // Ends on the level's own count, which shows that the catches were credited and not merely made.
  // The 40 s limit stops a bot that gets stuck.
  while (s.level->currentCareerTarget < 2 && s.world.GetTime().gameTime < end) {
    s.world.Step(test::kFrame);
    bot.AfterFrame();
  }
  EXPECT_EQ(s.level->currentCareerTarget, 2);
  EXPECT_TRUE(eaten(duckA));
  EXPECT_TRUE(eaten(duckB));
  EXPECT_EQ(chicken->Parent(), nullptr) << "the chicken counts for nothing here";
  EXPECT_EQ(questDuck->Parent(), nullptr);
  EXPECT_EQ(bot.Report().level, 0);
  EXPECT_FLOAT_EQ(bot.Report().timeLimit, 90);
}

// --- Every Career level of the real scene, played by the bot from the command line's presets.

bool SceneIsBuilt() {
  // A throwaway world: the scenes are registered in it to ask for the name, and none is loaded.
  World probe;
  RegisterGameScenes(probe);
  return probe.HasScene(scene_names::CareerAndQuestMode);
}

struct LevelRun {
  int level;
  int framesPerSecond;  // the headless loop's frame step is 1 / this
  bool firstPlay;       // no SecondTimeRun: the tutorial shows and freezes play until tapped away
  std::string_view scene = scene_names::CareerAndQuestMode;  // or the stand-alone CareerMode
};

// Phones refresh at 30, 60, 90, 120 and 144 frames a second; every level of the Career and Quest
// scene is won at each, within the share of the clock after the opening that the level gives a
// good player. The stand-alone Career scene's levels are won within the same share (its clock
// starts when the opening has ended).
class CareerLevel : public testing::TestWithParam<LevelRun> {};

TEST_P(CareerLevel, IsWonByTheBotWithinItsShareOfTheClockAtThisFrameRate) {
  if (!SceneIsBuilt()) GTEST_SKIP() << "the Career and Quest scene is not registered yet";
  const LevelRun run = GetParam();
  test::TempFolder data;
  const std::string select = "CareerLevelSelct=" + std::to_string(run.level);
  // to_string keeps six decimals, so 144 frames a second are passed on as 0.006944.
  const std::string step = std::to_string(1.0 / run.framesPerSecond);
  const std::string scene(run.scene);
  // The list holds bare pointers into scene, step and select, so those strings must stay alive and
  // unchanged while the options are parsed.
  std::vector<const char*> argv = {"deltacroc", "--autoplay",    "--scene",      scene.c_str(),
                                   "--seconds", "600",           "--frame-step", step.c_str(),
                                   "--set",     "CurrentMode=2", "--set",        select.c_str()};
  // A first play is marked by leaving both settings out, not by setting them to 0.
  if (!run.firstPlay)
    for (const char* a : {"--set", "SecondTimeRun=1", "--set", "FirstTimeRun=1"}) argv.push_back(a);
  std::string message;
  int exitCode = 0;
  std::optional<RunOptions> o =
      ParseOptions(static_cast<int>(argv.size()), argv.data(), message, exitCode);
  ASSERT_TRUE(o) << message;
  EXPECT_TRUE(o->headless) << "the bot plays headless";
  // Each run gets an empty folder, so its settings come from the presets above and no run sees the
  // progress saved by another.
  o->dataDir = data.Path().string();

  std::ostringstream trace, messages;
  AutoplayReport r;
  const int status = RunHeadless(*o, trace, messages, RegisterGameScenes, &r);
  const std::string line = r.Line();
  EXPECT_NE(trace.str().find(line), std::string::npos) << "the outcome is printed untraced";
  // Stops here on a loss, since the time checks that follow mean something only for a level that
  // was won.
  ASSERT_EQ(r.outcome, AutoplayReport::Outcome::Won) << line << "\n" << messages.str();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(r.level, run.level);
  EXPECT_FLOAT_EQ(r.timeLimit, career_levels::Level(run.level).timeLimit);
  EXPECT_LE(r.timeUsed, r.timeLimit);
  // Judged on the clock left after the opening, so a long tutorial on a first play does not count
  // against the bot.
  EXPECT_LE(r.ShareAfterOpening(), career_levels::ParShare(run.level))
      << line << ", " << r.openingUsed << " s of it in the opening";
  std::printf("[ %s level %2d at %3d fps ] %s, %.0f%% of the clock after the opening\n",
              scene.c_str(), run.level, run.framesPerSecond, line.c_str(),
              r.ShareAfterOpening() * 100);
}

TEST(Autoplay, ARunCutShortBeforeTheResultIsReportedAsNoResultAndFails) {
  if (!SceneIsBuilt()) GTEST_SKIP() << "the Career and Quest scene is not registered yet";
  test::TempFolder data;
  RunOptions o;
  o.autoplay = o.headless = true;
  o.scene = std::string(scene_names::CareerAndQuestMode);
  o.seconds = 12;  // play has begun, the level is far from done
  o.dataDir = data.Path().string();
  o.sets = {{"CurrentMode", "2"},
            {"CareerLevelSelct", "4"},
            {"SecondTimeRun", "1"},
            {"FirstTimeRun", "1"}};
  std::ostringstream trace, messages;
  AutoplayReport r;
  // Expects 1, where a won run returns 0, so a script can tell from the exit status alone that the
  // level was not finished.
  EXPECT_EQ(RunHeadless(o, trace, messages, RegisterGameScenes, &r), 1);
  EXPECT_EQ(r.outcome, AutoplayReport::Outcome::None);
  EXPECT_TRUE(r.resultScene.empty());
  EXPECT_EQ(r.level, 4);
  EXPECT_GT(r.timeUsed, 0);
  EXPECT_NE(trace.str().find("autoplay level 4: no result after"), std::string::npos)
      << trace.str();
}

std::vector<LevelRun> EveryLevel(std::string_view scene, std::initializer_list<int> rates) {
  std::vector<LevelRun> runs;
  for (int fps : rates)
    for (int level = 0; level < career_levels::kCount; ++level)
      runs.push_back({level, fps, false, scene});
  // One extra run of level 0 with the tutorial, beside the ordinary run of that level at 60. Five
  // rates thus give 5 * kCount + 1 runs.
  runs.push_back({0, 60, true, scene});
  return runs;
}

std::string LevelRunName(const testing::TestParamInfo<LevelRun>& info) {
  // GoogleTest wants names unique within a suite and made of letters, digits and underscores. The
  // suffix keeps the two runs of level 0 at 60 apart.
  return "Level" + std::to_string(info.param.level) + "At" +
         std::to_string(info.param.framesPerSecond) + "Fps" +
         (info.param.firstPlay ? "FirstPlay" : "");
}

// The scene is not part of a run's name, so the two suites are told apart by their prefixes.
INSTANTIATE_TEST_SUITE_P(Autoplay, CareerLevel,
                         testing::ValuesIn(EveryLevel(scene_names::CareerAndQuestMode,
                                                      {30, 60, 90, 120, 144})),
                         LevelRunName);
// The same levels under the stand-alone Career scene's manager.
INSTANTIATE_TEST_SUITE_P(AutoplayCareerMode, CareerLevel,
                         testing::ValuesIn(EveryLevel(scene_names::CareerMode, {60})),
                         LevelRunName);

}  // namespace
}  // namespace dc
