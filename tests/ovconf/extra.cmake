# The configurator's code, tested against the built plug-in files and the fake plug-ins,
# with the bundle's resource tree of the build.
target_link_libraries(${target} PRIVATE ovconf_core)
add_dependencies(${target} quillon fakeinstruments fakeforeign ovconf_catalogues default_configurations)
foreach(builtTarget fakeinstruments fakeforeign generatedefaultconfigurations renderpresetpreviews)
    quillon_built_file(${builtTarget}File ${builtTarget})
endforeach()
target_compile_definitions(${target} PRIVATE
    OVCONF_FAKE_PLUGIN="${fakeinstrumentsFile}"
    OVCONF_FOREIGN_PLUGIN="${fakeforeignFile}"
    OVCONF_CONFIGURATION_GENERATOR="${generatedefaultconfigurationsFile}"
    OVCONF_PREVIEW_RENDERER="${renderpresetpreviewsFile}")
# The desktop's standard folders of these tests lie in the build tree, never in the
# user's home; each test names its own application, so the folders of tests running at
# the same time stay apart.
set(ovconfTestHome "${CMAKE_BINARY_DIR}/test-home/ovconf")
list(APPEND QUILLON_TEST_ENVIRONMENT "HOME=${ovconfTestHome}" "XDG_CONFIG_HOME=${ovconfTestHome}/.config"
    "XDG_DATA_HOME=${ovconfTestHome}/.local/share" "XDG_CACHE_HOME=${ovconfTestHome}/.cache")

# Programs the tests run as child processes, so that what they start (the help viewer)
# and the environment and display they run on are the test's to choose: the help probe
# opens help pages, the hint probe shows the touch-and-hold hint on an X display, the
# drag probe takes a drag from a list onto the raster editor, the start probe starts the
# configurator over the meter's own plug-ins. A probe driven by a script of its own
# names no define.
function(ovconf_add_test_probe probe define)
    add_executable(ovconf_${probe} "${CMAKE_CURRENT_SOURCE_DIR}/ovconf/${probe}/${probe}.cpp")
    target_link_libraries(ovconf_${probe} PRIVATE ovconf_core)
    set_target_properties(ovconf_${probe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    quillon_sanitize(ovconf_${probe})
    quillon_warnings(ovconf_${probe})
    add_dependencies(${target} ovconf_${probe})
    if(define)
        quillon_built_file(probeFile ovconf_${probe})
        target_compile_definitions(${target} PRIVATE ${define}="${probeFile}")
    endif()
endfunction()
ovconf_add_test_probe(helpprobe OVCONF_HELP_PROBE)
ovconf_add_test_probe(hintprobe OVCONF_HINT_PROBE)
ovconf_add_test_probe(startprobe OVCONF_START_PROBE)
ovconf_add_test_probe(settingsprobe OVCONF_SETTINGS_PROBE)
target_link_libraries(ovconf_settingsprobe PRIVATE Qt6::Test)
ovconf_add_test_probe(dragprobe "")
target_include_directories(ovconf_dragprobe PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/ovconf")
target_compile_definitions(ovconf_dragprobe PRIVATE
    OVCONF_FAKE_PLUGIN="${fakeinstrumentsFile}")
target_link_libraries(ovconf_dragprobe PRIVATE quillon_testpaths)
add_dependencies(ovconf_dragprobe fakeinstruments)

# The drag probe driven with xdotool on a virtual X display, in both orientations; its
# pictures and output stay under <build>/test-artifacts/ovconf/drag_drop/.
find_program(QUILLON_XVFB Xvfb)
find_program(QUILLON_XDOTOOL xdotool)
find_program(QUILLON_IMPORT import)
if(QUILLON_XVFB AND QUILLON_XDOTOOL AND QUILLON_IMPORT)
    add_test(NAME ovconf/drag_drop
        COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/ovconf/dragprobe/drag_drop_test.sh" "$<TARGET_FILE:ovconf_dragprobe>"
                "${CMAKE_BINARY_DIR}/test-artifacts/ovconf/drag_drop")
    set_tests_properties(ovconf/drag_drop PROPERTIES ENVIRONMENT "${QUILLON_X11_TEST_ENVIRONMENT}" LABELS ovconf TIMEOUT 600)
else()
    message(STATUS "Xvfb, xdotool or ImageMagick's import missing: the drag from a list onto the raster is not tested")
endif()

# The upload probe: the configurator as the program starts it, over a fake meter, driven
# with xdotool on a virtual X display; its pictures and output stay under
# <build>/test-artifacts/ovconf/upload/.
ovconf_add_test_probe(uploadprobe "")
target_include_directories(ovconf_uploadprobe PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/ovconf")
target_compile_definitions(ovconf_uploadprobe PRIVATE
    OVCONF_FAKE_PLUGIN="${fakeinstrumentsFile}")
target_link_libraries(ovconf_uploadprobe PRIVATE quillon_testpaths)
add_dependencies(ovconf_uploadprobe fakeinstruments default_configurations ovconf_catalogues)
if(QUILLON_XVFB AND QUILLON_XDOTOOL AND QUILLON_IMPORT)
    add_test(NAME ovconf/upload
        COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/ovconf/uploadprobe/upload_test.sh" "$<TARGET_FILE:ovconf_uploadprobe>"
                "${CMAKE_BINARY_DIR}/test-artifacts/ovconf/upload")
    set_tests_properties(ovconf/upload PROPERTIES ENVIRONMENT "${QUILLON_X11_TEST_ENVIRONMENT}" LABELS ovconf TIMEOUT 600)
else()
    message(STATUS "Xvfb, xdotool or ImageMagick's import missing: the upload with a real pointer is not tested")
endif()

# The audio-group dialog on a virtual X display: its size and fixed size as the window
# system reports them, and the menu view lent to it and given back; its picture and the
# probe's output stay under <build>/test-artifacts/ovconf/audio_group_settings/.
ovconf_add_test_probe(groupsettingsprobe "")
target_include_directories(ovconf_groupsettingsprobe PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/ovconf")
add_dependencies(ovconf_groupsettingsprobe fakeinstruments)
find_program(QUILLON_XWININFO xwininfo)
find_program(QUILLON_XPROP xprop)
if(QUILLON_XVFB AND QUILLON_XDOTOOL AND QUILLON_IMPORT AND QUILLON_XWININFO AND QUILLON_XPROP)
    add_test(NAME ovconf/audio_group_settings_x11
        COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/ovconf/groupsettingsprobe/audio_group_settings_test.sh"
                "$<TARGET_FILE:ovconf_groupsettingsprobe>" "$<TARGET_FILE:fakeinstruments>"
                "${CMAKE_BINARY_DIR}/test-artifacts/ovconf/audio_group_settings")
    set_tests_properties(ovconf/audio_group_settings_x11 PROPERTIES
        ENVIRONMENT "${QUILLON_X11_TEST_ENVIRONMENT}" LABELS ovconf TIMEOUT 600)
else()
    message(STATUS "Xvfb, xdotool, ImageMagick's import, xwininfo or xprop missing: the audio-group dialog is not measured on X11")
endif()

# The configurator's German catalogue as the build extracts it from the code.
add_dependencies(${target} ovconf_catalogues)
target_compile_definitions(${target} PRIVATE OVCONF_EXTRACTED_GERMAN_TS="ovconf/pravikpk2_de.ts")
