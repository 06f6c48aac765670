// The crowd's side of the navigation system: agents join and leave it, ask for destinations,
// warp, and are steered and moved in the navigation phase.
#include "engine/nav/NavMeshCrowd.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Object.h"
#include "engine/services/Log.h"

namespace dc {

size_t NavMeshSystem::SteeringAgentCount() const {
  size_t n = 0;
  for (NavMeshAgent* a : impl_->moving) n += a->rt_.crowdIndex >= 0;
  return n;
}

void NavMeshSystem::AfterUpdate(World&, float dt) {
  Impl& m = *impl_;
  if (m.dirty) Bake();  // sources changed in this frame's hooks
  // A mesh baked ahead is waited for only once an agent is there to use it.
  if (!m.agents.empty() || !m.moving.empty()) m.Settle();
  if (dt > 0 && !m.moving.empty()) {
    if (!m.EnsureCrowd(m.moving.size())) {
      // No mesh: every walking agent finds out it has nowhere to walk.
      while (!m.moving.empty()) {
        NavMeshAgent& a = *m.moving.back();
        m.WarnOffMesh(a, "there is no navigation mesh in this scene");
        m.Fail(a);
      }
    } else {
      for (size_t i = 0; i < m.moving.size();)
        if (m.Prepare(*m.moving[i])) ++i;
      bool any = false;
      for (NavMeshAgent* a : m.moving) any |= a->rt_.crowdIndex >= 0;
      if (any) {
        m.crowd->update(dt, nullptr);
        for (size_t i = 0; i < m.moving.size();)
          if (m.Finish(*m.moving[i], dt)) ++i;
      }
    }
  }
  m.ApplyIdleOffsets();
}

void NavMeshSystem::AddAgent(NavMeshAgent& a) {
  auto& r = a.rt_;
  if (r.agentSlot >= 0) return;
  r = NavMeshAgent::Runtime();
  r.appliedOffset = std::isfinite(a.baseOffset) ? a.baseOffset : 0.0f;
  r.lastWritten = a.GameObject().Position();
  r.agentSlot = static_cast<int>(impl_->agents.size());
  impl_->agents.push_back(&a);
  // Any of them may start walking mid-play: room for all, so that allocates nothing.
  if (impl_->moving.capacity() < impl_->agents.capacity())
    impl_->moving.reserve(impl_->agents.capacity());
}

void NavMeshSystem::RemoveAgent(NavMeshAgent& a) {
  auto& r = a.rt_;
  if (r.agentSlot < 0) return;
  ResetAgentPath(a);
  auto& list = impl_->agents;
  NavMeshAgent* last = list.back();
  list[static_cast<size_t>(r.agentSlot)] = last;
  last->rt_.agentSlot = r.agentSlot;
  list.pop_back();
  r.agentSlot = -1;
}

bool NavMeshSystem::RequestDestination(NavMeshAgent& a, Vec3 target) {
  Impl& m = *impl_;
  m.Settle();
  auto& r = a.rt_;
  if (r.agentSlot < 0) return false;
  if (!Finite(target)) {
    if (!r.warnedValues) {
      r.warnedValues = true;
      LogWarning("NavMeshAgent on \"" + a.GameObject().Name() +
                 "\": SetDestination needs a finite point; ignored");
    }
    return false;
  }
  bool known = r.hasDestination && (r.status == NavPathStatus::Complete ||
                                    r.status == NavPathStatus::Partial || r.hadPath);
  r.requested = target;
  r.hasDestination = true;
  if (m.dirty) {
    // The mesh is rebaked before agents move this frame; place the destination then.
    r.needsResolve = true;
    r.needsPlan = true;
    r.hadPath = false;
    r.status = NavPathStatus::Pending;
    m.AddMoving(a);
    return true;
  }
  dtPolyRef ref = 0;
  Vec3 pt;
  if (!m.nav || !m.FindNearestAnywhere(target, &ref, &pt)) {
    m.WarnOffMesh(a, "there is no navigation mesh in this scene");
    m.Fail(a);
    return false;
  }
  float moved = Distance(pt, r.target);
  if (r.movingSlot < 0) {
    Vec3 pos = a.GameObject().Position();
    bool inPlace = (pos - r.lastWritten).SqrLength() <= kMovedAside * kMovedAside;
    // Asked again for where it already stands: nothing to plan (a creature told every frame
    // to go to an unreachable point stays put cheaply).
    if (known && inPlace && moved < 0.01f) return true;
    Vec3 foot = pos - Vec3::Up() * r.appliedOffset;
    dtPolyRef footRef = 0;
    Vec3 onMesh;
    if (!m.FindNearest(foot, kPlaceExtents, &footRef, &onMesh)) {
      m.WarnOffMesh(a, "standing at " + Describe(pos) + ", too far from the navigation mesh");
      m.Fail(a);
      return false;
    }
    float stop = std::isfinite(a.stoppingDistance) ? std::max(a.stoppingDistance, kArriveSlack)
                                                   : kArriveSlack;
    if (Distance(foot, pt) <= stop && m.StraightClear(footRef, onMesh, pt, ref)) {
      // Already within reach: it has arrived without joining the crowd.
      r.target = r.pathEnd = pt;
      r.targetRef = ref;
      r.status = NavPathStatus::Complete;
      r.hadPath = false;
      r.lastWritten = pos;
      r.velocity = Vec3();
      return true;
    }
  }
  r.target = pt;
  r.targetRef = ref;
  if (r.crowdIndex >= 0 && !r.needsPlan) return true;  // retargeted before the crowd update
  r.needsPlan = true;
  r.hadPath = known && moved <= kGlideMax;
  r.status = NavPathStatus::Pending;
  m.AddMoving(a);
  return true;
}

bool NavMeshSystem::WarpAgent(NavMeshAgent& a, Vec3 position) {
  Impl& m = *impl_;
  auto& r = a.rt_;
  if (r.agentSlot < 0) return false;
  if (m.dirty) Bake();
  m.Settle();
  dtPolyRef ref = 0;
  Vec3 pt;
  if (!Finite(position) || !m.FindNearest(position, kPlaceExtents, &ref, &pt)) {
    LogWarning("NavMeshAgent on \"" + a.GameObject().Name() + "\": Warp to " + Describe(position) +
               " found no navigation mesh near it");
    return false;
  }
  ResetAgentPath(a);
  float offset = m.Offset(a);
  Vec3 p = pt + Vec3::Up() * offset;
  a.GameObject().SetPosition(p);
  r.appliedOffset = offset;
  r.lastWritten = p;
  return true;
}

void NavMeshSystem::ResetAgentPath(NavMeshAgent& a) {
  impl_->DropMoving(a);
  auto& r = a.rt_;
  r.status = NavPathStatus::None;
  r.hasDestination = false;
  r.hadPath = false;
}

float NavMeshSystem::AgentRemainingDistance(const NavMeshAgent& a) const {
  Impl& m = *impl_;
  const auto& r = a.rt_;
  if (r.agentSlot < 0 || !r.hasDestination) return kInf;
  switch (r.status) {
    case NavPathStatus::None:
    case NavPathStatus::Invalid:
      return kInf;
    case NavPathStatus::Pending:
      // Replanning from a known path to a nearby point: the straight way is a fair guess.
      return r.hadPath ? Distance(m.Foot(a), r.target) : kInf;
    default:
      break;
  }
  if (r.crowdIndex >= 0 && m.crowd) {
    const dtCrowdAgent* ag = m.crowd->getAgent(r.crowdIndex);
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) return m.PathDistance(ag);
    return Distance(m.Foot(a), r.target);
  }
  return Distance(m.Foot(a), r.pathEnd);
}

}  // namespace dc
