# The browser's two programs (included from the top level in an emcmake build, in place of app/):
#   deltacroc           the windowed game page: deltacroc.html + .js + .wasm + .data (the font)
#   deltacroc_headless  the headless runner in a worker: deltacroc_headless.html + .js + .wasm
# Both take their command line from the page's address (app/web/shell.js).
# Our SDL's own package file, not emscripten's stand-in (which asks for its SDL port).
find_package(SDL2 REQUIRED CONFIG PATHS ${DC_WEB_libsdl2}/lib/cmake/SDL2 NO_DEFAULT_PATH)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

# Every thread the game may start at once must find a worker ready: a thread created while
# the pool is empty only starts after the main thread returns to the browser, and the game
# waits on some of them (the synthesised sounds, the navmesh bakes) before that.
set(DC_WEB_THREADS 48 CACHE STRING "Workers started with the page")
set(DC_WEB_FONT /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf)
if(NOT EXISTS ${DC_WEB_FONT})
  message(FATAL_ERROR "${DC_WEB_FONT} is missing: run scripts/install-deps")
endif()

set(DC_WEB_LINK
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sPTHREAD_POOL_SIZE=${DC_WEB_THREADS}
  -sENVIRONMENT=web,worker
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\"]"
  --js-library ${CMAKE_SOURCE_DIR}/app/web/library.js)

file(GLOB_RECURSE DC_WEB_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(FILTER DC_WEB_APP_SOURCES EXCLUDE REGEX "/app/(runner|frontend|tools|web)/")
list(FILTER DC_WEB_APP_SOURCES EXCLUDE REGEX "/app/main\\.cpp$")

add_executable(deltacroc ${DC_WEB_APP_SOURCES} ${CMAKE_SOURCE_DIR}/app/web/WebMain.cpp)
set_target_properties(deltacroc PROPERTIES SUFFIX ".js")
target_compile_options(deltacroc PRIVATE ${DC_WARNINGS})
target_include_directories(deltacroc SYSTEM PRIVATE ${STB_INCLUDE_DIR})
target_link_libraries(deltacroc PRIVATE deltacroc_runner deltacroc_scenes SDL2::SDL2-static
                                        PkgConfig::IMGUI)
target_link_options(deltacroc PRIVATE ${DC_WEB_LINK}
  -sUSE_WEBGL2=1 -sFULL_ES3=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  --preload-file ${DC_WEB_FONT}@${DC_WEB_FONT})
set_property(TARGET deltacroc APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/library.js)

add_executable(deltacroc_headless ${CMAKE_SOURCE_DIR}/app/web/WebMain.cpp)
set_target_properties(deltacroc_headless PROPERTIES SUFFIX ".js")
target_compile_definitions(deltacroc_headless PRIVATE DC_WEB_HEADLESS)
target_compile_options(deltacroc_headless PRIVATE ${DC_WARNINGS})
target_link_libraries(deltacroc_headless PRIVATE deltacroc_runner deltacroc_scenes)
# The headless loop runs to its end without returning: in a worker, so the page stays alive;
# the runtime then exits and reports the status.
target_link_options(deltacroc_headless PRIVATE ${DC_WEB_LINK} -sPROXY_TO_PTHREAD -sEXIT_RUNTIME=1)
set_property(TARGET deltacroc_headless APPEND PROPERTY LINK_DEPENDS
             ${CMAKE_SOURCE_DIR}/app/web/library.js)

# The pages and their script, next to the programs.
foreach(f shell.js style.css)
  configure_file(${CMAKE_SOURCE_DIR}/app/web/${f} ${CMAKE_BINARY_DIR}/${f} COPYONLY)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/app/web/game.html ${CMAKE_BINARY_DIR}/deltacroc.html COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/app/web/headless.html ${CMAKE_BINARY_DIR}/deltacroc_headless.html
               COPYONLY)

# The page's platform services: fetch, IndexedDB, the test hooks.
include(${CMAKE_SOURCE_DIR}/app/web/platform.cmake)
