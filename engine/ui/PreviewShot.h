// Picture requests: an object tree drawn from a fixed camera into the texture an Image shows.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"
#include "engine/ui/Image.h"

namespace dc {

class Object;

/// What to draw and where it goes: `subject`'s tree (a template or an inactive object is drawn
/// too; inactive children below it are not) seen from `eye` looking at `target`, into a picture
/// of `width` x `height` pixels that becomes `image`'s sprite.
struct PreviewShot {
  Ref<Object> subject;
  Ref<Image> image;
  Vec3 eye{0, 2, -4};
  Vec3 target;
  /// Vertical field of view in degrees.
  float fieldOfView = 30;
  int width = 128;
  int height = 128;
  /// Fills the picture behind the subject.
  Color background{0.55f, 0.7f, 0.85f, 1};
  /// Pixels outside the circle inscribed in the picture are left clear (for round frames).
  bool round = false;
};

/// The world's picture requests. The game asks; app/'s renderer draws each pending one once and
/// hands the picture back. Until then (and for ever in a build without a renderer) the image keeps
/// whatever sprite it had, so a headless run sees no change. Requests end with their scene.
class PreviewShots : public WorldSystem {
 public:
  explicit PreviewShots(World&) {}

  /// Files `shot` as pending; returns its id (never 0). Sizes are clamped to 8..1024 pixels.
  uint64_t Ask(PreviewShot shot);
  /// Marks request `id` pending again (its subject changed); false for an unknown id.
  bool AskAgain(uint64_t id);
  /// Whether request `id` waits for its picture.
  bool IsPending(uint64_t id) const;
  /// The ids of the pending requests whose image and subject still exist, oldest first; a
  /// request whose image or subject is gone is dropped here.
  std::vector<uint64_t> Pending();
  /// The request `id`, or nullptr when unknown.
  const PreviewShot* Find(uint64_t id) const;
  /// Puts `picture` on the request's image (untinted: its tint was the fallback's) and ends its
  /// wait. A null picture (the renderer
  /// could not draw it) also ends the wait but leaves the image's sprite alone. False for an
  /// unknown id.
  bool Fulfil(uint64_t id, std::shared_ptr<Texture> picture);

  void SceneUnloaded(World&) override { requests_.clear(); }

 private:
  struct Request {
    uint64_t id;
    PreviewShot shot;
    bool pending;
  };
  Request* Get(uint64_t id);
  std::vector<Request> requests_;
  uint64_t nextId_ = 1;
};

}  // namespace dc
