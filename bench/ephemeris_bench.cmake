# ephemeris_bench: one almanac day page (24 hours × 6 bodies, 34 stars) from a fresh ephemeris,
# and day after day as the almanac program prints them.
if(TARGET skyreckon_ephemeris)
  add_executable(ephemeris_bench ${CMAKE_CURRENT_LIST_DIR}/ephemeris_bench.cpp)
  target_link_libraries(ephemeris_bench PRIVATE skyreckon_ephemeris benchmark::benchmark)
  set_target_properties(ephemeris_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
