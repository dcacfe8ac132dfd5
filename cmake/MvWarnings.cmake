# Project-wide warning flags; applied per target with mv_set_warnings().
function(mv_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
    if(MV_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Collects the sources of a library folder (and the public headers it implements) so that
# adding a file needs no edit of the build files.
function(mv_glob_sources out_var)
    set(all)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui ${dir}/*.qrc)
        list(APPEND all ${found})
    endforeach()
    set(${out_var} ${all} PARENT_SCOPE)
endfunction()
