/*
 * Guards the basic demands the engine places on the play and creature components, using one type
 * list for both compile-time and run-time checks. The static assertion rejects a type that cannot
 * be built or copied. The test then attaches the whole list to a live object and to a template,
 * copies the template and steps the World. A component added to the list is covered by all of
 * these at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "creatures/AnimaDisable.h"
#include "creatures/AttackRadius.h"
#include "creatures/CheckScript.h"
#include "creatures/EnemyController.h"
#include "creatures/PlayerDetector.h"
#include "creatures/Rotater.h"
#include "creatures/SmallEnemyDetector.h"
#include "creatures/enemyfiredetector.h"
#include "creatures/materialChangerscpt.h"
#include "engine/scene/World.h"
#include "play/CameraMovement.h"
#include "play/CustomInputManager.h"
#include "play/CutsceneManager.h"
#include "play/GameManager.h"
#include "play/GeneralObject.h"
#include "play/KillCamManager.h"
#include "play/LevelManager.h"
#include "play/PlayerController.h"
#include "play/Quest.h"
#include "play/RotateBullet.h"
#include "play/SmoothFollow.h"

namespace dc {
namespace {

// An empty carrier for a type list: passing a value of it lets the helpers below deduce the pack.
template <class... T>
struct Types {};

using PlayAndCreatureComponents =
    Types<GameManager, LevelManager, Quest, PlayerController, CameraMovement, SmoothFollow,
          CustomInputManager, GeneralObject, KillCamManager, CutsceneManager, RotateBullet,
          EnemyController, SmallEnemyDetector, enemyfiredetector, AttackRadius, PlayerDetector,
          materialChangerscpt, Rotater, CheckScript, AnimaDisable>;

// Templates are deep-copied and empty references reach a default-built stand-in, so every
// component must be default- and copy-constructible and concrete.
template <class... T>
constexpr bool AllCopyable(Types<T...>) {
  return ((std::is_default_constructible_v<T> && std::is_copy_constructible_v<T> &&
           !std::is_abstract_v<T>)&&...);
}
static_assert(AllCopyable(PlayAndCreatureComponents{}));

// The comma fold attaches the components in list order.
template <class... T>
void AddAll(Object& o, Types<T...>) {
  (o.AddComponent<T>(), ...);
}

// Returns type names rather than a count, so a failure says which components were lost. The names
// come from typeid and depend on the compiler.
template <class... T>
std::vector<std::string> Missing(const Object& o, Types<T...>) {
  std::vector<std::string> missing;
  ((o.GetComponent<T>() ? void() : missing.push_back(typeid(T).name())), ...);
  return missing;
}

TEST(PlayDeclarations, EveryComponentAttachesCopiesAndSurvivesFrames) {
  World world;
  Object* live = world.CreateObject("live");
  AddAll(*live, PlayAndCreatureComponents{});
  EXPECT_TRUE(Missing(*live, PlayAndCreatureComponents{}).empty());

  Object* tmpl = world.CreateTemplate("template");
  AddAll(*tmpl, PlayAndCreatureComponents{});
  Object* copy = world.Instantiate(*tmpl);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Missing(*copy, PlayAndCreatureComponents{}), std::vector<std::string>{})
      << "a component that cannot be copied is dropped from template copies";

  // No references are assigned here, so these frames run the components with their fields as
  // built.
  for (int i = 0; i < 3; ++i) world.Step(1.0 / 60.0);
}

}  // namespace
}  // namespace dc
