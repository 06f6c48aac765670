// Layer check probe: audio/ reaching past core/ and creatures/. Never builds.
#include "audio/SoundManager.h"  // allowed: its own folder
#include "core/Keys.h"           // allowed: below it
#include "creatures/PlayHost.h"  // allowed: below it

#include "ads/AdsManager.h"
#include "menu/MenuMngerScpt.h"
#include "play/PlayerController.h"
#include "destruction/destruction.h"
