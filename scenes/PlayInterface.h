// The in-play interface of the Career and Quest scene: panels, buttons, counters and popups.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/Creatures.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "play/PlayButtons.h"

// The in-play interface of the Career and Quest scene, laid out against the 1280x720 reference
// screen: the play canvas (buttons, health bar, Career and Quest panels, objective and tutorial),
// the minimap, the celebration caption, the pause menu, the fader and the loading screen.
namespace dc {

class World;
class Object;
class Panel;
class Text;
class Image;
class Button;
class Slider;
class Texture;
class DamageReceiver;

namespace ui {

/// What the scene wires to the manager, the levels and the crocodile's controls; the pointers
/// are valid while the scene is being built. Names follow the play managers' fields they fill.
struct PlayInterface {
  Object* gameCanvas = nullptr;
  Panel* objectivePanel = nullptr;
  Text* objectiveText = nullptr;
  Text* hintText = nullptr;
  Panel* pausePanel = nullptr;
  Object* pauseButton = nullptr;
  Object* resumeButton = nullptr;
  Button* fireButton = nullptr;  ///< child 1 is the lock overlay
  Button* attackButton = nullptr;
  Object* zoomButton = nullptr;
  Object* blocker = nullptr;
  Slider* health = nullptr;        ///< child 0 of its child 1 is the low-health warning
  Object* careerPanels = nullptr;  ///< child 0 the target counter, hidden in races
  Text* timeText = nullptr;
  Text* totalTarget = nullptr;
  Text* currentTarget = nullptr;
  Image* targetIcon = nullptr;  ///< the target counter's picture
  Object* chickenContainer = nullptr;
  Object* duckContainer = nullptr;
  Text* chickenTarget = nullptr;
  Text* chickenCurrent = nullptr;
  Text* duckTarget = nullptr;
  Text* duckCurrent = nullptr;
  Object* questPanels = nullptr;
  std::array<Object*, 3> questSlots{};
  Object* bell = nullptr;
  Object* remainingTarget = nullptr;
  Text* remainingDescription = nullptr;
  Text* remainingTotal = nullptr;
  Text* remainingCurrent = nullptr;
  Image* remainingBar = nullptr;
  Image* remainingImage = nullptr;
  Text* claimCaption = nullptr;
  Image* levelBar = nullptr;
  Text* crocLevel = nullptr;
  Text* currentPoints = nullptr;
  Text* targetPoints = nullptr;
  Object* levelupPanel = nullptr;
  Text* levelupNumber = nullptr;
  Text* awesome = nullptr;
  Text* points = nullptr;
  Text* cash = nullptr;
  Object* rewardButton = nullptr;
  Object* taskButton = nullptr;
  std::vector<Object*> tutorial;  ///< 0 the control hints, 1 the tutorial panel
  Object* fader = nullptr;
  Object* loading = nullptr;
  Object* minimap = nullptr;      ///< carries the minimap's Canvas
  Object* scope = nullptr;        ///< the kill cam's aiming overlay
  Button* shootButton = nullptr;  ///< in the scope
};

/// Builds every canvas, with the buttons bound to `buttons` (an empty one: buttons that do
/// nothing); the fire and bite presses first pin their move on `crocodile`'s controller, the
/// objective's close button also hides the panel. The minimap is centred on `crocodile` and
/// the health bar follows `health`.
PlayInterface Build(World& world, Ref<PlayButtons> buttons, Ref<Object> crocodile,
                    Ref<DamageReceiver> health);

/// One quest objective as the designer writes it.
struct QuestEntry {
  QuestEnemy kind;
  int count;
  int cash;
  std::string description;
};

/// An objective entry panel under quest slot `slot` (1..3, others brought inside) carrying a
/// Quest; its claim button claims the slot. Built hidden (the manager shows one entry per slot).
Object* BuildQuestEntry(const PlayInterface& ui, Ref<PlayButtons> buttons, int slot, int index,
                        const QuestEntry& entry);

/// The glyph of a kind (its first catalogue row's icon).
std::shared_ptr<const VectorGlyph> GlyphOf(QuestEnemy kind);

/// The objective picture of a kind.
std::shared_ptr<Texture> IconOf(QuestEnemy kind);

}  // namespace ui
}  // namespace dc
