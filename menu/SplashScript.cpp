// The splash scene's consent popup and tap to continue.
#include "menu/SplashScript.h"

#include "ads/AdsManager.h"
#include "core/Keys.h"
#include "core/Scenes.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/Prefs.h"

namespace dc {

void SplashScript::Start() {
  if (Object* popup = GDPRPopup.Get()) popup->SetActive(keys::ReadInt(keys::GdprPopup) == 0);
}

void SplashScript::AccptGdpr() {
  Prefs::SetInt(keys::GdprPopup, 1);
  // The player's consent must outlive a kill right after the tap.
  Prefs::Flush();
  if (Object* popup = GDPRPopup.Get()) popup->SetActive(false);
}

void SplashScript::PrivacyPolicy() { AdsManager::instance->PrivacyPolicy(); }

void SplashScript::TapToContinue() { SceneManager::LoadScene(scene_names::MainMenu); }

}  // namespace dc
