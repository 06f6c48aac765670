# The page's platform services, added to the browser's programs: downloads over fetch, the saved
# data in IndexedDB (app/web/platform.js mounts and loads it before main), and the queries the
# browser tests ask the game page (app/web/TestHooks.cpp). Include it after the programs are
# defined (or pass it as -DCMAKE_PROJECT_INCLUDE=, which runs it at the end of the top level).
include_guard(GLOBAL)

function(dc_web_platform)
  # SDL's emscripten code needs dynCall. Written inline, the "$" of "$dynCall" does not survive
  # CMake's escaping for ninja and the shell (the setting arrives as "$"); from a file it does.
  file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.json "[\"$dynCall\"]")
  set(flags -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json
            -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0 -lidbfs.js
            --pre-js ${CMAKE_SOURCE_DIR}/app/web/platform.js
            "-sEXPORTED_FUNCTIONS=[\"_main\",\"_malloc\",\"_free\"]")
  foreach(program deltacroc deltacroc_headless)
    if(TARGET ${program})
      target_link_options(${program} PRIVATE ${flags})
      set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS
                   ${CMAKE_SOURCE_DIR}/app/web/platform.js)
    endif()
  endforeach()
  if(TARGET deltacroc)
    target_sources(deltacroc PRIVATE ${CMAKE_SOURCE_DIR}/app/web/TestHooks.cpp)
  endif()
endfunction()

if(EMSCRIPTEN)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL dc_web_platform)
endif()
