// The main menu's rating popup: five stars, a rate button and a close button.
#pragma once

#include <array>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Instance.h"
#include "engine/scene/Ref.h"

namespace dc {

class Animator;
class Object;
class Texture;

/// The rating popup. A chosen number of stars only changes their look; any choice leads to the
/// same store page, and nothing is stored. The cross-promotion icon hides while it is open.
class Rating : public Component {
 public:
  /// The live popup controller (the menu reaches it through this).
  static inline Instance<Rating> instance;

  // Designer values.
  /// The popup.
  Ref<Object> rateUs;
  /// Left to right; each carries an Image; stars 2..4 have a child 0 decoration.
  std::array<Ref<Object>, 5> Stars;
  /// Looks of a chosen and an unchosen star.
  std::shared_ptr<Texture> filled, Empty;
  /// The stars' attract animation while no choice is made.
  Ref<Animator> StarAnimation;
  /// Shown once a star is chosen.
  Ref<Object> rateUsButton, CloseButton;

  /// Becomes `instance` if none is live.
  void Awake() override;
  /// Opens the popup with no choice made.
  void OpenRateus();
  /// Fills stars 0..i and offers the rate and close buttons.
  void StarSelected(int i);
  /// Empties all stars and hides the decorations.
  void DisableAllStars();
  /// Closes the popup; stars 0 and 1 rest filled for the next opening.
  void CloseRateUs();
  /// Closes, then opens the game's store page.
  void RateUs();
};

}  // namespace dc
