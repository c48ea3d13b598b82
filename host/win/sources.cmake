# The program's Windows pieces (included by host/CMakeLists.txt on Windows only): the platform
# steps, the Win32 functions under them, the font reload and the resources (icon group 101,
# version block, manifest).
target_sources(skyreckon PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/win/platform_win.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/win/win32_host.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/win/win32_host.h
  ${CMAKE_CURRENT_SOURCE_DIR}/win/utf16_to_utf8.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/win/utf16_to_utf8.h
  ${CMAKE_CURRENT_SOURCE_DIR}/win/font_reload.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/win/font_reload.h
  ${CMAKE_CURRENT_SOURCE_DIR}/win/font_probe_data.h
  ${CMAKE_CURRENT_SOURCE_DIR}/resources/skyreckon.rc)
target_include_directories(skyreckon PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/win)
target_compile_definitions(skyreckon PRIVATE UNICODE _UNICODE _WIN32_WINNT=0x0A00 WINVER=0x0A00)
target_link_libraries(skyreckon PRIVATE dwmapi ole32 shell32 advapi32)

if(MSVC)
  # freopen on "CONOUT$" is the console's documented idiom; MSVC would suggest freopen_s.
  target_compile_definitions(skyreckon PRIVATE _CRT_SECURE_NO_WARNINGS)
  # MSVC's linker writes a manifest of its own: hand it ours to merge instead of a second copy in
  # the resources. MinGW links the one in the resources.
  target_sources(skyreckon PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/resources/skyreckon.manifest)
  set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/resources/skyreckon.rc PROPERTIES
    COMPILE_DEFINITIONS SKYRECKON_MANIFEST_BY_LINKER)
endif()
