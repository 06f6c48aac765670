// The bot that plays a headless run like a good player, and how it reads the game.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Creatures.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace dc {

class World;
class Object;
class CreatureController;
struct AutoplayReport;

/// How the bot takes something: catch it with the mouth, strike it with the mouth (jet-skis),
/// bite it with the attack button, burn it with the fire button, or swim through it
/// (checkpoints). None: it counts for nothing in this level.
enum class TakeBy { None, Catch, Strike, Bite, Burn, Reach };

/// What the bot knows of the level it plays, read afresh every frame.
struct LevelRules {
  bool career = true;                  ///< false in Quest play: any prey is worth a catch
  EnemyCheck kind = EnemyCheck::None;  ///< the kind the level counts
  bool twoKinds = false;               ///< chickens and ducks counted apart
  bool firstKindMet = false;           ///< two kinds: the chicken count is reached
  bool secondKindMet = false;          ///< two kinds: the duck count is reached
  bool race = false;                   ///< a checkpoint chain ends the level
};

/// How a level with `rules` is best credited for a creature named `name` carrying `tag`
/// ("SmallEnemy", "Enemy" or "Jetski"): the same rules the mouth, the flame and a beast's death
/// credit by. Races count no creature.
TakeBy HowToTake(const LevelRules& rules, std::string_view name, std::string_view tag);

/// One thing worth going for this frame.
struct PlayTarget {
  TakeBy by = TakeBy::None;
  Vec3 position;
  Ref<Object> object;  ///< what it is; used to tell targets apart from one frame to the next
};

/// The Career level's clock as the bot reads it.
struct LevelClock {
  int index = -1;        ///< the Career level (CareerLevelSelct)
  float timeLimit = 0;   ///< seconds the level gives
  float timeLeft = 0;    ///< seconds left on the countdown
  bool running = false;  ///< the countdown runs
};

/// The game as the bot reads it and acts on it. One implementation reads the Career and Quest
/// scene through GameManager::instance (MakeCareerAndQuestView); tests may give their own.
class AutoplayView {
 public:
  virtual ~AutoplayView() = default;
  /// The crocodile's controller while the player may steer it; null while loading, during a
  /// cut-scene or a freeze.
  virtual CreatureController* Crocodile() = 0;
  /// Busy with a bite, a fire breath or an eat: the mouth cannot catch and presses are refused.
  virtual bool Busy() = 0;
  /// Everything that counts for the level right now, each with how to take it.
  virtual std::vector<PlayTarget> Targets() = 0;
  /// True when `point` lies in the flame's hit volume grown by `margin` on every side.
  virtual bool InFlame(Vec3 point, float margin) = 0;
  /// The flame's hit volume is live (a breath is burning); a view that cannot tell says true.
  virtual bool Breathing() { return true; }
  /// Presses (down) or lifts the bite button as a finger would; false when it cannot be pressed.
  virtual bool Bite(bool down) = 0;
  /// Presses or lifts the fire button; false when it cannot be pressed (blocked or locked).
  virtual bool Fire(bool down) = 0;
  /// Taps the button of a panel that waits for the player (tutorial, objective); `realTime`
  /// tells how long a panel has been up. Called every frame.
  virtual void TapPanels(double realTime) = 0;
  /// The Career level's clock; none outside a Career level.
  virtual std::optional<LevelClock> Clock() = 0;
  /// A view of a mode with its own strategy steers and presses here (counting its bites and
  /// breaths in `report`) and returns true; the default leaves the play to the bot's hunt.
  virtual bool PlaysItself(CreatureController& croc, AutoplayReport& report) {
    (void)croc;
    (void)report;
    return false;
  }
};

/// The view of the "CareerAndQuestMode" scene: GameManager::instance with its current level,
/// crocodile, buttons and panels, and the creatures and checkpoints of `world`.
std::unique_ptr<AutoplayView> MakeCareerAndQuestView(World& world);

/// The view of the stand-alone "CareerMode" scene: CareerGameMnger::instance with its current
/// level, crocodile and fire button, the play canvas's bite button and tutorial, and the
/// creatures and checkpoints of `world`.
std::unique_ptr<AutoplayView> MakeCareerModeView(World& world);

/// How an autoplayed level ended.
struct AutoplayReport {
  enum class Outcome {
    None,  ///< no result scene was asked for (yet)
    Won,   ///< "LvlCompScene" was asked for
    Lost,  ///< "LvlFailScene" was asked for
  };
  Outcome outcome = Outcome::None;
  std::string resultScene;  ///< the scene loaded after play; empty while none was
  int level = -1;           ///< Career level index; -1 outside Career
  float timeLimit = 0;      ///< the level's time limit, s
  float timeUsed = 0;       ///< countdown seconds spent when the result was asked for
  float openingUsed = 0;    ///< countdown seconds spent before the bot first steered on it
  double gameTime = 0;      ///< game seconds from the start of play to the result
  int bites = 0;            ///< bite presses
  int breaths = 0;          ///< fire breaths

  /// Seconds left on the clock at the result (limit minus time used).
  float TimeToSpare() const { return timeLimit - timeUsed; }
  /// The share of the clock left after the opening that the bot used (0 without a clock).
  float ShareAfterOpening() const {
    const float after = timeLimit - openingUsed;
    return after > 0 ? (timeUsed - openingUsed) / after : 0.0f;
  }
  /// "autoplay level N: won in T s of L s", "... lost after T s of L s" or "... no result".
  std::string Line() const;
};

/// A bot that plays a headless run like a good player: taps through the tutorial and objective
/// panels, steers the crocodile toward the nearest thing that counts for the level, catches,
/// bites and breathes fire through the same buttons a finger presses, and records which result
/// scene the level asks for. Lives as long as the run; the world must outlive it.
class Autoplayer {
 public:
  /// Plays through `view`; without one, through the view of the attached world's scene
  /// (MakeDestructionView in "DestructionMode", MakeCareerModeView in "CareerMode", else
  /// MakeCareerAndQuestView).
  explicit Autoplayer(std::unique_ptr<AutoplayView> view = nullptr);
  ~Autoplayer();
  Autoplayer(const Autoplayer&) = delete;
  Autoplayer& operator=(const Autoplayer&) = delete;

  /// Joins `world` (after its first scene has loaded). Result scenes the game has not
  /// registered get empty stand-ins, so a level's request for one is seen as a load.
  void Attach(World& world);
  /// Call after every frame: reads the game, steers, presses; notices a result scene.
  void AfterFrame();
  /// Play gave way to another scene (the result; any other scene counts as no result), or the
  /// level's clock ran out long ago with no result.
  bool Finished() const { return finished_; }
  /// The outcome so far.
  const AutoplayReport& Report() const { return report_; }

  /// Distance (pivot to pivot) within which the bot bites a beast.
  static constexpr float kBiteRange = 2.4f;
  /// Seconds of game time after the clock ran out with no result before the bot gives up.
  static constexpr double kGiveUpAfterTimeout = 20;

 private:
  struct Memory;
  void Steer(CreatureController& croc, const std::vector<PlayTarget>& targets);
  void Release();

  std::unique_ptr<AutoplayView> view_;
  World* world_ = nullptr;
  std::string scene_;
  AutoplayReport report_;
  bool finished_ = false;
  std::unique_ptr<Memory> memory_;
};

}  // namespace dc
