// Layer check probe: creatures/ reaching above core/ into the play layers. Never builds.
#include "core/Keys.h"                  // allowed: below it
#include "creatures/EnemyController.h"  // allowed: its own folder

#include "ads/AdsManager.h"
#include "audio/SoundManager.h"
#include "menu/MenuMngerScpt.h"
#include "play/PlayerController.h"
#include "destruction/destruction.h"
