# Test catalogue for the translation contexts of labels and switch texts.
set(datamodelTs "${CMAKE_CURRENT_SOURCE_DIR}/data/datamodel/labels_de.ts")
set(datamodelQm "${CMAKE_CURRENT_BINARY_DIR}/datamodel_labels_de.qm")
add_custom_command(OUTPUT "${datamodelQm}"
    COMMAND Qt6::lrelease -silent "${datamodelTs}" -qm "${datamodelQm}"
    DEPENDS "${datamodelTs}"
    VERBATIM)
target_sources(${target} PRIVATE "${datamodelQm}")
file(RELATIVE_PATH datamodelQmFile "${CMAKE_BINARY_DIR}" "${datamodelQm}")
target_compile_definitions(${target} PRIVATE DATAMODEL_TEST_QM="${datamodelQmFile}")
