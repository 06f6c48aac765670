// The preferences facade: typed keys over the store.
#include "engine/services/Prefs.h"

#include <charconv>
#include <cstdio>

namespace dc {
namespace {

// Typed reads and writes go through one shared state that holds the current backend, two observers
// and the transaction counters. Getters look a key up in the backend's map and fall back to a zero
// value; setters all pass through Write, which updates the backend before telling the observer.
// Save and Flush reach the backend only at transaction depth zero; inside a transaction they leave
// a mark that the outermost PrefsTransaction turns into one Flush as it closes.
static_assert(sizeof(int) == sizeof(std::int32_t), "stored ints are 32-bit");

struct PrefsState {
  std::shared_ptr<Store> store = std::make_shared<MemoryStore>();
  std::function<void(std::size_t)> saveObserver;
  std::function<void(std::string_view, const PrefValue&)> writeObserver;
  int transactionDepth = 0;
  // A write or a save happened inside the open transaction.
  bool transactionDirty = false;
};

PrefsState& State() {
  // Destroyed at exit so a file store still writes a save that is in flight.
  static PrefsState state;
  return state;
}

// Returns a pointer into the backend's own map, so it must be read before the key is written again
// or the backend is swapped; the getters copy from it at once.
template <typename T>
const T* Find(std::string_view key) {
  const PrefMap& values = State().store->Values();
  auto it = values.find(key);
  // get_if yields null on a type mismatch, so GetInt on a key holding a float returns 0 although
  // HasKey is true.
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

void Write(std::string_view key, PrefValue value) {
  PrefsState& state = State();
  if (state.transactionDepth > 0) state.transactionDirty = true;
  if (state.writeObserver) {
    // Passes a copy, because the observer still needs the value afterwards; without an observer
    // the value is moved instead.
    state.store->Set(key, value);
    state.writeObserver(key, value);
  } else {
    state.store->Set(key, std::move(value));
  }
}

void NotifySave() {
  PrefsState& state = State();
  if (state.saveObserver) state.saveObserver(state.store->Values().size());
}

}  // namespace

int Prefs::GetInt(std::string_view key) {
  const std::int32_t* v = Find<std::int32_t>(key);
  return v ? *v : 0;
}

float Prefs::GetFloat(std::string_view key) {
  const float* v = Find<float>(key);
  return v ? *v : 0.0f;
}

std::string Prefs::GetString(std::string_view key) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string();
}

bool Prefs::HasKey(std::string_view key) {
  const PrefMap& values = State().store->Values();
  return values.find(key) != values.end();
}

void Prefs::SetInt(std::string_view key, std::int32_t value) { Write(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Write(key, value); }
void Prefs::SetString(std::string_view key, std::string value) { Write(key, std::move(value)); }

void Prefs::Save() {
  // Inside a transaction the group's closing flush covers this save.
  if (State().transactionDepth > 0) {
    State().transactionDirty = true;
    return;
  }
  State().store->Save();
  NotifySave();
}

void Prefs::Flush() {
  if (State().transactionDepth > 0) {
    State().transactionDirty = true;
    return;
  }
  State().store->Flush();
  NotifySave();
}

bool Prefs::InTransaction() { return State().transactionDepth > 0; }

PrefsTransaction::PrefsTransaction() {
  // Only the outermost scope resets the mark; a nested one must keep what the outer group has
  // already written.
  if (State().transactionDepth++ == 0) State().transactionDirty = false;
}

PrefsTransaction::~PrefsTransaction() {
  PrefsState& state = State();
  // With two scopes open, the inner close lowers the depth to 1 and returns with the mark kept;
  // the outer close reaches 0 and goes on to flush.
  if (--state.transactionDepth > 0 || !state.transactionDirty) return;
  state.transactionDirty = false;
  // The depth is already 0 here; otherwise Flush would just set the mark again and return.
  Prefs::Flush();
}

void Prefs::Use(std::shared_ptr<Store> store) {
  State().store = store ? std::move(store) : std::make_shared<MemoryStore>();
}

const std::shared_ptr<Store>& Prefs::Backend() { return State().store; }

std::vector<PrefKeyInfo> Prefs::Keys() {
  std::vector<PrefKeyInfo> keys;
  const PrefMap& values = State().store->Values();
  keys.reserve(values.size());
  for (const auto& [key, value] : values)
    keys.push_back({key, TypeOf(value), PrefValueText(value)});
  return keys;
}

void Prefs::SetSaveObserver(std::function<void(std::size_t)> observer) {
  State().saveObserver = std::move(observer);
}

void Prefs::SetWriteObserver(std::function<void(std::string_view, const PrefValue&)> observer) {
  State().writeObserver = std::move(observer);
}

std::string EscapedPrefText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      // Bytes from 0x80 up match no escape and pass unchanged, so UTF-8 text stays readable, while
      // byte 0x07 becomes \x07.
      out += "\\n";
    } else if (byte < 0x20 || byte == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

std::string PrefValueText(const PrefValue& value) {
  switch (TypeOf(value)) {
    case PrefType::Int:
      return std::to_string(std::get<std::int32_t>(value));
    case PrefType::Float: {
      char buffer[64];
      auto result = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value));
      // to_chars writes no terminating null, so the end pointer sets the length; 0.5f gives "0.5".
      return std::string(buffer, result.ptr);
    }
    case PrefType::String:
      return EscapedPrefText(std::get<std::string>(value));
  }
  return {};
}

}  // namespace dc
