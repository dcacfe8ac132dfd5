# mv_add_library(NAME SOURCES ...)
#
# Builds a library in three targets:
#   <NAME>Objects   an OBJECT library with the compiled sources (hidden visibility; only what
#                   carries an export macro is seen from outside the shared library),
#   <NAME>          the shared library made of those objects, for the application and any
#                   other target that uses the library through its exported interface,
#   <NAME>Internal  the same objects linked straight into a white-box test or benchmark, so
#                   it can reach classes the library does not export. Objects (unlike a
#                   static archive) keep every Qt resource and static initialiser.
# Usage requirements (include folders, linked libraries) go on <NAME>Objects as PUBLIC; both
# other targets pass them on. A target links either <NAME> or <NAME>Internal, never both.
function(mv_add_library name)
    cmake_parse_arguments(L "" "" "SOURCES" ${ARGN})
    add_library(${name}Objects OBJECT ${L_SOURCES})
    set_target_properties(${name}Objects PROPERTIES
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    mv_set_warnings(${name}Objects)
    # Moc and uic must look again when the globbed sources change (a new header or form):
    # Ninja's record of what they read knows nothing of new files, so their stamp goes.
    set(source_list ${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.txt)
    string(JOIN "\n" source_text ${L_SOURCES})
    set(old_text "")
    if(EXISTS ${source_list})
        file(READ ${source_list} old_text)
    endif()
    if(NOT old_text STREQUAL source_text)
        file(WRITE ${source_list} "${source_text}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}Objects_autogen/timestamp)
    endif()

    add_library(${name} SHARED)
    target_link_libraries(${name} PUBLIC ${name}Objects)
    install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

    add_library(${name}Internal INTERFACE)
    target_link_libraries(${name}Internal INTERFACE ${name}Objects
        $<TARGET_OBJECTS:${name}Objects>)
endfunction()

# Adds the objects of a further OBJECT library (generated resources, say) to both the shared
# library and its internal twin.
function(mv_library_add_objects name objects)
    target_link_libraries(${name} PRIVATE ${objects})
    target_link_libraries(${name}Internal INTERFACE $<TARGET_OBJECTS:${objects}>)
endfunction()
