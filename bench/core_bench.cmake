# core_bench: every export of the core and a whole Compute's worth of core work; beside it the
# same answers from libnova when Debian's libnova-dev is installed (bench-only dependency).
add_executable(core_bench ${CMAKE_CURRENT_LIST_DIR}/core_bench.cpp)
target_link_libraries(core_bench PRIVATE nocta_core_ffi benchmark::benchmark)
set_target_properties(core_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
find_path(LIBNOVA_INCLUDE_DIR libnova/libnova.h)
find_library(LIBNOVA_LIBRARY nova)
if(LIBNOVA_INCLUDE_DIR AND LIBNOVA_LIBRARY)
  target_compile_definitions(core_bench PRIVATE SKYRECKON_HAVE_LIBNOVA=1)
  target_include_directories(core_bench PRIVATE ${LIBNOVA_INCLUDE_DIR})
  target_link_libraries(core_bench PRIVATE ${LIBNOVA_LIBRARY})
else()
  message(STATUS "libnova not found: core_bench runs without the comparison")
endif()
