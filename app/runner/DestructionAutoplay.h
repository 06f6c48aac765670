// The bot's view and strategy for Destruction play: smash props, most points nearest first.
#pragma once

#include <memory>

namespace dc {

class World;
class AutoplayView;

/// The view of the "DestructionMode" scene through DestructionGameMnger::instance: the level's
/// clock, the crocodile and its buttons, and the props still standing. It plays the level
/// itself (AutoplayView::PlaysItself): it drives the crocodile into the prop worth the most
/// points for the distance, taps the bite when one stands before the jaws, and breathes fire
/// when two or more props stand in the flame and the fire is not spent.
std::unique_ptr<AutoplayView> MakeDestructionView(World& world);

}  // namespace dc
