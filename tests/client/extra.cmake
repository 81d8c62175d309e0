# The plug-in tests read the test-support library's classes to prove the plug-in
# files hold none of them.
target_compile_definitions(${target} PRIVATE QUILLON_TESTSUPPORT_LIBRARY="$<PATH:RELATIVE_PATH,$<TARGET_FILE:quillon_testsupport>,${CMAKE_BINARY_DIR}>")
add_dependencies(${target} quillon)
