// The bot that plays a headless run like a good player, and its view of the Career and Quest scene.
#include "app/runner/Autoplayer.h"

#include "app/runner/BotHands.h"
#include "app/runner/DestructionAutoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "core/Crediting.h"
#include "core/Keys.h"
#include "core/Modes.h"
#include "core/Scenes.h"
#include "core/Tags.h"
#include "creatures/EnemyController.h"
#include "destruction/CareerGameMnger.h"
#include "engine/creature/CreatureController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "play/GameManager.h"
#include "play/LevelManager.h"
#include "play/PlayerController.h"
#include "scenes/FirePickup.h"

namespace dc {

TakeBy HowToTake(const LevelRules& rules, std::string_view name, std::string_view tag) {
  if (!rules.career) {
    // Quest objectives take every kind; any prey or beast is worth going for.
    if (tag == tags::SmallEnemy) return TakeBy::Catch;
    if (tag == tags::Jetski) return TakeBy::Strike;
    if (tag == tags::Enemy) return TakeBy::Bite;
    return TakeBy::None;
  }
  if (rules.race) return TakeBy::None;
  const EnemyCheck kind = rules.kind;
  // A struck jet-ski frees its rider, whom the mouth credits on a jet-ski level.
  if (tag == tags::Jetski) return kind == EnemyCheck::jetski ? TakeBy::Strike : TakeBy::None;
  if (tag == tags::Enemy) {
    // Every Career kill counts whatever the level's kind, but only a beast level is won by them.
    if (crediting::IsBeastLevel(kind)) return TakeBy::Bite;
    return kind == EnemyCheck::None && !rules.twoKinds ? TakeBy::Bite : TakeBy::None;
  }
  if (tag != tags::SmallEnemy) return TakeBy::None;
  const CreditRow* row = crediting::Row(name);
  if (!row) return TakeBy::None;
  // The mouth where it counts, else the flame where only the flame counts (the chicken-duck
  // level, rabbits included), else the two-kind count still short.
  if (crediting::CountsFor(*row, TakenBy::Mouth, kind)) return TakeBy::Catch;
  if (crediting::CountsFor(*row, TakenBy::Fire, kind)) return TakeBy::Burn;
  if (rules.twoKinds) {
    if (row->twoKind == TwoKindRole::First && !rules.firstKindMet) return TakeBy::Catch;
    if (row->twoKind == TwoKindRole::Second && !rules.secondKindMet) return TakeBy::Catch;
  }
  return TakeBy::None;
}

std::string AutoplayReport::Line() const {
  char buf[160];
  const char* what = outcome == Outcome::Won    ? "won in"
                     : outcome == Outcome::Lost ? "lost after"
                                                : "no result after";
  if (level >= 0)
    std::snprintf(buf, sizeof buf, "autoplay level %d: %s %.1f s of %g s", level, what, timeUsed,
                  static_cast<double>(timeLimit));
  else
    std::snprintf(buf, sizeof buf, "autoplay: %s %.1f s of play", what, gameTime);
  return buf;
}

namespace {

// Fingers of the bot, apart from any the player or a script uses.
constexpr int kBitePointer = 7001;
constexpr int kFirePointer = 7002;
constexpr int kPanelPointer = 7003;

// A panel has to be up this long before the bot taps it, as a player reads it first; the
// opening's freeze behind the tutorial comes 0.5 s after it shows.
constexpr double kPanelReadTime = 1.0;
constexpr double kUnlockRetry = 10.0;
// Seconds over which the bot smooths a target's velocity.
constexpr float kVelocitySmoothing = 0.075f;
// A prey nearer than this and off the mouth's line by more than the angle of this cosine is
// turned to before the crocodile moves on.
constexpr float kTurnFirstWithin = 4.0f;
constexpr float kTurnFirstCos = 0.8f;
// Seconds from a fire press to the flame, with a frame to spare.
constexpr double kBreathBegins = 0.3;
// Metres ahead of the crocodile's pivot where its mouth begins to catch.
constexpr float kMouthAhead = 1.9f;

using bot::GroundDistance;
using bot::Live;
using bot::Via;

// What the Career view reads of the manager that runs Career play, afresh each frame.
struct CareerReading {
  Object* player = nullptr;
  CreatureController* animal = nullptr;
  PlayerController* pc = nullptr;
  bool attacking = false;
  LevelManager* level = nullptr;
  Button* bite = nullptr;
  Button* fire = nullptr;
  int levelIndex = 0;
  bool timeRun = false;
};

// The manager behind Career play: GameManager in the Career and Quest scene, CareerGameMnger in
// the stand-alone Career scene.
class CareerSource {
 public:
  virtual ~CareerSource() = default;
  // False while no manager of this world's live scene plays.
  virtual bool Read(CareerReading& r) = 0;
  // The panels that wait for a tap (tutorial, task button, objective).
  virtual void Panels(std::vector<Object*>& out) = 0;
  // Pick-ups that give a spent fire ration back; none where an ad refills it.
  virtual void FireRefills(std::vector<Object*>& out) { (void)out; }
};

class GameManagerSource final : public CareerSource {
 public:
  explicit GameManagerSource(World& world) : world_(world) {}
  bool Read(CareerReading& r) override {
    GameManager* gm = GameManager::instance.Get();
    // The instance outlives its scene; only a manager of this world's live scene plays.
    if (!gm || gm->IsDestroyed() || gm->GameObject().GetWorld() != &world_) return false;
    r.player = gm->CurrentPlayer.Get();
    r.animal = gm->animal.Get();
    r.pc = gm->PC.Get();
    r.attacking = gm->Attacking;
    r.level = gm->CurrentLvlMnger.Get();
    r.bite = gm->AttackBttn.Get();
    r.fire = gm->FireBttn.Get();
    r.levelIndex = gm->LevelIndex;
    r.timeRun = gm->IsTimeRun;
    return true;
  }
  void Panels(std::vector<Object*>& out) override {
    GameManager* gm = GameManager::instance.Get();
    if (!gm) return;
    for (const Ref<Object>& t : gm->TutorialStart) out.push_back(t.Get());
    out.push_back(gm->TaskBttnTutorial.Get());
    if (Panel* p = gm->ObjectivePanel.Get()) out.push_back(&p->GameObject());
  }

 private:
  World& world_;
};

class CareerGameMngerSource final : public CareerSource {
 public:
  explicit CareerGameMngerSource(World& world) : world_(world) {}
  bool Read(CareerReading& r) override {
    CareerGameMnger* gm = Manager();
    if (!gm) return false;
    Resolve(*gm);
    r.player = gm->CurrentPlayer.Get();
    r.animal = gm->animal.Get();
    r.pc = gm->PC.Get();
    r.attacking = gm->Attacking;
    r.level = gm->CurrentLvlMnger.Get();
    r.bite = bite_.Get();
    r.fire = gm->FireBttn.Get();
    r.levelIndex = gm->LevelIndex;
    r.timeRun = gm->IsTimeRun;
    return true;
  }
  void Panels(std::vector<Object*>& out) override {
    for (const Ref<Object>& p : panels_) out.push_back(p.Get());
  }
  void FireRefills(std::vector<Object*>& out) override {
    for (FirePickup* jar : world_.FindAll<FirePickup>())
      if (jar->IsActiveAndEnabled()) out.push_back(&jar->GameObject());
  }

 private:
  CareerGameMnger* Manager() const {
    CareerGameMnger* gm = CareerGameMnger::instance.Get();
    if (!gm || gm->IsDestroyed() || gm->GameObject().GetWorld() != &world_) return nullptr;
    return gm;
  }
  // The manager keeps no bite button or tutorial: they are found once on the play canvas, the
  // fire button's parent.
  void Resolve(CareerGameMnger& gm) {
    if (resolvedFor_.Get() == &gm) return;
    resolvedFor_ = &gm;
    bite_ = Ref<Button>();
    panels_.clear();
    Button* fire = gm.FireBttn.Get();
    Object* canvas = fire ? fire->GameObject().Parent() : nullptr;
    if (!canvas) return;
    if (Object* b = canvas->Find("AttackBttn")) bite_ = b->GetComponent<Button>();
    for (const char* name : {"TutorialHints", "TutorialPanel", "ObjectivePanel"})
      if (Object* p = canvas->Find(name)) panels_.push_back(p);
  }

  World& world_;
  Ref<CareerGameMnger> resolvedFor_;
  Ref<Button> bite_;
  std::vector<Ref<Object>> panels_;
};

class CareerAndQuestView final : public AutoplayView {
 public:
  CareerAndQuestView(World& world, std::unique_ptr<CareerSource> source)
      : world_(world), source_(std::move(source)) {}

  CreatureController* Crocodile() override {
    CareerReading r;
    if (!source_->Read(r) || world_.GetTime().timeScale <= 0) return nullptr;
    Object* player = r.player;
    if (!Live(player)) return nullptr;
    CreatureController* c = r.animal;
    if (!c) c = player->GetComponent<CreatureController>();
    return c && c->IsActiveAndEnabled() ? c : nullptr;
  }

  bool Busy() override {
    CareerReading r;
    if (!source_->Read(r)) return true;
    const PlayerController* pc = r.pc;
    return r.attacking || (pc && pc->IsOneRun);
  }

  std::vector<PlayTarget> Targets() override {
    std::vector<PlayTarget> out;
    CareerReading r;
    if (!source_->Read(r)) return out;
    const bool career = Prefs::GetInt(keys::CurrentMode) == ModeToInt(ModeType::Career);
    LevelRules rules;
    rules.career = career;
    LevelManager* level = career ? r.level : nullptr;
    if (career && !level) return out;
    if (level) {
      rules.kind = level->enemychck;
      rules.twoKinds = level->ChickenProgressContainer.Get() != nullptr || level->IsTwoEnemiesEat;
      rules.firstKindMet = level->currentCareerTarget >= level->LevelCareerTarget;
      rules.secondKindMet = level->currentCareerTarget1 >= level->LevelCareerTarget1;
      rules.race = level->CheckPoint.Get() != nullptr;
      if (rules.race) {
        // The chain shows one checkpoint at a time: the next one to swim through.
        if (Object* chain = level->CheckPoint.Get(); Live(chain))
          for (Object* cp : chain->Children())
            if (Live(cp)) {
              out.push_back({TakeBy::Reach, cp->Position(), Ref<Object>(cp)});
              break;
            }
        return out;
      }
    }
    const ModeType credited = career ? ModeType::Career : ModeType::QuestMode;
    for (EnemyController* ec : world_.FindAll<EnemyController>()) {
      if (!ec->IsActiveAndEnabled() || !ec->isalive || ec->modetype != credited) continue;
      Object& o = ec->GameObject();
      const TakeBy by = HowToTake(rules, ec->EnemyName, o.Tag());
      if (by == TakeBy::None) continue;
      // A caught creature's collider is off; nothing is left to touch.
      if (const Collider* c = o.GetComponent<Collider>(); c && !c->IsActiveAndEnabled()) continue;
      out.push_back({by, o.Position(), Ref<Object>(&o)});
    }
    for (Object* o : world_.FindAllWithTag(tags::Jetski)) {
      const Collider* c = o->GetComponent<Collider>();
      if (!c || !c->IsActiveAndEnabled()) continue;  // struck already
      if (HowToTake(rules, "", tags::Jetski) == TakeBy::Strike)
        out.push_back({TakeBy::Strike, o->Position(), Ref<Object>(o)});
    }
    // Out of breaths with something still to burn: fetch a refill first, if the scene has one.
    Button* fire = r.fire;
    const auto burns = [](const PlayTarget& t) { return t.by == TakeBy::Burn; };
    if (fire && !fire->interactable && std::any_of(out.begin(), out.end(), burns)) {
      std::vector<Object*> jars;
      source_->FireRefills(jars);
      if (!jars.empty()) {
        std::erase_if(out, burns);
        for (Object* jar : jars) out.push_back({TakeBy::Reach, jar->Position(), Ref<Object>(jar)});
      }
    }
    return out;
  }

  bool InFlame(Vec3 point, float margin) override {
    const BoxCollider* box = FlameBox();
    return box && bot::InBox(*box, point, margin);
  }

  bool Breathing() override {
    const BoxCollider* box = FlameBox();
    return box && box->IsActiveAndEnabled();
  }

  bool Bite(bool down) override {
    CareerReading r;
    return Press(source_->Read(r) ? r.bite : nullptr, down, kBitePointer, bite_);
  }

  bool Fire(bool down) override {
    CareerReading r;
    Button* fire = source_->Read(r) ? r.fire : nullptr;
    if (down && fire && !Laid(*fire)) {
      // Not on a canvas: the lock overlay cannot cover the button, so look at it instead.
      const Object* lock =
          fire->GameObject().ChildCount() > 1 ? fire->GameObject().Child(1) : nullptr;
      if (Live(lock)) return false;
    }
    return Press(fire, down, kFirePointer, fire_);
  }

  void TapPanels(double realTime) override {
    std::vector<Object*> panels;
    source_->Panels(panels);
    panels_.Update(world_, panels, realTime, kPanelPointer);
  }

  std::optional<LevelClock> Clock() override {
    CareerReading r;
    if (!source_->Read(r) || Prefs::GetInt(keys::CurrentMode) != ModeToInt(ModeType::Career))
      return std::nullopt;
    LevelManager* level = r.level;
    if (!level) return std::nullopt;
    // The countdown eats into the designer's value, so the limit is what it read before.
    if (limitOf_.Get() != level) {
      limitOf_ = level;
      limit_ = level->CurrentTime;
    }
    LevelClock clock;
    clock.index = r.levelIndex;
    clock.timeLimit = limit_;
    clock.timeLeft = level->CurrentTime;
    clock.running = r.timeRun;
    return clock;
  }

 private:
  // The flame's hit volume.
  const BoxCollider* FlameBox() {
    CareerReading r;
    return bot::FlameVolume(source_->Read(r) ? r.pc : nullptr);
  }

  // On an enabled canvas, so a finger on its centre finds what lies over it.
  bool Laid(const Button& b) {
    const RectTransform* rt = b.GameObject().GetComponent<RectTransform>();
    if (!rt) return false;
    return world_.GetSystem<UiSystem>().HitTest(rt->ScreenRect().Center()).kind !=
           UiHit::Kind::None;
  }

  // A finger on the button's centre. The lock overlay over the fire button: a player out of
  // fire taps it for the refill ad now and then.
  bool Press(Button* b, bool down, int pointer, Via& via) {
    return bot::Press(world_, b, down, pointer, via, [this](Vec2 centre) {
      const double now = world_.GetTime().realTime;
      if (now - lastUnlockTap_ < kUnlockRetry) return;
      lastUnlockTap_ = now;
      UiSystem& ui = world_.GetSystem<UiSystem>();
      ui.PointerDown(centre, kPanelPointer);
      ui.PointerUp(centre, kPanelPointer);
    });
  }

  World& world_;
  std::unique_ptr<CareerSource> source_;
  Via bite_ = Via::None;
  Via fire_ = Via::None;
  double lastUnlockTap_ = -kUnlockRetry;
  bot::PanelTapper panels_{kPanelReadTime};
  Ref<LevelManager> limitOf_;
  float limit_ = 0;
};

Vec3 GroundDirection(Vec3 from, Vec3 to) {
  Vec3 d{to.x - from.x, 0, to.z - from.z};
  const float len = std::sqrt(d.x * d.x + d.z * d.z);
  return len > 1e-4f ? d * (1.0f / len) : Vec3{};
}

}  // namespace

std::unique_ptr<AutoplayView> MakeCareerAndQuestView(World& world) {
  return std::make_unique<CareerAndQuestView>(world, std::make_unique<GameManagerSource>(world));
}

std::unique_ptr<AutoplayView> MakeCareerModeView(World& world) {
  return std::make_unique<CareerAndQuestView>(world, std::make_unique<CareerGameMngerSource>(world));
}

// What the bot carries from frame to frame.
struct Autoplayer::Memory {
  struct Shunned {
    Ref<Object> object;
    double until = 0;
  };
  Ref<Object> target;
  Vec3 lastSeen;  // the target's position last frame
  Vec3 velocity;  // smoothed estimate, for leading a moving target
  float bestDistance = std::numeric_limits<float>::infinity();
  double bestAt = 0;  // game time the bot last came closer
  std::vector<Shunned> shunned;
  bool bitePressed = false;
  bool fireHeld = false;
  double fireSince = 0;
  double lastInFlame = 0;
  bool played = false;          // a crocodile was steered in this scene
  bool steeredOnClock = false;  // ... while the level's clock ran
  double sceneStart = 0;
  std::optional<double> clockOutAt;
};

Autoplayer::Autoplayer(std::unique_ptr<AutoplayView> view)
    : view_(std::move(view)), memory_(std::make_unique<Memory>()) {}

Autoplayer::~Autoplayer() = default;

void Autoplayer::Attach(World& world) {
  world_ = &world;
  for (std::string_view name : {scene_names::LvlCompScene, scene_names::LvlFailScene}) {
    if (world.HasScene(name)) continue;
    // The bot stops at the result; an empty scene is enough to see the level ask for it.
    world.RegisterScene(std::string(name), [](World&) {});
  }
  scene_ = world.ActiveSceneName();
  memory_->sceneStart = world.GetTime().gameTime;
  if (!view_)
    view_ = scene_ == scene_names::DestructionMode ? MakeDestructionView(world)
            : scene_ == scene_names::CareerMode    ? MakeCareerModeView(world)
                                                   : MakeCareerAndQuestView(world);
}

void Autoplayer::AfterFrame() {
  if (finished_ || !world_) return;
  const double now = world_->GetTime().gameTime;
  if (world_->ActiveSceneName() != scene_) {
    const std::string& name = world_->ActiveSceneName();
    if (memory_->played) {
      report_.resultScene = name;
      report_.outcome = name == scene_names::LvlCompScene   ? AutoplayReport::Outcome::Won
                        : name == scene_names::LvlFailScene ? AutoplayReport::Outcome::Lost
                                                            : AutoplayReport::Outcome::None;
      finished_ = true;
      return;
    }
    scene_ = name;
    *memory_ = Memory{};
    memory_->sceneStart = now;
  }
  if (!view_) return;
  if (memory_->played) report_.gameTime = now - memory_->sceneStart;

  std::optional<LevelClock> clock = view_->Clock();
  if (clock) {
    report_.level = clock->index;
    report_.timeLimit = clock->timeLimit;
    report_.timeUsed =
        std::clamp(clock->timeLimit - clock->timeLeft, 0.0f, std::max(clock->timeLimit, 0.0f));
    if (clock->timeLeft <= 0) {
      if (!memory_->clockOutAt) memory_->clockOutAt = now;
      if (now - *memory_->clockOutAt >= kGiveUpAfterTimeout) {
        Release();
        finished_ = true;  // the level gave no result of its own
        return;
      }
    }
  }

  view_->TapPanels(world_->GetTime().realTime);
  CreatureController* croc = view_->Crocodile();
  if (!croc) {
    Release();
    return;
  }
  if (!memory_->played) {
    memory_->played = true;
    report_.gameTime = now - memory_->sceneStart;
  }
  if (clock && clock->running && !memory_->steeredOnClock) {
    // The opening's share of the clock: what ran before the player could first act on it.
    memory_->steeredOnClock = true;
    report_.openingUsed = report_.timeUsed;
  }
  if (!view_->PlaysItself(*croc, report_)) Steer(*croc, view_->Targets());
}

void Autoplayer::Release() {
  if (!view_) return;
  if (memory_->bitePressed) view_->Bite(false);
  if (memory_->fireHeld) view_->Fire(false);
  memory_->bitePressed = false;
  memory_->fireHeld = false;
}

void Autoplayer::Steer(CreatureController& croc, const std::vector<PlayTarget>& targets) {
  Memory& m = *memory_;
  const double now = world_->GetTime().gameTime;
  const float dt = world_->GetTime().deltaTime;
  const Vec3 me = croc.GameObject().Position();

  // A tap is a press and a lift: the bite's press started the move, the lift comes a frame later.
  if (m.bitePressed) {
    view_->Bite(false);
    m.bitePressed = false;
  }
  std::erase_if(m.shunned, [&](const Memory::Shunned& s) { return s.until <= now || !s.object; });
  auto shunned = [&](const PlayTarget& t) {
    return std::any_of(m.shunned.begin(), m.shunned.end(),
                       [&](const Memory::Shunned& s) { return s.object.Get() == t.object.Get(); });
  };

  // The nearest target; the current one is kept unless another is clearly nearer, so the bot
  // does not dither between two fleeing prey.
  const PlayTarget* pick = nullptr;
  float pickDistance = std::numeric_limits<float>::infinity();
  const PlayTarget* current = nullptr;
  for (const PlayTarget& t : targets) {
    if (shunned(t)) continue;
    const float d = GroundDistance(me, t.position);
    if (t.object.Get() && t.object.Get() == m.target.Get()) current = &t;
    if (d < pickDistance) {
      pick = &t;
      pickDistance = d;
    }
  }
  if (current && GroundDistance(me, current->position) < pickDistance * 1.4f + 1.0f) {
    pick = current;
    pickDistance = GroundDistance(me, current->position);
  }

  const bool moving = croc.IsModeActive();
  const bool busy = view_->Busy() || moving;

  if (m.fireHeld) {
    bool anyInFlame = false;
    for (const PlayTarget& t : targets)
      if (t.by == TakeBy::Burn && view_->InFlame(t.position, 0.5f)) anyInFlame = true;
    if (anyInFlame) m.lastInFlame = now;
    // Let go once nothing burns any more, or after a long breath: the ration counts breaths.
    // A breath the game ended by itself (a ration that lets go as the breath begins) is let go
    // too, so the next press starts another.
    const bool endedByItself = now - m.fireSince > kBreathBegins && !view_->Breathing();
    if (now - m.lastInFlame > 0.4 || now - m.fireSince > 8.0 || endedByItself) {
      view_->Fire(false);
      m.fireHeld = false;
    }
  }

  if (!pick) {
    croc.SetMovement(Vec3{});
    m.target = Ref<Object>();
    return;
  }

  if (pick->object.Get() != m.target.Get()) {
    m.target = pick->object;
    m.lastSeen = pick->position;
    m.velocity = Vec3{};
    m.bestDistance = pickDistance;
    m.bestAt = now;
  } else if (dt > 0) {
    // Smoothed over a time constant, not a number of frames, so the lead is the same at any
    // frame rate.
    const Vec3 v = (pick->position - m.lastSeen) * (1.0f / dt);
    const float keep = std::exp(-dt / kVelocitySmoothing);
    m.velocity = m.velocity * keep + Vec3{v.x, 0, v.z} * (1.0f - keep);
    m.lastSeen = pick->position;
  }

  Vec3 aim = pick->position;
  const Vec3 toward = GroundDirection(me, aim);
  float speed = 1;
  bool engaged = false;  // in position: closing in is no longer the measure of progress

  switch (pick->by) {
    case TakeBy::Catch:
    case TakeBy::Strike: {
      // Lead a runner or a jet-ski by where it will be when the crocodile gets there.
      const float crocSpeed = std::max(croc.walkSpeed, 1.0f);
      const float lead = std::min(pickDistance / crocSpeed, 1.5f);
      aim = pick->position + m.velocity * lead;
      // The mouth is ahead of the body: a prey beside or under it is turned to first, nearly
      // on the spot, instead of being chased round with the body.
      // A prey closer than the mouth, straight ahead, is let run into it. A jet-ski is rammed
      // at speed, whatever the angle.
      Vec3 facing = croc.GameObject().Forward();
      facing.y = 0;
      if (pick->by == TakeBy::Catch && pickDistance < kTurnFirstWithin &&
          facing.SqrLength() > 1e-6f) {
        facing = facing.Normalized();
        const Vec3 off{pick->position.x - me.x, 0, pick->position.z - me.z};
        if (Dot(facing, GroundDirection(me, aim)) < kTurnFirstCos || Dot(facing, off) < kMouthAhead)
          speed = 0.1f;
      }
      break;
    }
    case TakeBy::Bite:
      if (pickDistance <= kBiteRange) {
        speed = 0.1f;  // face it
        engaged = true;
        if (!busy && view_->Bite(true)) {
          m.bitePressed = true;
          ++report_.bites;
        }
      }
      break;
    case TakeBy::Burn:
      // The flame starts ahead of the mouth: stand off so the prey meets the flame, not the teeth.
      if (pickDistance < 6.0f) {
        speed = 0.05f;
        engaged = true;
      }
      if (!m.fireHeld && !busy && view_->InFlame(pick->position, 0.0f) && view_->Fire(true)) {
        m.fireHeld = true;
        m.fireSince = now;
        m.lastInFlame = now;
        ++report_.breaths;
      }
      break;
    case TakeBy::Reach:
    case TakeBy::None:
      break;
  }

  // A target the bot cannot get closer to (out of reach, behind the shore) is left for a while.
  if (pickDistance < m.bestDistance - 0.5f || engaged) {
    m.bestDistance = std::min(m.bestDistance, pickDistance);
    m.bestAt = now;
  } else if (now - m.bestAt > 8.0) {
    m.shunned.push_back({m.target, now + 20.0});
    m.target = Ref<Object>();
  }

  const Vec3 dir = GroundDirection(me, aim);
  croc.SetMovement((dir.SqrLength() > 0 ? dir : toward) * speed);
}

}  // namespace dc
