// Helpers and designer constants shared by the Career and Quest manager's source files.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/Keys.h"
#include "engine/scene/Object.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/PlayControls.h"

namespace dc::gm_detail {

// First values of the crocodile level, stored on the first play ever.
inline constexpr int kFirstCrocLevel = 1;
inline constexpr int kFirstTargetPoints = 300;

// Career levels that are checkpoint races: they have no target counter to show.
inline constexpr int kRaceLevels[] = {2, 7, 11};

// Objective sentences that bring creatures into the world.
inline constexpr std::string_view kFightGorilla = "Fight With Gorilla";
inline constexpr std::string_view kEatTwoZebra = "Eat 2 Zebra.";
inline constexpr std::string_view kFightCrocodile = "Fight With Crocodile";
inline constexpr std::string_view kKillDog = "Kill The Dog";
inline constexpr std::string_view kFightWolf = "Fight With Wild Wolf";
inline constexpr std::string_view kEatFiveZebra = "Eat 5 Zebra";

// Indices into Enemies and AIWaypointPath that the quest spawns use.
inline constexpr int kDogTemplate = 1;
inline constexpr int kCrocodileTemplate = 3;
inline constexpr int kGorillaTemplate = 7;
inline constexpr int kWolfTemplate = 20;
inline constexpr int kZebraTemplate = 21;
inline constexpr int kZebraPath = 7;
inline constexpr int kSpawnPointCount = 5;
inline constexpr int kZebraStartMax = 23;

// Creature-controller modes that an attack move switches back on, in this order.
inline constexpr int kMovementModes[] = {1, 4, 3};

inline constexpr float kLowHealth = 0.2f;
inline constexpr float kBarSpeed = 5.0f;

// Child by index without the engine's log line: the scene's layout is checked once at start.
inline Object* ChildAt(const Object& o, int index) {
  return index >= 0 && index < o.ChildCount() ? o.Children()[static_cast<size_t>(index)] : nullptr;
}

inline void SetActive(Object* o, bool active) {
  if (o) o->SetActive(active);
}

inline void SetText(const Ref<Text>& label, std::string value) {
  if (Text* t = label.Get()) t->text = std::move(value);
}

inline void SetFill(const Ref<Image>& image, float amount) {
  if (Image* i = image.Get()) i->SetFillAmount(amount);
}

inline void SetButtonEnabled(const Ref<Button>& button, bool enabled) {
  if (Button* b = button.Get()) b->SetEnabled(enabled);
}

// Whole-number draw from lo to hi, both included.
inline int Draw(int lo, int hiInclusive) { return Random::Range(lo, hiInclusive + 1); }

inline float ClampedStep(float dt, float speed) { return std::clamp(dt * speed, 0.0f, 1.0f); }

// "mm:ss", as every play manager's clock shows it.
using play_controls::CountdownText;

inline int CurrentModeNumber() { return keys::ReadInt(keys::CurrentMode); }

}  // namespace dc::gm_detail
