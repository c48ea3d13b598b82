# model_bench: the observation model's Compute end to end through the core binding (with the save
# it starts), beside the same core work called directly, for the binding's and model's overhead.
if(TARGET skyreckon_app)
  add_executable(model_bench ${CMAKE_CURRENT_LIST_DIR}/model_bench.cpp)
  target_link_libraries(model_bench PRIVATE skyreckon_app nocta_core_ffi Qt6::Core
                        benchmark::benchmark)
  target_compile_definitions(model_bench PRIVATE
    CORE_LIBRARY_PATH="$<TARGET_FILE:nocta_core_ffi>")
  set_target_properties(model_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
