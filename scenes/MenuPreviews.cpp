// The menu's small rendered pictures: each skin on a crocodile, each mode card's scene.
#include "scenes/MenuPreviews.h"

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/PreviewShot.h"
#include "scenes/DestructionProps.h"
#include "scenes/MenuArt.h"
#include "scenes/Props.h"
#include "scenes/SceneKit.h"
#include "scenes/Terrain.h"

namespace dc {
namespace menu_previews {
namespace {

using PS = PrimitiveShape;

// A copy of `shared` wearing `texture`, so one picture's skin never reaches the others (or the
// crocodile on the stage, which wears the shared material).
std::shared_ptr<Material> Dressed(const std::shared_ptr<Material>& shared,
                                  std::shared_ptr<Texture> texture, std::string name) {
  auto m = std::make_shared<Material>(*shared);
  m->name = std::move(name);
  if (texture) m->mainTexture = std::move(texture);
  return m;
}

// Keeps a card's picture out of sight while the card's lock overlay (child 0) stands: the
// overlay draws beneath the card's later children, and the padlock must stay readable.
class PictureBehindLock : public Component {
 public:
  Ref<Object> lock;
  Ref<Image> picture;
  void LateUpdate() override {
    const bool locked = lock && lock->ActiveInHierarchy() && lock->LocalScale().x > 0.05f;
    if (picture && picture->Enabled() == locked) picture->SetEnabled(!locked);
  }
};

void Ask(const cast::Cast& cast, Object* subject, Image& image, PreviewShot shot) {
  shot.subject = subject;
  shot.image = &image;
  // A picture is never what a tap lands on; the card or button beneath it is.
  image.raycastTarget = false;
  cast.world.GetSystem<PreviewShots>().Ask(std::move(shot));
}

// A locked card's picture stays hidden behind its lock overlay until the lock opens.
void HideBehindLock(Image& image) {
  Object* card = image.GameObject().Parent();
  if (card && card->ChildCount() > 0 && card->Children()[0]->Name() == "Lock") {
    auto* hide = card->AddComponent<PictureBehindLock>();
    hide->lock = card->Children()[0];
    hide->picture = &image;
  }
}

// A mode card's picture: 280x180 from `eye` at `target`, hidden behind the card's lock while
// it stands.
void AskCard(const cast::Cast& cast, Object* subject, Image& image, Vec3 eye, Vec3 target,
             float fieldOfView, Color background = PreviewShot{}.background) {
  PreviewShot shot;
  shot.eye = eye;
  shot.target = target;
  shot.fieldOfView = fieldOfView;
  shot.width = 280;
  shot.height = 180;
  shot.background = background;
  Ask(cast, subject, image, shot);
  HideBehindLock(image);
}

}  // namespace

void SkinPicture(const cast::Cast& cast, int skin, Image& image) {
  const menu_art::Art& art = menu_art::Shared();
  if (skin < 0 || skin >= static_cast<int>(art.skinBody.size())) return;
  const size_t i = static_cast<size_t>(skin);
  const std::string tag = std::to_string(skin);
  Object* subject = cast.world.CreateTemplate("SkinPreview" + tag);
  Object* croc = kit::Node(cast.world, subject, "Crocodile", {}, {0, 0, 0});
  cast::CrocodileLooks(*croc, Dressed(cast.pal.crocBody, art.skinBody[i], "preview_body_" + tag),
                       Dressed(cast.pal.crocEye, art.skinEye[i], "preview_eye_" + tag), cast.pal);
  PreviewShot shot;
  shot.eye = {3.3f, 2.6f, 4.4f};
  shot.target = {0, 0.3f, 0.4f};
  shot.fieldOfView = 36;
  shot.width = shot.height = 128;
  shot.background = {0.86f, 0.9f, 0.8f, 1};
  shot.round = true;
  Ask(cast, subject, image, shot);
}

void CareerPicture(const cast::Cast& cast, Image& image) {
  const kit::Palette& pal = cast.pal;
  Object* subject = cast.world.CreateTemplate("CareerPreview");
  kit::Part(subject, "Bank", PS::Cylinder, pal.grass, {0, -0.05f, 0}, {14, 0.1f, 14});
  kit::Part(subject, "Water", PS::Plane, pal.water, {-2.4f, terrain::kWaterLevel + 0.02f, 0.6f},
            {5, 1, 7}, {0, 20, 0});
  props::Reeds(pal, subject, {-1.2f, 0, 3.4f});
  props::Reeds(pal, subject, {-4.6f, 0, -1.8f});
  props::Tree(pal, subject, {2.6f, 0, 5.5f}, 0.8f, props::TreeStyle::Round);
  Object* croc = kit::Node(cast.world, subject, "Crocodile", {-0.3f, 0, 0.6f}, {0, 50, 0});
  cast::CrocodileLooks(*croc, pal.crocBody, pal.crocEye, pal);
  cast::Looks(cast, subject, cast::Kind::Chicken, "Chicken1", {1.4f, 0, 1.6f}, {0, -120, 0});
  cast::Looks(cast, subject, cast::Kind::Chicken, "Chicken2", {2.1f, 0, 0.6f}, {0, -70, 0});
  cast::Looks(cast, subject, cast::Kind::Duck, "Duck", {-2.8f, 0, 2.6f}, {0, 160, 0});
  AskCard(cast, subject, image, {3.2f, 3.0f, -4.6f}, {-0.2f, 0.3f, 1.0f}, 40);
}

void DestructionPicture(const cast::Cast& cast, Image& image) {
  const kit::Palette& pal = cast.pal;
  Object* subject = cast.world.CreateTemplate("DestructionPreview");
  kit::Part(subject, "Yard", PS::Cylinder, pal.sand, {0, -0.05f, 0}, {14, 0.1f, 14});
  using breakables::Kind;
  breakables::Build(pal, subject, Kind::Crate, {1.6f, 0, 0.8f}, 20);
  breakables::Build(pal, subject, Kind::Barrel, {-1.7f, 0, 1.2f}, 0);
  breakables::Build(pal, subject, Kind::Haystack, {-2.4f, 0, 3.6f}, 30);
  breakables::Build(pal, subject, Kind::Cart, {2.6f, 0, 3.4f}, -40);
  breakables::Build(pal, subject, Kind::Hut, {0.2f, 0, 6.5f}, 180);
  Object* croc = kit::Node(cast.world, subject, "Crocodile", {0.6f, 0, 0}, {0, 35, 0});
  cast::CrocodileLooks(*croc, pal.crocBody, pal.crocEye, pal);
  AskCard(cast, subject, image, {2.8f, 3.2f, -4.8f}, {0, 0.5f, 1.6f}, 42, {0.95f, 0.75f, 0.5f, 1});
}

void QuestPicture(const cast::Cast& cast, Image& image) {
  const kit::Palette& pal = cast.pal;
  Object* subject = cast.world.CreateTemplate("QuestPreview");
  kit::Part(subject, "Clearing", PS::Cylinder, pal.grass, {0, -0.05f, 0}, {14, 0.1f, 14});
  props::Tree(pal, subject, {-3.2f, 0, 5.2f}, 0.9f, props::TreeStyle::Pine);
  props::Tree(pal, subject, {3.4f, 0, 6.0f}, 1.0f, props::TreeStyle::Acacia);
  props::Tree(pal, subject, {0.4f, 0, 7.5f}, 0.8f, props::TreeStyle::Pine);
  Object* croc = kit::Node(cast.world, subject, "Crocodile", {-0.8f, 0, 0}, {0, 25, 0});
  cast::CrocodileLooks(*croc, pal.crocBody, pal.crocEye, pal);
  cast::Looks(cast, subject, cast::Kind::Gorilla, "Gorilla", {1.6f, 0, 3.4f}, {0, -150, 0});
  cast::Looks(cast, subject, cast::Kind::Zebra, "Zebra", {-2.6f, 0, 3.8f}, {0, 120, 0});
  cast::Looks(cast, subject, cast::Kind::Rabbit, "Rabbit", {1.8f, 0, 0.6f}, {0, -100, 0});
  AskCard(cast, subject, image, {3.0f, 3.4f, -4.8f}, {-0.2f, 0.6f, 2.0f}, 44,
          {0.62f, 0.78f, 0.92f, 1});
}

}  // namespace menu_previews
}  // namespace dc
