// The navigation agent: walks its object to a destination over the mesh.
#include "engine/nav/NavMeshAgent.h"

#include <limits>

#include "engine/nav/NavMeshSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"

namespace dc {

// Forwards an agent's requests to its world's NavMeshSystem and answers simple queries from the
// runtime state in rt_. System() yields null without a world or while agentSlot is negative, and
// callers then ignore the request or return a fallback. OnEnable() therefore goes to the world
// directly to register the agent, and OnDisable() unregisters it.
NavMeshSystem* NavMeshAgent::System() const {
  World* w = GameObject().GetWorld();
  return w && rt_.agentSlot >= 0 ? w->FindSystem<NavMeshSystem>() : nullptr;
}

void NavMeshAgent::OnEnable() {
  if (World* w = GameObject().GetWorld()) w->GetSystem<NavMeshSystem>().AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
  if (NavMeshSystem* s = System()) s->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
  NavMeshSystem* s = System();
  if (!s || !IsActiveAndEnabled()) {
    // A call through an empty reference reaches a detached stand-in: quietly nothing.
    if (GetObjectPtr() && !rt_.warnedInactive) {
      // Set before logging, so code that calls this every frame does not flood the log.
      rt_.warnedInactive = true;
      LogWarning("NavMeshAgent on \"" + GameObject().Name() +
                 "\": SetDestination on a disabled or inactive agent is ignored");
    }
    return false;
  }
  return s->RequestDestination(*this, target);
}

Vec3 NavMeshAgent::Destination() const { return rt_.hasDestination ? rt_.target : Vec3(); }

float NavMeshAgent::RemainingDistance() const {
  NavMeshSystem* s = System();
  // Infinity keeps a test such as distance below some limit from reading as arrived when there is
  // no system.
  return s ? s->AgentRemainingDistance(*this) : std::numeric_limits<float>::infinity();
}

// While a new path is pending, an agent that had one before still counts as having a path, so the
// answer does not flicker during a new request.
bool NavMeshAgent::HasPath() const {
  if (!rt_.hasDestination) return false;
  return rt_.status == NavPathStatus::Complete || rt_.status == NavPathStatus::Partial ||
         (rt_.status == NavPathStatus::Pending && rt_.hadPath);
}

bool NavMeshAgent::PathPending() const { return rt_.status == NavPathStatus::Pending; }

NavPathStatus NavMeshAgent::PathStatus() const { return rt_.status; }

Vec3 NavMeshAgent::Velocity() const { return rt_.velocity; }

bool NavMeshAgent::Warp(Vec3 position) {
  NavMeshSystem* s = System();
  if (!s) {
    if (GetObjectPtr())
      LogWarning("NavMeshAgent on \"" + GameObject().Name() +
                 "\": Warp on a disabled or inactive agent is ignored");
    return false;
  }
  return s->WarpAgent(*this, position);
}

void NavMeshAgent::ResetPath() {
  if (NavMeshSystem* s = System()) s->ResetAgentPath(*this);
}

}  // namespace dc
