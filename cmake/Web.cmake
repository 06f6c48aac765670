# The browser build's set-up (emcmake, em++): the libraries scripts/web-deps built into its
# cache stand in for the Debian packages, found through package files written here, and the
# compile flags every object of a threaded page needs. The page itself is cmake/WebApp.cmake.

set(DC_WEB_CACHE "$ENV{HOME}/.cache/deltacroc-web" CACHE PATH "scripts/web-deps' cache")
set(DC_BENCH OFF CACHE BOOL "" FORCE)
if(NOT EXISTS ${DC_WEB_CACHE}/prefixes.txt)
  message(FATAL_ERROR "No web libraries in ${DC_WEB_CACHE}: run scripts/web-deps first")
endif()
file(STRINGS ${DC_WEB_CACHE}/prefixes.txt DC_WEB_PREFIXES)

# The toolchain searches only below its roots: each prefix becomes one.
list(APPEND CMAKE_FIND_ROOT_PATH ${DC_WEB_PREFIXES})
list(APPEND CMAKE_PREFIX_PATH ${DC_WEB_PREFIXES})
foreach(p IN LISTS DC_WEB_PREFIXES)
  get_filename_component(name ${p} NAME)
  string(REGEX REPLACE "-[0-9].*$" "" name ${name})
  set(DC_WEB_${name} ${p})
endforeach()
foreach(name libsdl2 bullet recastnavigation imgui nlohmann-json3 libstb cli11)
  if(NOT DC_WEB_${name})
    message(FATAL_ERROR "scripts/web-deps has not built ${name}")
  endif()
endforeach()

# Package files for what Debian describes with pkg-config or a CMake config; nothing of the
# machine's own /usr is ever found.
set(_pc ${CMAKE_BINARY_DIR}/web-pkgconfig)
file(WRITE ${_pc}/bullet.pc
  "Name: bullet\nDescription: Bullet for the browser\nVersion: 3\n"
  "Cflags: -I${DC_WEB_bullet}/include/bullet\n"
  "Libs: -L${DC_WEB_bullet}/lib -lBulletDynamics -lBulletCollision -lLinearMath\n")
file(WRITE ${_pc}/imgui.pc
  "Name: imgui\nDescription: Dear ImGui for the browser\nVersion: 1\n"
  "Cflags: -I${DC_WEB_imgui}/include/imgui -DIMGUI_IMPL_OPENGL_ES3\n"
  "Libs: -L${DC_WEB_imgui}/lib -limgui\n")
set(ENV{PKG_CONFIG_LIBDIR} ${_pc})
set(ENV{PKG_CONFIG_PATH} "")
file(WRITE ${CMAKE_BINARY_DIR}/web-cmake/nlohmann_json/nlohmann_jsonConfig.cmake
  "add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
  "set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${DC_WEB_nlohmann-json3}/include)\n")
set(nlohmann_json_DIR ${CMAKE_BINARY_DIR}/web-cmake/nlohmann_json CACHE PATH "" FORCE)
# No curl in the browser: the engine's downloads go through the page instead.
add_library(CURL::libcurl INTERFACE IMPORTED)

# Threads need every object built for shared memory. Exceptions are on: the option parser
# reports bad arguments with them, and the engine keeps a throwing sequence or callback from
# ending the run, both of which must survive in the page as on the desktop.
# Coroutine hand-overs return the next frame to resume: a tail call in WebAssembly.
add_compile_options(-pthread -fexceptions -mtail-call)
add_link_options(-pthread -fexceptions -mtail-call)
# libc++ 13 lacks <coroutine>, std::bit_cast and float std::to_chars: engine/compat/web fills in.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/engine/compat/web)
add_compile_options(-Wno-deprecated-experimental-coroutine)
