// Materials (colour, main texture, tiling) and the library of named ones.
#include "engine/render/Material.h"

#include <algorithm>

namespace dc {

std::shared_ptr<Material> MaterialLibrary::Get(std::string_view name) {
  if (auto m = Find(name)) return m;
  materials_.push_back(std::make_shared<Material>(std::string(name)));
  return materials_.back();
}

std::shared_ptr<Material> MaterialLibrary::Find(std::string_view name) const {
  for (const auto& m : materials_)
    if (m->name == name) return m;
  return nullptr;
}

void MaterialLibrary::SceneUnloaded(World&) {
  std::erase_if(materials_, [](const std::shared_ptr<Material>& m) { return !m->keepAcrossLoads; });
}

}  // namespace dc
