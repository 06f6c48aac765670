// The navigation system: the scene's mesh (gathered and baked by NavMeshBake), its settings
// and lookups; the crowd's steering is in NavMeshCrowd.
#include "engine/nav/NavMeshSystem.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/NavMeshBake.h"
#include "engine/nav/NavMeshCrowd.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"

namespace dc {

// Owns the life cycle of the scene's mesh. A source, a settings change or a scene's end sets the
// dirty flag, and BeginFrame then bakes: Gather collects live geometry and drops the old mesh,
// FromCache tries a recent result, and otherwise a new mesh is built and handed to Install.
// BakeAhead runs the build on a worker, and its result stays in a future until Settle collects it.
// Code that needs the mesh or replaces it must therefore call Settle first.
NavMeshSystem::NavMeshSystem(World& world) : impl_(std::make_unique<Impl>(world)) {}

NavMeshSystem::~NavMeshSystem() {
  for (NavMeshAgent* a : impl_->agents) {
    // Agents are held by plain pointer and not owned, so their slots are reset to keep none of
    // them indexing lists that go away with impl_.
    a->rt_.agentSlot = a->rt_.movingSlot = a->rt_.crowdIndex = -1;
    a->rt_.status = NavPathStatus::None;
  }
}

const NavMeshSettings& NavMeshSystem::Settings() const { return impl_->settings; }

void NavMeshSystem::SetSettings(const NavMeshSettings& s) {
  NavMeshSettings v = s;
  bool bad = false;
  auto fix = [&bad](float& f, float lo, float hi) {
    if (!std::isfinite(f) || f < lo || f > hi) {
      bad = true;
      // Infinity and NaN both fall to the low bound: a slope of 120 becomes 89, but an infinite
      // one becomes 0.
      f = std::isfinite(f) ? Clamp(f, lo, hi) : lo;
    }
  };
  fix(v.cellSize, 0.05f, 10.0f);
  fix(v.cellHeight, 0.05f, 10.0f);
  fix(v.agentRadius, 0.0f, 50.0f);
  fix(v.agentHeight, 0.1f, 100.0f);
  fix(v.agentMaxClimb, 0.0f, 100.0f);
  fix(v.agentMaxSlope, 0.0f, 89.0f);
  fix(v.regionMinSize, 0.0f, 1000.0f);
  fix(v.regionMergeSize, 0.0f, 1000.0f);
  fix(v.edgeMaxLength, 0.0f, 1000.0f);
  fix(v.edgeMaxError, 0.1f, 100.0f);
  fix(v.detailSampleDistance, 0.0f, 100.0f);
  fix(v.detailSampleMaxError, 0.0f, 100.0f);
  impl_->Settle();
  if (bad) LogWarning("navigation settings out of range were clamped");
  impl_->settings = v;
  impl_->dirty = true;
}

NavMeshSystem::Impl::Gathered NavMeshSystem::Impl::Gather() {
  Impl& m = *this;
  m.baked.clear();
  auto live = [](const Component* c) {
    return c->Enabled() && !c->GameObject().IsPendingDestroy();
  };
  std::vector<const NavMeshSource*> sources;
  std::vector<const NavMeshObstacle*> obstacles;
  for (NavMeshSource* s : m.world.FindAll<NavMeshSource>()) {
    if (!live(s)) continue;
    // The recorded serials let SourceChanged tell whether a component is already part of this
    // bake.
    m.baked.insert(s->GetHandle().serial);
    sources.push_back(s);
  }
  for (NavMeshObstacle* ob : m.world.FindAll<NavMeshObstacle>()) {
    if (!live(ob)) continue;
    m.baked.insert(ob->GetHandle().serial);
    obstacles.push_back(ob);
  }
  Gathered g{GatherBakeInput(m.settings, sources, obstacles), {}};
  // Walking agents rejoin the new mesh and plan again; standing ones keep their state.
  for (NavMeshAgent* a : m.moving) {
    a->rt_.needsResolve = true;
    a->rt_.needsPlan = true;
  }
  m.FreeMesh();
  m.dirty = false;
  ++m.bakeCount;
  g.key = BakeKey(m.settings, g.in);
  return g;
}

// Returns whether the key was found; whether a usable mesh resulted goes to `installed`. The empty
// result passed to Install makes it keep the `nav` set here and add no second cache entry.
bool NavMeshSystem::Impl::FromCache(const std::string& key, bool* installed) {
  Impl& m = *this;
  auto hit = std::find_if(m.bakeCache.begin(), m.bakeCache.end(),
                          [&](const CachedBake& c) { return c.key == key; });
  if (hit == m.bakeCache.end()) return false;
  m.nav = NavMeshFromTile(hit->tile);
  m.lift = hit->lift;
  *installed = m.Install({});
  return true;
}

bool NavMeshSystem::Impl::Install(BakeResult r) {
  if (r.nav) {
    nav = r.nav;
    lift = r.lift;
    constexpr size_t kKeptBakes = 4;
    // Evicts the oldest stored bake; a cache hit does not renew an entry's place.
    if (bakeCache.size() >= kKeptBakes) bakeCache.erase(bakeCache.begin());
    bakeCache.push_back({std::move(r.key), std::move(r.tile), r.lift});
  }
  if (!nav) return false;
  query = dtAllocNavMeshQuery();
  if (!query || dtStatusFailed(query->init(nav, kQueryNodes))) {
    // A mesh without a working query is of no use to lookups, so both are dropped.
    FreeMesh();
    return false;
  }
  // The const cast picks Detour's public getTile overload; the non-const one is private.
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(nav)->getTile(0);
  if (tile && tile->header) {
    dtVcopy(bmin, tile->header->bmin);
    dtVcopy(bmax, tile->header->bmax);
  }
  return true;
}

void NavMeshSystem::Impl::Settle() {
  if (!pendingBake.valid()) return;
  // get() blocks until the worker ends and leaves the future invalid, so later calls return at
  // once.
  BakeResult r = pendingBake.get();
  for (const std::string& line : r.notes) LogWarning(line);
  if (!Install(std::move(r)) && !pendingFailLine.empty()) LogWarning(pendingFailLine);
  pendingFailLine.clear();
}

bool NavMeshSystem::Bake() {
  Impl& m = *impl_;
  // Collecting an unfinished bake first keeps its older result from being installed over the new
  // mesh later.
  m.Settle();
  Impl::Gathered g = m.Gather();
  bool installed = false;
  if (m.FromCache(g.key, &installed)) return installed;
  Impl::BakeResult r{std::move(g.key), nullptr, 0, {}, {}};
  r.nav = BuildNavMesh(m.settings, g.in, &r.lift, &r.tile);
  return m.Install(std::move(r));
}

void NavMeshSystem::BakeAhead(std::string failLine) {
  Impl& m = *impl_;
  m.Settle();
  Impl::Gathered g = m.Gather();
  bool installed = false;
  if (m.FromCache(g.key, &installed)) {
    if (!installed && !failLine.empty()) LogWarning(failLine);
    return;
  }
  m.pendingFailLine = std::move(failLine);
  // The worker owns copies of the settings, input and key, so the scene and impl_ can change while
  // it runs. Its notes are logged by Settle on the waiting thread.
  m.pendingBake = std::async(std::launch::async, [settings = m.settings, in = std::move(g.in),
                                                  key = std::move(g.key)]() mutable {
    Impl::BakeResult r{std::move(key), nullptr, 0, {}, {}};
    r.nav = BuildNavMesh(settings, in, &r.lift, &r.tile, &r.notes);
    return r;
  });
}

bool NavMeshSystem::HasMesh() const {
  impl_->Settle();
  return impl_->nav != nullptr;
}
// Gather clears the flag, so a bake still running on the worker does not count as pending.
bool NavMeshSystem::BakePending() const { return impl_->dirty; }
int NavMeshSystem::BakeCount() const { return impl_->bakeCount; }

std::optional<Vec3> NavMeshSystem::NearestPoint(Vec3 point, float maxDistance) const {
  impl_->Settle();
  const Impl& m = *impl_;
  if (!Finite(point) || std::isnan(maxDistance) || maxDistance < 0) return std::nullopt;
  dtPolyRef ref = 0;
  Vec3 out;
  bool found;
  if (std::isinf(maxDistance)) {
    found = m.FindNearestAnywhere(point, &ref, &out);
  } else {
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    // A box reaches farther at its corners: with maxDistance 2, a point off by 2 on each axis is
    // about 3.46 away, hence the distance check.
    found = m.FindNearest(point, ext, &ref, &out) && Distance(point, out) <= maxDistance;
  }
  return found ? std::optional<Vec3>(out) : std::nullopt;
}

void NavMeshSystem::BeginFrame(World&) {
  if (impl_->dirty) Bake();
}

void NavMeshSystem::SceneUnloaded(World&) {
  Impl& m = *impl_;
  m.Settle();
  // Agents kept across the load lose their old scene's paths.
  while (!m.moving.empty()) ResetAgentPath(*m.moving.back());
  for (NavMeshAgent* a : m.agents) ResetAgentPath(*a);
  m.FreeMesh();
  m.baked.clear();
  m.dirty = true;  // the next scene bakes on its first frame
}

void NavMeshSystem::SourceChanged(const Component& source, bool enabled) {
  World* w = source.GameObject().GetWorld();
  if (!w) return;
  // Disabling never creates the system: a world without one has no mesh to change.
  NavMeshSystem* s = enabled ? &w->GetSystem<NavMeshSystem>() : w->FindSystem<NavMeshSystem>();
  if (!s) return;
  bool inMesh = s->impl_->baked.count(source.GetHandle().serial) > 0;
  // Enabling a component already baked, or disabling one that was not, changes nothing. The flag
  // is only ever set here, so disabling and re-enabling within a frame still rebakes.
  if (enabled != inMesh) s->impl_->dirty = true;
}

}  // namespace dc
