# The core binding: CoreBinding, the value types it returns, its errors and the platform's
# loader of the core library (dlopen, or LoadLibraryExW on Windows).
list(APPEND APP_CPP_SOURCES
  binding/core_binding.h
  binding/core_binding.cpp
  binding/core_errors.h
  binding/core_values.h
  binding/core_values.cpp
  binding/core_library.h)
if(WIN32)
  list(APPEND APP_CPP_SOURCES binding/core_library_win.h binding/core_library_win.cpp)
else()
  list(APPEND APP_CPP_SOURCES binding/core_library_posix.cpp)
endif()
