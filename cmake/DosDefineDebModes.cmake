# Run by cpack after each generator, before the checksums: the members of a
# .deb (an ar archive) get mode 644 in its member headers, which CPack copies
# from its work files and so from the builder's umask; the same source then
# gives the same bytes under any umask. The header fields are ASCII at known
# places, overwritten in place with dd.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    file(SIZE "${package}" size)
    set(header 8)  # behind "!<arch>\n"
    while(header LESS size)
        # name 16, time 12, owner 6, group 6, mode 8, size 10, "`\n" 2
        file(READ "${package}" fields OFFSET ${header} LIMIT 60)
        string(SUBSTRING "${fields}" 40 8 mode)
        string(SUBSTRING "${fields}" 48 10 member_size)
        string(STRIP "${member_size}" member_size)
        if(NOT mode STREQUAL "100644  ")
            math(EXPR at "${header} + 40")
            file(WRITE "${package}.mode" "100644  ")
            execute_process(COMMAND dd "of=${package}" bs=1 seek=${at} conv=notrunc status=none
                            INPUT_FILE "${package}.mode" RESULT_VARIABLE status)
            file(REMOVE "${package}.mode")
            if(NOT status STREQUAL "0")
                message(FATAL_ERROR "could not set the mode of a member of ${package}")
            endif()
        endif()
        math(EXPR header "${header} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
endforeach()
