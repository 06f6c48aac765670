// Contact-event pairing alone, without Bullet: which events a step's touching pairs give, and
// in what order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/ContactPairing.h"

namespace dc {
namespace {

// Colliders are their creation numbers here; a pair is written "1-2" (solid) or "1~2" (with
// a trigger), an event "exit 1~2", "enter 1~2" or "hit 1-2".
using Pair = TouchingPair<int>;

// The number serves as both the collider and its creation order, so the expected strings can be
// read directly as an order.
Pair Touch(int a, int b, bool trigger) {
  return Pair::Of(a, static_cast<uint32_t>(a), b, static_cast<uint32_t>(b), trigger, {});
}

// Puts the list through SortTouching, so the table can give pairs in any order and with repeats.
std::vector<Pair> Pairs(std::initializer_list<Pair> list) {
  std::vector<Pair> pairs(list);
  SortTouching(pairs);
  return pairs;
}

// Keeps the events in the order PairContacts gave them, so comparing the text checks kind, sides,
// count and order at once. No events give an empty string.
std::string Events(const std::vector<Pair>& last, const std::vector<Pair>& now) {
  std::vector<ContactEvent<int>> events;
  PairContacts(last, now, events);
  std::string out;
  for (const auto& e : events) {
    if (!out.empty()) out += ", ";
    switch (e.change) {
      case ContactChange::TriggerExit:
        out += "exit ";
        break;
      case ContactChange::TriggerEnter:
        out += "enter ";
        break;
      case ContactChange::CollisionEnter:
        out += "hit ";
        break;
    }
    // The mark follows from the kind of event: sides 3 and 7 give "3~7" for a trigger enter or
    // exit and "3-7" for a hit.
    out += std::to_string(e.first) + (e.change == ContactChange::CollisionEnter ? "-" : "~") +
           std::to_string(e.second);
  }
  return out;
}

TEST(ContactPairing, LeavesFirstThenEntersEachInCreationOrder) {
  const bool T = true, S = false;
  struct Case {
    const char* what;
    std::vector<Pair> last, now;
    const char* events;
  };
  // Only trigger pairs report their end. In the last row 1~2 is in both lists and stays silent,
  // 1~3 is gone and exits, 4-5 is gone without an event, and 2~3 and 4-6 are new. A pair whose
  // trigger flag changes counts as a different pair, so the old one ends by its own rule and the
  // new one begins.
  const Case cases[] = {
      {"nothing touches", {}, {}, ""},
      {"a trigger pair begins", {}, Pairs({Touch(1, 2, T)}), "enter 1~2"},
      {"a solid pair begins", {}, Pairs({Touch(1, 2, S)}), "hit 1-2"},
      {"a pair that stays gives nothing", Pairs({Touch(1, 2, T)}), Pairs({Touch(1, 2, T)}), ""},
      {"a trigger pair ends", Pairs({Touch(1, 2, T)}), {}, "exit 1~2"},
      {"a solid pair ends quietly", Pairs({Touch(1, 2, S)}), {}, ""},
      {"sides are put in creation order", {}, Pairs({Touch(7, 3, T)}), "enter 3~7"},
      {"a pair found at several points counts once", {},
       Pairs({Touch(1, 2, T), Touch(2, 1, T), Touch(1, 2, T)}), "enter 1~2"},
      {"leaves before enters, whatever the numbers",
       Pairs({Touch(5, 6, T), Touch(8, 9, T)}), Pairs({Touch(1, 2, T), Touch(3, 4, S)}),
       "exit 5~6, exit 8~9, enter 1~2, hit 3-4"},
      {"enters in creation order of the first, then the second side", {},
       Pairs({Touch(2, 9, T), Touch(1, 5, S), Touch(2, 3, T), Touch(1, 4, T)}),
       "enter 1~4, hit 1-5, enter 2~3, enter 2~9"},
      {"a solid pair turned trigger enters as a trigger", Pairs({Touch(1, 2, S)}),
       Pairs({Touch(1, 2, T)}), "enter 1~2"},
      {"a trigger pair turned solid leaves, then hits", Pairs({Touch(1, 2, T)}),
       Pairs({Touch(1, 2, S)}), "exit 1~2, hit 1-2"},
      {"kept, ended and new pairs together",
       Pairs({Touch(1, 2, T), Touch(1, 3, T), Touch(4, 5, S)}),
       Pairs({Touch(1, 2, T), Touch(2, 3, T), Touch(4, 6, S)}), "exit 1~3, enter 2~3, hit 4-6"},
  };
  for (const Case& c : cases) EXPECT_EQ(Events(c.last, c.now), c.events) << c.what;
}

TEST(ContactPairing, OrdersBeyondSixteenBitsKeepTheirPlace) {
  // Creation serials run for the whole game; the key must order them as numbers.
  const uint32_t big = 70000;
  // Collider numbers and creation orders differ on purpose: collider 3 has order 2 and collider 1
  // has order 70000, above the 16-bit limit of 65535. The pairs are listed in the wrong order, so
  // the sort has to swap them, and sorting by collider number would fail.
  std::vector<Pair> now = {Pair::Of(1, big, 2, big + 1, true, {}),
                           Pair::Of(3, 2, 4, big + 5, true, {})};
  SortTouching(now);
  // Both pairs are distinct and must survive the sort; the size is asserted before they are
  // indexed.
  ASSERT_EQ(now.size(), 2u);
  EXPECT_EQ(now[0].first, 3) << "the pair whose first side is older comes first";
  EXPECT_EQ(now[1].first, 1);
}

}  // namespace
}  // namespace dc
