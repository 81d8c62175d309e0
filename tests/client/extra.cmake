# The plug-in tests read the test-support library's classes to prove the plug-in
# files hold none of them.
target_compile_definitions(${target} PRIVATE QUILLON_TESTSUPPORT_LIBRARY="$<TARGET_FILE:quillon_testsupport>")
add_dependencies(${target} quillon)
