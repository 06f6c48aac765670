// Props of the lake country: trees, rocks, huts, fences and the farm buildings.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "scenes/SceneKit.h"

// Props of the lake country: trees, rocks and huts (each cuts its footprint out of the
// navigation mesh), fences, reeds and lily pads, and the trigger zones the crocodile and the
// creatures react to: waypoints, water, checkpoints, chests and skin-changer pads.
namespace dc {

class Object;
class Texture;

namespace props {

/// Tree styles: a leafy round crown, a pine, a flat-topped acacia of the savanna.
enum class TreeStyle { Round, Pine, Acacia };

/// A tree on the ground at `pos`, `scale` times its usual size.
Object* Tree(const kit::Palette& pal, Object* parent, Vec3 pos, float scale, TreeStyle style);
/// A boulder.
Object* Rock(const kit::Palette& pal, Object* parent, Vec3 pos, float scale, float yaw);
/// A thatched hut with its door facing `yaw`.
Object* Hut(const kit::Palette& pal, Object* parent, Vec3 pos, float yaw);
/// A wooden fence from `a` to `b` on the ground (looks only; animals pass its gaps).
Object* Fence(const kit::Palette& pal, Object* parent, Vec3 a, Vec3 b);
/// A clump of reeds at the water's edge.
Object* Reeds(const kit::Palette& pal, Object* parent, Vec3 pos);
/// A dense belt of conifers along the edge of the square of land (half side `half`), two rows
/// deep, so the land ends in forest; looks only (no obstacle, no collider).
Object* ForestEdge(const kit::Palette& pal, Object* parent, float half);
/// A lily pad on the water.
Object* LilyPad(const kit::Palette& pal, Object* parent, Vec3 pos, float size);
/// A flower bed.
Object* Flowers(const kit::Palette& pal, Object* parent, Vec3 pos, bool red);

/// A waypoint: a trigger volume tagged "Waypoint" (a fleeing creature stops there).
Object* Waypoint(Object* parent, std::string name, Vec3 pos);
/// A water volume: a trigger box tagged "Water", turned `yaw` degrees.
Object* WaterVolume(Object* parent, std::string name, Vec3 centre, Vec3 size, float yaw);
/// A checkpoint gate tagged "checkpoint" facing `yaw`, shown on the minimap.
Object* Checkpoint(const kit::Palette& pal, Object* parent, int number, Vec3 pos, float yaw);
/// A treasure chest tagged "chest": children 0 and 1 are its sparkle and glow effects, its
/// animator opens the lid on the trigger "Anima".
Object* Chest(const kit::Palette& pal, Object* parent, Vec3 pos, float yaw);
/// A skin-changer pad tagged "skinchanger" that offers the skin of `body` and `eye` textures;
/// a turning statue of the crocodile in that skin stands on it.
Object* SkinChanger(const kit::Palette& pal, Object* parent, std::string name, Vec3 pos,
                    std::shared_ptr<Texture> body, std::shared_ptr<Texture> eye);

}  // namespace props
}  // namespace dc
