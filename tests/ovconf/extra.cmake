# The configurator's code, tested against the built plug-in files and the fake plug-ins,
# with the bundle's resource tree of the build.
target_link_libraries(${target} PRIVATE ovconf_core)
add_dependencies(${target} quillon fakeinstruments fakeforeign ovconf_catalogues default_configurations)
target_compile_definitions(${target} PRIVATE
    OVCONF_FAKE_PLUGIN="$<TARGET_FILE:fakeinstruments>"
    OVCONF_FOREIGN_PLUGIN="$<TARGET_FILE:fakeforeign>")
# The desktop's standard folders of these tests lie in the build tree, never in the
# user's home; each test names its own application, so the folders of tests running at
# the same time stay apart.
set(ovconfTestHome "${CMAKE_BINARY_DIR}/test-home/ovconf")
list(APPEND QUILLON_TEST_ENVIRONMENT "HOME=${ovconfTestHome}" "XDG_CONFIG_HOME=${ovconfTestHome}/.config"
    "XDG_DATA_HOME=${ovconfTestHome}/.local/share" "XDG_CACHE_HOME=${ovconfTestHome}/.cache")

# The program the help tests run as a child process, so that the help viewer it starts
# is a recorder of the test's own and its environment is the test's to choose.
add_executable(ovconf_helpprobe "${CMAKE_CURRENT_SOURCE_DIR}/ovconf/helpprobe/helpprobe.cpp")
target_link_libraries(ovconf_helpprobe PRIVATE ovconf_core)
set_target_properties(ovconf_helpprobe PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
quillon_sanitize(ovconf_helpprobe)
quillon_warnings(ovconf_helpprobe)
add_dependencies(${target} ovconf_helpprobe)
target_compile_definitions(${target} PRIVATE OVCONF_HELP_PROBE="$<TARGET_FILE:ovconf_helpprobe>")
