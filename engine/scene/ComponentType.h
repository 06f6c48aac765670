// Cheap type identity for component classes, so lookups by type need no dynamic_cast per miss.
#pragma once

#include <cstdint>
#include <vector>

namespace dc {
class Component;

namespace detail {

/// The next unused component type number (main thread).
int NextComponentTypeId();

/// A small number for the exact component class T, handed out on first use.
template <class T>
int ComponentTypeId() {
  static const int id = NextComponentTypeId();
  return id;
}

/// Whether components of the exact class numbered `typeId` are (or derive from) Q. `sample` is
/// one of them: the answer is asked of it once per class and remembered, since it is a fact of
/// the classes, not of the object. A negative id (no number) always asks.
template <class Q>
bool IsA(int typeId, const Component* sample) {
  if (typeId < 0) return dynamic_cast<const Q*>(sample) != nullptr;
  static std::vector<int8_t> memo;  // -1 unknown, 0 no, 1 yes; indexed by type number
  const auto i = static_cast<size_t>(typeId);
  if (i >= memo.size()) memo.resize(i + 1, -1);
  if (memo[i] < 0) memo[i] = dynamic_cast<const Q*>(sample) != nullptr ? 1 : 0;
  return memo[i] == 1;
}

}  // namespace detail
}  // namespace dc
