# The layer check: per layer, a folder of generated "shadow" headers placed first on the
# include path. Each stands in for a header the layer must not reach (a library's, or a higher
# layer's) and fails the compile with a message naming where that header belongs. Include paths
# alone cannot do this: /usr/include is always searched, so <bullet/...> or <SDL2/...> would
# otherwise resolve.
#
# Shadows are written once per configure and only when their text changes, so a re-configure
# leaves the build's timestamps alone.

set(DC_SHADOW_ROOT ${CMAKE_BINARY_DIR}/layer-shadows)

# Writes `text` to `file` unless it already holds exactly that.
function(_dc_write_if_changed file text)
  if(EXISTS ${file})
    file(READ ${file} old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE ${file} "${text}")
endfunction()

# dc_shadow_folder(<piece> <root> <as> <message>): shadows every header under `root` as
# <as>/<relative path> (or the bare relative path when `as` is "."), in the piece's folder.
# Bare names that would hide a real header directly under /usr/include are left out.
function(dc_shadow_folder piece root as message)
  if(NOT root OR NOT IS_DIRECTORY ${root})
    return()
  endif()
  file(GLOB_RECURSE headers RELATIVE ${root} ${root}/*.h ${root}/*.hpp ${root}/*.hh ${root}/*.inl)
  foreach(rel IN LISTS headers)
    if(as STREQUAL ".")
      set(name ${rel})
      if(EXISTS /usr/include/${name})
        continue()
      endif()
    else()
      set(name ${as}/${rel})
    endif()
    _dc_write_if_changed(${DC_SHADOW_ROOT}/${piece}/${name}
      "// Layer check stand-in: this header may not be included from here.\n#error \"<${name}> ${message}\"\n")
  endforeach()
endfunction()

# dc_shadow_sources(<piece> <message> <folder>...): shadows every header of our own `folder`s
# (found afresh at each configure; the source globs re-run it when files come and go).
function(dc_shadow_sources piece message)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
         ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    foreach(rel IN LISTS headers)
      _dc_write_if_changed(${DC_SHADOW_ROOT}/${piece}/${rel}
        "// Layer check stand-in: this header may not be included from here.\n#error \"${rel} ${message}\"\n")
    endforeach()
  endforeach()
endfunction()

# dc_layer_sources(<var> <folder>...): every .cpp under the folders, picked up afresh when files
# are added, so a new file lands in its folder's target with no edit here.
function(dc_layer_sources var)
  set(out)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND out ${found})
  endforeach()
  set(${var} ${out} PARENT_SCOPE)
endfunction()

# --- The pieces. ---

# Libraries the engine wraps: only engine/ sees them.
set(_engine_only "belongs to engine/: the engine keeps Bullet, Recast/Detour, curl and stb to itself; reach them through engine/ headers")
find_path(DC_BULLET_INCLUDE_DIR bullet/btBulletDynamicsCommon.h)
find_path(DC_CURL_INCLUDE_DIR curl/curl.h HINTS ${CURL_INCLUDE_DIR})
dc_shadow_folder(engine-libs "${DC_BULLET_INCLUDE_DIR}/bullet" bullet "${_engine_only}")
dc_shadow_folder(engine-libs "${DC_BULLET_INCLUDE_DIR}/bullet" . "${_engine_only}")
dc_shadow_folder(engine-libs "${RECAST_INCLUDE_DIR}/recastnavigation" recastnavigation "${_engine_only}")
dc_shadow_folder(engine-libs "${RECAST_INCLUDE_DIR}/recastnavigation" . "${_engine_only}")
dc_shadow_folder(engine-libs "${DC_CURL_INCLUDE_DIR}/curl" curl "${_engine_only}")
dc_shadow_folder(engine-libs "${STB_INCLUDE_DIR}/stb" stb "${_engine_only}")
dc_shadow_folder(engine-libs "${STB_INCLUDE_DIR}/stb" . "${_engine_only}")

# The window, drawing and debug interface: only app/ sees them.
set(_app_only "belongs to app/: only the desktop frontend sees SDL, OpenGL and Dear ImGui")
find_path(DC_SDL2_INCLUDE_DIR SDL2/SDL.h)
find_path(DC_GL_INCLUDE_DIR GL/gl.h)
find_path(DC_IMGUI_INCLUDE_DIR imgui/imgui.h)
dc_shadow_folder(window-libs "${DC_SDL2_INCLUDE_DIR}/SDL2" SDL2 "${_app_only}")
dc_shadow_folder(window-libs "${DC_SDL2_INCLUDE_DIR}/SDL2" . "${_app_only}")
foreach(gl GL GLES GLES2 GLES3 EGL KHR)
  dc_shadow_folder(window-libs "${DC_GL_INCLUDE_DIR}/${gl}" ${gl} "${_app_only}")
endforeach()
dc_shadow_folder(window-libs "${DC_IMGUI_INCLUDE_DIR}/imgui" imgui "${_app_only}")
dc_shadow_folder(window-libs "${DC_IMGUI_INCLUDE_DIR}/imgui" . "${_app_only}")

# Our own higher layers.
set(DC_GAME_DIRS core creatures ads audio menu play destruction)  # lowest first
dc_shadow_sources(game "is game code: engine/ knows no game rules; move what both need into engine/" ${DC_GAME_DIRS})

# The game's own layers, one target per folder. DC_GAME_USES_<folder> is what the
# folder may include besides engine/ and itself; every other game folder is shadowed for it.
set(DC_GAME_USES_core)
set(DC_GAME_USES_creatures core)
set(DC_GAME_USES_ads core)
set(DC_GAME_USES_audio core creatures)
set(DC_GAME_USES_menu core ads audio)
set(DC_GAME_USES_play core creatures ads audio)
set(DC_GAME_USES_destruction core creatures ads audio menu play)
foreach(dir IN LISTS DC_GAME_DIRS)
  dc_shadow_sources(game-${dir} "is not below this layer: a game folder includes only the game folders it builds on (the layer table in docs/ARCHITECTURE.md); move what both need down a layer" ${dir})
endforeach()
dc_shadow_sources(scenes "is scene content: only scenes/ and app/ see it; game code reaches scenes by name or by type" scenes)
dc_shadow_sources(app "belongs to app/: nothing below the frontend and runner includes it" app)

# What each layer may not include, as include folders to put first on its path.
set(DC_SHADOWS_ENGINE ${DC_SHADOW_ROOT}/game ${DC_SHADOW_ROOT}/scenes ${DC_SHADOW_ROOT}/app
                      ${DC_SHADOW_ROOT}/window-libs)
set(DC_SHADOWS_GAME ${DC_SHADOW_ROOT}/engine-libs ${DC_SHADOW_ROOT}/window-libs
                    ${DC_SHADOW_ROOT}/scenes ${DC_SHADOW_ROOT}/app)
foreach(dir IN LISTS DC_GAME_DIRS)
  set(DC_SHADOWS_GAME_${dir} ${DC_SHADOWS_GAME})
  foreach(other IN LISTS DC_GAME_DIRS)
    if(NOT other STREQUAL dir AND NOT other IN_LIST DC_GAME_USES_${dir})
      list(APPEND DC_SHADOWS_GAME_${dir} ${DC_SHADOW_ROOT}/game-${other})
    endif()
  endforeach()
endforeach()
set(DC_SHADOWS_SCENES ${DC_SHADOW_ROOT}/engine-libs ${DC_SHADOW_ROOT}/window-libs
                      ${DC_SHADOW_ROOT}/app)
set(DC_SHADOWS_RUNNER ${DC_SHADOW_ROOT}/engine-libs ${DC_SHADOW_ROOT}/window-libs)
foreach(piece engine-libs window-libs game scenes app)
  file(MAKE_DIRECTORY ${DC_SHADOW_ROOT}/${piece})
endforeach()
foreach(dir IN LISTS DC_GAME_DIRS)
  file(MAKE_DIRECTORY ${DC_SHADOW_ROOT}/game-${dir})
endforeach()
