# Builds the layer probes, which must fail, each include with its stand-in's own message.
# Run by CTest: cmake -DBUILD_DIR=... -DGENERATOR=... -DTARGETS=<probe targets> -P check_probes.cmake
set(keep_going -k)
if(GENERATOR MATCHES "Ninja")
  set(keep_going -k 0)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGETS} -- ${keep_going}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(status EQUAL 0)
  message(FATAL_ERROR "the layer probes compiled: the layer check lets a forbidden include through")
endif()

# A game folder reaching a game folder it does not build on.
set(not_below "is not below this layer")
# Each probe's forbidden game folders, by the header it includes from each.
set(header_creatures creatures/PlayHost.h)
set(header_ads ads/AdsManager.h)
set(header_audio audio/SoundManager.h)
set(header_menu menu/MenuMngerScpt.h)
set(header_play play/PlayerController.h)
set(header_destruction destruction/destruction.h)
set(forbidden_core creatures ads audio menu play destruction)
set(forbidden_creatures ads audio menu play destruction)
set(forbidden_ads creatures audio menu play destruction)
set(forbidden_audio ads menu play destruction)
set(forbidden_menu creatures play destruction)
set(forbidden_play menu destruction)

# Probe, then the include's name and the start of its stand-in's message.
set(expected
  "core <bullet/btBulletDynamicsCommon.h> belongs to engine/"
  "core <btBulletDynamicsCommon.h> belongs to engine/"
  "core <recastnavigation/DetourCrowd.h> belongs to engine/"
  "core <curl/curl.h> belongs to engine/"
  "core <stb/stb_image.h> belongs to engine/"
  "core <SDL2/SDL.h> belongs to app/"
  "core <GL/gl.h> belongs to app/"
  "core <imgui/imgui.h> belongs to app/"
  "core scenes/GameScenes.h is scene content"
  "core app/runner/Runner.h belongs to app/"
  "destruction <bullet/btBulletDynamicsCommon.h> belongs to engine/"
  "destruction <SDL2/SDL.h> belongs to app/"
  "destruction scenes/GameScenes.h is scene content"
  "destruction app/runner/Runner.h belongs to app/"
  "scenes <bullet/btBulletDynamicsCommon.h> belongs to engine/"
  "scenes <recastnavigation/Recast.h> belongs to engine/"
  "scenes <SDL2/SDL.h> belongs to app/"
  "scenes <imgui.h> belongs to app/"
  "scenes app/runner/Runner.h belongs to app/"
  "engine play/GameManager.h is game code"
  "engine core/Scenes.h is game code"
  "engine scenes/GameScenes.h is scene content"
  "engine <SDL2/SDL.h> belongs to app/")
foreach(layer core creatures ads audio menu play)
  foreach(dir IN LISTS forbidden_${layer})
    list(APPEND expected "${layer} ${header_${dir}} ${not_below}")
  endforeach()
endforeach()

# Each include fails in its own probe (the compiler names the probe's line, then the stand-in's
# error), and nothing else fails: the allowed includes resolve and compile.
set(missing)
foreach(line IN LISTS expected)
  string(FIND "${line}" " " space)
  string(SUBSTRING "${line}" 0 ${space} probe)
  math(EXPR rest "${space} + 1")
  string(SUBSTRING "${line}" ${rest} -1 text)
  if(NOT out MATCHES "${probe}_probe\\.cpp:[0-9]+:\n[^\n]*: error: #error \"${text}")
    list(APPEND missing "${probe}_probe.cpp: ${text}")
  endif()
endforeach()
string(REGEX MATCHALL "error: #error" stopped "${out}")
string(REGEX MATCHALL "error: [^#]" other "${out}")
list(LENGTH stopped stopped_count)
list(LENGTH expected expected_count)
if(other OR NOT stopped_count EQUAL expected_count)
  list(APPEND missing "(exactly ${expected_count} stand-in errors and no other error; got ${stopped_count} stand-in errors)")
endif()
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "the layer check did not stop these includes with its message:\n  ${text}")
endif()
