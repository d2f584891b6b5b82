# Run by CPack on the files to be packaged (CPACK_PRE_BUILD_SCRIPTS): the
# programs, already stripped, lose the sections .comment and .note as well,
# as Debian's dh_strip does.
file(GLOB_RECURSE dateien LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(datei IN LISTS dateien)
    file(READ "${datei}" anfang LIMIT 4 HEX)
    if(anfang STREQUAL "7f454c46")
        execute_process(COMMAND strip --remove-section=.comment --remove-section=.note "${datei}"
                        RESULT_VARIABLE ergebnis)
        if(NOT ergebnis EQUAL 0)
            message(FATAL_ERROR "strip ${datei}: ${ergebnis}")
        endif()
    endif()
endforeach()
