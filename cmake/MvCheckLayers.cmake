# cmake -DSOURCE_DIR=<repository> [-DLISTING=ON] -P MvCheckLayers.cmake
#
# Checks the layers of the editor library and what the application sees of it:
#   model    the task items and the model; includes no other folder of the library
#   loading  the loader service, its workers and progress dialogs; sees model
#   dialogs  the information and question dialogs; sees model and loading
#   view     the task list view and its delegates; sees model
#   preview  the player and the conversion driver; sees model
#   edit     the editors and the trim dialog; sees model, view and preview
# and that src/app includes only headers the library exports (MVVIDEOEDITOR_EXPORT), besides
# the platform contracts. Fails, listing each offending include, when one runs otherwise.
# With LISTING the include counts between the folders are printed.

set(editor ${SOURCE_DIR}/src/mvvideoeditor)
set(layers model loading dialogs view preview edit)
set(allowed_model "")
set(allowed_loading model)
set(allowed_dialogs model loading)
set(allowed_view model)
set(allowed_preview model)
set(allowed_edit model view preview)

# Which folder each header of the library lives in (headers are included by plain name).
foreach(layer IN LISTS layers)
    file(GLOB_RECURSE headers ${editor}/${layer}/*.h)
    foreach(header IN LISTS headers)
        get_filename_component(name ${header} NAME)
        set(folder_of_${name} ${layer})
        set(path_of_${name} ${header})
    endforeach()
endforeach()

set(violations "")
foreach(layer IN LISTS layers)
    file(GLOB_RECURSE sources ${editor}/${layer}/*.h ${editor}/${layer}/*.cpp)
    foreach(source IN LISTS sources)
        file(STRINGS ${source} includes REGEX "^#include \"[^\"]+\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
            get_filename_component(name "${included}" NAME)
            set(target "${folder_of_${name}}")
            if(target STREQUAL "" OR target STREQUAL layer)
                continue()
            endif()
            math(EXPR count "${count_${layer}_${target}}+0+1")
            set(count_${layer}_${target} ${count})
            list(FIND allowed_${layer} ${target} at)
            if(at EQUAL -1)
                file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
                list(APPEND violations "${shown}: ${layer} includes ${target}/${name}")
            endif()
        endforeach()
    endforeach()
endforeach()

file(GLOB app_sources ${SOURCE_DIR}/src/app/*.h ${SOURCE_DIR}/src/app/*.cpp)
foreach(source IN LISTS app_sources)
    file(STRINGS ${source} includes REGEX "^#include \"[^\"]+\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
        get_filename_component(name "${included}" NAME)
        if(NOT DEFINED path_of_${name})
            continue()
        endif()
        set(target "${folder_of_${name}}")
        math(EXPR count "${count_app_${target}}+0+1")
        set(count_app_${target} ${count})
        file(STRINGS ${path_of_${name}} exported REGEX "MVVIDEOEDITOR_EXPORT")
        if(NOT exported)
            file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
            list(APPEND violations "${shown}: the application includes ${target}/${name}, which the library does not export")
        endif()
    endforeach()
endforeach()

if(LISTING)
    foreach(from IN LISTS layers ITEMS app)
        foreach(to IN LISTS layers)
            if(DEFINED count_${from}_${to})
                message(STATUS "${from} -> ${to}: ${count_${from}_${to}}")
            endif()
        endforeach()
    endforeach()
endif()

if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "Includes that run against the layers of the editor library:\n  ${text}")
endif()
