// Layer check probe: play/ reaching up into destruction/ and across into menu/. Never builds.
#include "ads/AdsManager.h"         // allowed: below it
#include "audio/SoundManager.h"     // allowed: below it
#include "core/Keys.h"              // allowed: below it
#include "creatures/PlayHost.h"     // allowed: below it
#include "play/PlayerController.h"  // allowed: its own folder

#include "menu/MenuMngerScpt.h"
#include "destruction/destruction.h"
