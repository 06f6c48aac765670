// Reads back a frame and writes it as a PNG.
#include "app/render/Screenshot.h"

#include <cstdint>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "app/render/Gl.h"
#include "engine/services/Log.h"

namespace dc {

bool SaveScreenshot(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  // RGBA is the one read-back format OpenGL ES always accepts (RGB is an error there).
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  // Errors left by earlier drawing are not the read-back's (the flags are sticky); a lost
  // context reports forever, hence the bound.
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  GLint readFbo = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFbo);
  glReadBuffer(readFbo ? GL_COLOR_ATTACHMENT0 : GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    LogError("screenshot: reading the frame failed (GL error " + std::to_string(e) + ")");
    return false;
  }
  // GL's rows start at the bottom; a PNG's at the top. Alpha is dropped: the frame is opaque.
  const size_t row = static_cast<size_t>(width) * 3;
  std::vector<uint8_t> flipped(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    const uint8_t* from = pixels.data() + static_cast<size_t>(height - 1 - y) * width * 4;
    uint8_t* to = flipped.data() + static_cast<size_t>(y) * row;
    for (int x = 0; x < width; ++x, from += 4, to += 3) {
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
    }
  }
  if (!stbi_write_png(path.c_str(), width, height, 3, flipped.data(), static_cast<int>(row))) {
    LogError("screenshot: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace dc
