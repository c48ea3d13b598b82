# sky_plot_bench: the sky plot painted into a 1280 × 720 image, alone and with the sky computed
# again for each minute of the time slider (needs the application module, so only with Qt).
if(TARGET skyreckon_app)
  add_executable(sky_plot_bench ${CMAKE_CURRENT_LIST_DIR}/sky_plot_bench.cpp)
  target_link_libraries(sky_plot_bench PRIVATE skyreckon_app nocta_core_ffi Qt6::Gui
                        benchmark::benchmark)
  target_compile_definitions(sky_plot_bench PRIVATE
    CORE_LIBRARY_PATH="$<TARGET_FILE:nocta_core_ffi>")
  set_target_properties(sky_plot_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                        ${CMAKE_BINARY_DIR}/bench)
endif()
