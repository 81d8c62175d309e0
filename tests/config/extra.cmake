# The German catalogue the build ships.
add_dependencies(${target} quillon_catalogues)
target_compile_definitions(${target} PRIVATE QUILLON_EXTRACTED_GERMAN_TS="instruments/instruments_de.ts")
