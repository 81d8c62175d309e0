# The German catalogue the build ships.
add_dependencies(${target} quillon_catalogues)
target_compile_definitions(${target} PRIVATE
    QUILLON_GERMAN_TS="${CMAKE_SOURCE_DIR}/instruments/translations/instruments_de.ts"
    QUILLON_EXTRACTED_GERMAN_TS="${CMAKE_BINARY_DIR}/instruments/instruments_de.ts")
