// Reads back a frame and writes it as a PNG.
#pragma once

#include <string>

namespace dc {

/// Reads colour attachment 0 of the bound framebuffer (`width` x `height` pixels) and writes it to
/// `path` as an RGB PNG, top row first. False (logged) when the frame cannot be read or the
/// file cannot be written.
bool SaveScreenshot(const std::string& path, int width, int height);

}  // namespace dc
