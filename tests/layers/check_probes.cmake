# Builds the layer probes, which must fail, each include with its stand-in's own message.
# Run by CTest: cmake -DBUILD_DIR=... -DGENERATOR=... -P check_probes.cmake
set(keep_going -k)
if(GENERATOR MATCHES "Ninja")
  set(keep_going -k 0)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target layer_probe_engine layer_probe_game
          layer_probe_scenes -- ${keep_going}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(status EQUAL 0)
  message(FATAL_ERROR "the layer probes compiled: the layer check lets a forbidden include through")
endif()
set(expected
  "game_probe.cpp:.*<bullet/btBulletDynamicsCommon.h> belongs to engine/"
  "game_probe.cpp:.*<btBulletDynamicsCommon.h> belongs to engine/"
  "game_probe.cpp:.*<recastnavigation/DetourCrowd.h> belongs to engine/"
  "game_probe.cpp:.*<curl/curl.h> belongs to engine/"
  "game_probe.cpp:.*<stb/stb_image.h> belongs to engine/"
  "game_probe.cpp:.*<SDL2/SDL.h> belongs to app/"
  "game_probe.cpp:.*<GL/gl.h> belongs to app/"
  "game_probe.cpp:.*<imgui/imgui.h> belongs to app/"
  "game_probe.cpp:.*scenes/GameScenes.h is scene content"
  "game_probe.cpp:.*app/runner/Runner.h belongs to app/"
  "scenes_probe.cpp:.*<bullet/btBulletDynamicsCommon.h> belongs to engine/"
  "scenes_probe.cpp:.*<recastnavigation/Recast.h> belongs to engine/"
  "scenes_probe.cpp:.*<SDL2/SDL.h> belongs to app/"
  "scenes_probe.cpp:.*<imgui.h> belongs to app/"
  "scenes_probe.cpp:.*app/runner/Runner.h belongs to app/"
  "engine_probe.cpp:.*play/GameManager.h is game code"
  "engine_probe.cpp:.*core/Scenes.h is game code"
  "engine_probe.cpp:.*scenes/GameScenes.h is scene content"
  "engine_probe.cpp:.*<SDL2/SDL.h> belongs to app/")
set(missing)
foreach(line IN LISTS expected)
  if(NOT out MATCHES "${line}")
    list(APPEND missing "${line}")
  endif()
endforeach()
# The allowed includes must resolve: any other failure means the probe tests nothing.
if(out MATCHES "No such file or directory")
  list(APPEND missing "(no missing-file errors)")
endif()
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "the layer check did not stop these includes with its message:\n  ${text}")
endif()
