/*
 * Pins down when a World runs component hooks and what survives destruction, copying and scene
 * loads. Probe components report their hooks through Note into the fixture's event list, and the
 * tests compare that list with the exact order expected, clearing it between phases. Time moves
 * only through Step: a zero step still runs a frame and completes deferred work such as
 * destruction and scene loads, but no fixed steps. Static single instances outlive a test's world,
 * so the test using them resets them itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Instance.h"
#include "engine/scene/World.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

// Borrowed pointer to the running fixture's list. While it is null, Note drops the event, so hooks
// may run outside a fixture.
std::vector<std::string>* g_events = nullptr;
void Note(const std::string& s) {
  if (g_events) g_events->push_back(s);
}

// The tag is read when a hook runs, not when the component is added. On a live object AddComponent
// runs Awake and OnEnable before it returns, so a tag set afterwards shows only in later hooks;
// those two report "p".
struct Probe : Component {
  std::string tag = "p";
  void Awake() override { Note(tag + ".Awake"); }
  void OnEnable() override { Note(tag + ".OnEnable"); }
  void Start() override { Note(tag + ".Start"); }
  void Update() override { Note(tag + ".Update"); }
  void LateUpdate() override { Note(tag + ".LateUpdate"); }
  void FixedUpdate() override { Note(tag + ".FixedUpdate"); }
  void OnDisable() override { Note(tag + ".OnDisable"); }
  void OnDestroy() override { Note(tag + ".OnDestroy"); }
};

// Adds a child probe during its first Update.
struct Spawner : Component {
  bool spawned = false;
  void Update() override {
    Note("s.Update");
    if (spawned) return;
    spawned = true;
    Object* o = GameObject().GetWorld()->CreateObject("late");
    o->AddComponent<Probe>()->tag = "late";  // Awake/OnEnable already ran with the default tag
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events = &events; }
  // Runs before the members are destroyed, so hooks fired while `world` is torn down note nothing.
  // `world` is declared after `events` and therefore goes first.
  void TearDown() override { g_events = nullptr; }
  std::vector<std::string> events;
  World world;
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
  Object* o = world.CreateObject("a");
  {
    World::BuildScope build(world);
    o->AddComponent<Probe>()->tag = "a";  // the build scope lets the tag land before Awake
  }
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  events.clear();
  // The step is one full fixed step of 0.02 s, yet no FixedUpdate is expected: fixed steps come
  // before Start in a frame, and the component has not started then. The next step of the same
  // length shows it.
  world.Step(0.02);
  EXPECT_EQ(events, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}))
      << "no hook of a component runs before its Start";
  events.clear();
  world.Step(0.02);
  EXPECT_EQ(events, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  events.clear();
  world.Destroy(o);
  EXPECT_TRUE(events.empty()) << "destroy is deferred to the end of the frame";
  // The doomed object still gets its Update and LateUpdate in this frame; disable and destroy
  // hooks follow at its end.
  world.Step(0.0);
  EXPECT_EQ(events,
            (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringFrameStartsNextFrame) {
  world.CreateObject("s")->AddComponent<Spawner>();
  // Creation hooks run inside the spawner's Update, while Start and the frame hooks wait for the
  // next frame. Two steps of 1/60 s pass the 0.02 s of a fixed step during the second frame, but
  // "late" has not started by then, so no FixedUpdate appears.
  world.Step(1.0 / 60);
  EXPECT_EQ(events, (std::vector<std::string>{"s.Update", "p.Awake", "p.OnEnable"}));
  events.clear();
  world.Step(1.0 / 60);
  EXPECT_EQ(events,
            (std::vector<std::string>{"late.Start", "s.Update", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
  Object* parent = world.CreateObject("parent");
  parent->SetActive(false);
  Object* child = world.CreateObject("child", parent);
  // Here the tag does land before Awake without a build scope, because Awake waits until the whole
  // chain of parents is active. The child's own flag stays true throughout; only its state in the
  // hierarchy is false.
  child->AddComponent<Probe>()->tag = "c";
  world.Step(0.02);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  events.clear();
  // Switching off and on before the first frame sends the two enable hooks at once, and Start
  // still runs a single time, in the following step.
  parent->SetActive(false);
  parent->SetActive(true);
  world.Step(0.0);
  EXPECT_EQ(events, (std::vector<std::string>{"c.OnDisable", "c.OnEnable", "c.Start", "c.Update",
                                              "c.LateUpdate"}))
      << "Awake once; enable hooks each time";
}

TEST_F(LifecycleTest, DisabledComponentSkipsFrameHooksOnly) {
  Object* o = world.CreateObject("o");
  Probe* p = o->AddComponent<Probe>();
  // Gets Start out of the way, so the later lists show that enabling again does not repeat it.
  world.Step(0.0);
  events.clear();
  p->SetEnabled(false);
  // Long enough for a fixed step, so the single OnDisable entry shows that FixedUpdate is skipped
  // along with Update and LateUpdate.
  world.Step(0.02);
  EXPECT_EQ(events, (std::vector<std::string>{"p.OnDisable"}));
  events.clear();
  p->SetEnabled(true);
  world.Step(0.0);
  EXPECT_EQ(events, (std::vector<std::string>{"p.OnEnable", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, StalledFrameIsCappedAndTimeScaleZeroFreezesFixedSteps) {
  world.CreateObject("o")->AddComponent<Probe>();
  // Start has to run first, or the fixed steps of the long frame would pass the probe by.
  world.Step(0.0);
  // One frame adds at most 0.1 s of game time, which at 0.02 s a fixed step gives the five calls
  // counted below. Real time takes the full 5 s, and the 0.05 s at time scale zero as well, hence
  // 5.05.
  world.Step(5.0);
  EXPECT_NEAR(world.GetTime().gameTime, 0.1, 1e-6);
  EXPECT_EQ(std::count(events.begin(), events.end(), "p.FixedUpdate"), 5);
  events.clear();
  world.SetTimeScale(0);
  world.Step(0.05);
  EXPECT_EQ(std::count(events.begin(), events.end(), "p.FixedUpdate"), 0);
  EXPECT_NEAR(world.GetTime().gameTime, 0.1, 1e-6);
  EXPECT_NEAR(world.GetTime().realTime, 5.05, 1e-6);
}

// One reference of each form a copy has to redirect: to an object, to a component, and inside a
// list.
struct Holder : Component {
  Ref<Object> part;
  Ref<Probe> probe;
  std::vector<Ref<Object>> list;
};

TEST_F(LifecycleTest, CopyRedirectsReferencesIntoTheCopy) {
  Object* outside = world.CreateObject("outside");
  Object* tmpl = world.CreateTemplate("creature");
  Object* mouth = world.CreateObject("mouth", tmpl);
  Probe* probe = mouth->AddComponent<Probe>();
  Holder* h = tmpl->AddComponent<Holder>();
  h->part = mouth;
  h->probe = probe;
  // A mixed list: `mouth` belongs to the template and must be swapped for its copy, `outside` does
  // not and must stay as it is.
  h->list = {mouth, outside};
  EXPECT_TRUE(events.empty()) << "templates are never live";
  EXPECT_EQ(world.FindFirst<Holder>(true), nullptr);

  // Given a component, Instantiate copies the whole object with its children and returns the
  // matching component of the copy. The child sits at its parent's origin, so it ends up at the
  // requested position too.
  Holder* copy = world.Instantiate(*h, {1, 2, 3}, Quat::Identity());
  ASSERT_NE(copy, nullptr);
  Object* copyMouth = copy->GameObject().Child(0);
  EXPECT_EQ(copy->part.Get(), copyMouth);
  EXPECT_EQ(copy->probe.Get(), copyMouth->GetComponent<Probe>());
  EXPECT_EQ(copy->list[0].Get(), copyMouth);
  EXPECT_EQ(copy->list[1].Get(), outside) << "references outside the template stay";
  EXPECT_EQ(h->part.Get(), mouth) << "the template is untouched";
  EXPECT_EQ(copyMouth->Position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(events, (std::vector<std::string>{"p.Awake", "p.OnEnable"}))
      << "the copy runs its creation hooks at once";
  EXPECT_EQ(world.FindFirst<Holder>(), copy);
}

// A Ref turns empty once its target is really gone, which is at the end of the frame and not at
// the Destroy call. Calling through an empty one is allowed and changes nothing: even after
// SetActive(true) the object reads inactive.
TEST_F(LifecycleTest, ReferencesReadEmptyAfterDestroyAndCallsDoNothing) {
  Object* o = world.CreateObject("o");
  Probe* p = o->AddComponent<Probe>();
  Ref<Object> ro = o;
  Ref<Probe> rp = p;
  world.Destroy(o);
  EXPECT_TRUE(ro) << "still there until the end of the frame";
  world.Step(0);
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rp);
  EXPECT_EQ(rp.Get(), nullptr);
  ro->SetActive(true);  // reaches the stand-in
  rp->tag = "x";
  EXPECT_FALSE(ro->ActiveInHierarchy());
  // A slot reused by a new object does not revive the old reference.
  Object* again = world.CreateObject("again");
  EXPECT_EQ(ro.Get(), nullptr);
  EXPECT_NE(again, nullptr);
}

// The first one to wake claims the instance; later ones get false. The claim also keeps the
// winner's object across scene loads and removes a loser's, since the test marks and destroys
// neither itself.
struct Persistent : Component {
  static inline Instance<Persistent> instance;
  Ref<Object> sceneThing;
  int calls = 0;
  void Awake() override {
    if (!ClaimSingleInstance(instance, this)) Note("duplicate");
  }
  void Touch() {
    // Counted before the empty reference is used, so a count of one shows the call was made, while
    // `sceneThing`, which is never set, takes the rename without effect.
    ++calls;
    sceneThing->SetName("touched");
  }
};

// The contrast to Persistent: it registers itself but is not kept, so its object goes with its
// scene while `instance` still leads to the component.
struct SceneOwned : Component {
  static inline Instance<SceneOwned> instance;
  Ref<Object> label;
  void Awake() override { instance.Set(this); }
  void Rename() { label->SetName("renamed"); }
};

TEST_F(LifecycleTest, SceneLoadKeepsOnlyKeptObjectsAndInstancesStayCallable) {
  world.RegisterScene("first", [](World& w) {
    w.CreateObject("keeper")->AddComponent<Persistent>();
    Object* label = w.CreateObject("label");
    auto* s = w.CreateObject("manager")->AddComponent<SceneOwned>();
    s->label = label;
  });
  world.RegisterScene("second", [](World& w) {
    w.CreateObject("keeper copy")->AddComponent<Persistent>();
    w.CreateObject("other");
  });
  ASSERT_TRUE(world.LoadSceneNow("first"));
  Persistent* keeper = Persistent::instance.Get();
  ASSERT_NE(keeper, nullptr);
  world.LoadScene("second");
  EXPECT_EQ(world.ActiveSceneName(), "first") << "loads wait for the end of the frame";
  // This frame ends with the load. A second one follows before the lookups, because destruction
  // waits for the end of a frame and the duplicate was created during the load.
  world.Step(0.0);
  EXPECT_EQ(world.ActiveSceneName(), "second");
  world.Step(0.0);
  EXPECT_EQ(world.FindByName("label"), nullptr);
  EXPECT_EQ(world.FindByName("manager"), nullptr);
  EXPECT_NE(world.FindByName("keeper"), nullptr);
  EXPECT_EQ(world.FindByName("keeper copy"), nullptr) << "the later copy destroyed itself";
  EXPECT_EQ(std::count(events.begin(), events.end(), "duplicate"), 1);
  EXPECT_EQ(Persistent::instance.Get(), keeper);

  // The gone scene's manager is still callable; what it touches of its scene is skipped.
  ASSERT_TRUE(SceneOwned::instance);
  // Unlike a Ref, an Instance keeps a destroyed component reachable. It no longer has a world, and
  // its `label` reads empty, so Rename does nothing.
  EXPECT_TRUE(SceneOwned::instance->IsDestroyed());
  SceneOwned::instance->Rename();
  EXPECT_EQ(SceneOwned::instance->GameObject().GetWorld(), nullptr);
  // These statics are shared by the whole test program; left set, they would carry this test's
  // components into whatever runs next.
  SceneOwned::instance.Reset();
  Persistent::instance->Touch();
  EXPECT_EQ(keeper->calls, 1);
  Persistent::instance.Reset();
}

// Destroys a named object when its own object goes.
struct DestroyOnDestroy : Component {
  Ref<Object> victim;
  void OnDestroy() override { GameObject().GetWorld()->Destroy(victim.Get()); }
};

// The load of "b" destroys the object named "scene", whose OnDestroy then asks for the kept one to
// go. That request comes in the middle of unloading and must be honoured before LoadSceneNow
// returns, as no frame runs afterwards.
TEST_F(LifecycleTest, KeptObjectDestroyedDuringUnloadIsGone) {
  world.RegisterScene("a", [](World& w) {
    Object* kept = w.CreateObject("kept");
    w.DontDestroyOnLoad(kept);
    w.CreateObject("scene")->AddComponent<DestroyOnDestroy>()->victim = kept;
  });
  world.RegisterScene("b", [](World& w) { w.CreateObject("b"); });
  world.LoadSceneNow("a");
  world.LoadSceneNow("b");
  EXPECT_EQ(world.FindByName("kept"), nullptr);
  EXPECT_NE(world.FindByName("b"), nullptr);
}

// The failed request must leave the current scene whole, so the name is checked before anything is
// unloaded.
TEST_F(LifecycleTest, UnknownSceneIsLoggedAndTheSceneStays) {
  test::LogCapture log;
  world.RegisterScene("only", [](World& w) { w.CreateObject("x"); });
  world.LoadSceneNow("only");
  world.LoadScene("LvlCompScene");
  world.Step(0.0);
  EXPECT_EQ(world.ActiveSceneName(), "only");
  EXPECT_NE(world.FindByName("x"), nullptr);
  EXPECT_TRUE(log.Contains("\"LvlCompScene\" is not registered"));
}

TEST_F(LifecycleTest, HierarchyKeepsWorldPoseAndSiblingOrder) {
  Object* a = world.CreateObject("a");
  a->SetPosition({10, 0, 0});
  a->SetEulerAngles({0, 90, 0});
  Object* b = world.CreateObject("b");
  b->SetPosition({10, 0, 5});
  // Reparenting keeps the world pose and recomputes the local one. The offset from `a` is 5 along
  // world z; with `a` turned 90 degrees about y, its own x axis points along world -z, so the
  // local x is -5.
  b->SetParent(a);
  EXPECT_NEAR(b->LocalPosition().x, -5, 1e-4);
  EXPECT_NEAR(b->Position().z, 5, 1e-4);
  Object* c = world.CreateObject("c", a);
  // Moving `c` to the front pushes `b` from index 0 to 1.
  c->SetSiblingIndex(0);
  EXPECT_EQ(a->Child(0), c);
  EXPECT_EQ(b->SiblingIndex(), 1);
  EXPECT_EQ(a->Find("b"), b);
  a->SetParent(b);  // a cycle is refused
  EXPECT_EQ(a->Parent(), nullptr);
}

// The facades follow the newest live world whatever order worlds die in; a world that dies
// under a newer one must not come back as current when the newer one goes.
TEST(WorldCurrent, FollowsTheNewestLiveWorldWhateverOrderTheyDie) {
  // Whatever was current before is remembered and expected back at the end, so the test does not
  // depend on there being no world at the start.
  World* before = World::Current();
  auto a = std::make_unique<World>();
  auto b = std::make_unique<World>();
  EXPECT_EQ(World::Current(), b.get());
  a.reset();  // the older world dies first, as when a fixture's world is replaced
  EXPECT_EQ(World::Current(), b.get());
  b.reset();
  EXPECT_EQ(World::Current(), before);

  auto c = std::make_unique<World>();
  auto d = std::make_unique<World>();
  auto e = std::make_unique<World>();
  // Removing one from the middle changes nothing at first. It matters when `e` goes: the next
  // current world has to be `c`, not the dead `d` that came just before `e`.
  d.reset();  // from the middle
  EXPECT_EQ(World::Current(), e.get());
  e.reset();
  EXPECT_EQ(World::Current(), c.get());
  c.reset();
  EXPECT_EQ(World::Current(), before);
}

}  // namespace
}  // namespace dc
