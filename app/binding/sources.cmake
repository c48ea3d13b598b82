# The core binding: CoreBinding and the value types it returns.
list(APPEND APP_CPP_SOURCES
  binding/core_binding.h
  binding/core_binding.cpp)
