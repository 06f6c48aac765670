// Picture requests: asked, fulfilled once, asked again, dropped with their image, ended with the
// scene; an image keeps its fallback sprite until a picture arrives.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/PreviewShot.h"

namespace dc {
namespace {

// Drives the world's PreviewShots system without a renderer. The fixture gives each test its own
// World, a subject and an image showing a swatch; tests file requests with Ask, then play the
// renderer's part by calling Fulfil themselves. Results are read back from the image and through
// Pending, IsPending and Find, with World::Step run first where a frame must pass.
std::shared_ptr<Texture> Solid(uint8_t v) {
  const std::vector<uint8_t> px(4 * 4 * 4, v);
  return Texture::FromRGBA(4, 4, px);
}

// Members initialise in declaration order, so world and swatch must stay above the members built
// from them.
struct PreviewShotTest : ::testing::Test {
  World world;
  std::shared_ptr<Texture> swatch = Solid(10);
  Object* subject = world.CreateTemplate("Subject");
  // The half-grey tint differs from white, so a test can tell a reset colour (1) from an untouched
  // one (0.5).
  Image* image =
      world.CreateObject("Picture")->AddComponent<Image>(swatch, Color{0.5f, 0.5f, 0.5f, 1});
  PreviewShots& shots = world.GetSystem<PreviewShots>();

  uint64_t AskForImage() {
    PreviewShot shot;
    shot.subject = subject;
    shot.image = image;
    return shots.Ask(shot);
  }
};

TEST_F(PreviewShotTest, ARequestWaitsKeepingTheFallbackUntilFulfilledAndCanBeAskedAgain) {
  const uint64_t id = AskForImage();
  EXPECT_NE(id, 0u);
  EXPECT_TRUE(shots.IsPending(id));
  EXPECT_EQ(shots.Pending(), std::vector<uint64_t>{id});
  // Frames without a renderer (a headless run) leave it waiting and the swatch on show.
  for (int i = 0; i < 30; ++i) world.Step(1.0 / 60);
  EXPECT_TRUE(shots.IsPending(id));
  EXPECT_EQ(image->sprite, swatch);

  auto picture = Solid(200);
  EXPECT_TRUE(shots.Fulfil(id, picture));
  EXPECT_FALSE(shots.IsPending(id));
  EXPECT_TRUE(shots.Pending().empty());
  EXPECT_EQ(image->sprite, picture);
  EXPECT_FLOAT_EQ(image->color.r, 1);  // the fallback's tint does not darken the picture

  EXPECT_TRUE(shots.AskAgain(id));
  EXPECT_TRUE(shots.IsPending(id));
  // Only one request was filed, so id + 100 stands for an unknown id, which both calls must
  // refuse.
  EXPECT_FALSE(shots.AskAgain(id + 100));
  EXPECT_FALSE(shots.Fulfil(id + 100, picture));
}

TEST_F(PreviewShotTest, AFailedDrawEndsTheWaitAndKeepsTheFallback) {
  const uint64_t id = AskForImage();
  // A null picture still returns true: the result says the request was found, not that a picture
  // arrived.
  EXPECT_TRUE(shots.Fulfil(id, nullptr));
  EXPECT_FALSE(shots.IsPending(id));
  EXPECT_EQ(image->sprite, swatch);
  EXPECT_FLOAT_EQ(image->color.r, 0.5f);
}

TEST_F(PreviewShotTest, RequestsWhoseImageOrSubjectIsGoneAreDroppedAndASceneEndsThemAll) {
  const uint64_t kept = AskForImage();
  Object* other = world.CreateObject("Other");
  PreviewShot orphan;
  orphan.subject = subject;
  orphan.image = other->AddComponent<Image>();
  const uint64_t gone = shots.Ask(orphan);
  // Both requests share the living subject, so only the loss of the image can explain the drop.
  Destroy(other);
  world.Step(1.0 / 60);
  EXPECT_EQ(shots.Pending(), std::vector<uint64_t>{kept});
  EXPECT_EQ(shots.Find(gone), nullptr);

  world.RegisterScene("Next", [](World&) {});
  world.LoadScene("Next");
  world.Step(1.0 / 60);
  EXPECT_TRUE(shots.Pending().empty());
  EXPECT_EQ(shots.Find(kept), nullptr);
}

TEST_F(PreviewShotTest, SizesAreClampedToWhatARendererCanDraw) {
  PreviewShot shot;
  shot.subject = subject;
  shot.image = image;
  shot.width = 0;
  shot.height = 1 << 20;
  const PreviewShot* filed = shots.Find(shots.Ask(shot));
  ASSERT_NE(filed, nullptr);
  // Width 0 rises to 8, and height 1 << 20 (1048576) falls to 1024.
  EXPECT_EQ(filed->width, 8);
  EXPECT_EQ(filed->height, 1024);
}

}  // namespace
}  // namespace dc
