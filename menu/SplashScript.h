// The first scene's controller: the consent popup and the tap that leads to the menu.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Object;

/// Shows the consent popup until it is accepted once; the tap to continue loads "MainMenu"
/// whether or not consent was given.
class SplashScript : public Component {
 public:
  /// The consent popup with its accept and privacy buttons.
  Ref<Object> GDPRPopup;
  /// Parts of the splash scene; nothing is done with them.
  Ref<Object> LoadingPanel, SceneObjects;

  /// Shows the popup while "GdprPopup" reads 0, hides it otherwise.
  void Start() override;
  /// Stores "GdprPopup" 1 on disk at once and hides the popup.
  void AccptGdpr();
  /// Opens the privacy page through the ad manager.
  void PrivacyPolicy();
  /// Loads "MainMenu".
  void TapToContinue();
};

}  // namespace dc
