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
