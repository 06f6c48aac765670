// The main menu's 3D backdrop: the camera, the scenery round the lake, the skin screen's stage
// and the main screen's stage.
#include "scenes/MainMenuBuild.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/World.h"
#include "scenes/Props.h"
#include "scenes/Terrain.h"

namespace dc {
namespace menu_build {

using PS = PrimitiveShape;

void MenuBuilder::Camera3D() {
  Object* cam = Node(w, nullptr, "Main Camera", {0, 2.3f, -7.2f}, {11, 0, 0});
  cam->SetTag("MainCamera");
  auto* c = cam->AddComponent<Camera>();
  c->fieldOfView = 46;
  c->farClipPlane = 600;
}

Object* MenuBuilder::Environment() {
  // The scenery round the lake country's ground (built live in Run): hills and snowy mountains
  // far off, woods round the lake leaving the view from the stage open, reeds on the shore, lily
  // pads, and rocks and flowers by the stage. Looks only.
  Object* env = w.CreateTemplate("MenuEnvironment");
  const Vec3 lakeCentre{0, 0, kLakeZ};
  auto hills = std::make_shared<Material>("menu_hills", Color{0.36f, 0.56f, 0.3f, 1});
  Part(env, "Downs", PS::Plane, hills, {0, -0.05f, kLakeZ}, {600, 1, 600});
  for (int i = 0; i < 9; ++i) {
    const float x = -120 + 30 * static_cast<float>(i);
    Part(env, "Hill" + std::to_string(i), PS::Sphere, hills, {x, -4, 105 + 10 * std::sin(x)},
         {46, 26 + 8 * std::cos(x * 0.7f), 30});
  }
  for (int i = 0; i < 7; ++i) {
    const float x = -140 + 45 * static_cast<float>(i);
    Object* m = Part(env, "Mountain" + std::to_string(i), PS::Sphere, pal.mountain,
                     {x, 0, 160 + 12 * std::cos(x)}, {60, 70 + 15 * std::sin(x * 0.3f), 50});
    Part(m, "Snow", PS::Sphere, pal.snow, {0, 0.42f, 0}, {0.42f, 0.2f, 0.42f});
  }
  // Woods on a ring beyond the beach; the sector toward the camera stays open.
  for (int i = 0; i < 30; ++i) {
    const float ang = (-150 + 10.0f * static_cast<float>(i)) * kDeg2Rad;  // 0 = away from camera
    const float r = terrain::kBeachRadius + 3 + 6 * static_cast<float>(i % 3);
    const Vec3 p = lakeCentre + Vec3{r * std::sin(ang), 0, r * std::cos(ang)};
    props::Tree(pal, env, p, 0.9f + 0.06f * static_cast<float>(i % 4),
                i % 3 == 0 ? props::TreeStyle::Pine : props::TreeStyle::Round);
  }
  // A few trees close by on either side frame the stage.
  const Vec3 nearTrees[] = {{-9, 0, 10}, {-12, 0, 14}, {-16, 0, 9}, {14, 0, 9}, {17, 0, 13},
                            {21, 0, 8}, {-20, 0, 14}, {24, 0, 14}};
  for (int i = 0; i < 8; ++i)
    props::Tree(pal, env, nearTrees[i], 1.0f + 0.08f * static_cast<float>(i % 3),
                i % 3 == 1 ? props::TreeStyle::Pine : props::TreeStyle::Round);
  for (int i = 0; i < 12; ++i) {
    const float ang = (-100 + 17.0f * static_cast<float>(i)) * kDeg2Rad;
    const float r = terrain::kShoreRadius - 0.5f;
    props::Reeds(pal, env, lakeCentre + Vec3{r * std::sin(ang), 0, r * std::cos(ang)});
    const float lr = 10 + 1.5f * static_cast<float>(i);
    props::LilyPad(pal, env,
                   lakeCentre + Vec3{lr * std::sin(ang * 1.7f), terrain::kWaterLevel,
                                     lr * std::cos(ang * 1.7f)},
                   1.0f);
  }
  for (int i = 0; i < 6; ++i)
    props::Rock(pal, env, {-7 + 2.7f * static_cast<float>(i), 0, 7 + (i % 2) * 1.5f},
                0.6f + 0.15f * static_cast<float>(i % 3), 40.0f * static_cast<float>(i));
  for (int i = 0; i < 6; ++i)
    props::Flowers(pal, env, {-6 + 2.4f * static_cast<float>(i), 0, 2.5f + (i % 2) * 1.2f},
                   i % 2 == 0);
  return env;
}

Object* MenuBuilder::SkinStage() {
  // Child 0 is the crocodile on show, turned three-quarters toward the camera on a pedestal.
  Object* stage = w.CreateTemplate("SkinStage");
  Object* croc = Node(w, stage, "ShowCrocodile", {-0.3f, 0.36f, 0.6f}, {0, -125, 0}, Vec3::One() * 0.8f);
  cast::CrocodileLooks(*croc, pal.crocBody, pal.crocEye, pal);
  croc->AddComponent<Animator>()->controller = ShowCrocodileAnimator();
  auto rim = std::make_shared<Material>("menu_pedestal_rim", Color{0.95f, 0.75f, 0.2f, 1});
  auto top = std::make_shared<Material>("menu_pedestal", Color{0.3f, 0.32f, 0.4f, 1});
  Part(stage, "PedestalRim", PS::Cylinder, rim, {-0.6f, 0.08f, 0.6f}, {4.8f, 0.16f, 4.8f});
  Part(stage, "Pedestal", PS::Cylinder, top, {-0.6f, 0.2f, 0.6f}, {4.4f, 0.2f, 4.4f});
  return stage;
}

Object* MenuBuilder::MenuStage() {
  // The main screen's stage: the player's crocodile basking on the shore by a hut, right of the
  // buttons.
  Object* stage = w.CreateTemplate("MenuStage");
  Object* croc = Node(w, stage, "BaskingCrocodile", {1.7f, 0.02f, 1.2f}, {0, -150, 0});
  cast::CrocodileLooks(*croc, pal.crocBody, pal.crocEye, pal);
  auto* anim = croc->AddComponent<Animator>();
  anim->controller = ShowCrocodileAnimator();
  props::Hut(pal, stage, {9.5f, 0, 12.5f}, 215);
  props::Rock(pal, stage, {-0.6f, 0, 3.2f}, 1.1f, 30);
  props::Chest(pal, stage, {3.9f, 0, 3.4f}, -30);
  return stage;
}

}  // namespace menu_build
}  // namespace dc
