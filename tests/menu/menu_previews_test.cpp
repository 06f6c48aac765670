// The menu's rendered pictures as the game asks for them: one per skin, each crocodile in its own
// skin's textures, and one per open mode card; headless they stay asked and the swatches stay.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/PreviewShot.h"
#include "menu_fixture.h"
#include "scenes/MenuArt.h"

namespace dc::test {
namespace {

using MenuPreviews = MenuScene;

// The textures the renderers under `o` wear.
void Textures(const Object& o, std::set<const Texture*>& out) {
  for (const auto& c : o.Components())
    if (const auto* mr = dynamic_cast<const MeshRenderer*>(c.get()))
      for (const auto& m : mr->materials)
        if (m && m->mainTexture) out.insert(m->mainTexture.get());
  for (const Object* child : o.Children()) Textures(*child, out);
}

TEST_F(MenuPreviews, EachSkinPickAsksForItsCrocodileAndKeepsItsSwatchHeadless) {
  Open();
  Loaded();
  Tap("PlayBttn");
  Step(4);
  const menu_art::Art& art = menu_art::Shared();
  PreviewShots& shots = world().GetSystem<PreviewShots>();
  std::set<const Material*> bodies;
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const Object* pick = Named("Skin" + std::to_string(i));
    ASSERT_NE(pick, nullptr);
    const auto* swatch = pick->Find("Swatch")->GetComponent<Image>();
    EXPECT_EQ(swatch->sprite, art.skinBody[static_cast<size_t>(i)]);
    const PreviewShot* shot = nullptr;
    for (uint64_t id : shots.Pending())
      if (shots.Find(id)->image.Get() == swatch) shot = shots.Find(id);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->round);
    std::set<const Texture*> worn;
    Textures(*shot->subject, worn);
    EXPECT_TRUE(worn.count(art.skinBody[static_cast<size_t>(i)].get()));
    EXPECT_TRUE(worn.count(art.skinEye[static_cast<size_t>(i)].get()));
    // No other skin's body texture: each picture has materials of its own.
    for (int j = 0; j < 8; ++j) {
      if (j != i) {
        EXPECT_FALSE(worn.count(art.skinBody[static_cast<size_t>(j)].get())) << j;
      }
    }
    EXPECT_FALSE(shot->subject->ActiveInHierarchy());  // never in the menu's own view
  }
  // The stage's crocodile wears the shared material, which dressing the pictures never touched.
  EXPECT_EQ(menu->BodyMatt->mainTexture, art.skinBody[0]);
}

TEST_F(MenuPreviews, ModeCardsAskForTheirScenesAndALockedCardHidesItsPictureUntilItOpens) {
  Open();
  Loaded();
  PreviewShots& shots = world().GetSystem<PreviewShots>();
  const Image* career = menu->CareerMode->Find("Picture")->GetComponent<Image>();
  const Image* destruction = menu->DestructionMode->Find("Picture")->GetComponent<Image>();
  const Image* quest = menu->QuestMode->Find("Picture")->GetComponent<Image>();
  int asked = 0;
  for (uint64_t id : shots.Pending()) {
    const Image* img = shots.Find(id)->image.Get();
    asked += img == career || img == destruction || img == quest;
  }
  EXPECT_EQ(asked, 3);
  EXPECT_FALSE(career->raycastTarget);
  // A fresh install has Destruction locked: the picture would cover the padlock.
  Tap("PlayBttn");
  Step(4);
  Tap("SkinselctBttn");
  Step(4);
  ASSERT_TRUE(Shown(menu->ModeSelectionPanel));
  EXPECT_TRUE(career->Enabled());
  EXPECT_FALSE(destruction->Enabled());
  EXPECT_FALSE(quest->Enabled());
  menu->DestructionMode->Children()[0]->SetActive(false);
  Step(0.1);
  EXPECT_TRUE(destruction->Enabled());
}

}  // namespace
}  // namespace dc::test
