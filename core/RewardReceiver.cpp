// The world's list of reward receivers and the pay-out to the first one of a kind.
#include "core/RewardReceiver.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"

namespace dc {
namespace {

/// Receivers of the current world, kept in component creation order. Entries whose component
/// went away read empty and are skipped.
class RewardRegistry : public WorldSystem {
 public:
  explicit RewardRegistry(World&) {}

  struct Entry {
    // The receiver pointer is raw and may be followed only while owner still reads as alive. The
    // serial is stored separately so that entries can be matched and sorted even after the owner
    // is gone.
    Ref<Component> owner;
    uint32_t serial = 0;
    RewardReceiver* receiver = nullptr;
  };

  void Add(Component& owner, RewardReceiver& receiver) {
    const Handle h = owner.GetHandle();
    // A repeated registration only refreshes the pointer, so the entry keeps its place in the
    // order.
    for (Entry& e : entries_) {
      if (e.serial == h.serial) {
        e.receiver = &receiver;
        return;
      }
    }
    Entry entry{Ref<Component>(&owner), h.serial, &receiver};
    // Inserts by serial rather than appending, so enabling a component late does not move it back:
    // with 3, 7 and 9 listed, serial 5 goes before 7.
    auto at = std::upper_bound(entries_.begin(), entries_.end(), h.serial,
                               [](uint32_t s, const Entry& e) { return s < e.serial; });
    entries_.insert(at, entry);
  }

  void Remove(Component& owner) {
    const uint32_t serial = owner.GetHandle().serial;
    std::erase_if(entries_, [serial](const Entry& e) { return e.serial == serial; });
  }

  RewardReceiver* First(RewardKind kind) {
    // This purge must come before the loop, which calls PaysReward through raw pointers that would
    // dangle for destroyed owners.
    std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
    for (const Entry& e : entries_) {
      // A receiver that declines this kind is passed over, letting a later one pay.
      if (e.receiver->PaysReward(kind)) return e.receiver;
    }
    return nullptr;
  }

  void SceneUnloaded(World&) override {
    std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
  }

 private:
  std::vector<Entry> entries_;
};

// Rewards watched for while no receiver of their kind was open, across scene loads.
std::vector<RewardKind>& KeptRewards() {
  static std::vector<RewardKind> kept;
  return kept;
}

RewardReceiver* ReceiverOf(RewardKind kind) {
  World* w = World::Current();
  return w ? w->GetSystem<RewardRegistry>().First(kind) : nullptr;
}

void PayTo(RewardReceiver& receiver, RewardKind kind) {
  // What the reward buys and what it records reach the disk together, at once.
  PrefsTransaction payout;
  receiver.PayReward(kind);
}

}  // namespace

namespace rewards {

void Register(Component& owner, RewardReceiver& receiver) {
  if (World* w = World::Current()) w->GetSystem<RewardRegistry>().Add(owner, receiver);
}

void Unregister(Component& owner) {
  if (World* w = World::Current()) {
    if (auto* reg = w->FindSystem<RewardRegistry>()) reg->Remove(owner);
  }
}

bool PayFirst(RewardKind kind) {
  RewardReceiver* receiver = ReceiverOf(kind);
  if (!receiver) {
    LogWarning("reward \"" + std::string(RewardKindName(kind)) +
               "\" kept: no receiver for it in the open scene; paid when one opens");
    KeptRewards().push_back(kind);
    return false;
  }
  PayTo(*receiver, kind);
  return true;
}

void PayKept() {
  std::vector<RewardKind>& kept = KeptRewards();
  if (kept.empty()) return;
  for (std::size_t i = 0; i < kept.size();) {
    const RewardKind kind = kept[i];
    RewardReceiver* receiver = ReceiverOf(kind);
    if (!receiver) {
      ++i;
      continue;
    }
    kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
    LogInfo("reward \"" + std::string(RewardKindName(kind)) + "\" paid after it was kept");
    PayTo(*receiver, kind);
    // A payment may load a scene or keep more; start again from the oldest.
    i = 0;
  }
}

std::vector<RewardKind> Kept() { return KeptRewards(); }

void ForgetKept() { KeptRewards().clear(); }

}  // namespace rewards
}  // namespace dc
