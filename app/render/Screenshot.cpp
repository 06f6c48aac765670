// Reads back a frame and writes it as a PNG.
#include "app/render/Screenshot.h"

#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "app/render/Gl.h"
#include "engine/services/Log.h"

namespace dc {

bool SaveScreenshot(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows start at the bottom; a PNG's at the top.
  const size_t row = static_cast<size_t>(width) * 3;
  std::vector<uint8_t> flipped(pixels.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels.data() + (height - 1 - y) * row, row, flipped.data() + y * row);
  if (!stbi_write_png(path.c_str(), width, height, 3, flipped.data(), static_cast<int>(row))) {
    LogError("screenshot: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace dc
