# The layer check, proved: a probe per layer, compiled with that layer's own include path and
# options, includes what the layer may not see; the build must fail with the stand-ins' messages
# (check_probes.cmake). The game's folders each get a probe of their own.
set(DC_PROBE_LAYERS engine scenes ${DC_GAME_DIRS})
foreach(layer IN LISTS DC_PROBE_LAYERS)
  add_library(layer_probe_${layer} OBJECT EXCLUDE_FROM_ALL layers/${layer}_probe.cpp)
  target_include_directories(layer_probe_${layer}
                             PRIVATE $<TARGET_PROPERTY:deltacroc_${layer},INCLUDE_DIRECTORIES>)
  target_compile_options(layer_probe_${layer}
                         PRIVATE $<TARGET_PROPERTY:deltacroc_${layer},COMPILE_OPTIONS>)
  # The engine's public include path (the source root), as every layer above it gets.
  if(NOT layer STREQUAL engine)
    target_link_libraries(layer_probe_${layer} PRIVATE deltacroc_engine)
  endif()
endforeach()
list(TRANSFORM DC_PROBE_LAYERS PREPEND layer_probe_ OUTPUT_VARIABLE DC_PROBE_TARGETS)
add_test(NAME layers_reject_forbidden_includes
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} "-DGENERATOR=${CMAKE_GENERATOR}"
                 "-DTARGETS=${DC_PROBE_TARGETS}"
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/layers/check_probes.cmake)
set_tests_properties(layers_reject_forbidden_includes PROPERTIES LABELS layers TIMEOUT 120)
