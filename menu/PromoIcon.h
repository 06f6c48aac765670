// Where the menu's screens and popups show and hide the cross-promotion icon.
#pragma once

namespace dc {

/// Shows (true) or hides (false) the cross-promotion icon over the menu, through the icon's
/// class-level operations (nothing happens while no icon is live).
void ShowPromoIcon(bool shown);

}  // namespace dc
