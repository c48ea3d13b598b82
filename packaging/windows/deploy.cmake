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

# Every DLL that anything in the folder links, from Qt's bin folder and the other search folders,
# read from the import tables with objdump. (CMake's own GET_RUNTIME_DEPENDENCIES lowercases the
# names it looks for, which finds "qt6core.dll" on no Linux file system.) Windows compares DLL
# names without case, and so does this.
foreach(dir IN ITEMS "${QT_PREFIX}/bin" ${SEARCH_DIRS})
  file(GLOB dlls "${dir}/*.dll")
  foreach(dll IN LISTS dlls)
    get_filename_component(name "${dll}" NAME)
    string(TOLOWER "${name}" key)
    if(NOT DEFINED found_${key})
      set(found_${key} "${dll}")
    endif()
  endforeach()
endforeach()
file(GLOB_RECURSE pending "${root}/*.exe" "${root}/*.dll")
foreach(file IN LISTS pending)
  get_filename_component(name "${file}" NAME)
  string(TOLOWER "${name}" key)
  set(present_${key} TRUE)
endforeach()
set(copied)
while(pending)
  list(POP_FRONT pending file)
  execute_process(COMMAND "${OBJDUMP}" -p "${file}" OUTPUT_VARIABLE header RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "objdump cannot read ${file}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${header}")
  foreach(import IN LISTS imports)
    string(REGEX REPLACE "^DLL Name: " "" name "${import}")
    string(STRIP "${name}" name)
    string(TOLOWER "${name}" key)
    if(present_${key})
      continue()
    elseif(DEFINED found_${key})
      file(INSTALL "${found_${key}}" DESTINATION "${root}")
      get_filename_component(copy_name "${found_${key}}" NAME)
      list(APPEND pending "${root}/${copy_name}")
      list(APPEND copied "${copy_name}")
      set(present_${key} TRUE)
    elseif(NOT key MATCHES "^(api-ms-win-.*|advapi32|authz|bcrypt|cfgmgr32|comctl32|comdlg32|crypt32|d2d1|d3d11|d3d12|d3d9|dbghelp|dcomp|dnsapi|dwmapi|dwrite|dxgi|gdi32|imm32|iphlpapi|kernel32|mpr|msvcrt|netapi32|ntdll|ole32|oleaut32|opengl32|secur32|setupapi|shcore|shell32|shlwapi|ucrtbase|user32|userenv|uxtheme|version|winmm|winspool\\.drv|ws2_32|wtsapi32)(\\.dll)?$")
      # Neither in the search folders nor one of Windows' own: it would be missing on a computer.
      message(FATAL_ERROR "${file} needs ${name}, which is neither found nor a Windows DLL")
    endif()
  endforeach()
endwhile()
list(SORT copied)
message(STATUS "DLLs: ${copied}")
