// What a frame asked of the GPU, per pass: draws, triangles, instances, state calls, bytes.
#pragma once

namespace dc {

/// What one pass of a frame asked of the GPU.
struct PassStats {
  int draws = 0;
  long triangles = 0;
  int instances = 0;
  /// GL calls that change state: programs, binds, attribute pointers, enables, blend, depth and
  /// cull settings, uniforms.
  int stateChanges = 0;
  /// Bytes of buffer data sent.
  long bytes = 0;
  /// Adds `o`'s counts to these.
  PassStats& operator+=(const PassStats& o) {
    draws += o.draws;
    triangles += o.triangles;
    instances += o.instances;
    stateChanges += o.stateChanges;
    bytes += o.bytes;
    return *this;
  }
};

/// Counts of the last frame, per pass (the inspector and bench_render show them).
struct RenderStats {
  PassStats shadow;  ///< the sun's shadow map
  PassStats main;    ///< sky, solids, water, see-through meshes, particles
  PassStats hud;     ///< the interface (Dear ImGui); filled by whoever draws it
  int particles = 0;
  int items = 0;   ///< meshes handed to the renderer
  int culled = 0;  ///< of those, left out of the main pass (outside the view)
  /// The three passes together.
  PassStats Total() const {
    PassStats t = shadow;
    t += main;
    t += hud;
    return t;
  }
};

}  // namespace dc
