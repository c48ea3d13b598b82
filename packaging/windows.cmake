# Windows: the installed folder is the whole program. After the programs, their core and their
# module are in place, the folder gets Qt's libraries, the platform and SQL-driver plug-ins, the
# compiler's run-time and every QML module that the module's documents import, so that the folder
# (and the ZIP and installer that `cpack` makes of it) runs on a computer without Qt.
#
# Built on Windows, Qt's deployment tool does that. Cross-compiled (on Linux, against the Windows
# kit that scripts/windows_kit.sh builds), the tool cannot run, and windows/deploy.cmake does the
# same from the import tables and the modules' qmldir files.
if(CMAKE_CROSSCOMPILING)
  # The compiler's run-time DLLs (libstdc++, libgcc_s_seh, libwinpthread) sit beside its libraries.
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=libstdc++-6.dll
    OUTPUT_VARIABLE libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=libwinpthread-1.dll
    OUTPUT_VARIABLE winpthread OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(libstdcxx_dir "${libstdcxx}" DIRECTORY)
  get_filename_component(winpthread_dir "${winpthread}" DIRECTORY)
  # ERFA and libnova: beside the import libraries that the ephemeris linked, in ../bin.
  get_filename_component(nova_dir "${EPHEMERIS_LIBNOVA_LIBRARY}" DIRECTORY)
  # The toolchain's objdump (CMake finds it beside the compiler) reads the import tables.
  if(CMAKE_OBJDUMP)
    set(SKYRECKON_OBJDUMP ${CMAKE_OBJDUMP})
  else()
    find_program(SKYRECKON_OBJDUMP x86_64-w64-mingw32-objdump REQUIRED)
  endif()
  # The QML modules to deploy, with those their qmldir files import: the module's own imports, and
  # those that Qt's documents import when they load but no qmldir names (the Material style's
  # and the Basic style's implementation modules, QtQuick.Window, the Qt-drawn dialogs and the
  # folder model they list files with; seen with QML_IMPORT_TRACE=1).
  set(SKYRECKON_QML_IMPORTS QtQuick QtQuick.Controls QtQuick.Controls.Material QtQuick.Dialogs
      QtQuick.Layouts QtQuick.Templates QtQuick.Controls.Material.impl QtQuick.Controls.Basic.impl
      QtQuick.Window QtQuick.Dialogs.quickimpl Qt.labs.folderlistmodel)
  install(CODE "
    set(QT_PREFIX \"${QT6_INSTALL_PREFIX}\")
    set(SEARCH_DIRS \"${libstdcxx_dir};${winpthread_dir};${nova_dir}/../bin\")
    set(OBJDUMP \"${SKYRECKON_OBJDUMP}\")
    set(QML_ROOT_IMPORTS \"${SKYRECKON_QML_IMPORTS}\")
  ")
  install(SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/windows/deploy.cmake)
else()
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
endif()
