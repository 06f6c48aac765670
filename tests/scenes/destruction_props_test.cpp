// The Destruction scene's prop builders: every kind is a whole breakable prop whose pieces fly.
#include "scenes/DestructionProps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Keys.h"
#include "destruction/destruction_fixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace dc {
namespace {

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class DestructionPropsBuild : public test::DestructionTest {};

// Kept by hand: a kind left out of this list is not tested here.
constexpr breakables::Kind kAll[] = {
    breakables::Kind::Crate,    breakables::Kind::Barrel,      breakables::Kind::Fence,
    breakables::Kind::LampPost, breakables::Kind::Haystack,    breakables::Kind::Cart,
    breakables::Kind::MarketStall, breakables::Kind::Hut,      breakables::Kind::Boat};

TEST_F(DestructionPropsBuild, EveryKindIsAWholePropThatThrowsItsPiecesOutward) {
  for (breakables::Kind kind : kAll) {
    const breakables::KindInfo& info = breakables::Info(kind);
    SCOPED_TRACE(std::string(info.name));
    // A fresh scene for each kind, so the score checked below comes from this one prop.
    test::DestructionScene s({100}, {100000});
    Prefs::SetInt(keys::SecondTimeRun, 1);
    s.Load();
    const kit::Palette pal = kit::MakePalette(s.world);
    destruction* prop = nullptr;
    {
      // The scope covers only the building and closes before the prop is examined or run.
      World::BuildScope build(s.world);
      prop = breakables::Build(pal, s.props, kind, {0, 0, 0}, 30);
    }
    Object& o = prop->GameObject();
    EXPECT_NE(o.GetComponent<MeshRenderer>(), nullptr);
    const BoxCollider* box = o.GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The middle of the box's bottom face, taken to world space. A box 2 high with its centre at 1
    // gives 1 - 1 = 0, level with the ground.
    EXPECT_NEAR(o.TransformPoint(box->center - Vec3{0, box->size.y * 0.5f, 0}).y, 0.0f, 1e-4f)
        << "the collider stands on the ground";
    ASSERT_NE(o.GetComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(o.GetComponent<Rigidbody>()->isKinematic) << "contacts need a dynamic side";
    ASSERT_NE(o.GetComponent<AudioSource>(), nullptr);
    EXPECT_NE(o.GetComponent<AudioSource>()->clip, nullptr);
    EXPECT_FALSE(prop->AutoDestroy);
    EXPECT_EQ(prop->IsLargeProp, info.large);
    EXPECT_EQ(prop->IsSmallProp, !info.large);
    EXPECT_EQ(breakables::PointsOf(kind), info.large ? 100 : 50);
    EXPECT_FALSE(prop->HidingObjs.empty());
    ASSERT_NE(prop->FX.Get(), nullptr);
    // The table's piece count must match what the builder really made, and stay between 4 and 12.
    EXPECT_EQ(static_cast<int>(prop->Chunks.size()), info.pieces);
    EXPECT_GE(info.pieces, 4);
    EXPECT_LE(info.pieces, 12);
    for (const Ref<Object>& piece : prop->Chunks) {
      // Pieces stay hidden until the break but already have a body, so they can fly at once.
      EXPECT_FALSE(piece->ActiveSelf());
      EXPECT_NE(piece->GetComponent<Rigidbody>(), nullptr);
    }

    s.Run(0.5);
    EXPECT_FALSE(prop->IsBroken()) << "it does not break by itself";
    // Taken before the break, so both distance sums use the same fixed point.
    const Vec3 centre = o.TransformPoint(box->center);
    float before = 0;
    for (const Ref<Object>& piece : prop->Chunks) before += Distance(piece->Position(), centre);
    prop->Crushing();
    // The points are due within the Crushing call itself, before another frame runs.
    EXPECT_EQ(s.Level().CurrentTarget, breakables::PointsOf(kind));
    s.Run(0.4);
    float after = 0;
    for (const Ref<Object>& piece : prop->Chunks) after += Distance(piece->Position(), centre);
    // The sum must grow by more than half a unit per piece: over 2 units for 4 pieces. A single
    // piece may lag if others make up for it.
    EXPECT_GT(after, before + 0.5f * static_cast<float>(info.pieces)) << "pieces fly apart";
  }
}

}  // namespace
}  // namespace dc
