// The navigation system: the scene's mesh (gathered and baked by NavMeshBake), its settings
// and lookups; the crowd's steering is in NavMeshCrowd.
#include "engine/nav/NavMeshSystem.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/nav/NavMeshBake.h"
#include "engine/nav/NavMeshCrowd.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"

namespace dc {

NavMeshSystem::NavMeshSystem(World& world) : impl_(std::make_unique<Impl>(world)) {}

NavMeshSystem::~NavMeshSystem() {
  for (NavMeshAgent* a : impl_->agents) {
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
  if (bad) LogWarning("navigation settings out of range were clamped");
  impl_->settings = v;
  impl_->dirty = true;
}

bool NavMeshSystem::Bake() {
  Impl& m = *impl_;
  m.baked.clear();
  auto live = [](const Component* c) {
    return c->Enabled() && !c->GameObject().IsPendingDestroy();
  };
  std::vector<const NavMeshSource*> sources;
  std::vector<const NavMeshObstacle*> obstacles;
  for (NavMeshSource* s : m.world.FindAll<NavMeshSource>()) {
    if (!live(s)) continue;
    m.baked.insert(s->GetHandle().serial);
    sources.push_back(s);
  }
  for (NavMeshObstacle* ob : m.world.FindAll<NavMeshObstacle>()) {
    if (!live(ob)) continue;
    m.baked.insert(ob->GetHandle().serial);
    obstacles.push_back(ob);
  }
  BakeInput in = GatherBakeInput(m.settings, sources, obstacles);

  // Walking agents rejoin the new mesh and plan again; standing ones keep their state.
  for (NavMeshAgent* a : m.moving) {
    a->rt_.needsResolve = true;
    a->rt_.needsPlan = true;
  }
  m.FreeMesh();
  m.dirty = false;
  ++m.bakeCount;
  std::string key = BakeKey(m.settings, in);
  auto hit = std::find_if(m.bakeCache.begin(), m.bakeCache.end(),
                          [&](const Impl::CachedBake& c) { return c.key == key; });
  if (hit != m.bakeCache.end()) {
    m.nav = NavMeshFromTile(hit->tile);
    m.lift = hit->lift;
  } else {
    Impl::CachedBake fresh{std::move(key), {}, 0};
    m.nav = BuildNavMesh(m.settings, in, &m.lift, &fresh.tile);
    if (m.nav) {
      fresh.lift = m.lift;
      constexpr size_t kKeptBakes = 4;
      if (m.bakeCache.size() >= kKeptBakes) m.bakeCache.erase(m.bakeCache.begin());
      m.bakeCache.push_back(std::move(fresh));
    }
  }
  if (!m.nav) return false;
  m.query = dtAllocNavMeshQuery();
  if (!m.query || dtStatusFailed(m.query->init(m.nav, kQueryNodes))) {
    m.FreeMesh();
    return false;
  }
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(m.nav)->getTile(0);
  if (tile && tile->header) {
    dtVcopy(m.bmin, tile->header->bmin);
    dtVcopy(m.bmax, tile->header->bmax);
  }
  return true;
}

bool NavMeshSystem::HasMesh() const { return impl_->nav != nullptr; }
bool NavMeshSystem::BakePending() const { return impl_->dirty; }
int NavMeshSystem::BakeCount() const { return impl_->bakeCount; }

std::optional<Vec3> NavMeshSystem::NearestPoint(Vec3 point, float maxDistance) const {
  const Impl& m = *impl_;
  if (!Finite(point) || std::isnan(maxDistance) || maxDistance < 0) return std::nullopt;
  dtPolyRef ref = 0;
  Vec3 out;
  bool found;
  if (std::isinf(maxDistance)) {
    found = m.FindNearestAnywhere(point, &ref, &out);
  } else {
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    found = m.FindNearest(point, ext, &ref, &out) && Distance(point, out) <= maxDistance;
  }
  return found ? std::optional<Vec3>(out) : std::nullopt;
}

void NavMeshSystem::BeginFrame(World&) {
  if (impl_->dirty) Bake();
}

void NavMeshSystem::SceneUnloaded(World&) {
  Impl& m = *impl_;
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
  if (enabled != inMesh) s->impl_->dirty = true;
}

}  // namespace dc
