/*
 * Steps a World by hand in frames of 1/64 s, so that the number, age and place of particles at
 * each check can be worked out on paper. Each test starts from a silent group of three effects and
 * changes their fields before playing them. Play, Stop and Clear reach the whole group by default
 * and one effect alone when passed false, and the tests lean on both forms. What they read back is
 * the particle count, the playing and alive flags, and the particles themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/World.h"

namespace dc {
namespace {

// A power of two, so summing frames stays exact: 16 frames are 0.25 s and 64 are 1 s.
constexpr double kDt = 1.0 / 64;

void Frames(World& w, int frames) {
  for (int i = 0; i < frames; ++i) w.Step(kDt);
}

ParticleSystem* AddEffect(Object* o) {
  auto* p = o->AddComponent<ParticleSystem>();
  p->playOnAwake = false;
  p->rateOverTime = 32;
  p->startLifetime = 0.5f;
  return p;
}

// A chest's effect group: a parent effect with two child effects, none playing at start.
class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::BuildScope build(world);
    Object* chest = world.CreateObject("chest");
    parent = AddEffect(chest);
    a = AddEffect(world.CreateObject("sparks", chest));
    // The lid carries no effect of its own, so group calls must search through it to reach the
    // coins.
    b = AddEffect(world.CreateObject("coins", world.CreateObject("lid", chest)));
  }
  std::vector<ParticleSystem*> All() const { return {parent, a, b}; }
  World world;
  ParticleSystem *parent, *a, *b;
};

TEST_F(ParticleSystemTest, PlayAndStopReachChildEffects) {
  Frames(world, 8);
  for (auto* p : All()) EXPECT_EQ(p->ParticleCount(), 0) << "nothing plays on its own";

  parent->Play();
  Frames(world, 16);
  for (auto* p : All()) {
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_EQ(p->ParticleCount(), 8) << "32 per second for 1/4 s";
  }

  parent->Stop();
  for (auto* p : All()) EXPECT_FALSE(p->IsPlaying());
  // After 8 frames the oldest particle is at most 0.375 s old and lives 0.5 s. The next 32 frames
  // bring the time since Stop to 0.625 s, longer than any life.
  Frames(world, 8);
  for (auto* p : All()) EXPECT_GT(p->ParticleCount(), 0) << "live particles finish their lives";
  Frames(world, 32);
  for (auto* p : All()) {
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_FALSE(p->IsAlive());
  }

  parent->Play(false);
  Frames(world, 16);
  EXPECT_TRUE(parent->IsPlaying());
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_FALSE(b->IsPlaying());

  a->Play();
  Frames(world, 4);
  parent->Clear();
  for (auto* p : All()) EXPECT_EQ(p->ParticleCount(), 0);
  EXPECT_EQ(parent->Particles().size(), 0u);
  EXPECT_TRUE(parent->IsPlaying()) << "clearing does not stop emission";
}

TEST_F(ParticleSystemTest, OneShotBurstEndsWhenItsParticlesDie) {
  a->looping = false;
  a->duration = 0.25f;
  a->rateOverTime = 0;
  a->burstCount = 5;
  a->Play();
  // The burst is out as soon as Play returns, before any frame is stepped.
  EXPECT_EQ(a->ParticleCount(), 5);
  Frames(world, 24);
  EXPECT_TRUE(a->IsPlaying()) << "its particles are still alive";
  Frames(world, 16);
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_EQ(a->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesFallFadeAndRepeatForAFixedSeed) {
  for (auto* p : {a, b}) {
    p->simulationSpace = ParticleSpace::World;
    p->rateOverTime = 0;
    p->burstCount = 1;
    p->startSpeed = 0;
    p->startLifetime = 1;
    p->gravityModifier = 1;
    p->colorOverLifetime = true;
    p->startColor = {1, 0, 0, 1};
    p->endColor = {1, 0, 0, 0};
  }
  a->GameObject().SetPosition({0, 10, 0});
  a->Play();
  Frames(world, 32);
  ASSERT_EQ(a->Particles().size(), 1u);
  const Particle& p = a->Particles()[0];
  // Half of the 1 s life has passed, so alpha is midway from 1 to 0. Speed is 9.81 * 0.5 = 4.9 and
  // the fall about 1.23, with 0.05 of slack for stepwise integration.
  EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
  EXPECT_LT(p.velocity.y, -4.8f);
  EXPECT_NEAR(p.position.y, 10 - 0.5f * 9.81f * 0.25f, 0.05f);

  // Two effects with one seed at one place throw identical particles.
  for (auto* q : {a, b}) {
    // Both effects are emptied and halted first, so the next Play starts each from the new seed
    // with no old particles in the list.
    q->Clear(false);
    q->Stop(false);
    q->randomSeed = 7;
    q->burstCount = 20;
    q->startSpeed = 3;
    q->gravityModifier = 0;
    q->GameObject().SetPosition({0, 0, 0});
  }
  world.Instantiate(*a->GetObjectPtr());  // a copy in between must not disturb either stream
  a->Play(false);
  b->Play(false);
  Frames(world, 8);
  ASSERT_EQ(a->ParticleCount(), 20);
  ASSERT_EQ(b->ParticleCount(), 20);
  bool spread = false;
  for (size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(a->Particles()[i].position, b->Particles()[i].position);
    spread |= !(a->Particles()[i].position == a->Particles()[0].position);
  }
  EXPECT_TRUE(spread) << "particles leave in different directions";
}

}  // namespace
}  // namespace dc
