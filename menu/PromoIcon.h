// Where the menu's screens and popups show and hide the cross-promotion icon.
#pragma once

namespace dc {

/// Shows (true) or hides (false) the cross-promotion icon over the menu. The icon itself is
/// not part of this build yet, so the request ends here; the menu's screens already make it at
/// every point where the icon appears or goes.
void ShowPromoIcon(bool shown);

}  // namespace dc
