// The key-value store the preferences live in.
#include "engine/services/Store.h"

namespace dc {

// Writes into a preference map overwrite the value in place when the key exists and add a node
// otherwise. PrefNodeStock prepares nodes through a scratch map, then renames and links them into
// the caller's map; MemoryStore sends its writes through such a stock.
void AssignPref(PrefMap& map, std::string_view key, PrefValue value) {
  // find first: insert_or_assign would build a std::string key on every write.
  if (auto it = map.find(key); it != map.end()) {
    it->second = std::move(value);
  } else {
    map.emplace(std::string(key), std::move(value));
  }
}

PrefNodeStock::PrefNodeStock() {
  nodes_.reserve(kNodes);
  PrefMap maker;
  for (std::size_t i = 0; i < kNodes; ++i) {
    maker.try_emplace(std::string());
    // Extracting empties the scratch map, so the same empty key can be inserted again next round.
    PrefMap::node_type node = maker.extract(maker.begin());
    node.key().reserve(kKeyBytes);
    nodes_.push_back(std::move(node));
  }
}

void PrefNodeStock::Assign(PrefMap& map, std::string_view key, PrefValue value) {
  if (auto it = map.find(key); it != map.end()) {
    it->second = std::move(value);
    return;
  }
  if (nodes_.empty()) {
    map.emplace(std::string(key), std::move(value));
    return;
  }
  PrefMap::node_type node = std::move(nodes_.back());
  nodes_.pop_back();
  node.key().assign(key);
  node.mapped() = std::move(value);
  // The lookup above found no such key, so this insert links the node in.
  map.insert(std::move(node));
}

void PrefNodeStock::GiveBack(PrefMap::node_type node) {
  if (!node.empty() && nodes_.size() < kNodes) nodes_.push_back(std::move(node));
}

void MemoryStore::Set(std::string_view key, PrefValue value) {
  stock_.Assign(values_, key, std::move(value));
}

}  // namespace dc
