// The frame's framebuffers: the multisampled one the world is drawn into and the plain one it
// resolves into.
#pragma once

#include "app/render/Gl.h"

namespace dc {

/// A colour and depth framebuffer for the world, multisampled (4x) where the driver allows, and
/// the plain one its samples resolve into, where the interface is drawn over the picture (ImGui
/// smooths its own edges) and from which the window is filled, a screenshot or a preview read.
class OffscreenTarget {
 public:
  OffscreenTarget() = default;
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  /// Creates (or re-creates) the buffers; false when the driver refuses them.
  bool Create(int width, int height);
  /// Keeps the buffers `width` × `height`, re-creating them only when the size changed; false
  /// when the driver refuses them.
  bool Fit(int width, int height);
  /// The framebuffer to bind for drawing; 0 until Create succeeded.
  GLuint Framebuffer() const { return fbo_; }
  /// Resolves the samples drawn so far and returns the plain framebuffer holding them.
  GLuint Resolve();
  /// The plain framebuffer (what Resolve returns) without resolving again.
  GLuint Resolved() const { return samples_ && resolveFbo_ ? resolveFbo_ : fbo_; }
  /// Copies the plain framebuffer into the window's own (framebuffer 0), the same size.
  void Present() const;

 private:
  void Destroy();
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  GLuint resolveFbo_ = 0, resolveColor_ = 0;
  int samples_ = 0, width_ = 0, height_ = 0;
};

}  // namespace dc
