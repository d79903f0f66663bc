# The resource folder ships beside the program: build/resources is the source
# tree's resources/ plus whatever the content tools generate at build time
# (sounds, fonts, ...). Tools add their outputs with
#   add_dependencies(crumble_resources <their target>)
# and write into ${CRUMBLE_RESOURCES_DIR}.
set(CRUMBLE_RESOURCES_DIR ${CMAKE_BINARY_DIR}/resources)
add_custom_target(crumble_resources ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CRUMBLE_RESOURCES_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/resources ${CRUMBLE_RESOURCES_DIR}
    COMMENT "Assembling the resource folder"
    VERBATIM)
