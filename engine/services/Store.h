// The key-value store the preferences live in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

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

 private:
  PrefMap values_;
  std::size_t saveCount_ = 0;
};

/// Assigns value under key in map, reusing the existing node when the key is present.
void AssignPref(PrefMap& map, std::string_view key, PrefValue value);

}  // namespace dc
