// The world's list of reward receivers and the pay-out to the first one of a kind.
#include "core/RewardReceiver.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/services/Log.h"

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
  World* w = World::Current();
  // A missing world and a world without a willing receiver both end as null, and so share the
  // warning and the false result.
  RewardReceiver* receiver = w ? w->GetSystem<RewardRegistry>().First(kind) : nullptr;
  if (!receiver) {
    LogWarning("reward \"" + std::string(RewardKindName(kind)) +
               "\" dropped: no receiver for it in the open scene");
    return false;
  }
  // Paid after First has finished its loop, so a receiver that registers or unregisters components
  // while paying cannot upset that iteration.
  receiver->PayReward(kind);
  return true;
}

}  // namespace rewards
}  // namespace dc
