// Layer check probe: core/, the lowest game layer, reaching for libraries, the layers above it,
// the scenes and the frontend. Never builds.
#include "core/Keys.h"           // allowed: its own folder
#include "engine/scene/World.h"  // allowed: the engine's own headers

#include <bullet/btBulletDynamicsCommon.h>
#include <btBulletDynamicsCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <curl/curl.h>
#include <stb/stb_image.h>
#include <SDL2/SDL.h>
#include <GL/gl.h>
#include <imgui/imgui.h>
#include "creatures/PlayHost.h"
#include "ads/AdsManager.h"
#include "audio/SoundManager.h"
#include "menu/MenuMngerScpt.h"
#include "play/PlayerController.h"
#include "destruction/destruction.h"
#include "scenes/GameScenes.h"
#include "app/runner/Runner.h"
