// The run's installed ad networks.
#include "engine/services/ads/AdNetwork.h"

namespace dc::ads {
namespace {

// Keeps the run's two networks in one function-local static; Use replaces both together, so a null
// argument clears that slot, and the getters return shared pointers that keep a network alive
// across a later Use.
struct Installed {
  std::shared_ptr<PrimaryAdNetwork> primary;
  std::shared_ptr<SecondaryAdNetwork> secondary;
};

Installed& State() {
  static Installed installed;
  return installed;
}

}  // namespace

void AdNetworks::Use(std::shared_ptr<PrimaryAdNetwork> primary,
                     std::shared_ptr<SecondaryAdNetwork> secondary) {
  State().primary = std::move(primary);
  State().secondary = std::move(secondary);
}

std::shared_ptr<PrimaryAdNetwork> AdNetworks::Primary() { return State().primary; }
std::shared_ptr<SecondaryAdNetwork> AdNetworks::Secondary() { return State().secondary; }

}  // namespace dc::ads
