// Builds the cross-promotion object: its own canvas with the pulsing icon in the top-right corner.
#pragma once

#include <string_view>

namespace dc {

class CrossPromo;
class World;

/// The promotion server's designer values.
namespace promo_design {
/// Where the publisher's promotion files live. The reserved ".invalid" name never resolves, so
/// it is treated as no server: a run without --promo-server downloads nothing and the icon stays
/// hidden.
inline constexpr std::string_view kServer = "https://promo.deltacroc.invalid";
/// The settings file (the rotation period) and the game list, below the server.
inline constexpr std::string_view kSettingsFile = "/crosspromo/settings.txt";
inline constexpr std::string_view kListFile = "/crosspromo/games.txt";
/// The picture folder below the server.
inline constexpr std::string_view kImagesFolder = "/games/";
}  // namespace promo_design

/// Builds the cross-promotion object (kept across scene loads) with its canvas and the hidden
/// icon, for the menu scene to call at every load: the first build's icon appears with its
/// first picture; a later build removes itself and shows the kept icon again. `server` empty
/// uses CrossPromo::promoServer, and that empty the designer's server. Returns the built
/// component.
CrossPromo* BuildCrossPromoIcon(World& world, std::string_view server = {});

}  // namespace dc
