# logbook_bench: what the navigator's log costs: the screen thread's part of one save, the time
# until it is on the disk, the first screen of a log of 10,000 entries, one entry's PDF.
if(TARGET skyreckon_app)
  add_executable(logbook_bench ${CMAKE_CURRENT_LIST_DIR}/logbook_bench.cpp)
  target_link_libraries(logbook_bench PRIVATE skyreckon_app Qt6::Gui Qt6::Quick benchmark::benchmark)
  add_dependencies(logbook_bench skyreckon_app_plugin)
  target_include_directories(logbook_bench PRIVATE ${CMAKE_SOURCE_DIR}/app/logbook/tests)
  target_compile_definitions(logbook_bench PRIVATE
    CORE_LIBRARY_PATH="$<TARGET_FILE:nocta_core_ffi>" SKYRECKON_DATA_DIR="${SKYRECKON_DATA_DIR}")
  set_target_properties(logbook_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
