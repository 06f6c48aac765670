// Screen size and the interface's reference resolution.
#include "engine/input/Screen.h"

namespace dc {
namespace {
// Keeps the screen size and orientation in file-wide variables read by the static getters. Set()
// replaces all three and raises a size of zero or less to 1, so dividing by either dimension is
// defined.
int g_width = 1280;
int g_height = 720;
ScreenOrientation g_orientation = ScreenOrientation::LandscapeLeft;
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
ScreenOrientation Screen::Orientation() { return g_orientation; }
void Screen::Set(int width, int height, ScreenOrientation orientation) {
  g_width = width > 0 ? width : 1;
  g_height = height > 0 ? height : 1;
  g_orientation = orientation;
}

}  // namespace dc
