// The ad manager every scene carries: its designer values and its two overlay pictures.
#pragma once

namespace dc {

class World;
class AdsManager;

/// Adds the "AdsManager" object with the game's unit ids, banner choice, account and overlay
/// pictures. The first scene's manager stays for the run; a later scene's copy removes itself.
AdsManager* AddAdsManager(World& world);

}  // namespace dc
