// Contact-event pairing: from last step's and this step's touching pairs to the step's events.
#pragma once

// Knows nothing of Bullet: the physics world gathers the touching pairs after each step and
// hands them here, so the rules of which events fire, and in what order, are tested alone.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Math.h"

namespace dc {

/// What a pair's change means for its two colliders.
enum class ContactChange : uint8_t { TriggerExit, TriggerEnter, CollisionEnter };

/// Two colliders touching after a step. `Side` names a collider for the caller (the physics
/// world's record; a plain number in tests); `first` was created before `second`.
template <class Side>
struct TouchingPair {
  uint64_t key = 0;  ///< creation orders of first and second, first in the high half
  Side first{};
  Side second{};
  bool trigger = false;  ///< either side is a trigger
  Vec3 point;            ///< where they touch, world space

  /// The pair of `a` (created as number `orderA`) and `b`, put in creation order.
  static TouchingPair Of(Side a, uint32_t orderA, Side b, uint32_t orderB, bool trigger,
                         Vec3 point) {
    if (orderB < orderA) {
      std::swap(a, b);
      std::swap(orderA, orderB);
    }
    return {(static_cast<uint64_t>(orderA) << 32) | orderB, a, b, trigger, point};
  }
};

/// One event of a step, for both sides of a pair (first is the earlier created).
template <class Side>
struct ContactEvent {
  ContactChange change = ContactChange::TriggerEnter;
  Side first{};
  Side second{};
  Vec3 point;
};

/// Puts a step's pairs in creation order and keeps one entry per pair.
template <class Side>
void SortTouching(std::vector<TouchingPair<Side>>& pairs) {
  using Pair = TouchingPair<Side>;
  std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  pairs.erase(std::unique(pairs.begin(), pairs.end(),
                          [](const Pair& x, const Pair& y) { return x.key == y.key; }),
              pairs.end());
}

/// The step's events into `events` (cleared first): the leaves, then the enters, each in
/// creation order. A trigger pair of `last` missing from `now` leaves; a pair new in `now`
/// enters (trigger) or collision-enters (solid); a pair that turned between trigger and solid
/// does both. Solid pairs that part give nothing. Both lists come from SortTouching.
template <class Side>
void PairContacts(const std::vector<TouchingPair<Side>>& last,
                  const std::vector<TouchingPair<Side>>& now,
                  std::vector<ContactEvent<Side>>& events) {
  events.clear();
  // Walks both sorted lists together; `gone` and `come` are told of each pair that ended or
  // began (a changed pair counts as both).
  auto walk = [&](auto&& gone, auto&& come) {
    size_t i = 0, j = 0;
    while (i < last.size() || j < now.size()) {
      if (j == now.size() || (i < last.size() && last[i].key < now[j].key)) {
        gone(last[i++]);
      } else if (i == last.size() || now[j].key < last[i].key) {
        come(now[j++]);
      } else {
        if (last[i].trigger != now[j].trigger) {
          gone(last[i]);
          come(now[j]);
        }
        ++i;
        ++j;
      }
    }
  };
  auto none = [](const TouchingPair<Side>&) {};
  walk(
      [&](const TouchingPair<Side>& p) {
        if (p.trigger)
          events.push_back({ContactChange::TriggerExit, p.first, p.second, p.point});
      },
      none);
  walk(none, [&](const TouchingPair<Side>& p) {
    events.push_back({p.trigger ? ContactChange::TriggerEnter : ContactChange::CollisionEnter,
                      p.first, p.second, p.point});
  });
}

}  // namespace dc
