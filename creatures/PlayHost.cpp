// The world's list of play hosts and the lookup a creature component makes for its scene's host.
#include "creatures/PlayHost.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace dc {
namespace {

/// Hosts of one world, in component creation order; entries whose component went away read
/// empty and are skipped.
class PlayHostRegistry : public WorldSystem {
 public:
  explicit PlayHostRegistry(World&) {}

  void Add(Component& owner, PlayHost& host) {
    const uint32_t serial = owner.GetHandle().serial;
    for (Entry& e : entries_) {
      if (e.serial == serial) {
        e.host = &host;
        return;
      }
    }
    auto at = std::upper_bound(entries_.begin(), entries_.end(), serial,
                               [](uint32_t s, const Entry& e) { return s < e.serial; });
    entries_.insert(at, Entry{Ref<Component>(&owner), serial, &host});
  }

  void Remove(Component& owner) {
    const uint32_t serial = owner.GetHandle().serial;
    std::erase_if(entries_, [serial](const Entry& e) { return e.serial == serial; });
  }

  PlayHost* First() const {
    for (const Entry& e : entries_)
      if (e.owner) return e.host;
    return nullptr;
  }

  void SceneUnloaded(World&) override {
    std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
  }

 private:
  struct Entry {
    Ref<Component> owner;
    uint32_t serial = 0;
    PlayHost* host = nullptr;
  };
  std::vector<Entry> entries_;
};

// Answers every question with nothing; stateless, so one shared copy is safe.
PlayHost& StandIn() {
  static PlayHost none;
  return none;
}

}  // namespace

namespace play_host {

void Register(Component& owner, PlayHost& host) {
  if (World* w = owner.GameObject().GetWorld()) w->GetSystem<PlayHostRegistry>().Add(owner, host);
}

void Unregister(Component& owner) {
  if (World* w = owner.GameObject().GetWorld())
    if (auto* reg = w->FindSystem<PlayHostRegistry>()) reg->Remove(owner);
}

PlayHost& Of(World* world) {
  if (world)
    if (auto* reg = world->FindSystem<PlayHostRegistry>())
      if (PlayHost* host = reg->First()) return *host;
  return StandIn();
}

PlayHost& Of(const Component& asker) { return Of(asker.GameObject().GetWorld()); }

bool IsStandIn(const PlayHost& host) { return &host == &StandIn(); }

}  // namespace play_host
}  // namespace dc
