// What the browser tests ask the running page: the scene, a button's place, the store, the crocodile.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "engine/input/Screen.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/Prefs.h"
#include "engine/services/ads/SandboxAds.h"
#include "app/frontend/AdLayout.h"
#include "engine/ui/RectTransform.h"
#include "play/GameManager.h"

namespace {

// The answer of the last query; the page copies it out before it asks again.
std::string answer;

}  // namespace

extern "C" {

/// The running scene's name ("" before the first one).
EMSCRIPTEN_KEEPALIVE const char* dc_web_scene() {
  dc::World* world = dc::World::Current();
  answer = world ? world->ActiveSceneName() : std::string();
  return answer.c_str();
}

/// Where the active object `name` (or "Parent/Child") with a rectangle is, as {"x","y","w","h"} in fractions of the
/// screen from its top left; "" when there is no such object.
EMSCRIPTEN_KEEPALIVE const char* dc_web_object_rect(const char* name) {
  answer.clear();
  dc::World* world = dc::World::Current();
  // "Panel/Button": the first active "Panel", then its descendant "Button".
  const std::string path = name;
  const std::size_t slash = path.find('/');
  dc::Object* object = world ? world->FindByName(path.substr(0, slash)) : nullptr;
  if (object && slash != std::string::npos) object = object->Find(path.substr(slash + 1));
  // A hidden object is not on screen, whatever its rectangle says.
  if (object && !object->ActiveInHierarchy()) object = nullptr;
  const auto* rect = object ? object->GetComponent<dc::RectTransform>() : nullptr;
  const float w = static_cast<float>(dc::Screen::Width()), h = static_cast<float>(dc::Screen::Height());
  if (!rect || w <= 0 || h <= 0) return answer.c_str();
  const dc::Rect r = rect->ScreenRect();
  char text[160];
  std::snprintf(text, sizeof text, "{\"x\":%.5f,\"y\":%.5f,\"w\":%.5f,\"h\":%.5f}", r.x / w, r.y / h,
                r.width / w, r.height / h);
  answer = text;
  return answer.c_str();
}

/// The button that ends the full-screen test ad on screen (close, or skip during a rewarded
/// countdown) as {"x","y","w","h"} in fractions of the screen; "" when no full-screen ad is up.
EMSCRIPTEN_KEEPALIVE const char* dc_web_ad_button() {
  answer.clear();
  const dc::ads::SandboxAds* ads = dc::ads::SandboxAds::Active();
  const float w = static_cast<float>(dc::Screen::Width()), h = static_cast<float>(dc::Screen::Height());
  if (!ads || !ads->FullScreen() || w <= 0 || h <= 0) return answer.c_str();
  const dc::FullScreenAdLayout layout = dc::LayoutFullScreenAd(w, h);
  const dc::Rect& r = ads->RewardedSecondsLeft() > 0 ? layout.skip : layout.close;
  char text[160];
  std::snprintf(text, sizeof text, "{\"x\":%.5f,\"y\":%.5f,\"w\":%.5f,\"h\":%.5f}", r.x / w, r.y / h,
                r.width / w, r.height / h);
  answer = text;
  return answer.c_str();
}

/// The stored int under `key` as JSON, or "" when the store has no such key.
EMSCRIPTEN_KEEPALIVE const char* dc_web_store(const char* key) {
  answer = dc::Prefs::HasKey(key) ? std::to_string(dc::Prefs::GetInt(key)) : std::string();
  return answer.c_str();
}

/// The player's crocodile in Career and Quest play as {"x","y","z","attacking"}; "" outside it.
EMSCRIPTEN_KEEPALIVE const char* dc_web_player() {
  answer.clear();
  dc::World* world = dc::World::Current();
  dc::GameManager* gm = dc::GameManager::instance.Get();
  if (!world || !gm || gm->IsDestroyed() || gm->GameObject().GetWorld() != world)
    return answer.c_str();
  dc::Object* player = gm->CurrentPlayer.Get();
  if (!player) return answer.c_str();
  const dc::Vec3 p = player->Position();
  char text[160];
  std::snprintf(text, sizeof text, "{\"x\":%.4f,\"y\":%.4f,\"z\":%.4f,\"attacking\":%s}", p.x, p.y,
                p.z, gm->Attacking ? "true" : "false");
  answer = text;
  return answer.c_str();
}
}
#endif  // __EMSCRIPTEN__
