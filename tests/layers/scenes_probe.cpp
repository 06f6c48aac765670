// Layer check probe: scene content reaching for libraries and the frontend. Never builds.
#include "engine/scene/World.h"  // allowed: the engine's and the game's headers
#include "core/Scenes.h"

#include <bullet/btBulletDynamicsCommon.h>
#include <recastnavigation/Recast.h>
#include <SDL2/SDL.h>
#include <imgui.h>
#include "app/runner/Runner.h"
