# The checkout's and the build tree's folders for the tests and their tools, in the one
# generated source that holds them (see testpaths.h).
configure_file("${CMAKE_CURRENT_LIST_DIR}/testpaths.cpp.in" "${CMAKE_BINARY_DIR}/generated/testpaths.cpp" @ONLY)
add_library(quillon_testpaths STATIC "${CMAKE_CURRENT_LIST_DIR}/testpaths.h" "${CMAKE_BINARY_DIR}/generated/testpaths.cpp")
target_include_directories(quillon_testpaths PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
target_link_libraries(quillon_testpaths PUBLIC Qt6::Core)
quillon_sanitize(quillon_testpaths)
quillon_warnings(quillon_testpaths)

# The generator expression of a target's file relative to the build tree, for a define
# that TestSupport::buildPath completes.
function(quillon_built_file variable target)
    set(${variable} "$<PATH:RELATIVE_PATH,$<TARGET_FILE:${target}>,${CMAKE_BINARY_DIR}>" PARENT_SCOPE)
endfunction()
