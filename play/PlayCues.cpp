// What the play interface shows beside the world: gains, the level's targets, the fight.
#include "play/PlayCues.h"

#include <algorithm>
#include <cmath>

#include "core/Crediting.h"
#include "core/Modes.h"
#include "core/Tags.h"
#include "creatures/EnemyController.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "creatures/PlayHost.h"
#include "play/LevelManager.h"

namespace dc {
namespace {

constexpr size_t kMaxGains = 24;

// An object that is itself active under an inactive parent does not count as live.
bool Live(const Object* o) { return o && o->ActiveInHierarchy(); }

// Whether a creature counts for a Career level by some way of taking it (the bot's own rules:
// a race counts none, a beast level its beasts, a jet-ski level its jet-skis' riders).
bool CountsForCareer(const LevelManager& level, const EnemyController& ec, const Object& o) {
  if (level.CheckPoint.Get()) return false;
  const EnemyCheck kind = level.enemychck;
  const bool twoKinds = level.ChickenProgressContainer.Get() != nullptr || level.IsTwoEnemiesEat;
  // A beast counts in beast levels, and also in a level of kind None unless that level counts two
  // kinds.
  if (o.CompareTag(tags::Enemy))
    return crediting::IsBeastLevel(kind) || (kind == EnemyCheck::None && !twoKinds);
  if (!o.CompareTag(tags::SmallEnemy)) return false;
  const CreditRow* row = crediting::Row(ec.EnemyName);
  if (!row) return false;
  // One way of taking the creature is enough: a kind credited only by fire is still marked as a
  // target.
  for (TakenBy how : {TakenBy::Mouth, TakenBy::Fire})
    if (crediting::CountsFor(*row, how, kind)) return true;
  if (!twoKinds) return false;
  // In a two-kind level a creature stops being a target once its own counter is full. At 3 of 3
  // for the first kind and 1 of 2 for the second, only second-kind creatures are still marked.
  if (row->twoKind == TwoKindRole::First)
    return level.currentCareerTarget < level.LevelCareerTarget;
  if (row->twoKind == TwoKindRole::Second)
    return level.currentCareerTarget1 < level.LevelCareerTarget1;
  return false;
}

// Whether a Quest creature counts for one of the open objectives in `kinds`.
bool CountsForQuest(std::span<const QuestEnemy> kinds, const EnemyController& ec, const Object& o) {
  // The row may be missing; a beast can still match through its tag, so the null test belongs
  // inside the loop.
  const CreditRow* row = crediting::Row(ec.EnemyName);
  for (QuestEnemy k : kinds) {
    // A kill by bites counts for any beast objective.
    if (o.CompareTag(tags::Enemy) && crediting::IsBeastKind(k)) return true;
    if (row && row->quest == k) return true;
  }
  return false;
}

// A null level selects Quest rules and the quests list; with a level the list is ignored.
// Creatures whose modetype belongs to the other mode are skipped, so they are never shown as
// targets.
void CollectCreatures(World& w, const LevelManager* level, std::span<const QuestEnemy> quests,
                      std::vector<Object*>& out) {
  const ModeType credited = level ? ModeType::Career : ModeType::QuestMode;
  for (EnemyController* ec : w.FindAll<EnemyController>()) {
    if (!ec->IsActiveAndEnabled() || !ec->isalive || ec->modetype != credited) continue;
    Object& o = ec->GameObject();
    // A caught creature's collider is off: it is in the jaws already.
    if (const Collider* c = o.GetComponent<Collider>(); c && !c->IsActiveAndEnabled()) continue;
    if (level ? CountsForCareer(*level, *ec, o) : CountsForQuest(quests, *ec, o))
      out.push_back(&o);
  }
  if (!level || level->enemychck != EnemyCheck::jetski) return;
  for (Object* o : w.FindAllWithTag(tags::Jetski)) {
    const Collider* c = o->GetComponent<Collider>();
    if (c && c->IsActiveAndEnabled()) out.push_back(o);  // not struck yet
  }
}

}  // namespace

void PlayCues::Add(Vec3 where, int amount, GainKind kind) {
  if (amount <= 0) return;
  const double now = Time::RealTime();
  // Gains less than 0.25 s and 1.5 units apart are stacked so that they do not cover each other.
  // Each takes the place above the highest neighbour: next to stacks 0 and 1 the new one gets 2.
  int stack = 0;
  for (const GainCue& g : gains_)
    if (now - g.at < 0.25 && (g.where - where).Length() < 1.5f) stack = std::max(stack, g.stack + 1);
  // Gains are appended in time order, so the front is the oldest and makes room for the new one.
  if (gains_.size() >= kMaxGains) gains_.erase(gains_.begin());
  gains_.push_back({where, amount, kind, now, stack});
}

void PlayCues::CollectTargets(std::vector<Object*>& out) const {
  // The scene's manager knows what its level asks for.
  play_host::Of(*this).CollectTargets(out);
}

bool PlayCues::InFight(const DamageReceiver& beast) const {
  const Object& o = beast.GameObject();
  if (&o == player.Get() || beast.IsDead()) return false;
  const auto it = hurt_.find(o.Id());
  // A beast with no record counts as hurt 1e9 s ago, and a missing crocodile as 1e9 units away;
  // both lie far outside ordinary limits, so neither alone makes a fight.
  const double since = it == hurt_.end() ? 1e9 : Time::RealTime() - it->second.at;
  const Object* croc = player.Get();
  const float distance = croc ? (croc->Position() - o.Position()).Length() : 1e9f;
  return play_cues::IsFighting(distance, since, beast.Health().Normalized(), fightReach,
                               fightMemory);
}

void PlayCues::LateUpdate() {
  // Room for every cue from the first frame, so a catch in play does not grow the list.
  if (gains_.capacity() < kMaxGains) gains_.reserve(kMaxGains);
  const double now = Time::RealTime();
  std::erase_if(gains_, [&](const GainCue& g) { return now - g.at > gainSeconds; });
  // Health is looked at ten times a second: enough to date a hurt for the fight.
  if (now - scannedAt_ < 0.1 && now >= scannedAt_) return;
  scannedAt_ = now;
  World* w = GameObject().GetWorld();
  if (!w) return;
  w->FindAll(receivers_);
  for (DamageReceiver* d : receivers_) {
    const float value = d->Health().Value();
    auto [it, fresh] = hurt_.try_emplace(d->GameObject().Id(), Hurt{value, -1e9});
    if (!fresh && value < it->second.health - 0.01f) it->second.at = now;
    it->second.health = value;
  }
}

namespace play_cues {

// Without a world or a PlayCues in it the gain is dropped silently, so callers need not know
// whether the scene shows cues.
void Gain(const Component& from, Vec3 where, int amount, GainKind kind) {
  World* w = from.GameObject().GetWorld();
  if (PlayCues* cues = w ? w->FindFirst<PlayCues>() : nullptr) cues->Add(where, amount, kind);
}

void CollectLevelTargets(World& w, const LevelManager* level, std::vector<Object*>& out) {
  if (!level || !level->IsActiveAndEnabled()) return;
  if (Object* chain = level->CheckPoint.Get(); Live(chain)) {
    // A race: the next gate to swim through.
    for (Object* gate : chain->Children())
      if (Live(gate)) {
        out.push_back(gate);
        return;
      }
    return;
  }
  CollectCreatures(w, level, {}, out);
}

void CollectObjectiveTargets(World& w, std::span<const QuestEnemy> open,
                             std::vector<Object*>& out) {
  if (!open.empty()) CollectCreatures(w, nullptr, open, out);
}

bool IsFighting(float distance, double sinceHurt, float share, float reach, float memory) {
  if (!(share > 0) || share >= 0.999f) return false;  // unhurt, dead or unreadable
  // Either condition is enough: with a reach of 10 and a memory of 5, a wounded beast 30 units
  // away still fights 4 s after its last hurt, but not after 6 s.
  return distance <= reach || sinceHurt <= memory;
}

}  // namespace play_cues
}  // namespace dc
