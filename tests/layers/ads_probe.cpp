// Layer check probe: ads/ reaching past core/. Never builds.
#include "ads/AdsManager.h"  // allowed: its own folder
#include "core/Keys.h"       // allowed: below it

#include "creatures/PlayHost.h"
#include "audio/SoundManager.h"
#include "menu/MenuMngerScpt.h"
#include "play/PlayerController.h"
#include "destruction/destruction.h"
