// Layer check probe: game code reaching for libraries and layers it may not see. Never builds.
#include "engine/scene/World.h"  // allowed: the engine's own headers

#include <bullet/btBulletDynamicsCommon.h>
#include <btBulletDynamicsCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <curl/curl.h>
#include <stb/stb_image.h>
#include <SDL2/SDL.h>
#include <GL/gl.h>
#include <imgui/imgui.h>
#include "scenes/GameScenes.h"
#include "app/runner/Runner.h"
