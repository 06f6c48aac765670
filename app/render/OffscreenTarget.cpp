// The screenshot framebuffer: multisampled where the driver offers it, resolved for reading.
#include "app/render/OffscreenTarget.h"

#include <algorithm>

namespace dc {

// Holds a framebuffer for frames that are read back. Create drops any earlier buffers, then tries
// a multisampled target with a second single-sample one beside it, and falls back to one plain
// target. The caller draws into Framebuffer() and calls Resolve before reading; samples_ tells
// Resolve whether a copy is needed.
OffscreenTarget::~OffscreenTarget() { Destroy(); }

// Zeroing the names makes repeated calls harmless, which Create relies on before its first attempt
// and after a failed one.
void OffscreenTarget::Destroy() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
  if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
  fbo_ = color_ = depth_ = resolveFbo_ = resolveColor_ = 0;
  samples_ = 0;
}

namespace {

// Zero samples gives ordinary storage, so one path serves both kinds. The names are written even
// when the result is incomplete, so that Destroy can free them. Framebuffer 0 is left bound.
bool MakeTarget(int width, int height, int samples, bool depth, GLuint& fbo, GLuint& color,
                GLuint& depthBuffer) {
  glGenRenderbuffers(1, &color);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  if (depth) {
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width,
                                     height);
  }
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  if (depth)
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return ok;
}

}  // namespace

bool OffscreenTarget::Create(int width, int height) {
  Destroy();
  width_ = width;
  height_ = height;
  // A driver that reports 8 gets 4 samples; one that reports 2 gets 2.
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Four samples smooth the edges as the window's own multisampling does; a driver without
  // multisampled buffers gets a plain one.
  for (int samples : {std::min(4, static_cast<int>(maxSamples)), 0}) {
    if (samples < 0) continue;
    // Never written, because the resolve target is made without depth.
    GLuint unused = 0;
    if (MakeTarget(width, height, samples, true, fbo_, color_, depth_) &&
        (samples == 0 || MakeTarget(width, height, 0, false, resolveFbo_, resolveColor_, unused))) {
      samples_ = samples;
      return true;
    }
    // Frees the half-made attempt before the next one overwrites its names.
    Destroy();
    width_ = width;
    height_ = height;
  }
  return false;
}

// GL cannot read pixels straight from a multisampled framebuffer. A plain one is returned as it
// is.
GLuint OffscreenTarget::Resolve() {
  if (samples_ == 0 || !resolveFbo_) return fbo_;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  // Source and destination rectangles must match in size when samples are resolved. Depth is not
  // copied.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Unbinds both the read and the draw side, so the caller has to bind the returned framebuffer
  // itself.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return resolveFbo_;
}

}  // namespace dc
