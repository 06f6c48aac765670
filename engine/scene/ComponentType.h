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
  // 0 unknown, 1 no, 2 yes; indexed by type number. A fixed table, so the first question of a
  // class (often in the middle of play) allocates nothing; past it, a growing one.
  constexpr size_t kFixed = 1024;
  static int8_t fixed[kFixed] = {};
  static std::vector<int8_t> more;
  const auto i = static_cast<size_t>(typeId);
  int8_t* slot;
  if (i < kFixed) {
    slot = &fixed[i];
  } else {
    if (i - kFixed >= more.size()) more.resize(i - kFixed + 1, 0);
    slot = &more[i - kFixed];
  }
  if (*slot == 0) *slot = dynamic_cast<const Q*>(sample) != nullptr ? 2 : 1;
  return *slot == 2;
}

}  // namespace detail
}  // namespace dc
