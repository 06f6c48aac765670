// The world: objects, the frame, scene registry and loads, systems.
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

#include "engine/services/Log.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/Prefs.h"

namespace dc {

namespace {
// Owns the objects and their components and drives them through each frame: Step advances the
// clock, runs systems, fixed steps, starts, updates and scheduled work, then EndOfFrame destroys
// what was queued and performs a requested scene load. Objects and components are reached through
// slots whose serial must match the handle's. Destruction marks things and moves components to the
// graveyard; CompactLists later drops them from the frame lists and frees them, so raw pointers in
// those lists stay valid until then. Creation hooks are held back while building_ is above zero.
// g_world names the world that references and the Time functions use.
World* g_world = nullptr;
uint32_t g_serial = 0;  // run-wide, so a stale handle never matches a later slot

// The index takes the upper 32 bits and the serial the lower: index 2 with serial 5 gives
// 0x0000000200000005. Two handles share a key just when both parts are equal.
uint64_t Key(Handle h) { return (static_cast<uint64_t>(h.index) << 32) | h.serial; }
}  // namespace

namespace detail {

int NextComponentTypeId() {
  static int next = 0;
  return next++;
}

// Original handle to copy's handle while a tree is copied: one sorted array, so a large copy
// costs two allocations here rather than one per object and component.
struct RemapTable {
  std::vector<std::pair<uint64_t, Handle>> map;
  void Add(Handle from, Handle to) { map.emplace_back(Key(from), to); }
  // Call after the last Add and before any lookup: RemapSlow uses a binary search, which would
  // miss entries in an unsorted array.
  void Seal() {
    std::sort(map.begin(), map.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
  }
};
thread_local const RemapTable* g_remap = nullptr;

Handle RemapSlow(Handle h) {
  const uint64_t key = Key(h);
  auto it = std::lower_bound(g_remap->map.begin(), g_remap->map.end(), key,
                             [](const auto& e, uint64_t k) { return e.first < k; });
  // A handle that is not in the table comes back unchanged, so a reference from a template to
  // something outside it keeps its target in the copy, and a null handle stays null.
  return it == g_remap->map.end() || it->first != key ? h : it->second;
}

Object* ResolveObject(Handle h) { return g_world ? g_world->ObjectAt(h) : nullptr; }
Component* ResolveComponent(Handle h) { return g_world ? g_world->ComponentAt(h) : nullptr; }
Handle HandleOf(const Object* o) { return o ? o->GetHandle() : Handle{}; }
Handle HandleOf(const Component* c) { return c ? c->GetHandle() : Handle{}; }

// Made without a world on the first call and kept for the run. Its bytes are recorded at once,
// before a caller can write to it.
Object& NullObject() {
  static Object* none = [] {
    auto* made = new Object(nullptr, "(none)");
    KeepStandIn(made, sizeof(Object), "dc::Object");
    return made;
  }();
  return *none;
}
}  // namespace detail

// Time facade.
float Time::DeltaTime() { return g_world ? g_world->GetTime().deltaTime : 0.0f; }
float Time::UnscaledDeltaTime() { return g_world ? g_world->GetTime().unscaledDeltaTime : 0.0f; }
// With no current world the clocks read 0, but the fixed step reads 0.02 and the time scale 1.
float Time::FixedDeltaTime() { return g_world ? g_world->GetTime().fixedDeltaTime : 0.02f; }
double Time::GameTime() { return g_world ? g_world->GetTime().gameTime : 0.0; }
double Time::RealTime() { return g_world ? g_world->GetTime().realTime : 0.0; }
float Time::TimeScale() { return g_world ? g_world->GetTime().timeScale : 1.0f; }
void Time::SetTimeScale(float scale) {
  if (g_world) g_world->SetTimeScale(scale);
}
uint64_t Time::FrameCount() { return g_world ? g_world->GetTime().frameCount : 0; }

namespace {
constexpr size_t kScratchRoom = 512;
}  // namespace

// The new world becomes current at once and remembers the one it replaced. These links form a
// chain, which the destructor mends.
World::World() : previous_(g_world) {
  g_world = this;
  // Room for the walks of a whole creature's destruction from the start, so the first carcass
  // removed in play does not grow them.
  componentScratch_.items.reserve(kScratchRoom);
  heldScratch_.items.reserve(kScratchRoom);
  objectScratch_.items.reserve(kScratchRoom);
  treeScratch_.items.reserve(kScratchRoom);
  freeSlots_.reserve(8 * kScratchRoom);
  graveyard_.reserve(kScratchRoom);
  // The frame's queues too: the first prey eaten or component woken in play must not grow them.
  for (auto* list : {&pendingStart_, &startBatch_, &pendingComponentDestroy_})
    list->reserve(kScratchRoom);
  pendingDestroy_.reserve(kScratchRoom);
  timedDestroy_.reserve(kScratchRoom);
}

World::~World() {
  // Tear down with the usual hooks so components can release what they hold.
  std::vector<Object*> roots;
  // Roots are gathered first because a destruction hook may create objects and so grow objects_
  // during the walk.
  for (auto& o : objects_)
    if (!o->parent_ && !o->destroyed_) roots.push_back(o.get());
  for (Object* o : roots) DestroyNow(o);
  CompactLists();
  scheduler_.Collect();
  systemOrder_.clear();
  systems_.clear();
  // Worlds need not die in the reverse order of their making (a fixture's world replaced by a
  // new one): unlink this one wherever it sits, so no facade is left pointing at a dead world.
  if (g_world == this) {
    g_world = previous_;
  } else {
    for (World* w = g_world; w; w = w->previous_)
      if (w->previous_ == this) {
        w->previous_ = previous_;
        break;
      }
  }
}

World* World::Current() { return g_world; }

Handle World::AllocSlot() {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  // Serial 0 marks a null handle, so the counter skips it when it wraps.
  if (++g_serial == 0) g_serial = 1;
  slots_[index] = Slot{g_serial, nullptr, nullptr};
  return Handle{index, g_serial};
}

void World::FreeSlot(Handle h) {
  // A handle that is out of range or already freed is ignored; otherwise one index could enter
  // freeSlots_ twice and be given to two owners.
  if (h.index >= slots_.size() || slots_[h.index].serial != h.serial) return;
  slots_[h.index] = Slot{};
  freeSlots_.push_back(h.index);
}

// A slot may have been given out again: if slot 4 was freed at serial 9 and reused at serial 12,
// the old handle {4, 9} fails the comparison and yields nullptr. A component's handle yields
// nullptr here too, since its slot names no object.
Object* World::ObjectAt(Handle h) const {
  if (h.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[h.index];
  return s.serial == h.serial ? s.object : nullptr;
}

Component* World::ComponentAt(Handle h) const {
  if (h.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[h.index];
  return s.serial == h.serial ? s.component : nullptr;
}

Object* World::NewObject(std::string name, Object* parent, bool templateRoot) {
  auto owned = std::unique_ptr<Object>(new Object(this, std::move(name)));
  Object* o = owned.get();
  o->handle_ = AllocSlot();
  slots_[o->handle_.index].object = o;
  o->templateRoot_ = templateRoot;
  objects_.push_back(std::move(owned));
  // A destroyed parent is ignored and the new object becomes a root.
  if (parent && !parent->destroyed_) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  }
  // Must follow the parent link, because the active state depends on the parent's.
  RefreshActive(o);
  return o;
}

Object* World::CreateObject(std::string name, Object* parent) {
  return NewObject(std::move(name), parent, false);
}

Object* World::CreateTemplate(std::string name) {
  return NewObject(std::move(name), nullptr, true);
}

// Recomputes the cached active flag from the object's own state and its parent's flag, then wakes
// or sleeps the components and repeats for the children. A template root never counts as active,
// so what hangs below it gets no creation hooks either. If the flag stays the same the subtree is
// skipped, since nothing above the children has changed.
void World::RefreshActive(Object* o) {
  bool want = o->activeSelf_ && !o->templateRoot_ && !o->destroyed_ &&
              (!o->parent_ || o->parent_->activeInHierarchy_);
  if (want == o->activeInHierarchy_) return;
  o->activeInHierarchy_ = want;
  // Hooks may create, destroy or re-toggle; walk snapshots and stop if the state flips back.
  {
    Scratch<Component*>::Frame frame(componentScratch_);
    for (auto& c : o->components_) componentScratch_.items.push_back(c.get());
    const size_t end = componentScratch_.items.size();
    for (size_t i = frame.Base(); i < end; ++i) {
      if (o->activeInHierarchy_ != want) return;
      Component* c = componentScratch_.items[i];
      if (want)
        Wake(c);
      else
        Sleep(c);
    }
  }
  Scratch<Object*>::Frame frame(objectScratch_);
  objectScratch_.items.insert(objectScratch_.items.end(), o->children_.begin(), o->children_.end());
  const size_t end = objectScratch_.items.size();
  for (size_t i = frame.Base(); i < end; ++i) {
    if (o->activeInHierarchy_ != want) return;
    RefreshActive(objectScratch_.items[i]);
  }
}

// Awake runs once in a component's life, even on a disabled component; OnEnable runs again after
// each Sleep. Both flags are set before their hook is called, so a hook that leads back here does
// not trigger itself a second time. During a build this does nothing, and EndBuild or Instantiate
// calls it later.
void World::Wake(Component* c) {
  if (building_ > 0 || c->destroyed_ || !c->object_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  // Everything is tested again because Awake may have disabled or destroyed the component or
  // switched its object off.
  if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && c->object_ &&
      c->object_->activeInHierarchy_) {
    c->enabledCalled_ = true;
    c->OnEnable();
    if (!c->started_) pendingStart_.push_back(c);
  }
}

// Runs when the object goes inactive. It ends the component's sequences but leaves its delayed
// calls pending, since StopAll does not touch those.
void World::Sleep(Component* c) {
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  scheduler_.StopAll(c);
}

void World::OnComponentAttached(Component* c) {
  // A copy made by Instantiate arrives with its handle already allotted, and references in the
  // other copies may hold it by now, so it must not get a new one.
  if (c->handle_.IsNull()) c->handle_ = AllocSlot();
  slots_[c->handle_.index].component = c;
  if (c->hooks_ & kHookUpdate) updates_.push_back(c);
  if (c->hooks_ & kHookLateUpdate) lateUpdates_.push_back(c);
  if (c->hooks_ & kHookFixedUpdate) fixedUpdates_.push_back(c);
  if (c->hooks_ & kHookGui) guis_.push_back(c);
  allComponents_.push_back(c);
  if (c->typeId_ >= 0) {
    const auto id = static_cast<size_t>(c->typeId_);
    if (id >= byType_.size()) byType_.resize(id + 1);
    std::vector<TypedEntry>& list = byType_[id];
    const TypedEntry entry{c->object_->handle_.serial, c->handle_.serial, c};
    // Nearly always the newest: appended. A component added to an older object goes in its place.
    list.insert(std::upper_bound(list.begin(), list.end(), entry), entry);
  }
  if (c->object_->activeInHierarchy_) Wake(c);
}

bool World::Queryable(const Component* c, bool includeInactive) {
  const Object* o = c->object_;
  return !c->destroyed_ && o && !o->destroyed_ && (includeInactive || o->activeInHierarchy_) &&
         !o->IsTemplate();
}

// Serials grow with each allotment, so a lower one was made earlier. A component on object 5 comes
// before one on object 8 even if it was attached later; on the same object the component's own
// serial decides.
bool World::QueryOrderBefore(const Component* a, const Component* b) {
  const uint32_t oa = a->object_->handle_.serial, ob = b->object_->handle_.serial;
  return oa != ob ? oa < ob : a->handle_.serial < b->handle_.serial;
}

// Unlike Sleep, switching off only the component leaves its sequences running. Enabling it under
// an inactive object just records the wish, and RefreshActive wakes it when the object becomes
// active.
void World::SetComponentEnabled(Component* c, bool enabled) {
  c->enabled_ = enabled;
  if (!enabled) {
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
  } else if (c->object_->activeInHierarchy_) {
    Wake(c);
  }
}

void World::EndBuild() {
  // Builds can nest. Closing an inner one only lowers the count, and the hooks run when the
  // outermost closes.
  if (--building_ > 0) return;
  // Creation order: every object built in the scope gets its creation and enable hooks now.
  for (size_t i = 0; i < objects_.size(); ++i) {
    Object* o = objects_[i].get();
    if (o->destroyed_ || !o->activeInHierarchy_) continue;
    for (size_t k = 0; k < o->components_.size(); ++k) {
      Component* c = o->components_[k].get();
      // The walk also meets objects from before the build; components that are awake, and enabled
      // where they should be, are passed over. Sizes are read again on each turn, so what a hook
      // creates is visited as well.
      if (!c->awoken_ || (c->enabled_ && !c->enabledCalled_)) Wake(c);
      if (!o->activeInHierarchy_) break;
    }
  }
}

void World::CopyTree(const Object& src, Object* dstParent,
                     std::vector<std::pair<const Object*, Object*>>& pairs) {
  Object* dst = NewObject(src.name_, dstParent, false);
  dst->children_.reserve(src.children_.size());
  dst->components_.reserve(src.components_.size());
  dst->tag_ = src.tag_;
  // The root is copied as active for now, whatever the original's state; Instantiate puts the real
  // value back once the tree is complete.
  dst->activeSelf_ = src.activeSelf_ || &src == pairs.front().first;
  dst->localPos_ = src.localPos_;
  dst->localRot_ = src.localRot_;
  dst->localScale_ = src.localScale_;
  // Recorded before the children are copied, so the list runs parents first. Instantiate relies on
  // that order when it refreshes and wakes the copy.
  pairs.emplace_back(&src, dst);
  for (const Object* ch : src.children_)
    if (!ch->destroyed_) CopyTree(*ch, dst, pairs);
}

Object* World::Instantiate(const Object& original, Vec3 pos, Quat rot, Object* parent) {
  if (original.world_ != this || original.destroyed_) {
    LogWarning("Instantiate: the original is gone or belongs to another world");
    return nullptr;
  }
  ++building_;
  std::vector<std::pair<const Object*, Object*>> pairs;
  pairs.emplace_back(&original, nullptr);  // marks the root for CopyTree
  CopyTree(original, parent, pairs);
  // With the marker gone, the front pair is the original root and its copy.
  pairs.erase(pairs.begin());
  Object* root = pairs.front().second;
  // A template root is kept inactive by its flag, not its own state; the copy keeps the
  // original's own active state.
  root->activeSelf_ = original.activeSelf_;

  size_t componentCount = 0;
  for (auto& [s, d] : pairs) componentCount += s->components_.size();
  detail::RemapTable table;
  table.map.reserve(pairs.size() + componentCount);
  for (auto& [s, d] : pairs) table.Add(s->handle_, d->handle_);
  std::vector<std::pair<const Component*, Handle>> comps;
  comps.reserve(componentCount);
  for (auto& [s, d] : pairs)
    for (auto& c : s->components_) {
      if (c->destroyed_) continue;
      // Every copy gets its handle before the first component is cloned, so a reference to a
      // component that is cloned later can already be redirected. If the original has handle {3,
      // 10} and its copy {7, 21}, a Ref cloned from {3, 10} holds {7, 21}.
      Handle h = AllocSlot();
      table.Add(c->handle_, h);
      comps.emplace_back(c.get(), h);
    }
  table.Seal();
  // Saved and restored rather than cleared, so a copy made while another is under way gives the
  // outer one its table back.
  const detail::RemapTable* saved = detail::g_remap;
  detail::g_remap = &table;
  size_t ci = 0;
  for (auto& [s, d] : pairs) {
    for (auto& c : s->components_) {
      if (c->destroyed_) continue;
      // This loop must skip the same destroyed components as the one that filled comps, or handles
      // would go to the wrong copies.
      Handle h = comps[ci++].second;
      if (!c->clone_) {
        LogWarning("Instantiate: " + c->TypeName() + " cannot be copied; the copy lacks it");
        // References to the component that is left out were redirected to this handle; with its
        // slot freed they read empty.
        FreeSlot(h);
        continue;
      }
      std::shared_ptr<Component> copy = c->clone_(*c);
      copy->handle_ = h;
      copy->clone_ = c->clone_;
      copy->typeId_ = c->typeId_;
      d->Attach(std::move(copy), c->hooks_);
    }
  }
  detail::g_remap = saved;

  // Placed while hooks are still held back, so Awake and OnEnable see the final position and
  // rotation.
  root->SetPosition(pos);
  root->SetRotation(rot);
  // CopyTree set each object's own active state after NewObject had worked out the flag, so it is
  // worked out again here, parents first.
  for (auto& [s, d] : pairs) RefreshActive(d);
  --building_;
  // Inside an outer build the hooks are left to EndBuild.
  if (building_ == 0) {
    // The copy runs its creation hooks at once, parents first.
    for (auto& [s, d] : pairs) {
      if (d->destroyed_ || !d->activeInHierarchy_) continue;
      Scratch<Component*>::Frame frame(componentScratch_);
      for (auto& c : d->components_) componentScratch_.items.push_back(c.get());
      const size_t end = componentScratch_.items.size();
      for (size_t i = frame.Base(); i < end; ++i) Wake(componentScratch_.items[i]);
    }
  }
  return root;
}

Object* World::Instantiate(const Object& original, Object* parent) {
  return Instantiate(original, original.Position(), original.Rotation(), parent);
}

void World::Destroy(Object* object, float delay) {
  if (!object || object->world_ != this || object->destroyed_) return;
  if (delay > 0) {
    // The delay counts in game time, so it stands still while the clock is held. The handle is
    // stored, not the pointer, because the object may be destroyed by other means before then.
    timedDestroy_.emplace_back(time_.gameTime + delay, object->handle_);
    return;
  }
  if (object->pendingDestroy_) return;
  // Makes a second request for the same object a no-op. The object stays usable until
  // DestroyPending runs.
  object->pendingDestroy_ = true;
  pendingDestroy_.push_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  pendingComponentDestroy_.push_back(component);
}

void World::DontDestroyOnLoad(Object* object) {
  if (!object || object->world_ != this) return;
  // The flag goes on the root because DoLoadScene looks only at roots, so marking a child keeps
  // its whole tree.
  object->Root()->keepOnLoad_ = true;
}

// The check at the top makes a component that was queued twice harmless. OnDestroy runs only if
// Awake did.
void World::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  // Comes after the hooks, so sequences and calls they started are ended too.
  scheduler_.RemoveOwner(c);
  c->destroyed_ = true;
  FreeSlot(c->handle_);
  if (Object* o = c->object_) {
    auto& list = o->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) {
      // The graveyard keeps the component alive because the frame lists still hold plain pointers
      // to it; CompactLists frees it.
      graveyard_.push_back(std::move(*it));
      list.erase(it);
    }
  }
  c->object_ = nullptr;
  listsDirty_ = true;
}

// Works in passes over the whole tree: disable hooks, destruction hooks, then the teardown itself.
// Handles are freed only in the last pass, so a hook can still reach the other members of the
// dying tree through its references.
void World::DestroyNow(Object* root) {
  if (root->destroyed_) return;
  Scratch<Object*>::Frame treeFrame(treeScratch_);
  std::vector<Object*>& all = treeScratch_.items;
  {
    // Depth first, parents before children, siblings in order.
    Scratch<Object*>::Frame walk(objectScratch_);
    std::vector<Object*>& stack = objectScratch_.items;
    stack.push_back(root);
    while (stack.size() > walk.Base()) {
      Object* o = stack.back();
      stack.pop_back();
      if (o->destroyed_) continue;
      all.push_back(o);
      // Children are pushed in reverse so that they pop in order: a root with children A and B,
      // where A has child C, gives root, A, C, B.
      for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
  }
  // Fixed bounds and indices, not iterators: a nested DestroyNow pushes onto the same scratch
  // list, which may move its storage.
  const size_t first = treeFrame.Base(), last = all.size();
  // Copies of an object's components, held while its hooks run.
  const auto eachHeld = [&](Object* o, auto&& fn) {
    Scratch<std::shared_ptr<Component>>::Frame held(heldScratch_);
    heldScratch_.items.insert(heldScratch_.items.end(), o->components_.begin(),
                              o->components_.end());
    const size_t end = heldScratch_.items.size();
    for (size_t k = held.Base(); k < end; ++k) fn(heldScratch_.items[k].get());
  };
  // Disable hooks, parents first, then destruction hooks.
  for (size_t i = first; i < last; ++i) {
    Object* o = treeScratch_.items[i];
    // Turns later Destroy calls on this object into no-ops, and marks it as part of this tree for
    // the search for late children below.
    o->pendingDestroy_ = true;
    bool was = o->activeInHierarchy_;
    o->activeInHierarchy_ = false;
    if (was) eachHeld(o, [&](Component* c) { Sleep(c); });
  }
  for (size_t i = first; i < last; ++i)
    eachHeld(treeScratch_.items[i], [&](Component* c) {
      if (c->awoken_ && !c->destroyed_) c->OnDestroy();
    });
  // Objects a hook attached under the dying tree go with it.
  for (size_t i = first; i < last; ++i) {
    Object* o = treeScratch_.items[i];
    Scratch<Object*>::Frame kids(objectScratch_);
    objectScratch_.items.insert(objectScratch_.items.end(), o->children_.begin(),
                                o->children_.end());
    const size_t end = objectScratch_.items.size();
    for (size_t k = kids.Base(); k < end; ++k)
      if (!objectScratch_.items[k]->pendingDestroy_) DestroyNow(objectScratch_.items[k]);
  }
  for (size_t i = first; i < last; ++i) {
    Object* o = treeScratch_.items[i];
    for (auto& c : o->components_) {
      scheduler_.RemoveOwner(c.get());
      c->destroyed_ = true;
      c->enabledCalled_ = false;
      FreeSlot(c->handle_);
      c->object_ = nullptr;
      // Moved out, not freed, since the frame lists and perhaps a running hook still point to the
      // component.
      graveyard_.push_back(std::move(c));
    }
    o->components_.clear();
    o->destroyed_ = true;
    FreeSlot(o->handle_);
  }
  // Only the root needs removing from a surviving parent; the links inside the tree are cleared as
  // a whole below.
  if (Object* p = root->parent_) {
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), root), sib.end());
  }
  for (size_t i = first; i < last; ++i) {
    Object* o = treeScratch_.items[i];
    o->children_.clear();
    o->parent_ = nullptr;
  }
  listsDirty_ = true;
}

void World::CompactLists() {
  if (!listsDirty_) return;
  listsDirty_ = false;
  // The test reads the component itself, so the graveyard must be emptied last, after each list
  // has let go of its pointers.
  auto gone = [](Component* c) { return c->destroyed_; };
  for (auto* list :
       {&updates_, &lateUpdates_, &fixedUpdates_, &guis_, &pendingStart_, &allComponents_})
    list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
  for (auto& list : byType_)
    std::erase_if(list, [](const TypedEntry& e) { return e.component->destroyed_; });
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const std::unique_ptr<Object>& o) { return o->destroyed_; }),
                 objects_.end());
  graveyard_.clear();
}

void World::RunStarts() {
  if (pendingStart_.empty()) return;
  // The batch's storage goes back to the pending list afterwards, so neither reallocates.
  std::vector<Component*> list;
  list.swap(startBatch_);
  list.clear();
  list.swap(pendingStart_);
  for (Component* c : list) {
    // A component that is inactive now is dropped from the batch without being started; Wake
    // queues it again when it is enabled. Switching off and on before the first start can queue it
    // twice, and started_ skips the second entry.
    if (c->destroyed_ || c->started_ || !c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  list.clear();
  startBatch_.swap(list);
}

void World::RunHooks(std::vector<Component*>& list, void (Component::*hook)()) {
  // The count is taken once, so components attached by a hook wait for the next pass. Access is by
  // index because attaching may move the list's storage.
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // destroyed_ must be tested before object_ is followed, because destruction sets object_ to
    // null while the component stays listed until CompactLists.
    if (c->started_ && c->enabled_ && !c->destroyed_ && c->object_->activeInHierarchy_)
      (c->*hook)();
  }
}

void World::SortSystems() {
  // Stable, so systems with equal order keep their relative places.
  std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                   [](WorldSystem* a, WorldSystem* b) { return a->Order() < b->Order(); });
  systemsDirty_ = false;
}

void World::FixedSteps() {
  const float step = time_.fixedDeltaTime;
  time_.fixedAccumulator += time_.deltaTime;
  const float frameDt = time_.deltaTime;
  // Takes as many whole steps as fit and carries the rest over: with a step of 0.02 and 0.05
  // gathered, two steps run and 0.01 remains. The small allowance keeps rounding from delaying a
  // step that is due; it can leave a tiny negative rest, which is set to 0 after the loop.
  while (time_.fixedAccumulator + 1e-9 >= step) {
    time_.fixedAccumulator -= step;
    time_.inFixedStep = true;
    // Code that asks for the frame's delta during a fixed step gets the step length; the frame's
    // own value is put back at the end.
    time_.deltaTime = step;
    RunHooks(fixedUpdates_, &Component::FixedUpdate);
    ForEachSystem([&](WorldSystem* s) { s->FixedStep(*this, step); });
    time_.fixedTime += step;
    time_.inFixedStep = false;
  }
  if (time_.fixedAccumulator < 0) time_.fixedAccumulator = 0;
  time_.deltaTime = frameDt;
}

void World::SetTimeScale(float scale) {
  // Negative, NaN and infinite scales all become 0, which stops game time while real time goes on.
  time_.timeScale = (std::isfinite(scale) && scale > 0) ? scale : 0.0f;
}

void World::Step(double realDt) {
  if (!std::isfinite(realDt) || realDt < 0) realDt = 0;
  World* saved = g_world;
  // References resolve against the current world, so this one must be current while its hooks run;
  // the previous one is restored at the end.
  g_world = this;
  ++time_.frameCount;
  time_.unscaledDeltaTime = static_cast<float>(realDt);
  time_.realTime += realDt;
  // The cap applies after scaling. With a maximum of 0.1 and a scale of 1, a frame of 0.5 seconds
  // moves game time by 0.1 but real time by 0.5.
  float dt = clockHeld_ ? 0.0f
                        : std::min(static_cast<float>(realDt) * time_.timeScale,
                                   time_.maximumDeltaTime);
  time_.deltaTime = dt;
  time_.gameTime += dt;

  // Callbacks finished on other threads (downloads, ads, the analytics check) land here.
  MainThreadQueue::Drain();
  ForEachSystem([&](WorldSystem* s) { s->BeginFrame(*this); });
  // Runs before the starts, so a component started in this frame gets its first Update now but its
  // first FixedUpdate in a later frame.
  FixedSteps();
  RunStarts();
  RunHooks(updates_, &Component::Update);
  scheduler_.RunDue();
  ForEachSystem([&](WorldSystem* s) { s->AfterUpdate(*this, dt); });
  RunHooks(lateUpdates_, &Component::LateUpdate);
  ForEachSystem([&](WorldSystem* s) { s->AfterLateUpdate(*this, dt); });
  RunHooks(guis_, &Component::OnGUI);
  EndOfFrame();
  g_world = saved;
}

void World::EndOfFrame() {
  if (!timedDestroy_.empty()) {
    auto due = [&](const std::pair<double, Handle>& d) { return d.first <= time_.gameTime; };
    for (auto& d : timedDestroy_)
      if (due(d))
        if (Object* o = ObjectAt(d.second)) Destroy(o);
    timedDestroy_.erase(std::remove_if(timedDestroy_.begin(), timedDestroy_.end(), due),
                        timedDestroy_.end());
  }
  DestroyPending();
  CompactLists();
  scheduler_.Collect();
  if (sceneRequested_) {
    // Cleared before the load, so a request made while the new scene is being set up survives
    // until the next frame's end.
    sceneRequested_ = false;
    DoLoadScene(requestedScene_);
  }
}

void World::DestroyPending() {
  // Destruction hooks may destroy more; keep going until nothing is pending.
  while (!pendingComponentDestroy_.empty() || !pendingDestroy_.empty()) {
    {
      Scratch<Component*>::Frame frame(componentScratch_);
      componentScratch_.items.insert(componentScratch_.items.end(),
                                     pendingComponentDestroy_.begin(),
                                     pendingComponentDestroy_.end());
      // The queue is copied and emptied before the hooks run; what they queue is picked up by the
      // next turn of the outer loop.
      pendingComponentDestroy_.clear();
      const size_t end = componentScratch_.items.size();
      for (size_t i = frame.Base(); i < end; ++i) DestroyComponentNow(componentScratch_.items[i]);
    }
    Scratch<Object*>::Frame frame(objectScratch_);
    objectScratch_.items.insert(objectScratch_.items.end(), pendingDestroy_.begin(),
                                pendingDestroy_.end());
    pendingDestroy_.clear();
    const size_t end = objectScratch_.items.size();
    for (size_t i = frame.Base(); i < end; ++i) DestroyNow(objectScratch_.items[i]);
  }
}

void World::RegisterScene(std::string name, SceneBuilder builder) {
  // Registering a known name again replaces its builder but keeps its place in the order.
  if (scenes_.find(name) == scenes_.end()) sceneOrder_.push_back(name);
  scenes_[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void World::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    LogWarning("scene \"" + std::string(name) + "\" is not registered; staying in \"" +
               activeScene_ + "\"");
    return;
  }
  // Only noted here and carried out at the end of the frame, so the caller's scene stays intact
  // until then. The last request in a frame wins.
  requestedScene_ = std::string(name);
  sceneRequested_ = true;
}

bool World::LoadSceneNow(std::string_view name) {
  if (!HasScene(name)) {
    LogWarning("scene \"" + std::string(name) + "\" is not registered");
    return false;
  }
  World* saved = g_world;
  g_world = this;
  DoLoadScene(std::string(name));
  g_world = saved;
  return true;
}

void World::DoLoadScene(const std::string& name) {
  std::vector<Object*> roots;
  for (auto& o : objects_)
    if (!o->parent_ && !o->destroyed_ && !o->keepOnLoad_) roots.push_back(o.get());
  // Uses the list gathered above because destruction hooks may change objects_.
  for (Object* o : roots) DestroyNow(o);
  // Destruction hooks of the old scene may have asked to destroy kept objects too.
  DestroyPending();
  timedDestroy_.clear();
  CompactLists();
  scheduler_.Collect();
  ForEachSystem([&](WorldSystem* s) { s->SceneUnloaded(*this); });
  // The new scene's fixed steps start on the frame grid as at launch, so a scene plays the same
  // whether it was loaded between frames or at the end of one (the dropped remainder belonged to
  // the old scene's physics, which is gone).
  time_.fixedAccumulator = 0;
  activeScene_ = name;
  {
    // Hooks wait until the builder is done, so an early object's Awake can find one that was built
    // later.
    BuildScope build(*this);
    // The name must be registered; LoadScene and LoadSceneNow check that before it gets here.
    scenes_.find(name)->second(*this);
  }
  if (sceneObserver_) sceneObserver_(name);
}

// The oldest active match wins, since objects_ keeps creation order. Inactive objects and
// templates are not found.
Object* World::FindByName(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
  return nullptr;
}

Object* World::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  for (auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

// Unlike the searches above, this includes inactive objects and template roots.
std::vector<Object*> World::Roots() const {
  std::vector<Object*> out;
  for (auto& o : objects_)
    if (!o->destroyed_ && !o->parent_) out.push_back(o.get());
  return out;
}

void World::SendApplicationPause(bool paused) {
  // Works on a copy because a hook may attach components and so move the storage of
  // allComponents_.
  std::vector<Component*> list = allComponents_;
  for (Component* c : list)
    if (!c->destroyed_ && c->awoken_ && c->object_ && c->object_->activeInHierarchy_)
      c->OnApplicationPause(paused);
  // The app may be killed while paused: the player's progress goes to disk now.
  if (paused) Prefs::Flush();
}

void World::SendApplicationQuit() {
  std::vector<Component*> list = allComponents_;
  for (Component* c : list)
    if (!c->destroyed_ && c->awoken_ && c->object_ && c->object_->activeInHierarchy_)
      c->OnApplicationQuit();
  Prefs::Flush();
}

}  // namespace dc
