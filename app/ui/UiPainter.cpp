// Paints the engine's retained interface draw list on ImGui draw lists.
#include "app/ui/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "app/frontend/UiGeometry.h"
#include "app/ui/UiIcons.h"
#include "engine/ui/Button.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Minimap.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/ui/Canvas.h"
#include "engine/input/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/ButtonShine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"
#include "engine/camera/MinimapMarker.h"
#include "play/PlayCues.h"

namespace dc {
namespace {

// ImGui saturates the channels to 0..1 as it converts, so a tint product above 1 ends at 255
// instead of wrapping round.
ImU32 ToU32(Color c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }

// Red sits in the top byte and alpha in the lowest: 0xFF8000FF gives red 255, green 128, blue 0,
// alpha 255. IM_COL32 then puts the channels in ImGui's own order, so a packed colour must pass
// through here before it reaches a draw list.
ImU32 PackedToU32(uint32_t rgba) {
  return IM_COL32(rgba >> 24 & 0xff, rgba >> 16 & 0xff, rgba >> 8 & 0xff, rgba & 0xff);
}

// The texture name itself travels inside the ImTextureID; widening to intptr_t first gives the
// cast an integer of pointer width.
ImTextureID TexId(GLuint t) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(t)); }

// The button a graphic belongs to: on its object or a few levels up, inside its canvas.
const Button* OwningButton(const Object* o) {
  // Looks at the object and at most three ancestors. The button test comes before the canvas test,
  // so a button on the canvas object itself is still found, while one above that canvas is not.
  for (int depth = 0; o && depth < 4; ++depth, o = o->Parent()) {
    if (const Button* b = o->GetComponent<Button>()) return b;
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

// A label's smallest size when it sets none, as a share of its size.
constexpr float kDefaultMinShare = 0.6f;

// A pressed button and everything on it shrink a little about the button's centre.
constexpr float kPressScale = 0.92f;

Rect Shrunk(Rect r, Vec2 c, float k) {
  return {c.x + (r.x - c.x) * k, c.y + (r.y - c.y) * k, r.width * k, r.height * k};
}

}  // namespace

// Works in three steps: FitText breaks the runs into placed pieces at a size that suits the box,
// the pieces are copied with font and colour into pieces_, and then backing, rim and letters are
// drawn from that list. The pieces point into the text of the runs, so they are good just for this
// call; pieces_, flow_ and lineWidths_ are scratch members that the next label overwrites.
void UiPainter::DrawText(ImDrawList* dl, const Text& text, const UiDrawItem& item) {
  const std::vector<TextRun>& runs = text.Runs();
  if (runs.empty()) return;
  // From the label's own units to pixels: the item's canvas scale, then pixels to points. The
  // floor of 1 keeps the font size positive for tiny scales.
  float px = std::max(1.0f, text.fontSize * item.scale * scale_);
  float lineHeight = px * kLineSpacing;
  const float x0 = item.rect.x * scale_, y0 = item.rect.y * scale_;
  const float w = item.rect.width * scale_, h = item.rect.height * scale_;
  const Color tint = item.tint;

  // Words flow across the runs; a label too big for its box shrinks to its smallest size, then
  // wraps (TextFit).
  const float minPx = std::max(1.0f, (text.minFontSize > 0 ? text.minFontSize
                                                           : text.fontSize * kDefaultMinShare) *
                                         item.scale * scale_);
  // FitText measures through this callback, so its line breaks come from the same fonts that draw
  // the letters. A missing font measures as zero width.
  const TextMeasure measure = [this](std::string_view word, bool bold, float size) {
    ImFont* f = imgui_.Font(size, bold);
    return f ? f->CalcTextSizeA(size, FLT_MAX, 0, word.data(), word.data() + word.size()).x : 0;
  };
  FitText(runs, w, h, px, minPx, measure, flow_);
  // The fit may settle on a smaller size than was asked for, so size and line height are taken
  // again before fonts are picked and lines are placed.
  px = flow_.px;
  lineHeight = px * kLineSpacing;
  pieces_.clear();
  for (const TextPiece& tp : flow_.pieces) {
    const TextRun& run = runs[tp.run];
    // On a label's own backing every colour run stays readable.
    const Color ink = text.backdrop.a > 0.3f ? ReadableOn(run.color, text.backdrop) : run.color;
    pieces_.push_back({run.text.data() + tp.begin, run.text.data() + tp.end,
                       imgui_.Font(px, run.bold || text.bold), ToU32(ink * tint), tp.x, tp.width,
                       tp.line});
  }
  lineWidths_ = flow_.lineWidths;
  const int line = flow_.Lines() - 1;

  const int lines = line + 1;
  const float totalHeight = lines * lineHeight;
  // The alignment value is read as a 3 by 3 grid, row by row. Value 5 gives column 5 % 3 * 0.5 = 1
  // (right) and row 5 / 3 * 0.5 = 0.5 (middle); the division is an integer one. Reordering the
  // enum would move labels.
  const int a = static_cast<int>(text.alignment);
  const float column = a % 3 * 0.5f, row = a / 3 * 0.5f;
  // Half of the extra line spacing goes above the letters, so a single line sits in the middle of
  // its line height.
  const float top = y0 + (h - totalHeight) * row + (lineHeight - px) * 0.5f;
  if (text.backdrop.a > 0 && !pieces_.empty()) {
    // The backing hugs the widest line, with a margin of a third of the font size.
    float widest = 0;
    for (float lw : lineWidths_) widest = std::max(widest, lw);
    if (widest > 0) {
      // At a font size of 20 pixels m is 8: the plate reaches 8 pixels past the widest line on
      // both sides, and 4 above and below the block of lines.
      const float m = px * 0.4f;
      const float bx = x0 + (w - widest) * column - m;
      const float by = top - (lineHeight - px) * 0.5f - m * 0.5f;
      Color bc = text.backdrop;
      // The backing fades with the item's tint but keeps its own hue, the one ReadableOn was given
      // for the runs above.
      bc.a *= tint.a;
      dl->AddRectFilled({bx, by}, {bx + widest + 2 * m, by + totalHeight + m}, ToU32(bc),
                        px * 0.5f);
    }
  }
  // The clip is a font size wider than the box on all sides, so rims and overhanging letters are
  // not cut at its edge. The last argument intersects it with the clip already in force.
  dl->PushClipRect({x0 - px, y0 - px}, {x0 + w + px, y0 + h + px}, true);
  if (text.outlineWidth > 0 && text.color.a * tint.a > 0.05f) {
    // A dark rim in eight directions keeps light text legible on any ground.
    Color oc = text.outlineColor;
    oc.a *= text.color.a * tint.a;
    const ImU32 rim = ToU32(oc);
    const float d = std::max(1.0f, text.outlineWidth * item.scale * scale_);
    // All rims are drawn before the first letter. In a single loop the rim of one piece would
    // darken the end of the piece before it.
    for (const Piece& piece : pieces_) {
      const float lx = std::round(x0 + (w - lineWidths_[piece.line]) * column + piece.x);
      const float ly = std::round(top + piece.line * lineHeight);
      for (int k = 0; k < 8; ++k) {
        const float ang = static_cast<float>(k) * kPi / 4;
        dl->AddText(piece.font, px, {lx + std::cos(ang) * d, ly + std::sin(ang) * d}, rim,
                    piece.begin, piece.end);
      }
    }
  }
  for (const Piece& piece : pieces_) {
    const float lx = x0 + (w - lineWidths_[piece.line]) * column + piece.x;
    // Rounding to whole pixels keeps letters crisp. The rim loop rounds the same sums, so the rim
    // stays centred on its letter; change both together.
    dl->AddText(piece.font, px, {std::round(lx), std::round(top + piece.line * lineHeight)},
                piece.color, piece.begin, piece.end);
  }
  dl->PopClipRect();
}

// Sizes the panel from its text: the lines are measured once at the full font size, shrunk by a
// common factor if the widest is too long, and the panel is then built round the result. The
// rectangle comes in interface units and is turned into pixels here.
void UiPainter::DrawCaption(ImDrawList* dl, const Overlay::Caption& caption, const Rect& over,
                            Color tint) {
  // One of the interface's panels, centred on the picture, with the lines in the display font;
  // sized by the picture's shorter side so it reads alike in portrait and landscape.
  const float k = std::min(over.width, over.height) / 720 * scale_;
  const float px = 40 * k, line = px * kLineSpacing;
  // Starts with one empty line so that lines.back() is valid from the first character. Empty text
  // therefore gives one blank line, and a trailing newline adds a blank line to the panel's
  // height.
  std::vector<std::string> lines(1);
  for (char c : caption.text) {
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  // On a 1280 by 720 picture with scale_ 1, k is 1 and this is 1280 * 0.86 - 48 = 1052.8 pixels.
  const float maxW = over.width * scale_ * 0.86f - 48 * k;
  ImFont* font = imgui_.Font(px, true);
  float size = px, widest = 0;
  for (const std::string& l : lines) widest = std::max(widest, font->CalcTextSizeA(px, FLT_MAX, 0, l.c_str()).x);
  if (widest > maxW && widest > 0) size = px * maxW / widest;
  // A floor of 300 units keeps a short word from getting a sliver of a panel. The added 96 leaves
  // 48 on both sides, and the 72 in the height leaves 36 above and below.
  const float w = std::max(widest * size / px, 300 * k) + 96 * k;
  const float h = static_cast<float>(lines.size()) * line * size / px + 72 * k;
  const Vec2 c{(over.x + over.width / 2) * scale_, (over.y + over.height / 2) * scale_};
  const ImVec2 mn{c.x - w / 2, c.y - h / 2}, mx{c.x + w / 2, c.y + h / 2};
  // Three faint layers, the largest first, lie over one another. Near the panel all three add up
  // and further out fewer do, which gives the soft edge.
  for (int i = 3; i >= 1; --i) {
    const float g = static_cast<float>(i) * 3 * k;
    dl->AddRectFilled({mn.x - g, mn.y - g + 6 * k}, {mx.x + g, mx.y + g + 6 * k},
                      ToU32({0, 0, 0, 0.12f * tint.a}), 24 * k + g);
  }
  dl->AddRectFilled(mn, mx, ToU32(Color{0.08f, 0.2f, 0.15f, 0.97f} * tint), 24 * k);
  dl->AddRect(mn, mx, ToU32(caption.color * tint), 24 * k, 0, std::max(1.5f, 3 * k));
  // The font is asked for again at the final size, and the lines are measured again with it below,
  // so centring uses the widths that are really drawn.
  ImFont* drawn = imgui_.Font(size, true);
  float y = mn.y + 36 * k;
  for (const std::string& l : lines) {
    const float lw = drawn->CalcTextSizeA(size, FLT_MAX, 0, l.c_str()).x;
    dl->AddText(drawn, size, {std::round(c.x - lw / 2), std::round(y)}, ToU32(caption.color * tint),
                l.c_str());
    y += line * size / px;
  }
}

// Shared by panels and by images without a sprite. Shadow, fill and outline go down in that order,
// all with the same corner radius, and canvasScale carries the design sizes to the canvas before
// scale_ makes pixels of them.
void UiPainter::DrawShape(ImDrawList* dl, const Graphic& g, const Rect& rect, float canvasScale,
                          Color c) {
  const ImVec2 mn{rect.x * scale_, rect.y * scale_};
  const ImVec2 mx{(rect.x + rect.width) * scale_, (rect.y + rect.height) * scale_};
  const float k = canvasScale * scale_;
  // The radius is capped at half the shorter side: a 100 by 40 shape asking for 30 gets 20 and
  // becomes a pill.
  const float radius =
      std::min(g.cornerRadius * k, std::min(std::fabs(mx.x - mn.x), std::fabs(mx.y - mn.y)) * 0.5f);
  if (g.shadow && c.a > 0.05f) {
    // A soft shadow: a few widening layers offset downward.
    const float off = std::max(2.0f, 4 * k);
    // The layers grow by 4.5, 3 and 1.5 units, and their corner radius grows as much, so the
    // shadow's corners stay concentric with the shape's.
    for (int i = 3; i >= 1; --i) {
      const float grow = static_cast<float>(i) * 1.5f * k;
      dl->AddRectFilled({mn.x - grow, mn.y - grow + off}, {mx.x + grow, mx.y + grow + off},
                        IM_COL32(0, 0, 0, static_cast<int>(40 * c.a)), radius + grow);
    }
  }
  dl->AddRectFilled(mn, mx, ToU32(c), radius);
  if (g.outlineWidth > 0) {
    Color o = g.outlineColor;
    // The outline fades more slowly than the fill: a fill alpha of 0.4 gives a factor of 0.6, and
    // from about 0.67 up the outline keeps its full strength. A fully clear fill hides the outline
    // as well.
    o.a *= c.a > 0 ? std::min(1.0f, c.a * 1.5f) : 0;
    dl->AddRect(mn, mx, ToU32(o), radius, 0, std::max(1.0f, g.outlineWidth * k));
  }
}

// Chooses one of four ways to paint, in order: a glyph or icon, a rounded shape, a radial fan, or
// a plain textured rectangle. The order matters, since a glyph wins over an icon and both win over
// a sprite.
void UiPainter::DrawImage(ImDrawList* dl, const Image& image, const UiDrawItem& item) {
  const Rect r = image.DrawRect(item.rect);
  const ImU32 color = ToU32(image.color * item.tint);
  // Tests the alpha after conversion to a byte, so a colour too faint to show is dropped as well
  // as one that is exactly clear.
  if ((color >> IM_COL32_A_SHIFT & 0xff) == 0 || image.FillAmount() <= 0) return;
  if (image.glyph || image.icon != UiIcon::None) {
    // Glyphs are square and take the item's own rectangle, not the one from DrawRect. They are
    // drawn whole however far the image is filled, as long as the fill is above zero.
    const Rect& b = item.rect;
    const float side = std::min(std::fabs(b.width), std::fabs(b.height)) * scale_;
    const float cx = (b.x + b.width * 0.5f) * scale_, cy = (b.y + b.height * 0.5f) * scale_;
    if (image.glyph)
      DrawGlyph(dl, *image.glyph, cx, cy, side, image.color * item.tint);
    else
      DrawUiIcon(dl, image.icon, cx, cy, side, image.color * item.tint);
    return;
  }
  // A radial fill is kept out because DrawShape can draw rectangles only. A partly filled bar
  // takes this way, with its corners rounded on the cut rectangle instead of sliced flat.
  if (!image.sprite && image.fillMethod != FillMethod::Radial360 &&
      (image.cornerRadius > 0 || image.shadow || image.outlineWidth > 0)) {
    const Rect f = image.FillFraction();
    const Rect cut{r.x + f.x * r.width, r.y + f.y * r.height, f.width * r.width,
                   f.height * r.height};
    DrawShape(dl, image, cut, item.scale, image.color * item.tint);
    return;
  }
  // Without a sprite the white texture stands in, so flat colours go through the same code as
  // pictures.
  const GLuint tex = image.sprite ? textures_.Get(image.sprite) : textures_.White();
  const ImVec2 mn{r.x * scale_, r.y * scale_};
  const ImVec2 size{r.width * scale_, r.height * scale_};
  // A complete radial fill needs no fan and falls through to the plain rectangle below.
  if (image.fillMethod == FillMethod::Radial360 && image.FillAmount() < 1) {
    const RadialFan fan = RadialFill(image.FillAmount(), image.fillOrigin, image.fillClockwise);
    if (fan.count < 3) return;
    // The texture is set before space is reserved, because reserved triangles belong to the draw
    // command that is current at that moment.
    dl->PushTextureID(TexId(tex));
    const int tris = fan.count - 2;
    // The counts must match what is written below exactly. A fan of n points has n - 2 triangles:
    // 6 points make 4 triangles, so 12 indices and 6 vertices.
    dl->PrimReserve(tris * 3, fan.count);
    // Read after PrimReserve, which may restart the numbering when 16-bit indices run out, and
    // before the first PrimWriteVtx, which advances it.
    const ImDrawIdx base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
    for (int i = 0; i < fan.count; ++i) {
      // Fan points run from 0 to 1 across the rectangle, so the same pair serves as position and
      // as texture coordinate.
      const Vec2 p = fan.points[i];
      dl->PrimWriteVtx({mn.x + p.x * size.x, mn.y + p.y * size.y}, {p.x, p.y}, color);
    }
    for (int i = 0; i < tris; ++i) {
      dl->PrimWriteIdx(base);
      dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
      dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 2));
    }
    dl->PopTextureID();
    return;
  }
  const Rect f = image.FillFraction();
  // Position and texture coordinates are cut by the same fraction, so a partial fill uncovers the
  // picture instead of squeezing it.
  dl->AddImage(TexId(tex), {mn.x + f.x * size.x, mn.y + f.y * size.y},
               {mn.x + (f.x + f.width) * size.x, mn.y + (f.y + f.height) * size.y}, {f.x, f.y},
               {f.x + f.width, f.y + f.height}, color);
}

// ShineBand gives the four corners of a slanted band for the current progress; the clip to the
// item's rectangle cuts off what hangs over the button. The corners are used as q[0], q[1] along
// the top and q[3], q[2] below them.
void UiPainter::DrawShine(ImDrawList* dl, const UiDrawItem& item) {
  const ButtonShine& s = *item.shine;
  const Vec2 mn{item.rect.x * scale_, item.rect.y * scale_};
  const Vec2 mx{(item.rect.x + item.rect.width) * scale_,
                (item.rect.y + item.rect.height) * scale_};
  const auto q = ShineBand(mn, mx, s.Progress(), s.width, s.angle);
  const ImU32 solid = ToU32(s.color);
  // Keeps the colour and drops just the alpha. Fading to transparent black instead would put a
  // grey fringe on the band.
  const ImU32 clear = solid & ~IM_COL32_A_MASK;
  // The triangles have no texture of their own: they sample the white pixel of the font atlas, so
  // that atlas must be the draw list's current texture here.
  const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
  // Bright along the middle of the band, fading to nothing at both edges.
  const Vec2 midTop = (q[0] + q[1]) * 0.5f, midBottom = (q[2] + q[3]) * 0.5f;
  dl->PushClipRect({mn.x, mn.y}, {mx.x, mx.y}, true);
  dl->PrimReserve(12, 6);
  const ImDrawIdx b = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
  dl->PrimWriteVtx({q[0].x, q[0].y}, uv, clear);
  dl->PrimWriteVtx({midTop.x, midTop.y}, uv, solid);
  dl->PrimWriteVtx({q[1].x, q[1].y}, uv, clear);
  dl->PrimWriteVtx({q[3].x, q[3].y}, uv, clear);
  dl->PrimWriteVtx({midBottom.x, midBottom.y}, uv, solid);
  dl->PrimWriteVtx({q[2].x, q[2].y}, uv, clear);
  // Vertices 0 to 2 are the top edge and 3 to 5 the bottom. The two quads share the bright middle
  // pair, 1 and 4.
  const int quads[2][4] = {{0, 1, 4, 3}, {1, 2, 5, 4}};
  for (const auto& k : quads)
    for (int i : {k[0], k[1], k[2], k[0], k[2], k[3]})
      dl->PrimWriteIdx(static_cast<ImDrawIdx>(b + i));
  dl->PopClipRect();
}

// North on the rim of a turning map: a red badge with an "N", where +Z lies on the map now.
void UiPainter::DrawNorthMarker(ImDrawList* dl, float cx, float cy, float radius, Vec2 north) {
  const float len = north.Length();
  // Written as a negated test so that a NaN length returns too, as does a direction too short to
  // normalise.
  if (!(len > 1e-4f)) return;
  const Vec2 n = north / len;
  // Map y points up and screen y down, hence the minus. On a map of radius 100 the badge has
  // radius 12 plus a 1.5 ring and sits 86 out, so it ends at 99.5, just inside the rim.
  const ImVec2 at{cx + n.x * radius * 0.86f, cy - n.y * radius * 0.86f};
  const float r = std::max(6.0f, radius * 0.12f);
  dl->AddCircleFilled(at, r + 1.5f, IM_COL32(250, 245, 230, 235), 20);
  dl->AddCircleFilled(at, r, IM_COL32(200, 50, 40, 245), 20);
  const float px = r * 1.5f;
  ImFont* font = imgui_.Font(px, true);
  const ImVec2 size = font->CalcTextSizeA(px, FLT_MAX, 0, "N");
  dl->AddText(font, px, {at.x - size.x * 0.5f, at.y - size.y * 0.5f},
              IM_COL32(255, 255, 255, 255), "N");
}

// Draws the north badge and then the blips, which arrive in map units with the map's radius as 1.
// hasBackground tells whether the map's own pictures are already down; without them a plain disc
// and ring are drawn first.
void UiPainter::DrawMinimap(ImDrawList* dl, const Minimap& map, bool hasBackground) {
  const Object& o = map.GameObject();
  // Stands in when the map's object has no RectTransform: 200 units square, 20 from the top and
  // right edges of the screen.
  Rect r{static_cast<float>(Screen::Width()) - 220, 20, 200, 200};
  if (const auto* rt = o.GetComponent<RectTransform>()) r = rt->ScreenRect();
  const ImVec2 c{(r.x + r.width * 0.5f) * scale_, (r.y + r.height * 0.5f) * scale_};
  const float radius = std::min(std::fabs(r.width), std::fabs(r.height)) * 0.5f * scale_;
  if (radius < 2) return;
  if (!hasBackground) {
    dl->AddCircleFilled(c, radius, IM_COL32(20, 45, 40, 170), 48);
    dl->AddCircle(c, radius, IM_COL32(240, 240, 230, 220), 48, std::max(1.5f, radius * 0.03f));
  }
  const float unit = radius * 0.09f;
  DrawNorthMarker(dl, c.x, c.y, radius, map.North());
  std::vector<MinimapBlip> blips = map.VisibleMarkers();
  // The crocodile's arrow goes on top of everything near it.
  std::stable_partition(blips.begin(), blips.end(),
                        [](const MinimapBlip& b) { return b.icon != MarkerIcon::Arrow; });
  for (const MinimapBlip& b : blips) {
    // A blip at map point (1, 0) lands at 0.92 of the radius, which leaves room for its own size
    // inside the rim.
    const ImVec2 p{c.x + b.mapPoint.x * radius * 0.92f, c.y - b.mapPoint.y * radius * 0.92f};
    const float s = unit * std::max(0.2f, b.size);
    const ImU32 col = PackedToU32(b.color);
    const ImU32 edge = IM_COL32(0, 0, 0, 150);
    const float h = b.heading * kDeg2Rad;
    // Places a point at an angle measured clockwise from straight up, after turning by the blip's
    // heading: heading 90 points right.
    auto at = [&](float ang, float len) {
      return ImVec2{p.x + std::sin(h + ang) * len, p.y - std::cos(h + ang) * len};
    };
    switch (b.icon) {
      case MarkerIcon::Dot:
        dl->AddCircleFilled(p, s, col, 16);
        dl->AddCircle(p, s, edge, 16, 1);
        break;
      case MarkerIcon::Arrow:
        // The nose lies along the heading. The tail corners are 2.4 radians, about 137 degrees, to
        // either side, so they fall behind the centre.
        dl->AddTriangleFilled(at(0, s * 1.6f), at(2.4f, s * 1.2f), at(-2.4f, s * 1.2f), col);
        dl->AddTriangle(at(0, s * 1.6f), at(2.4f, s * 1.2f), at(-2.4f, s * 1.2f), edge, 1);
        break;
      case MarkerIcon::Square:
        // Beasts that fight back: a square with a light rim.
        dl->AddRectFilled({p.x - s - 1.5f, p.y - s - 1.5f}, {p.x + s + 1.5f, p.y + s + 1.5f},
                          IM_COL32(255, 255, 255, 220), s * 0.3f);
        dl->AddRectFilled({p.x - s, p.y - s}, {p.x + s, p.y + s}, col, s * 0.3f);
        break;
      case MarkerIcon::Diamond:
        dl->AddQuadFilled({p.x, p.y - s * 1.3f - 1.5f}, {p.x + s + 1.5f, p.y},
                          {p.x, p.y + s * 1.3f + 1.5f}, {p.x - s - 1.5f, p.y}, edge);
        dl->AddQuadFilled({p.x, p.y - s * 1.3f}, {p.x + s, p.y}, {p.x, p.y + s * 1.3f},
                          {p.x - s, p.y}, col);
        break;
      case MarkerIcon::Star: {
        ImVec2 pts[10];
        for (int i = 0; i < 10; ++i) {
          // Ten points, 36 degrees apart from straight up, alternate between long and short. The
          // heading plays no part, so stars stay upright.
          float ang = i * kPi / 5, len = i % 2 ? s * 0.6f : s * 1.5f;
          pts[i] = {p.x + std::sin(ang) * len, p.y - std::cos(ang) * len};
        }
        // A star is concave, so it is built from two triangles per arm, all meeting in the centre.
        // The + 9 steps back one point without going negative: for i = 0 it gives 9. Both
        // triangles run clockwise, as ImGui's edge smoothing needs.
        for (int i = 0; i < 10; i += 2) {
          dl->AddTriangleFilled(p, pts[i], pts[(i + 1) % 10], col);
          dl->AddTriangleFilled(p, pts[(i + 9) % 10], pts[i], col);
        }
        break;
      }
    }
  }
}

// Sorts the targets into two short lists, the five nearest in view and the three nearest out of
// view, and draws after the scan is done. Positions are in screen units until scale_ is applied.
// busy_ must already hold this frame's covered rectangles, which Draw sees to.
void UiPainter::DrawPointers(ImDrawList* dl, const PlayCues& cues, const Minimap& map) {
  Camera* cam = Camera::Main();
  if (!cam) return;
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  // The root of the two ratios multiplied is their geometric mean: 1280 by 720 gives 1, and 2560
  // by 720 gives about 1.41.
  const float k = std::sqrt(w / 1280 * h / 720);  // the interface's scale
  const Object* centre = map.target.Get();
  const ImU32 rim = IM_COL32(15, 20, 25, 200);
  struct Far {
    float dist;
    Vec2 dir;
    ImU32 col;
  };
  Far nearest[3];
  int count = 0;
  constexpr int kChevrons = 5;
  struct Near {
    float dist;
    Vec2 at;
    ImU32 col;
  };
  Near inView[kChevrons];
  int shown = 0;
  targets_.clear();
  cues.CollectTargets(targets_);
  for (const Object* o : targets_) {
    if (!o || o == centre) continue;
    // The colour of the target's own map marker, so pointer and map agree.
    ImU32 col = IM_COL32(250, 200, 60, 255);
    if (const auto* m = o->GetComponent<MinimapMarker>()) {
      // A target whose marker is hidden on the map gets no pointer either.
      if (m->IsHidden()) continue;
      col = PackedToU32(m->color) | IM_COL32_A_MASK;
    }
    const Vec3 off = o->Position() - (centre ? centre->Position() : cam->GameObject().Position());
    // Distance over the ground; height is left out, so a target straight above counts as near.
    const float dist = std::sqrt(off.x * off.x + off.z * off.z);
    const Vec3 sp = cam->WorldToScreenPoint(o->Position() + Vec3{0, 1.8f, 0});
    const float margin = 24 * k;
    if (sp.z > 0 && sp.x > margin && sp.x < w - margin && sp.y > margin && sp.y < h - margin) {
      // In view: the nearest few get a small chevron so they read at play distance (a field of
      // props would otherwise be a field of chevrons).
      if (dist > 70) continue;
      Near n{dist, {sp.x, sp.y}, col};
      // Insertion into a list sorted by distance. When it is full, at starts one past the end, so
      // the farthest entry is dropped by not being copied. With 10, 20, 30, 40, 50 and a new 25,
      // the 50 goes, 40 and 30 move back, and 25 takes slot 2. A newcomer farther than all five
      // changes nothing.
      int at = shown < kChevrons ? shown++ : kChevrons;
      while (at > 0 && inView[at - 1].dist > n.dist) {
        if (at < kChevrons) inView[at] = inView[at - 1];
        --at;
      }
      if (at < kChevrons) inView[at] = n;
      continue;
    }
    // Out of view: keep the three nearest for pointers at the screen's edge.
    Vec2 dir{sp.x - w * 0.5f, sp.y - h * 0.5f};
    if (sp.z <= 0) dir = {-dir.x, 0};  // behind: straight to one side
    // No direction to speak of, as with a target straight behind: a fixed one is used so that the
    // division by the length below is not by zero.
    if (std::fabs(dir.x) + std::fabs(dir.y) < 1e-3f) dir = {0, 1};
    Far f{dist, dir, col};
    // The same insertion as for the chevrons, with three slots.
    int at = count < 3 ? count++ : 3;
    while (at > 0 && nearest[at - 1].dist > f.dist) {
      if (at < 3) nearest[at] = nearest[at - 1];
      --at;
    }
    if (at < 3) nearest[at] = f;
  }
  for (int i = 0; i < shown; ++i) {
    const Near& n = inView[i];
    // Full size up to 20 units away, since 1.2 - 0.2 = 1, and half that at 70, the farthest that
    // gets a chevron.
    const float c = std::clamp(11 * k * (1.2f - n.dist / 100), 5 * k, 11 * k);
    const ImVec2 tip{n.at.x * scale_, n.at.y * scale_};
    dl->AddTriangleFilled({tip.x - c - 2, tip.y - c * 1.6f - 2}, {tip.x + c + 2, tip.y - c * 1.6f - 2},
                          {tip.x, tip.y + 2.5f}, rim);
    dl->AddTriangleFilled({tip.x - c, tip.y - c * 1.6f}, {tip.x + c, tip.y - c * 1.6f}, tip, n.col);
  }
  for (int i = 0; i < count; ++i) {
    const Far& f = nearest[i];
    const float len = std::sqrt(f.dir.x * f.dir.x + f.dir.y * f.dir.y);
    const Vec2 d{f.dir.x / len, f.dir.y / len};
    // Where the ray from the centre leaves a band clear of the HUD's corners (the counters
    // and the stick on the left, the minimap, zoom and the buttons on the right).
    const float left = 40 * k, right = w - 140 * k, top = h * 0.55f, bottom = h * 0.66f;
    // Pointers sit on the left or right edge (the way to turn), higher or lower by the slope.
    const float cy = (top + bottom) * 0.5f;
    const bool toRight = d.x >= 0;
    const float slope = d.x != 0 ? d.y / std::fabs(d.x) : 0;
    // A slope of 0.5 either way already reaches the end of the band. On a height of 720 the band
    // runs from 396 to 475.2 about 435.6, and 0.5 * 79.2 adds 39.6; steeper slopes are held at the
    // end.
    float py = std::clamp(cy + slope * (bottom - top), top, bottom);
    const float px = toRight ? right : left;
    // Slide along the side to a spot no interface piece covers; none free, no pointer.
    const float reach = 34 * k;
    auto covered = [&](float y) {
      for (const Rect& b : busy_)
        if (px + reach > b.x && px - reach < b.x + b.width && y + reach > b.y &&
            y - reach < b.y + b.height)
          return true;
      return false;
    };
    bool found = !covered(py);
    // Tries spots 12 units further out each time, below first and then above, up to 144 units away
    // and between 20 and 80 percent of the screen's height. The break leaves the inner loop, and
    // found ends the outer one.
    for (int step = 1; !found && step <= 12; ++step)
      for (float y : {py + static_cast<float>(step) * 12 * k, py - static_cast<float>(step) * 12 * k})
        if (y > h * 0.2f && y < h * 0.8f && !covered(y)) {
          py = y;
          found = true;
          break;
        }
    if (!found) continue;
    const ImVec2 p{px * scale_, py * scale_};
    const float r = 16 * k * scale_;
    dl->AddCircleFilled(p, r + 2, rim, 24);
    dl->AddCircleFilled(p, r, IM_COL32(250, 250, 245, 235), 24);
    dl->AddCircleFilled(p, r * 0.45f, f.col, 16);
    // At right angles to the direction. The arrow's base lies 0.9 of the radius out, inside the
    // disc's edge, so no gap shows between them. The arrow keeps the true direction even when the
    // disc has slid along the side.
    const ImVec2 n{-d.y, d.x};
    const ImVec2 tip{p.x + d.x * r * 1.9f, p.y + d.y * r * 1.9f};
    const ImVec2 b0{p.x + d.x * r * 0.9f + n.x * r * 0.6f, p.y + d.y * r * 0.9f + n.y * r * 0.6f};
    const ImVec2 b1{p.x + d.x * r * 0.9f - n.x * r * 0.6f, p.y + d.y * r * 0.9f - n.y * r * 0.6f};
    dl->AddTriangleFilled(tip, b0, b1, IM_COL32(250, 250, 245, 235));
    dl->AddTriangle(tip, b0, b1, rim, 1.5f);
  }
}

// Finds hits by comparing health with the value stored on the last call, so it depends on being
// called every frame. It also notes the time of the player's last hit, which ViewShake reads.
void UiPainter::DrawFightFeedback(ImDrawList* dl, World& world, const PlayCues& cues,
                                  const Object* player) {
  Camera* cam = Camera::Main();
  if (!cam) return;
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  const float k = std::sqrt(w / 1280 * h / 720);
  const double now = world.GetTime().realTime;
  const ImU32 rim = IM_COL32(15, 20, 25, 210);
  for (DamageReceiver* d : world.FindAll<DamageReceiver>()) {
    const Object& o = d->GameObject();
    const float share = d->Health().Normalized();
    const float value = d->Health().Value();
    // A drop since the last frame becomes a floating number over the creature.
    auto [it, fresh] = lastHealth_.try_emplace(o.Id(), value);
    // A creature seen for the first time has no earlier value and gives no hit. A drop must exceed
    // 0.5, so the number rounds to at least 1; a slower drain shows nothing, because the stored
    // value follows it every frame.
    if (!fresh && value < it->second - 0.5f) {
      // At most 32 numbers are kept. The time of a hit on the player is noted outside this test,
      // so the shake still comes when the list is full.
      if (hits_.size() < 32)
        hits_.push_back({o.Position() + Vec3{0, 2.4f, 0}, it->second - value, now, &o == player});
      if (&o == player) lastPlayerHit_ = now;
    }
    it->second = value;
    // The comparison above is done for the player too; the bar is for others in the fight. Moving
    // this line up would lose the player's damage numbers.
    if (&o == player || !cues.InFight(*d)) continue;
    // A beast in the current fight: a small health bar over it.
    const Vec3 sp = cam->WorldToScreenPoint(o.Position() + Vec3{0, 2.6f, 0});
    if (sp.z <= 0 || sp.z > 60 || sp.x < 0 || sp.x > w || sp.y < 0 || sp.y > h) continue;
    const float bw = 64 * k * scale_, bh = 9 * k * scale_;
    const ImVec2 mn{sp.x * scale_ - bw * 0.5f, sp.y * scale_ - bh};
    dl->AddRectFilled({mn.x - 2, mn.y - 2}, {mn.x + bw + 2, mn.y + bh + 2}, rim, bh);
    dl->AddRectFilled(mn, {mn.x + bw * share, mn.y + bh},
                      share > 0.5f ? IM_COL32(90, 210, 90, 255)
                      : share > 0.25f ? IM_COL32(250, 200, 50, 255)
                                      : IM_COL32(235, 60, 50, 255),
                      bh * 0.5f);
  }
  // Damage numbers rise and fade over a second.
  std::erase_if(hits_, [now](const Hit& hit) { return now - hit.at > 1.0; });
  for (const Hit& hit : hits_) {
    const float age = static_cast<float>(now - hit.at);
    // The number hangs where the creature stood when it was hit and does not follow it.
    const Vec3 sp = cam->WorldToScreenPoint(hit.where);
    if (sp.z <= 0) continue;
    char label[16];
    std::snprintf(label, sizeof label, "-%d", static_cast<int>(std::lround(hit.amount)));
    const float px = 30 * k * scale_;
    ImFont* font = imgui_.Font(px, true);
    const ImVec2 size = font->CalcTextSizeA(px, FLT_MAX, 0, label);
    const ImVec2 at{sp.x * scale_ - size.x * 0.5f, sp.y * scale_ - age * 60 * k * scale_};
    // Full strength for the first 0.375 seconds, then a straight fade: 1.6 - 0.8 = 0.8 at half a
    // second, and nothing at one second.
    const int alpha = static_cast<int>(255 * std::clamp(1.6f - age * 1.6f, 0.0f, 1.0f));
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * kPi / 4;
      dl->AddText(font, px, {at.x + std::cos(a) * 2, at.y + std::sin(a) * 2},
                  IM_COL32(20, 10, 10, alpha), label);
    }
    dl->AddText(font, px, at,
                hit.player ? IM_COL32(255, 90, 80, alpha) : IM_COL32(255, 235, 120, alpha), label);
  }
  DrawGains(dl, *cam, cues, k, now);
}

// Shares the scale and clock of DrawFightFeedback. It keeps no list of its own: position on
// screen, size and fade are worked out afresh from the age of each cue.
void UiPainter::DrawGains(ImDrawList* dl, Camera& cam, const PlayCues& cues, float k, double now) {
  // What the player earned rises from the spot: points green, a count toward the goal blue,
  // apart in colour and sign from the damage numbers.
  for (const PlayCues::GainCue& g : cues.Gains()) {
    const float age = static_cast<float>(now - g.at);
    // A cue dated later than now waits until its time comes.
    if (age < 0) continue;
    const Vec3 sp = cam.WorldToScreenPoint(g.where + Vec3{0, 2.2f, 0});
    if (sp.z <= 0) continue;
    char label[16];
    std::snprintf(label, sizeof label, "+%d", g.amount);
    // A quick swell, then a slow rise and fade.
    const float swell = age < 0.15f ? 0.7f + 2.4f * age : 1.06f - std::min(0.06f, age * 0.2f);
    // The size goes from 0.7 to 1.06 of normal in the first 0.15 seconds and has settled at 1 by
    // 0.3, so the font is asked for at a changing size.
    const float px = 36 * k * scale_ * swell;
    ImFont* font = imgui_.Font(px, true);
    const ImVec2 size = font->CalcTextSizeA(px, FLT_MAX, 0, label);
    // A higher stack value lifts the label by 34 units a step, so gains from the same spot do not
    // cover one another. At one second, stack 1 stands 48 + 34 = 82 units up, before scaling.
    const float rise = (age * 48 + static_cast<float>(g.stack) * 34) * k * scale_;
    const ImVec2 at{sp.x * scale_ - size.x * 0.5f, sp.y * scale_ - size.y - rise};
    const float life = static_cast<float>(cues.gainSeconds);
    // The fade takes the last 0.4 seconds of gainSeconds: with 0.2 left the alpha is half, and
    // past the end it is held at zero.
    const int alpha = static_cast<int>(255 * std::clamp((life - age) / 0.4f, 0.0f, 1.0f));
    const float d = std::max(2.0f, 2.5f * k * scale_);
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * kPi / 4;
      dl->AddText(font, px, {at.x + std::cos(a) * d, at.y + std::sin(a) * d},
                  IM_COL32(10, 25, 15, alpha), label);
    }
    dl->AddText(font, px, at,
                g.kind == GainKind::Points ? IM_COL32(130, 245, 90, alpha)
                                           : IM_COL32(110, 210, 255, alpha),
                label);
  }
}

// Returns an offset for the view and changes nothing. DrawFightFeedback sets the time it counts
// from, so a hit shows here once that has run.
Vec3 UiPainter::ViewShake(World& world) const {
  const double now = world.GetTime().realTime;
  const float age = static_cast<float>(now - lastPlayerHit_);
  constexpr float kLength = 0.3f;  // seconds
  if (age < 0 || age > kLength) return {};
  const float fade = 1 - age / kLength;
  // Squaring makes the shake die quickly: halfway, at 0.15 seconds, the fade is 0.5 and the
  // amplitude 0.03 instead of 0.12.
  const float amp = 0.12f * fade * fade;
  const float t = static_cast<float>(now);
  // The two axes swing at different rates and out of step, so the view wanders instead of sliding
  // along one line.
  return {std::sin(t * 71) * amp, std::sin(t * 53 + 1.3f) * amp, 0};
}

// Paints one frame from back to front on a single draw list: pointers and fight feedback first,
// then the interface items with the minimap's markers among them, then the overlay pictures and
// their captions. The order of calls is the order of layers. scale_ is set first because the
// helpers all read it.
void UiPainter::Draw(World& world, float pixelsToPoints) {
  scale_ = pixelsToPoints;
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  UiSystem& ui = world.GetSystem<UiSystem>();
  const Minimap* map = world.FindFirst<Minimap>();
  if (map) {
    // A minimap whose canvas is switched off (cut-scenes) shows no markers either.
    const Canvas* canvas = map->GameObject().GetComponentInParent<Canvas>();
    if (!map->IsActiveAndEnabled() || (canvas && !canvas->IsActiveAndEnabled())) map = nullptr;
  }
  const Object* mapObject = map ? map->GetObjectPtr() : nullptr;
  std::vector<UiDrawItem> items = ui.DrawList();
  if (map) {
    // What the interface covers (short of full-screen layers), for the pointers to keep clear of.
    busy_.clear();
    const float sw = static_cast<float>(Screen::Width()), sh = static_cast<float>(Screen::Height());
    for (const UiDrawItem& item : items) {
      // Shine items carry no graphic and are passed over, and so is what is too faint to see.
      if (!item.graphic || item.graphic->color.a < 0.05f) continue;
      if (item.kind == UiDrawItem::Kind::Text) {
        const auto& t = static_cast<const Text&>(*item.graphic);
        // Text without a backing does not block a pointer; neither does an empty label.
        if (t.backdrop.a <= 0 || t.text.empty()) continue;
      }
      const Rect& r = item.rect;
      // A piece larger than half the screen both ways counts as a full-screen layer. Kept in the
      // list, it would leave the pointers no free spot.
      if (r.width > sw * 0.5f && r.height > sh * 0.5f) continue;
      busy_.push_back(r);
    }
    if (const PlayCues* cues = world.FindFirst<PlayCues>()) {
      DrawPointers(dl, *cues, *map);
      DrawFightFeedback(dl, world, *cues, map->target.Get());
    }
  } else {
    // Forgets the health values while no map is shown. Otherwise a change made during a cut-scene
    // would appear as a hit when the map returns.
    lastHealth_.clear();
    hits_.clear();
  }
  bool mapDrawn = false, mapHasGraphic = false;

  for (size_t i = 0; i < items.size(); ++i) {
    UiDrawItem& item = items[i];
    // Children of a button that asks for it take its look too (a disabled claim button greys
    // its labels), and a held button shrinks with all it carries.
    if (item.graphic)
      if (const Button* b = OwningButton(item.graphic->GetObjectPtr())) {
        // Skips the button's own graphic: the extra tint goes to what hangs below it.
        if (b->tintChildren && &b->GameObject() != item.graphic->GetObjectPtr())
          item.tint = item.tint * b->TintColor();
        if (b->IsPressed() && b->IsUsable())
          if (const auto* rt = b->GameObject().GetComponent<RectTransform>()) {
            // Shrinks about the button's centre, not the item's, so that everything on the button
            // moves as one piece. The scale is cut as well, so that fonts, corners and outlines
            // follow the rectangle.
            item.rect = Shrunk(item.rect, rt->ScreenRect().Center(), kPressScale);
            item.scale *= kPressScale;
          }
      }
    const Object* owner = nullptr;
    switch (item.kind) {
      case UiDrawItem::Kind::Panel: {
        const Color c = item.graphic->color * item.tint;
        DrawShape(dl, *item.graphic, item.rect, item.scale, c);
        owner = item.graphic->GetObjectPtr();
        break;
      }
      case UiDrawItem::Kind::Text:
        DrawText(dl, static_cast<const Text&>(*item.graphic), item);
        owner = item.graphic->GetObjectPtr();
        break;
      case UiDrawItem::Kind::Image:
        DrawImage(dl, static_cast<const Image&>(*item.graphic), item);
        owner = item.graphic->GetObjectPtr();
        break;
      case UiDrawItem::Kind::Shine:
        DrawShine(dl, item);
        owner = item.shine->GetObjectPtr();
        break;
    }
    // The markers go right above the minimap's own pictures, under anything drawn later.
    if (map && !mapDrawn && owner == mapObject) {
      mapHasGraphic = true;
      // Looks one item ahead: the markers wait until the next item belongs to another object, so a
      // map with several pictures gets them above the last. An item without a graphic is a shine,
      // whose owner is read instead.
      const bool last = i + 1 == items.size() ||
                        (items[i + 1].graphic ? items[i + 1].graphic->GetObjectPtr()
                                              : items[i + 1].shine->GetObjectPtr()) != mapObject;
      if (last) {
        DrawMinimap(dl, *map, true);
        mapDrawn = true;
      }
    }
  }
  // The map's object put nothing in the draw list, so the markers come with their own disc, above
  // the interface items.
  if (map && !mapDrawn && !mapHasGraphic) DrawMinimap(dl, *map, false);

  for (const OverlayDraw& o : ui.OverlayDraws()) {
    if (!o.texture) continue;
    const Rect& r = o.rect;
    dl->AddImage(TexId(textures_.Get(o.texture)), {r.x * scale_, r.y * scale_},
                 {(r.x + r.width) * scale_, (r.y + r.height) * scale_}, {0, 0}, {1, 1},
                 ToU32(o.color));
    // The caption is looked up by its texture and drawn before the next overlay, so a later
    // picture can cover it. It takes the overlay's colour as tint and fades with the picture.
    if (const Overlay::Caption* caption = Overlay::CaptionOf(*o.texture))
      DrawCaption(dl, *caption, r, o.color);
  }
}

}  // namespace dc
