// A skin-changer zone's offered skin and how it goes onto the crocodile's shared materials.
#include "creatures/materialChangerscpt.h"

#include "creatures/PlayHost.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/services/Log.h"

namespace dc {

namespace {

void PutTexture(const std::shared_ptr<Material>& material, const std::shared_ptr<Texture>& texture,
                const char* what, const std::string& zone) {
  if (!material) {
    LogWarning("materialChangerscpt on '" + zone + "': the crocodile has no " + what +
               " material to retexture");
    return;
  }
  // A zone without a texture would leave the crocodile plain; keep the skin it has instead.
  if (!texture) {
    LogWarning("materialChangerscpt on '" + zone + "': no " + what + " texture set; skin kept");
    return;
  }
  material->mainTexture = texture;
}

}  // namespace

void materialChangerscpt::MaterialChanged() {
  const std::string& zone = GameObject().Name();
  PlayHost& host = play_host::Of(*this);
  PutTexture(host.CrocodileBodyMaterial(), Bodytexture, "body", zone);
  PutTexture(host.CrocodileEyeMaterial(), Eyetexture, "eye", zone);
}

}  // namespace dc
