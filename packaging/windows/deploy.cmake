# Makes the installed Windows folder self-contained when the program is cross-compiled (Qt's
# windeployqt runs only on Windows). Run by `cmake --install` after the programs, the core and the
# module are in place. It copies beside them:
#   - the Windows platform plug-in and the SQLite driver (Qt finds them through qt.conf);
#   - the QML modules that the module's documents import, with every module they import in turn
#     (read from each module's qmldir), the plug-in libraries and qmldir files only: Qt's own QML
#     documents are compiled into those libraries;
#   - every DLL that any program or library in the folder links, found by reading their import
#     tables: Qt's libraries, ERFA, libnova and the compiler's run-time.
# Nothing else: no image-format plug-ins (PNG, the one format the program reads, is built into
# Qt GUI), no debug files, no import libraries, no type descriptions for tools.
#
# Variables (set by the install rule): QT_PREFIX (the Qt the program was built with), SEARCH_DIRS
# (where the DLLs that are not Qt's are found), OBJDUMP (mingw's objdump), QML_ROOT_IMPORTS.
cmake_minimum_required(VERSION 3.25)

set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
message(STATUS "Deploying Qt into ${root}")

# Plug-ins, in the layout qt.conf gives.
foreach(plugin IN ITEMS platforms/qwindows.dll sqldrivers/qsqlite.dll)
  get_filename_component(kind ${plugin} DIRECTORY)
  file(INSTALL "${QT_PREFIX}/plugins/${plugin}" DESTINATION "${root}/plugins/${kind}")
endforeach()
file(WRITE "${root}/qt.conf" "[Paths]\nPrefix = .\nPlugins = plugins\nQmlImports = qml\n")

# The QML modules: the roots and what their qmldir files import or depend on, transitively.
# Optional imports (the other Controls styles) are left out; the program sets its style.
set(pending ${QML_ROOT_IMPORTS})
set(done)
while(pending)
  list(POP_FRONT pending uri)
  if(uri IN_LIST done)
    continue()
  endif()
  list(APPEND done ${uri})
  string(REPLACE "." "/" path "${uri}")
  set(dir "${QT_PREFIX}/qml/${path}")
  if(NOT EXISTS "${dir}/qmldir")
    message(FATAL_ERROR "QML module ${uri} is not in ${QT_PREFIX}/qml")
  endif()
  file(GLOB files LIST_DIRECTORIES false "${dir}/qmldir" "${dir}/*.dll")
  file(INSTALL ${files} DESTINATION "${root}/qml/${path}")
  file(STRINGS "${dir}/qmldir" lines REGEX "^(import|depends) ")
  foreach(line IN LISTS lines)
    if(line MATCHES "^(import|depends) ([A-Za-z0-9_.]+)")
      list(APPEND pending ${CMAKE_MATCH_2})
    endif()
  endforeach()
endwhile()
list(SORT done)
message(STATUS "QML modules: ${done}")

# Every DLL that anything in the folder links, from Qt's bin folder and the other search folders.
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM "windows+pe")
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL "objdump")
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${OBJDUMP}")
file(GLOB executables "${root}/*.exe")
file(GLOB_RECURSE libraries "${root}/*.dll")
file(GLOB module_dirs LIST_DIRECTORIES true "${root}/data/*")
file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES ${executables}
  LIBRARIES ${libraries}
  DIRECTORIES "${root}" ${module_dirs} "${QT_PREFIX}/bin" ${SEARCH_DIRS}
  RESOLVED_DEPENDENCIES_VAR resolved
  UNRESOLVED_DEPENDENCIES_VAR unresolved)
foreach(dll IN LISTS resolved)
  file(RELATIVE_PATH inside "${root}" "${dll}")
  if(inside MATCHES "^\\.\\./|^/")  # not already in the folder
    file(INSTALL "${dll}" DESTINATION "${root}")
  endif()
endforeach()
# What is left unresolved must be Windows' own: anything else would be missing on a computer.
foreach(dll IN LISTS unresolved)
  string(TOLOWER "${dll}" name)
  if(NOT name MATCHES "^(api-ms-win-.*|advapi32|comdlg32|d3d11|d3d12|d3d9|dcomp|dwmapi|dwrite|dxgi|dxguid|gdi32|imm32|kernel32|msvcrt|netapi32|ole32|oleaut32|opengl32|setupapi|shell32|shcore|shlwapi|user32|userenv|uxtheme|version|winmm|ws2_32|wtsapi32|mpr|authz|comctl32|d2d1|dbghelp|crypt32|bcrypt|ntdll|secur32|ucrtbase|cfgmgr32|winspool\\.drv|iphlpapi|dnsapi)(\\.dll)?$")
    message(FATAL_ERROR "The Windows folder needs ${dll}, which is neither in Qt's folder nor a Windows DLL")
  endif()
endforeach()
