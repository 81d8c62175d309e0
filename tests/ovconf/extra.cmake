# The configurator's code, tested against the built plug-in files.
target_link_libraries(${target} PRIVATE ovconf_core)
add_dependencies(${target} quillon)
