# The tracer's ring is entered from every thread without a lock: exercise it once
# more under ThreadSanitizer, built apart from the AddressSanitizer tree.
add_executable(tracerthreads_tsan
    "${CMAKE_CURRENT_SOURCE_DIR}/application/tracerthreads.cpp"
    "${CMAKE_SOURCE_DIR}/instruments/application/debug.cpp"
    "${CMAKE_SOURCE_DIR}/instruments/application/functiontracering.cpp"
    "${CMAKE_SOURCE_DIR}/instruments/utility/writablepath.cpp")
target_include_directories(tracerthreads_tsan PRIVATE "${CMAKE_SOURCE_DIR}/instruments" "${CMAKE_SOURCE_DIR}")
target_link_libraries(tracerthreads_tsan PRIVATE Qt6::Gui)
target_compile_options(tracerthreads_tsan PRIVATE -fsanitize=thread)
target_link_options(tracerthreads_tsan PRIVATE -fsanitize=thread)
set_target_properties(tracerthreads_tsan PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
add_test(NAME application/TracerThreadsUnderThreadSanitizer COMMAND tracerthreads_tsan)
set_tests_properties(application/TracerThreadsUnderThreadSanitizer PROPERTIES
    ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1" LABELS application TIMEOUT 600)

# The application's queues are posted to from any thread: four posting threads against
# the frame's event pass, under ThreadSanitizer, from the queue sources alone.
add_executable(instrumentsthreads_tsan
    "${CMAKE_CURRENT_SOURCE_DIR}/application/instrumentsthreads.cpp"
    "${CMAKE_SOURCE_DIR}/instruments/application/instruments.cpp"
    "${CMAKE_SOURCE_DIR}/instruments/application/debug.cpp"
    "${CMAKE_SOURCE_DIR}/instruments/application/functiontracering.cpp"
    "${CMAKE_SOURCE_DIR}/instruments/menubase/event.cpp"
    "${CMAKE_SOURCE_DIR}/instruments/menubase/menuframe.cpp"
    "${CMAKE_SOURCE_DIR}/instruments/menubase/timer.cpp"
    "${CMAKE_SOURCE_DIR}/instruments/utility/profile.cpp"
    "${CMAKE_SOURCE_DIR}/instruments/utility/writablepath.cpp"
    "${CMAKE_SOURCE_DIR}/instruments/view/fakescreenshot.cpp"
    "${CMAKE_SOURCE_DIR}/instruments/view/widget.cpp")
target_include_directories(instrumentsthreads_tsan PRIVATE "${CMAKE_SOURCE_DIR}/instruments" "${CMAKE_SOURCE_DIR}")
target_link_libraries(instrumentsthreads_tsan PRIVATE Qt6::Widgets)
target_compile_options(instrumentsthreads_tsan PRIVATE -fsanitize=thread)
target_link_options(instrumentsthreads_tsan PRIVATE -fsanitize=thread)
set_target_properties(instrumentsthreads_tsan PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
add_test(NAME application/InstrumentsQueuesUnderThreadSanitizer COMMAND instrumentsthreads_tsan)
set_tests_properties(application/InstrumentsQueuesUnderThreadSanitizer PROPERTIES
    ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1;QT_QPA_PLATFORM=offscreen" LABELS application TIMEOUT 600)
