# Test catalogue for the translation contexts of action settings and their choices.
set(menubaseTs "${CMAKE_CURRENT_SOURCE_DIR}/data/menubase/actions_de.ts")
set(menubaseQm "${CMAKE_CURRENT_BINARY_DIR}/menubase_actions_de.qm")
add_custom_command(OUTPUT "${menubaseQm}"
    COMMAND Qt6::lrelease -silent "${menubaseTs}" -qm "${menubaseQm}"
    DEPENDS "${menubaseTs}"
    VERBATIM)
target_sources(${target} PRIVATE "${menubaseQm}")
file(RELATIVE_PATH menubaseQmFile "${CMAKE_BINARY_DIR}" "${menubaseQm}")
target_compile_definitions(${target} PRIVATE MENUBASE_TEST_QM="${menubaseQmFile}")

# Test catalogue for the menu frame's and the page model's own texts.
set(menuTs "${CMAKE_CURRENT_SOURCE_DIR}/data/menubase/menu_de.ts")
set(menuQm "${CMAKE_CURRENT_BINARY_DIR}/menubase_menu_de.qm")
add_custom_command(OUTPUT "${menuQm}"
    COMMAND Qt6::lrelease -silent "${menuTs}" -qm "${menuQm}"
    DEPENDS "${menuTs}"
    VERBATIM)
target_sources(${target} PRIVATE "${menuQm}")
file(RELATIVE_PATH menuQmFile "${CMAKE_BINARY_DIR}" "${menuQm}")
target_compile_definitions(${target} PRIVATE MENUBASE_MENU_QM="${menuQmFile}")

# The German catalogue the build ships.
add_dependencies(${target} quillon_catalogues)
