// The world's picture requests: filed by the game, fulfilled by app/'s renderer.
#include "engine/ui/PreviewShot.h"

#include <algorithm>

#include "engine/scene/Object.h"

namespace dc {

uint64_t PreviewShots::Ask(PreviewShot shot) {
  shot.width = std::clamp(shot.width, 8, 1024);
  shot.height = std::clamp(shot.height, 8, 1024);
  // Ids count up from 1 and SceneUnloaded does not reset them, so an id kept from an ended scene
  // finds nothing rather than a newer request.
  const uint64_t id = nextId_++;
  requests_.push_back({id, std::move(shot), true});
  return id;
}

// Points into the vector: a later Ask or Pending may move or erase the request, so don't keep it.
PreviewShots::Request* PreviewShots::Get(uint64_t id) {
  for (Request& r : requests_)
    if (r.id == id) return &r;
  return nullptr;
}

bool PreviewShots::AskAgain(uint64_t id) {
  Request* r = Get(id);
  if (r) r->pending = true;
  return r != nullptr;
}

bool PreviewShots::IsPending(uint64_t id) const {
  for (const Request& r : requests_)
    if (r.id == id) return r.pending;
  return false;
}

std::vector<uint64_t> PreviewShots::Pending() {
  // Fulfilled requests are dropped here too, and their ids become unknown. The rest keep their
  // order, hence oldest first.
  std::erase_if(requests_, [](const Request& r) { return !r.shot.image || !r.shot.subject; });
  std::vector<uint64_t> ids;
  for (const Request& r : requests_)
    if (r.pending) ids.push_back(r.id);
  return ids;
}

const PreviewShot* PreviewShots::Find(uint64_t id) const {
  for (const Request& r : requests_)
    if (r.id == id) return &r.shot;
  return nullptr;
}

bool PreviewShots::Fulfil(uint64_t id, std::shared_ptr<Texture> picture) {
  Request* r = Get(id);
  if (!r) return false;
  // Cleared even for a null picture, so Pending doesn't list a failed draw again until AskAgain.
  r->pending = false;
  if (picture && r->shot.image) {
    r->shot.image->sprite = std::move(picture);
    r->shot.image->color = Color::White();
  }
  return true;
}

}  // namespace dc
