// Paints the engine's retained interface draw list on ImGui draw lists.
#pragma once

#include <vector>

#include "app/render/TextureCache.h"
#include "app/ui/ImGuiLayer.h"
#include "engine/ui/UiSystem.h"

struct ImDrawList;
struct ImFont;

namespace dc {

class World;
class Text;
class Image;
class Minimap;
class Graphic;

/// Draws the world's retained interface with ImGui draw lists, under the inspector: panels,
/// labels with their colour runs (wrapped and aligned in their rectangle), images with their
/// fill amount and method, button tints and shines, the minimap with its markers, and last the
/// overlay pictures of this frame's OnGUI. Rectangles arrive in screen pixels; `pixelsToPoints`
/// turns them into ImGui's units (1 unless the screen has a high density).
class UiPainter {
 public:
  UiPainter(ImGuiLayer& imgui, TextureCache& textures) : imgui_(imgui), textures_(textures) {}
  /// Records this frame's interface into ImGui's background draw list; call between
  /// ImGuiLayer::NewFrame and Render.
  void Draw(World& world, float pixelsToPoints);

 private:
  struct Piece {
    const char* begin;
    const char* end;
    ImFont* font;
    unsigned color;
    float x;
    float width;
    int line;
  };
  void DrawText(ImDrawList* dl, const Text& text, const UiDrawItem& item);
  void DrawShape(ImDrawList* dl, const Graphic& g, const Rect& rect, float canvasScale, Color c);
  void DrawImage(ImDrawList* dl, const Image& image, const UiDrawItem& item);
  void DrawShine(ImDrawList* dl, const UiDrawItem& item);
  void DrawMinimap(ImDrawList* dl, const Minimap& map, bool hasBackground);
  // Chevrons over marked creatures in view and, at the screen's edge, pointers toward the three
  // nearest marked ones out of view.
  void DrawPointers(ImDrawList* dl, World& world, const Minimap& map);

  ImGuiLayer& imgui_;
  TextureCache& textures_;
  float scale_ = 1;
  std::vector<Piece> pieces_;
  std::vector<float> lineWidths_;
};

}  // namespace dc
