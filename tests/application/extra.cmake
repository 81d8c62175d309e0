# The tracer's ring is entered from every thread without a lock: exercise it once
# more under ThreadSanitizer, built apart from the AddressSanitizer tree.
add_executable(tracerthreads_tsan
    "${CMAKE_CURRENT_SOURCE_DIR}/application/tracerthreads.cpp"
    "${CMAKE_SOURCE_DIR}/instruments/application/debug.cpp"
    "${CMAKE_SOURCE_DIR}/instruments/utility/writablepath.cpp")
target_include_directories(tracerthreads_tsan PRIVATE "${CMAKE_SOURCE_DIR}/instruments" "${CMAKE_SOURCE_DIR}")
target_link_libraries(tracerthreads_tsan PRIVATE Qt6::Gui)
target_compile_options(tracerthreads_tsan PRIVATE -fsanitize=thread)
target_link_options(tracerthreads_tsan PRIVATE -fsanitize=thread)
set_target_properties(tracerthreads_tsan PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
add_test(NAME application/TracerThreadsUnderThreadSanitizer COMMAND tracerthreads_tsan)
set_tests_properties(application/TracerThreadsUnderThreadSanitizer PROPERTIES
    ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1" LABELS application TIMEOUT 600)
