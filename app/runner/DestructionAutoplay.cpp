// The Destruction bot: reads the Destruction manager and its props, steers, bites and fires.
#include "app/runner/DestructionAutoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/runner/Autoplayer.h"
#include "app/runner/BotHands.h"
#include "destruction/DestructionGameMnger.h"
#include "destruction/destruction.h"
#include "engine/creature/CreatureController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "play/PlayerController.h"

namespace dc {
namespace {

constexpr int kBitePointer = 7101;
constexpr int kFirePointer = 7102;
constexpr int kPanelPointer = 7103;
constexpr double kPanelReadTime = 1.0;
// A target the bot has not come closer to for this long is left for a while.
constexpr double kStuckAfter = 4.0;
constexpr double kShunFor = 10.0;
// Extra reach of the bite beyond the prop's footprint.
constexpr float kBiteReach = 2.6f;
// Longest hold of the fire button waiting for the breath to begin.
constexpr double kBreathHold = 0.5;

using bot::GroundDistance;
using bot::Live;
using bot::Via;

// Half the footprint of a prop's collider (its reach from the pivot on the ground).
float Footprint(const destruction& prop) {
  const BoxCollider* box = prop.GameObject().GetComponent<BoxCollider>();
  return box ? 0.5f * std::max(box->size.x, box->size.z) : 0.5f;
}

class DestructionView final : public AutoplayView {
 public:
  explicit DestructionView(World& world) : world_(world) {}

  CreatureController* Crocodile() override {
    DestructionGameMnger* gm = Manager();
    if (!gm || world_.GetTime().timeScale <= 0 || gm->LevelWon()) return nullptr;
    Object* player = gm->CurrentPlayer.Get();
    if (!Live(player)) return nullptr;
    // Play begins when the props are out and the loading cover is gone.
    if (!Live(gm->DestructionObjects.Get()) || Live(gm->LoadingImg.Get())) return nullptr;
    CreatureController* c = gm->animal.Get();
    return c && c->IsActiveAndEnabled() ? c : nullptr;
  }

  bool Busy() override {
    DestructionGameMnger* gm = Manager();
    if (!gm) return true;
    const PlayerController* pc = gm->PC.Get();
    return gm->Attacking || (pc && pc->IsOneRun);
  }

  std::vector<PlayTarget> Targets() override {
    std::vector<PlayTarget> out;
    for (destruction* p : Standing())
      out.push_back({TakeBy::Reach, Centre(*p), Ref<Object>(&p->GameObject())});
    return out;
  }

  bool InFlame(Vec3 point, float margin) override {
    DestructionGameMnger* gm = Manager();
    const BoxCollider* box = bot::FlameVolume(gm ? gm->PC.Get() : nullptr);
    return box && bot::InBox(*box, point, margin);
  }

  bool Bite(bool down) override {
    DestructionGameMnger* gm = Manager();
    return bot::Press(world_, gm ? BiteButton() : nullptr, down, kBitePointer, bitePressed_);
  }

  bool Fire(bool down) override {
    DestructionGameMnger* gm = Manager();
    Button* fire = gm ? gm->FireBttn.Get() : nullptr;
    // A spent ration shows the badge: pressing would do nothing.
    if (down && (!gm || gm->watchvideo || gm->tempCount >= 2)) return false;
    return bot::Press(world_, fire, down, kFirePointer, firePressed_);
  }

  void TapPanels(double realTime) override {
    DestructionGameMnger* gm = Manager();
    if (!gm) return;
    std::vector<Object*> panels;
    for (const Ref<Object>& t : gm->TutorialStart) panels.push_back(t.Get());
    panels.push_back(gm->ObjectivePanel.Get());
    panels_.Update(world_, panels, realTime, kPanelPointer);
  }

  std::optional<LevelClock> Clock() override {
    DestructionGameMnger* gm = Manager();
    if (!gm) return std::nullopt;
    const DestructionGameMnger::Levels& level = gm->CurrentLevel();
    // The countdown eats into the designer's value, so the limit is what it read first.
    if (!limitRead_) {
      limitRead_ = true;
      limit_ = level.CurrentTime;
    }
    LevelClock clock;
    clock.index = gm->LevelIndex;
    clock.timeLimit = limit_;
    clock.timeLeft = level.CurrentTime;
    clock.running = gm->IsTimeRun;
    return clock;
  }

  bool PlaysItself(CreatureController& croc, AutoplayReport& report) override {
    const double now = world_.GetTime().gameTime;
    const Vec3 me = croc.GameObject().Position();
    // A bite is a press and a lift a frame later; the breath is held until it has begun (the
    // manager counts it and lets go of the move itself), as a lift before that cancels it.
    if (bitePressed_ != Via::None) Bite(false);
    if (firePressed_ != Via::None) {
      DestructionGameMnger* gm = Manager();
      const bool begun = !gm || gm->tempCount != fireUsesAtPress_;
      if (begun || now - fireSince_ > kBreathHold) Fire(false);
    }

    std::erase_if(shunned_, [&](const Shun& s) { return s.until <= now || !s.prop; });
    const std::vector<destruction*> standing = Standing();
    destruction* pick = nullptr;
    float best = -1;
    destruction* current = nullptr;
    float currentScore = -1;
    for (destruction* p : standing) {
      if (IsShunned(*p)) continue;
      const float d = std::max(0.0f, GroundDistance(me, Centre(*p)) - Footprint(*p));
      const float points = (p->IsLargeProp ? 100.0f : 0.0f) + (p->IsSmallProp ? 50.0f : 0.0f);
      const float score = (points + 1.0f) / (d + 3.0f);
      if (score > best) {
        best = score;
        pick = p;
      }
      if (&p->GameObject() == target_.Get()) {
        current = p;
        currentScore = score;
      }
    }
    // Keep the current target unless another is clearly better, so the bot does not dither.
    if (current && currentScore * 1.5f >= best) pick = current;
    if (!pick) {
      croc.SetMovement(Vec3{});
      target_ = Ref<Object>();
      return true;
    }
    const float reach = GroundDistance(me, Centre(*pick)) - Footprint(*pick);
    if (&pick->GameObject() != target_.Get()) {
      target_ = &pick->GameObject();
      bestReach_ = reach;
      bestAt_ = now;
    } else if (reach < bestReach_ - 0.3f) {
      bestReach_ = reach;
      bestAt_ = now;
    } else if (now - bestAt_ > kStuckAfter) {
      shunned_.push_back({target_, now + kShunFor});
      target_ = Ref<Object>();
    }

    const bool busy = Busy() || croc.IsModeActive();
    if (!busy) {
      int inFlame = 0;
      for (destruction* p : standing)
        if (InFlame(Centre(*p), 0.0f)) ++inFlame;
      const int uses = Manager() ? Manager()->tempCount : 0;
      if (inFlame >= 2 && firePressed_ == Via::None && Fire(true)) {
        fireUsesAtPress_ = uses;
        fireSince_ = now;
        ++report.breaths;
      } else if (reach <= kBiteReach && Facing(croc, Centre(*pick)) && Bite(true)) {
        ++report.bites;
      }
    }
    Vec3 dir{Centre(*pick).x - me.x, 0, Centre(*pick).z - me.z};
    const float len = std::sqrt(dir.x * dir.x + dir.z * dir.z);
    croc.SetMovement(len > 1e-3f ? dir * (1.0f / len) : Vec3{});
    return true;
  }

 private:
  struct Shun {
    Ref<Object> prop;
    double until = 0;
  };

  DestructionGameMnger* Manager() const {
    DestructionGameMnger* gm = DestructionGameMnger::instance.Get();
    if (!gm || gm->IsDestroyed() || gm->GameObject().GetWorld() != &world_) return nullptr;
    return gm;
  }

  // The props still standing, found once when the level's props come out.
  std::vector<destruction*> Standing() {
    std::vector<destruction*> out;
    DestructionGameMnger* gm = Manager();
    Object* parent = gm ? gm->DestructionObjects.Get() : nullptr;
    if (!Live(parent)) return out;
    if (props_.empty())
      for (destruction* p : parent->GetComponentsInChildren<destruction>()) props_.emplace_back(p);
    for (const Ref<destruction>& ref : props_)
      if (destruction* p = ref.Get(); p && !p->IsBroken() && Live(p->GetObjectPtr()))
        out.push_back(p);
    return out;
  }

  static Vec3 Centre(const destruction& p) {
    const Object& o = p.GameObject();
    const BoxCollider* box = o.GetComponent<BoxCollider>();
    return box ? o.TransformPoint(box->center) : o.Position();
  }

  static bool Facing(const CreatureController& croc, Vec3 point) {
    const Object& o = croc.GameObject();
    const Vec3 fwd = o.Rotation() * Vec3{0, 0, 1};
    Vec3 to{point.x - o.Position().x, 0, point.z - o.Position().z};
    const float len = std::sqrt(to.x * to.x + to.z * to.z);
    if (len < 1e-3f) return true;
    return (fwd.x * to.x + fwd.z * to.z) / len > 0.7f;
  }

  bool IsShunned(const destruction& p) const {
    return std::any_of(shunned_.begin(), shunned_.end(),
                       [&](const Shun& s) { return s.prop.Get() == &p.GameObject(); });
  }

  Button* BiteButton() {
    if (Button* b = bite_.Get()) return b;
    // The scene names its bite button; the manager keeps only the fire button.
    for (Button* b : world_.FindAll<Button>())
      if (b->GameObject().Name() == "AttackBttn") {
        bite_ = b;
        return b;
      }
    return nullptr;
  }

  World& world_;
  std::vector<Ref<destruction>> props_;
  bot::PanelTapper panels_{kPanelReadTime};
  std::vector<Shun> shunned_;
  Ref<Object> target_;
  Ref<Button> bite_;
  float bestReach_ = std::numeric_limits<float>::infinity();
  double bestAt_ = 0;
  Via bitePressed_ = Via::None;
  Via firePressed_ = Via::None;
  bool limitRead_ = false;
  float limit_ = 0;
  int fireUsesAtPress_ = 0;
  double fireSince_ = 0;
};

}  // namespace

std::unique_ptr<AutoplayView> MakeDestructionView(World& world) {
  return std::make_unique<DestructionView>(world);
}

}  // namespace dc
