# Shared test helpers: every test program is a GoogleTest binary registered with CTest.
find_package(GTest REQUIRED)
include(GoogleTest)

# skyreckon_add_gtest(<name> SOURCES ... [LIBS ...] [ENVIRONMENT VAR=value ...] [LABELS ...])
function(skyreckon_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENVIRONMENT;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # gtest_main supplies main() unless the test defines its own (the archive member is then unused).
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(env "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1"
          "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
          "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp"
          ${ARG_ENVIRONMENT})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "${env}" LABELS "${ARG_LABELS}")
endfunction()
