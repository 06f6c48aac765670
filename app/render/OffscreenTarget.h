// An offscreen framebuffer the size of the window, for screenshots.
#pragma once

#include "app/render/Gl.h"

namespace dc {

/// A colour and depth framebuffer the size of the window, for frames that are read back rather
/// than shown (screenshots), so the result never depends on the window being visible;
/// multisampled (4x) where the driver allows, like the window.
class OffscreenTarget {
 public:
  OffscreenTarget() = default;
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  /// Creates (or re-creates) the buffers; false when the driver refuses them.
  bool Create(int width, int height);
  /// The framebuffer to bind for drawing; 0 until Create succeeded.
  GLuint Framebuffer() const { return fbo_; }
  /// Resolves the samples drawn so far and returns the framebuffer to read pixels from.
  GLuint Resolve();

 private:
  void Destroy();
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  GLuint resolveFbo_ = 0, resolveColor_ = 0;
  int samples_ = 0, width_ = 0, height_ = 0;
};

}  // namespace dc
