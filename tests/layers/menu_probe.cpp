// Layer check probe: menu/ reaching into the creatures and the play layers. Never builds.
#include "ads/AdsManager.h"      // allowed: below it
#include "audio/SoundManager.h"  // allowed: below it
#include "core/Keys.h"           // allowed: below it
#include "menu/MenuMngerScpt.h"  // allowed: its own folder

#include "creatures/PlayHost.h"
#include "play/PlayerController.h"
#include "destruction/destruction.h"
