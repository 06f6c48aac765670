// Screen size and the interface's reference resolution.
#pragma once

namespace dc {

/// Orientation of the screen as the device reports it.
enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight };

/// The size of the game's screen in pixels. The desktop frontend sets it from the window; the
/// headless runner keeps the 1280x720 reference.
class Screen {
 public:
  static int Width();
  static int Height();
  static ScreenOrientation Orientation();
  static void Set(int width, int height, ScreenOrientation orientation);
};

}  // namespace dc
