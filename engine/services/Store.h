// The key-value store the preferences live in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dc {

/// Kind of value a preference key holds; the order matches PrefValue's alternatives.
enum class PrefType : std::uint8_t { Int = 0, Float = 1, String = 2 };

/// One stored value: a 32-bit int, a float (kept bit for bit) or a string of any bytes.
using PrefValue = std::variant<std::int32_t, float, std::string>;

/// Every key with its value, ordered by key bytes; keys are case-sensitive and may hold any bytes.
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

/// Type of a stored value.
inline PrefType TypeOf(const PrefValue& value) { return static_cast<PrefType>(value.index()); }

/// Backend of the preferences store. Reads and writes are main-thread only; implementations
/// decide what Save and Flush do with the values.
class Store {
 public:
  virtual ~Store() = default;

  /// Current values including unsaved writes; the reference stays valid for the store's life.
  virtual const PrefMap& Values() const = 0;
  /// Stores a value under key, replacing any value of any type; visible to the next read.
  virtual void Set(std::string_view key, PrefValue value) = 0;
  /// Marks the current values to be made durable; never waits for a disk.
  virtual void Save() = 0;
  /// Makes the current values durable before returning; false when that failed (already logged).
  virtual bool Flush() = 0;
};

/// Map nodes made ahead of need: writing a key a map does not hold yet takes a kept node instead
/// of allocating one, so a game's first write of a key in play allocates nothing. The room is
/// made when the stock is made; nodes a map lets go of are taken back while there is room.
class PrefNodeStock {
 public:
  /// New keys a store has room for from its opening.
  static constexpr std::size_t kNodes = 64;
  /// Key bytes each kept node holds without allocating (longer keys allocate their text).
  static constexpr std::size_t kKeyBytes = 32;

  /// Makes kNodes nodes, each with room for a key of kKeyBytes.
  PrefNodeStock();
  /// Assigns value under key in map, reusing the key's node, or taking a kept one for a new key
  /// (a new node only when none is left).
  void Assign(PrefMap& map, std::string_view key, PrefValue value);
  /// Keeps a node a map let go of while fewer than kNodes are kept; otherwise frees it.
  void GiveBack(PrefMap::node_type node);
  /// Nodes kept now.
  std::size_t Kept() const { return nodes_.size(); }

 private:
  std::vector<PrefMap::node_type> nodes_;
};

/// A store that keeps values in memory only: the default backend and the one tests use.
class MemoryStore final : public Store {
 public:
  /// Starts empty, or with the given values.
  explicit MemoryStore(PrefMap values = {}) : values_(std::move(values)) {}

  /// The values held.
  const PrefMap& Values() const override { return values_; }
  /// Stores value under key.
  void Set(std::string_view key, PrefValue value) override;
  /// Counts the save; there is nothing to write.
  void Save() override { ++saveCount_; }
  /// Counts the save and succeeds.
  bool Flush() override {
    ++saveCount_;
    return true;
  }

  /// Number of Save and Flush calls so far, so game tests can check that a change was saved.
  std::size_t SaveCount() const { return saveCount_; }
  /// Nodes kept for keys not written yet.
  std::size_t KeptNodes() const { return stock_.Kept(); }

 private:
  PrefMap values_;
  PrefNodeStock stock_;
  std::size_t saveCount_ = 0;
};

/// Assigns value under key in map, reusing the existing node when the key is present.
void AssignPref(PrefMap& map, std::string_view key, PrefValue value);

}  // namespace dc
