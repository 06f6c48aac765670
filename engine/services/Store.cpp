// The key-value store the preferences live in.
#include "engine/services/Store.h"

namespace dc {

void AssignPref(PrefMap& map, std::string_view key, PrefValue value) {
  // find first: insert_or_assign would build a std::string key on every write.
  if (auto it = map.find(key); it != map.end()) {
    it->second = std::move(value);
  } else {
    map.emplace(std::string(key), std::move(value));
  }
}

void MemoryStore::Set(std::string_view key, PrefValue value) {
  AssignPref(values_, key, std::move(value));
}

}  // namespace dc
