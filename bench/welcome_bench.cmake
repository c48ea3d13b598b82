# welcome_bench: one 1280 × 720 frame of the how-it-works animation painted into an image, inside
# each scene and across the cross-fades (needs the application module, so only with Qt).
if(TARGET skyreckon_app)
  add_executable(welcome_bench ${CMAKE_CURRENT_LIST_DIR}/welcome_bench.cpp)
  target_link_libraries(welcome_bench PRIVATE skyreckon_app Qt6::Gui benchmark::benchmark)
  set_target_properties(welcome_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
