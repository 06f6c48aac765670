// Layer check probe: engine code reaching up into the game, the scenes and the window. Never
// builds.
#include <bullet/btBulletDynamicsCommon.h>  // allowed: the engine's own libraries

#include "play/GameManager.h"
#include "core/Scenes.h"
#include "scenes/GameScenes.h"
#include <SDL2/SDL.h>
