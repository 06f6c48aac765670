// Draws the world's pending picture requests into textures, read back from an offscreen target.
#include "app/render/PreviewRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/render/WorldPainter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/ui/PreviewShot.h"

namespace dc {
namespace {

// Fulfil takes the ids of the waiting shots and, for each, walks the subject's object tree with
// Visit, which feeds a private SceneRenderer. It then renders into the offscreen target, reads the
// pixels back and hands them over as a texture, with ToTexturePixels putting them into texture
// layout on the way. The renderer and the target are kept between calls, and the target is rebuilt
// only when a shot's size differs from the last one. Every id taken from the list is answered,
// with a null texture when drawing fails.
Rgba ToRgba(Color c) { return {c.r, c.g, c.b, c.a}; }

// GL's rows start at the bottom, a texture's at the top; a round picture clears its corners
// (with a pixel of soft edge).
std::vector<uint8_t> ToTexturePixels(const std::vector<uint8_t>& gl, int w, int h, bool round) {
  std::vector<uint8_t> out(gl.size());
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(gl.data() + static_cast<size_t>(h - 1 - y) * row, row,
                out.data() + static_cast<size_t>(y) * row);
  // Blending writes alpha as well as colour, so see-through meshes can leave less than 255 behind;
  // the picture itself is opaque.
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
  if (round) {
    const float cx = 0.5f * static_cast<float>(w), cy = 0.5f * static_cast<float>(h);
    const float r = 0.5f * static_cast<float>(std::min(w, h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
        // For a 4x4 picture r is 2: the corner pixel's centre lies 2.12 from the middle and gets
        // 0, while its neighbour at (1, 0) lies 1.58 away and gets 0.42, an alpha of 106.
        const float cover = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        out[(static_cast<size_t>(y) * w + x) * 4 + 3] = static_cast<uint8_t>(255 * cover);
      }
  }
  return out;
}

}  // namespace

// Works depth first, multiplying each local transform onto its parent's. It uses renderer_
// unchecked, so Fulfil must have built it before.
void PreviewRenderer::Visit(const Object& o, const Mat4& parent) {
  // The subject may be a template or inactive as a whole; below it, what is switched off stays
  // off (a prop's unbroken look, not its pieces).
  const Mat4 world = parent * Mat4::TRS(o.LocalPosition(), o.LocalRotation(), o.LocalScale());
  for (const auto& c : o.Components()) {
    if (c->IsDestroyed() || !c->Enabled()) continue;
    const auto* mr = dynamic_cast<const MeshRenderer*>(c.get());
    if (!mr) continue;
    DrawItem d;
    d.shape = ShapeOf(mr->shape);
    if (mr->mesh) d.mesh = renderer_->MeshId(mr->mesh);
    d.model = world;
    // Only the first material counts; without one the item keeps DrawItem's white colour and no
    // texture.
    if (const Material* m = mr->materials.empty() ? nullptr : mr->materials.front().get()) {
      d.color = ToRgba(m->color);
      d.texture = m->mainTexture ? textures_.Get(m->mainTexture) : 0;
      d.uvScale = m->mainTextureScale;
      d.uvOffset = m->mainTextureOffset;
    }
    renderer_->Add(d);
  }
  for (const Object* child : o.Children())
    if (child->ActiveSelf()) Visit(*child, world);
}

void PreviewRenderer::Fulfil(World& world) {
  PreviewShots* shots = world.FindSystem<PreviewShots>();
  if (!shots) return;
  // A copy, so the loop does not depend on what answering a shot does to the list.
  const std::vector<uint64_t> pending = shots->Pending();
  if (pending.empty()) return;
  if (!renderer_ && !broken_) {
    renderer_ = std::make_unique<SceneRenderer>();
    // A picture is a few metres across: a small shadow map covers it finely.
    if (!renderer_->Init(textures_.RepeatSampler(), 512)) {
      LogError("previews: the renderer did not start; menu pictures keep their swatches");
      broken_ = true;
      renderer_.reset();
    }
  }
  for (uint64_t id : pending) {
    const PreviewShot* shot = shots->Find(id);
    if (broken_ || !shot || !shot->subject) {
      shots->Fulfil(id, nullptr);
      continue;
    }
    const int w = shot->width, h = shot->height;
    if (w != targetWidth_ || h != targetHeight_) {
      // Zeroed before Create, so that after a failure the next shot of this size tries again
      // instead of drawing into missing buffers.
      targetWidth_ = targetHeight_ = 0;
      if (!target_.Create(w, h)) {
        LogError("previews: no " + std::to_string(w) + "x" + std::to_string(h) +
                 " offscreen framebuffer; the picture keeps its swatch");
        shots->Fulfil(id, nullptr);
        continue;
      }
      targetWidth_ = w;
      targetHeight_ = h;
    }
    renderer_->Clear();
    const Object& subject = *shot->subject;
    // The walk starts from a fresh matrix: the subject's own local transform counts, that of its
    // ancestors does not.
    Visit(subject, Mat4{});
    SceneView v;
    v.eye = shot->eye;
    v.focus = shot->target;
    v.view = Mat4::LookAt(shot->eye, shot->target, Vec3::Up());
    v.projection = Mat4::Perspective(shot->fieldOfView, static_cast<float>(w) / h, 0.1f, 200);
    v.skyTop = v.skyHorizon = ToRgba(shot->background);
    v.fogStart = 150;
    v.fogEnd = 200;
    // 16 units over 512 texels gives 32 shadow texels per unit.
    v.shadowRadius = 8;
    // Drops errors left by earlier GL work, so the check after the read-back blames only this
    // picture. The limit of 16 keeps a context that reports errors endlessly from hanging the
    // loop.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    renderer_->Render(v, w, h, target_.Framebuffer());
    glBindFramebuffer(GL_FRAMEBUFFER, target_.Resolve());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
      LogError("previews: drawing " + subject.Name() + " failed (GL error " + std::to_string(e) +
               "); the picture keeps its swatch");
      shots->Fulfil(id, nullptr);
      continue;
    }
    shots->Fulfil(id, Texture::FromRGBA(w, h, ToTexturePixels(pixels, w, h, shot->round),
                                        "preview_" + subject.Name()));
  }
}

}  // namespace dc
