// Paints the engine's retained interface draw list on ImGui draw lists.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"

#include "app/render/TextureCache.h"
#include "app/ui/ImGuiLayer.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/UiSystem.h"

struct ImDrawList;
struct ImFont;

namespace dc {

class World;
class Text;
class Image;
class Minimap;
class Object;
class Graphic;
class PlayCues;
class Camera;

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
  /// A short shake of the view after the player was hit: a small offset in view space (metres),
  /// zero when no hit is recent.
  Vec3 ViewShake(World& world) const;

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
  // An overlay picture's caption on a panel over it.
  void DrawCaption(ImDrawList* dl, const Overlay::Caption& caption, const Rect& over, Color tint);
  void DrawShape(ImDrawList* dl, const Graphic& g, const Rect& rect, float canvasScale, Color c);
  void DrawImage(ImDrawList* dl, const Image& image, const UiDrawItem& item);
  void DrawShine(ImDrawList* dl, const UiDrawItem& item);
  void DrawMinimap(ImDrawList* dl, const Minimap& map, bool hasBackground);
  // The north badge on the rim of the map drawn round (cx, cy) with `radius` (pixels); `north`
  // is north's direction on the map (x right, y up).
  void DrawNorthMarker(ImDrawList* dl, float cx, float cy, float radius, Vec2 north);
  // Chevrons over the level's targets in view and, at the screen's edge, pointers toward the
  // three nearest out of view.
  void DrawPointers(ImDrawList* dl, const PlayCues& cues, const Minimap& map);
  // Health bars over the beasts in the current fight, rising damage numbers for every hit and
  // the gains earned.
  void DrawFightFeedback(ImDrawList* dl, World& world, const PlayCues& cues, const Object* player);
  // Rising "+N" where points or progress were earned.
  void DrawGains(ImDrawList* dl, Camera& cam, const PlayCues& cues, float k, double now);

  ImGuiLayer& imgui_;
  TextureCache& textures_;
  float scale_ = 1;
  std::vector<Piece> pieces_;
  struct Hit {
    Vec3 where;
    float amount;
    double at;
    bool player;
  };
  std::unordered_map<uint64_t, float> lastHealth_;  // object id -> health last frame
  std::vector<Hit> hits_;
  double lastPlayerHit_ = -10;
  std::vector<Rect> busy_;  // screen rectangles the interface covers this frame
  std::vector<Object*> targets_;  // the level's targets this frame
  std::vector<float> lineWidths_;
  TextFlow flow_;
};

}  // namespace dc
