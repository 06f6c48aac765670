// The navigation agent: walks its object to a destination over the mesh.
#pragma once

#include <cstdint>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace dc {

class NavMeshSystem;

/// Where an agent's path stands.
enum class NavPathStatus {
  None,      ///< no destination
  Pending,   ///< the path is being worked out
  Complete,  ///< the path reaches the destination (its nearest point on the mesh)
  Partial,   ///< the destination cannot be reached; the path ends as near to it as the mesh allows
  Invalid,   ///< no path at all (the agent is not on the mesh, or there is no mesh); it stands
};

/// Moves its object over the scene's navigation mesh toward a destination, turning the object
/// toward its motion. The object's position is the agent's point on the mesh raised by
/// `baseOffset`. An agent without a destination, or one that has arrived, leaves its object
/// alone (a path follower or a script may move it) and costs next to nothing. Agents move in
/// the navigation phase of the frame, after the due sequences and delayed calls.
class NavMeshAgent : public Component {
 public:
  /// Top speed in m/s.
  float speed = 3.5f;
  /// How fast the object turns toward its motion, degrees per second.
  float angularSpeed = 120.0f;
  /// Largest change of velocity, m/s².
  float acceleration = 8.0f;
  /// The agent stops once its remaining path distance is at most this.
  float stoppingDistance = 0.0f;
  /// Height of the object above the agent's point on the mesh; a change moves the object at
  /// the next navigation phase, also while the agent stands.
  float baseOffset = 0.0f;
  /// Body radius other steering agents keep clear of.
  float radius = 0.5f;
  /// Body height.
  float height = 2.0f;
  /// While true the agent keeps its path but brakes and stands.
  bool isStopped = false;

  /// Sends the agent toward `target`, or the nearest point of the mesh to it. Calling it every
  /// frame with a moving target is cheap. False (and the agent stands) when the agent is not
  /// active and enabled, `target` is not a finite point, or there is no mesh to walk on.
  bool SetDestination(Vec3 target);
  /// The point the agent is heading for (on the mesh once the path is known); zero without one.
  Vec3 Destination() const;
  /// Distance along the path from the agent to the path's end; infinity while there is no
  /// path or it is still being worked out.
  float RemainingDistance() const;
  /// A destination is set and a complete or partial path to it is known (also after arriving).
  bool HasPath() const;
  /// The path to the latest destination is still being worked out.
  bool PathPending() const;
  /// Where the path to the latest destination stands.
  NavPathStatus PathStatus() const;
  /// Current velocity in m/s; zero while the agent stands.
  Vec3 Velocity() const;
  /// Puts the agent (and its object, raised by `baseOffset`) on the mesh point nearest to
  /// `position` and drops its path. False with a log line when no mesh is near.
  bool Warp(Vec3 position);
  /// Drops the destination and path; the agent stands where it is.
  void ResetPath();

  /// Joins the scene's navigation; the object stays where it is.
  void OnEnable() override;
  /// Leaves it: the path is dropped and the agent stands.
  void OnDisable() override;

 private:
  friend class NavMeshSystem;
  NavMeshSystem* System() const;

  // Run-time state owned by the navigation system. A copied agent (from a template) starts
  // fresh; assigning a fresh Runtime resets it.
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) = default;

    int agentSlot = -1;   // index in the system's list of enabled agents
    int movingSlot = -1;  // index in the system's list of agents walking a path
    int crowdIndex = -1;  // slot in the crowd while steering
    NavPathStatus status = NavPathStatus::None;
    bool hasDestination = false;
    bool needsResolve = false;  // destination not yet placed on the mesh (no mesh yet)
    bool needsPlan = false;     // a full path request is due
    bool hadPath = false;       // replanning near a known path: the straight way is the estimate
    bool warnedInactive = false;
    bool warnedOffMesh = false;
    bool warnedValues = false;
    Vec3 requested;  // what the caller asked for
    Vec3 target;     // requested point placed on the mesh
    uint64_t targetRef = 0;
    Vec3 planned;           // target of the crowd's current path
    float glided = 0;       // how far the target was slid along since the last full plan
    float closest = 0;      // nearest the agent came to the path's end
    float sinceCloser = 0;  // seconds since it last came closer
    bool nearEnd = false;   // steering without avoidance for the last stretch
    Vec3 pathEnd;           // end of the current path (the partial end for a partial path)
    Vec3 lastWritten;       // object position the agent set last
    float appliedOffset = 0;
    Vec3 velocity;
    float paramSpeed = -1, paramAccel = -1, paramRadius = -1, paramHeight = -1;
  };
  Runtime rt_;
};

}  // namespace dc
