# The plug-in tests read the test-support library's classes to prove the plug-in
# files hold none of them.
quillon_built_file(quillon_testsupportFile quillon_testsupport)
target_compile_definitions(${target} PRIVATE QUILLON_TESTSUPPORT_LIBRARY="${quillon_testsupportFile}")
add_dependencies(${target} quillon)
