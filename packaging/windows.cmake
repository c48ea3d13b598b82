# Windows: the installed folder is the whole program. After the program, its core and its module
# are in place, Qt's deployment tool copies beside them Qt's libraries, the platform and image
# plug-ins, the compiler's run-time and every QML module that the module's documents import, so
# the folder (and the ZIP that `cpack` makes of it) runs on a computer without Qt.
if(TARGET Qt6::windeployqt)
  get_target_property(SKYRECKON_WINDEPLOYQT Qt6::windeployqt IMPORTED_LOCATION)
else()
  find_program(SKYRECKON_WINDEPLOYQT windeployqt
    HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} REQUIRED)
endif()

foreach(program IN LISTS SKYRECKON_PROGRAMS)
  install(CODE "
    execute_process(
      COMMAND \"${SKYRECKON_WINDEPLOYQT}\" $<IF:$<CONFIG:Debug>,--debug,--release>
              --no-translations --compiler-runtime
              --qmldir \"${PROJECT_SOURCE_DIR}/app\"
              --qmlimport \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/data\"
              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program}.exe\"
      COMMAND_ERROR_IS_FATAL ANY)
  ")
endforeach()
