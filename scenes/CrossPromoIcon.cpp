// The cross-promotion object's build: canvas, pulsing icon, picture holders and server links.
#include "scenes/CrossPromoIcon.h"

#include <memory>

#include "ads/CrossPromo.h"
#include "core/Anim.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "scenes/SceneKit.h"

namespace dc {
namespace {

// The icon's look.
constexpr Vec2 kIconSize{132, 132};
constexpr Vec2 kIconOffset{-40, 112};  // from the top-right corner, below the menu's cash box
constexpr int kCanvasOrder = 40;       // above the menu's screens
constexpr float kPulseSeconds = 1.2f;
constexpr float kPulseScale = 1.12f;

std::shared_ptr<const AnimatorController> PulseController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->parameters.push_back({std::string(anim_names::Animate), AnimatorParameterType::Bool, 0});
    auto pulse = std::make_shared<AnimationClip>();
    pulse->name = "Pulse";
    pulse->length = kPulseSeconds;
    pulse->AddTrack("", AnimatedProperty::LocalScale,
                    {{0, Vec3::One()},
                     {kPulseSeconds / 2, Vec3{kPulseScale, kPulseScale, 1}},
                     {kPulseSeconds, Vec3::One()}});
    c->states.push_back({"Still", nullptr, true, 1});
    c->states.push_back({"Pulse", pulse, true, 1});
    AnimatorTransition start;
    start.from = "Still";
    start.to = "Pulse";
    start.conditions.push_back({std::string(anim_names::Animate), AnimatorConditionMode::True});
    AnimatorTransition stop;
    stop.from = "Pulse";
    stop.to = "Still";
    stop.conditions.push_back({std::string(anim_names::Animate), AnimatorConditionMode::False});
    c->transitions = {start, stop};
    return c;
  }();
  return controller;
}

}  // namespace

CrossPromo* BuildCrossPromoIcon(World& world, std::string_view server) {
  std::string base(server.empty() ? std::string_view(CrossPromo::promoServer) : server);
  if (base.empty()) base = promo_design::kServer;
  while (!base.empty() && base.back() == '/') base.pop_back();

  // The object of an earlier menu load is kept: this load only asks for the icon again (the
  // copy built below removes itself).
  if (CrossPromo* live = CrossPromo::i.Get(); live && !live->IsDestroyed())
    CrossPromo::ShowCrossPromotionIcon();

  World::BuildScope scope(world);
  Object* root = kit::Node(world, nullptr, "CrossPromo");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = kCanvasOrder;
  canvas->matchWidthOrHeight = 1;  // scales with the height, like the menu's canvases
  auto* promo = root->AddComponent<CrossPromo>();

  Image* icon =
      kit::UiImage(root, "CpIcon", nullptr, kit::anchor::TopRight, kIconOffset, kIconSize);
  icon->preserveAspect = true;
  icon->GameObject().AddComponent<Button>();
  icon->GameObject().AddComponent<Animator>()->controller = PulseController();
  icon->GameObject().SetActive(false);  // shown by the menus once a picture exists

  Object* holders = kit::Node(world, root, "DownloadedImages");
  holders->SetActive(false);

  promo->cpIcon = icon;
  // The designer's placeholder never resolves: with it the links stay empty and nothing is
  // downloaded, rather than a failed lookup at every start.
  if (base != promo_design::kServer) {
    promo->storeSettingLink = base + std::string(promo_design::kSettingsFile);
    promo->storeTextLink = base + std::string(promo_design::kListFile);
    promo->storeImagesFolderLink = base + std::string(promo_design::kImagesFolder);
  }
  promo->downloadedImagesParent = holders;
  promo->selectCategory = CrossPromo::Category::Action;
  // The menu wants the icon from the start: it appears with the first picture.
  promo->showOnDownload = true;
  return promo;
}

}  // namespace dc
