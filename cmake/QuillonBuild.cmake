# Compiler cache, sanitizers and precompiled headers shared by every target.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    # Precompiled headers and ccache need these sloppiness flags to hit the cache. Paths
    # under the source root are hashed relative to it, and the build folder is left out,
    # so that another clone of the same commit reuses the objects; its debug
    # information then names files relative to the build folder, which still gives
    # file and line in every report.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;CCACHE_BASEDIR=${CMAKE_SOURCE_DIR};CCACHE_NOHASHDIR=1;${CCACHE_PROGRAM}")
endif()

# lld links the sanitizer trees' large programs several times faster than the system's
# default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld QUILLON_HAVE_LLD)
if(QUILLON_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
endif()

# The AddressSanitizer tree's programs start once for every test class: linked at a
# fixed address, they carry no table of a million relocations to apply at each start.
if(QUILLON_SANITIZE)
    add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>")
endif()

if(QUILLON_SANITIZE AND QUILLON_SANITIZE_THREAD)
    message(FATAL_ERROR "AddressSanitizer and ThreadSanitizer cannot share one build: choose one")
endif()
if(QUILLON_FUZZ AND (QUILLON_SANITIZE OR QUILLON_SANITIZE_THREAD))
    message(FATAL_ERROR "The fuzzing build brings its own sanitizers: build it in a tree of its own")
endif()
if(QUILLON_FUZZ)
    # Coverage for libFuzzer in every object; only the harness programs link its driver.
    set(QUILLON_SANITIZER_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer
        "-fsanitize-coverage-ignorelist=${CMAKE_SOURCE_DIR}/tests/fuzz/coverage_ignore.txt")
elseif(QUILLON_SANITIZE)
    set(QUILLON_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
elseif(QUILLON_SANITIZE_THREAD)
    set(QUILLON_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
endif()
# GCC's "undefined" leaves out float-to-integer conversions that overflow.
if(QUILLON_SANITIZE)
    list(APPEND QUILLON_SANITIZER_FLAGS -fsanitize=float-cast-overflow)
endif()

# Applies the project's sanitizer choice to one target.
function(quillon_sanitize target)
    if(QUILLON_SANITIZER_FLAGS)
        target_compile_options(${target} PRIVATE ${QUILLON_SANITIZER_FLAGS})
        target_link_options(${target} PRIVATE ${QUILLON_SANITIZER_FLAGS})
    endif()
endfunction()

set(QUILLON_PCH_HEADERS
    <QByteArray> <QDebug> <QList> <QObject> <QString> <QStringList>
    <algorithm> <cstring> <memory> <vector>)

# The product's files share most of what they include: one unity batch of 32 of them
# compiles in about 40% less time than four batches of 8, whatever batch size the build
# gives its other targets.
set(QUILLON_PRODUCT_UNITY_BATCH_SIZE 32 CACHE STRING "Unity batch size of the product's libraries")

function(quillon_product_batches target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${QUILLON_PRODUCT_UNITY_BATCH_SIZE})
endfunction()

function(quillon_precompile target)
    target_precompile_headers(${target} PRIVATE ${QUILLON_PCH_HEADERS} ${ARGN})
endfunction()

# Test code in the AddressSanitizer tree: compiled without optimisation, which takes a
# third less time than -O1 for these large functions; none of it is time-critical, and
# the product's code keeps the build's level. Nor does it check every member access and
# call for a null, misaligned or wrongly typed object: unoptimised, those checks took a
# fifth of the tests' compile time on two cores; the product's code keeps them, and
# AddressSanitizer still reports a null access. The ThreadSanitizer tree keeps -O1:
# there Qt's inline containers compiled at -O0 into the tests are reported as racing
# with Qt's own uninstrumented locking. Call it in a test folder before its targets.
macro(quillon_test_code_folder)
    if(QUILLON_SANITIZE)
        add_compile_options(-O0)
        list(APPEND QUILLON_SANITIZER_FLAGS -fno-sanitize=vptr,null,alignment)
    endif()
endmacro()

function(quillon_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Winvalid-pch)
    # A unity batch includes source files into one unit, and the compiler then takes
    # their file-local types for types of a header.
    if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()
