// An offscreen framebuffer the size of the window, for screenshots.
#pragma once

#include "app/render/Gl.h"

namespace dc {

/// A colour and depth framebuffer the size of the window, for frames that are read back rather
/// than shown (screenshots), so the result never depends on the window being visible.
class OffscreenTarget {
 public:
  OffscreenTarget() = default;
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  /// Creates (or re-creates) the buffers; false when the driver refuses them.
  bool Create(int width, int height);
  /// The framebuffer to bind for drawing and reading; 0 until Create succeeded.
  GLuint Framebuffer() const { return fbo_; }

 private:
  void Destroy();
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace dc
