# The runtime folder: where scripts/run starts the trainer. The build fills it
# from the tracked data/ folder, the programs and the drawn pictures
# (tools/pictures writes those straight into its Bitmaps folder), so that what
# the trainer writes (settings, logs) never changes a tracked file.
set(KESTRO_RUNTIME_DIR ${PROJECT_BINARY_DIR}/runtime)

file(GLOB_RECURSE kestro_data_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
add_custom_target(kestro_runtime ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/data -DTARGET=${KESTRO_RUNTIME_DIR}
          -P ${PROJECT_SOURCE_DIR}/cmake/CopyRuntimeData.cmake
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Kestro> $<TARGET_FILE:Varnhold> ${KESTRO_RUNTIME_DIR}
  DEPENDS Kestro Varnhold kestro_pictures ${kestro_data_files} ${PROJECT_SOURCE_DIR}/cmake/CopyRuntimeData.cmake
  COMMENT "Filling the runtime folder ${KESTRO_RUNTIME_DIR}"
  VERBATIM)
