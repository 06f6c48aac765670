// Immediate-mode pictures drawn over the whole interface for one frame.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"

namespace dc {

/// One full-screen or partial picture drawn over everything this frame.
struct OverlayDraw {
  Rect rect;  ///< screen pixels, top-left origin, y down
  /// Never null.
  std::shared_ptr<const Texture> texture;
  Color color;  ///< the drawing colour when it was drawn
};

/// Immediate-mode drawing for OnGUI hooks (the ad manager's loading covers). Draws go to the
/// current world's UiSystem, which drops them when the next OnGUI phase begins; app/ draws the
/// list after each frame (UiSystem::OverlayDraws), above every canvas.
class Overlay {
 public:
  /// Draws `texture` into `rect` in the current drawing colour; a missing texture draws
  /// nothing (logged once per world).
  static void DrawTexture(Rect rect, std::shared_ptr<const Texture> texture);
  /// The drawing colour; opaque white at the start of every OnGUI phase.
  static void SetColor(Color color);
  /// The current drawing colour.
  static Color GetColor();

  /// Words a picture stands for, printed in the interface's font on a panel over it wherever the
  /// overlay draws it (a loading cover's "LOADING AD"); lines break at '\n'. Kept for the run.
  struct Caption {
    std::string text;
    Color color = Color::White();
  };
  /// Gives `picture` its caption (an empty text takes it away).
  static void SetCaption(const Texture& picture, Caption caption);
  /// The caption of `picture`, or null.
  static const Caption* CaptionOf(const Texture& picture);
};

}  // namespace dc
