// Layer check probe: destruction/, the top game layer, reaching for the scenes, the frontend
// and a library. Never builds.
#include "ads/AdsManager.h"           // allowed: every game folder is below it
#include "audio/SoundManager.h"
#include "core/Keys.h"
#include "creatures/PlayHost.h"
#include "destruction/destruction.h"
#include "menu/MenuMngerScpt.h"
#include "play/PlayerController.h"

#include <bullet/btBulletDynamicsCommon.h>
#include <SDL2/SDL.h>
#include "scenes/GameScenes.h"
#include "app/runner/Runner.h"
