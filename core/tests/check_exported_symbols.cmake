# Checks the dynamic symbol table of the core library: exactly the fourteen exports are defined,
# and nothing that allocates is imported.
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE table RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${table}")
set(defined)
foreach(line ${lines})
  # "<address> <type> <name>"; keep every defined name, whatever its kind
  string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "" name "${line}")
  list(APPEND defined ${name})
endforeach()
list(SORT defined)
set(expected nocta_civil_from_unix nocta_ddmm_to_deg nocta_deg_to_ddmm nocta_fix
    nocta_fix_reference_time nocta_nautical_twilight nocta_reduce_sight nocta_select_stars
    nocta_sky nocta_struct_size nocta_sun_culmination nocta_sun_rise_set nocta_unix_from_civil
    nocta_version)
list(SORT expected)
if(NOT defined STREQUAL expected)
  message(FATAL_ERROR "Exported symbols differ.\nExpected: ${expected}\nFound:    ${defined}")
endif()
message(STATUS "The library defines exactly the 14 exports")

# The core allocates nothing: it imports no allocator, no C++ runtime and no exception support,
# only the standard mathematics and string copying.
execute_process(COMMAND ${NM} -D --undefined-only ${LIBRARY}
                OUTPUT_VARIABLE imports RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
foreach(forbidden malloc calloc realloc free aligned_alloc posix_memalign _Znwm _Znam _ZdlPv
                  _ZdaPv __cxa_allocate_exception __cxa_throw)
  if(imports MATCHES "[ \t]${forbidden}(@|\n|$)")
    message(FATAL_ERROR "The core library imports ${forbidden}:\n${imports}")
  endif()
endforeach()
message(STATUS "The library imports no allocator")
