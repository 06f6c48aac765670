// Procedural mesh descriptions: lofted pieces made of cross-section rings, as data.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace dc {

/// One cross-section of a lofted piece, in the piece's own frame: a rounded rectangle centred on
/// (x, y) at `z` along the piece's axis. Width and height are full sizes; a ring of zero width
/// and height is a point (the piece closes to a tip there).
struct LoftRing {
  /// Where along the piece's axis.
  float z = 0;
  /// Full size across (X) and up (Y).
  float width = 1, height = 1;
  /// 0 a box-like section with softened corners .. 1 an ellipse.
  float roundness = 1;
  /// The section's centre, off the axis.
  float y = 0, x = 0;
};

/// A lofted piece: rings in order along the piece's +Z axis, joined by `sides` facets around,
/// placed in the mesh's frame by a rotation and an offset. Ends that are not points are capped,
/// so every piece is a closed solid.
struct LoftPiece {
  /// The sections, in order along +Z.
  std::vector<LoftRing> rings;
  /// Facets around.
  int sides = 8;
  /// The piece's origin in the mesh's frame.
  Vec3 offset;
  /// Turns the piece's axes into the mesh's.
  Quat rotation = Quat::Identity();
};

/// An immutable mesh shared by every renderer that draws it (hold it through
/// std::shared_ptr<const ShapeMesh>; app/ builds its vertex data once per distinct mesh). Units
/// are the owning object's local units: unlike the unit primitives, a shape mesh carries its own
/// size, so an object drawing one usually keeps a scale of one and its origin is the part's
/// pivot (a leg's hip, a jaw's hinge).
class ShapeMesh {
 public:
  /// An empty mesh called `name` (for logs), shaded with flat facets or smoothly.
  explicit ShapeMesh(std::string name, bool faceted = true)
      : name_(std::move(name)), faceted_(faceted) {}

  /// Adds a piece; rings given toward -Z are reversed so the surface still faces out. Pieces
  /// with fewer than two rings or fewer than three sides are dropped.
  ShapeMesh& Add(LoftPiece piece);
  /// A lofted body along +Z from `at`, turned by `euler` degrees.
  ShapeMesh& Loft(std::vector<LoftRing> rings, int sides = 8, Vec3 at = {}, Vec3 euler = {});
  /// An ellipsoid of full size `size` centred at `at`, `rings` sections along its length.
  ShapeMesh& Blob(Vec3 at, Vec3 size, int sides = 8, int rings = 5, Vec3 euler = {});
  /// A tapered limb from `from` to `to` (a leg, an arm, a neck): rounded at both ends, `w0` x
  /// `d0` across at the start and `w1` x `d1` at the end (width along the mesh's X where the
  /// limb allows it).
  ShapeMesh& Limb(Vec3 from, Vec3 to, float w0, float d0, float w1, float d1, int sides = 6);
  /// A tail from `from` along `dir` for `length`, `width` x `height` at its root, closing to a
  /// point; `droop` lowers the tip.
  ShapeMesh& Tail(Vec3 from, Vec3 dir, float length, float width, float height, float droop = 0,
                  int sides = 6);
  /// A snout or jaw wedge from its back face at `at` forward (+Z) for `length`: flat-bottomed
  /// (`flatBottom`) or flat-topped, `backW` x `backH` at the back narrowing to `tipW` x `tipH`.
  ShapeMesh& Wedge(Vec3 at, float length, float backW, float backH, float tipW, float tipH,
                   bool flatBottom, int sides = 8);
  /// An ear: a flat leaf from `base` toward `tip`, `width` across and `thickness` deep.
  ShapeMesh& Ear(Vec3 base, Vec3 tip, float width, float thickness);

  /// The name given at construction.
  const std::string& Name() const { return name_; }
  /// True: every facet flat-shaded (the low-poly look); false: normals smoothed around.
  bool Faceted() const { return faceted_; }
  /// The pieces in the order added.
  const std::vector<LoftPiece>& Pieces() const { return pieces_; }
  /// The radius of a sphere about the mesh's origin that holds every piece.
  float Radius() const { return radius_; }

 private:
  std::string name_;
  bool faceted_ = true;
  std::vector<LoftPiece> pieces_;
  float radius_ = 0;
};

/// How shape meshes are shared: immutable once built.
using ShapeMeshPtr = std::shared_ptr<const ShapeMesh>;

}  // namespace dc
