// The preferences facade: typed keys over the store.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Store.h"

namespace dc {

/// One key as the developer inspector lists it.
struct PrefKeyInfo {
  std::string key;
  PrefType type = PrefType::Int;
  /// The value as text: decimal int, shortest round-trip float, or the string with control
  /// characters, quotes and backslashes escaped.
  std::string value;
};

/// The game's persistent key-value store of ints, floats and strings. Keys are case-sensitive;
/// a missing key, or a key holding another type, reads as 0, 0.0f or "". A write is visible to
/// every later read at once; Save makes the writes durable soon, Flush at once. Main thread only.
class Prefs {
 public:
  /// The int under key, or 0.
  static int GetInt(std::string_view key);
  /// The float under key, bit for bit, or 0.0f.
  static float GetFloat(std::string_view key);
  /// The string under key, or "".
  static std::string GetString(std::string_view key);
  /// True when key holds a value of any type.
  static bool HasKey(std::string_view key);

  /// Stores an int under key, replacing any value of any type.
  static void SetInt(std::string_view key, std::int32_t value);
  /// Stores a float under key (its exact bit pattern), replacing any value of any type.
  static void SetFloat(std::string_view key, float value);
  /// Stores a string of any bytes under key, replacing any value of any type.
  static void SetString(std::string_view key, std::string value);

  /// Makes every write so far durable without waiting for the disk (on disk within 0.5 s).
  static void Save();
  /// Makes every write so far durable before returning; for application pause and exit.
  static void Flush();

  /// Swaps the backend; the old one finishes its pending saves as it is released. A null
  /// store installs a fresh empty MemoryStore, which is also the backend before any Use.
  static void Use(std::shared_ptr<Store> store);
  /// The current backend.
  static const std::shared_ptr<Store>& Backend();

  /// Every key, sorted by its bytes, with its type and value as text.
  static std::vector<PrefKeyInfo> Keys();

  /// Called after every Save (and Flush) with the number of keys; empty to stop (runner trace).
  static void SetSaveObserver(std::function<void(std::size_t keyCount)> observer);
  /// Called after every Set with the key and new value; empty to stop (runner trace).
  static void SetWriteObserver(std::function<void(std::string_view, const PrefValue&)> observer);

  /// True while a PrefsTransaction is open.
  static bool InTransaction();
};

/// Groups writes that must reach the disk together: while one is open, Save and Flush only
/// note that a save is wanted, so no write in between reaches the disk; the outermost one
/// closing flushes every write of the group in one file replacement (or, when that write
/// fails, none of them); a group that wrote nothing writes nothing. For a payout and its bookkeeping: a kill at any moment leaves the
/// store paid and recorded, or neither; once the scope closed the payout is on disk.
/// Scopes nest; main thread only.
class PrefsTransaction {
 public:
  /// Opens the group.
  PrefsTransaction();
  /// Closes the group; the outermost flushes at once.
  ~PrefsTransaction();
  PrefsTransaction(const PrefsTransaction&) = delete;
  PrefsTransaction& operator=(const PrefsTransaction&) = delete;
};

/// Text of a value as Prefs::Keys shows it.
std::string PrefValueText(const PrefValue& value);
/// Any bytes as one printable line: quotes, backslashes and control characters escaped
/// (newline as \n, others as \xHH); how string values and keys appear in traces.
std::string EscapedPrefText(std::string_view text);

}  // namespace dc
