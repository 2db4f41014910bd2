# DLLs loaded on the first call into them instead of when the program starts
# (and before its first window can show): the program links a delay-load
# import library made with mingw-w64's dlltool in place of the usual one.
#
#   tolvane_delay_load(<target> <dll>...)   e.g. tolvane_delay_load(tolvane_ui wininet ole32)
#
# The list of a DLL's functions comes from the toolchain's own import library
# (lib<dll>.a). Do not link <dll> the usual way too: the linker would take
# the first library that names a function.
#
# A delay-loaded DLL that cannot be loaded at its first call raises an
# exception: code that may run where the DLL could be missing checks with
# LoadLibrary first.
function(tolvane_delay_load target)
    set(dir ${CMAKE_BINARY_DIR}/delay-load)
    file(MAKE_DIRECTORY ${dir})
    foreach(dll IN LISTS ARGN)
        find_library(tolvane_import_${dll} NAMES ${dll} REQUIRED NO_CACHE)
        set(def ${dir}/${dll}.def)
        set(lib ${dir}/lib${dll}_delay.a)
        if(NOT EXISTS ${lib} OR ${tolvane_import_${dll}} IS_NEWER_THAN ${lib})
            # The functions are the __imp_ symbols of the import library.
            execute_process(COMMAND ${CMAKE_NM} -g --defined-only ${tolvane_import_${dll}}
                            OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
            string(REGEX MATCHALL "__imp_[A-Za-z0-9_@?$]+" imports "${symbols}")
            list(TRANSFORM imports REPLACE "^__imp_" "")
            list(REMOVE_DUPLICATES imports)
            list(JOIN imports "\n" exports)
            file(WRITE ${def} "LIBRARY ${dll}.dll\nEXPORTS\n${exports}\n")
            # Run in the folder with names of their own: dlltool names the
            # library's symbols after the path it is given, and a build
            # folder in them would make two builds of one commit differ.
            execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${dll}.def --output-delaylib lib${dll}_delay.a
                            WORKING_DIRECTORY ${dir} COMMAND_ERROR_IS_FATAL ANY)
        endif()
        target_link_libraries(${target} PUBLIC ${lib})
    endforeach()
endfunction()
