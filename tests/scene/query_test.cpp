// Lookups by type: creation order across classes, late additions, templates and destroys.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"

namespace dc {
namespace {

struct Base : Component {};
struct Left : Base {};
struct Right : Base {};
struct Other : Component {};
struct Aside {  // an interface beside Component
  virtual ~Aside() = default;
};
struct Mixed : Component, Aside {};

TEST(Queries, FollowObjectCreationThenPlaceOnTheObjectAcrossClasses) {
  World world;
  Object* a = world.CreateObject("a");
  Object* b = world.CreateObject("b");
  Right* onB = b->AddComponent<Right>();
  Left* onA = a->AddComponent<Left>();  // added later, to the older object
  Other* other = a->AddComponent<Other>();
  Base* second = a->AddComponent<Base>();
  Object* tmpl = world.CreateTemplate("t");
  tmpl->AddComponent<Left>();
  Mixed* mixed = world.CreateObject("c")->AddComponent<Mixed>();

  EXPECT_EQ(world.FindAll<Base>(), (std::vector<Base*>{onA, second, onB}));
  std::vector<Base*> kept{nullptr, onB, nullptr, nullptr};  // a buffer kept from an earlier ask
  world.FindAll(kept);
  EXPECT_EQ(kept, (std::vector<Base*>{onA, second, onB})) << "cleared, then filled in order";
  EXPECT_EQ(world.FindFirst<Base>(), onA);
  EXPECT_EQ(world.FindFirst<Right>(), onB);
  EXPECT_EQ(world.FindFirst<Other>(), other);
  EXPECT_EQ(world.FindFirst<Aside>(), static_cast<Aside*>(mixed));
  EXPECT_EQ(a->GetComponent<Base>(), onA);
  EXPECT_EQ(a->GetComponents<Base>(), (std::vector<Base*>{onA, second}));

  // A copy's components sort after everything older; inactive ones only when asked.
  Object* copy = world.Instantiate(*a);
  copy->SetActive(false);
  EXPECT_EQ(world.FindAll<Left>().size(), 1u);
  EXPECT_EQ(world.FindAll<Left>(true).size(), 2u);

  world.Destroy(a);
  world.Step(1.0 / 60);
  EXPECT_EQ(world.FindFirst<Base>(), onB);
  EXPECT_EQ(world.FindFirst<Other>(), nullptr);
}

}  // namespace
}  // namespace dc
