# Checks that the dynamic symbol table of the core library defines exactly the fourteen exports.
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
