// Fuzz target: PNG bytes from anywhere (the network included) through the texture decoder.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/render/Texture.h"

/// Decodes the input; a texture that comes back must hold exactly its pixels.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto texture = dc::Texture::DecodePng(std::span<const std::uint8_t>(data, size), "fuzz", &error);
  if (texture) {
    const auto expected = static_cast<std::size_t>(texture->Width()) * texture->Height() * 4;
    if (texture->Pixels().size() != expected || texture->Width() > dc::Texture::kMaxDimension ||
        texture->Height() > dc::Texture::kMaxDimension)
      std::abort();
  } else if (error.empty()) {
    std::abort();  // a refusal always says why
  }
  return 0;
}
