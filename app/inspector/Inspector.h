// The F1 developer inspector: objects, components, systems and scheduled work in Dear ImGui.
#pragma once

#include <array>

#include "app/render/SceneRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace dc {

class World;

/// What the last frames cost, for the inspector.
struct FrameStats {
  static constexpr int kHistory = 120;
  std::array<float, kHistory> frameMs{};  ///< ring of whole-frame times
  int head = 0;
  float stepMs = 0;  ///< World::Step
  float drawMs = 0;  ///< collecting and drawing the world
  float uiMs = 0;    ///< interface and inspector
  RenderStats render;
  bool vsync = false;
  /// Appends one frame's time.
  void Push(float ms) {
    frameMs[head] = ms;
    head = (head + 1) % kHistory;
  }
};

/// The developer inspector (F1): the scene tree with active states, the selected object's
/// components and transform, the store's keys and values, running sequences and delayed calls,
/// the time scale and the frame cost. It only reads the game, except where a developer edits a
/// value in it.
class Inspector {
 public:
  /// Shown (F1 toggles it; its windows' close boxes clear it).
  bool visible = false;
  /// Records the inspector's windows into the current ImGui frame when visible.
  void Draw(World& world, const FrameStats& stats);

 private:
  void Tree(Object& o);
  void Details(World& world);

  Ref<Object> selected_;
  bool showInactive_ = true;
};

}  // namespace dc
