# Builds that give the same bytes every time from the same source: one time
# for everything that stamps one, and no path of the build machine in the
# programs.
#
# The time is SOURCE_DATE_EPOCH when the environment sets it; else the time
# of the commit the tree was checked out at (git log -1 --format=%ct); else,
# for a tree without .git (a source archive), the date of the newest entry in
# packaging/changelog. It reaches CPack (the .tar.gz's and .zip's member
# times, through DosDefineCPackOptions.cmake).

include("${CMAKE_CURRENT_LIST_DIR}/DosDefineChangelogDate.cmake")

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(DOSDEFINE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
    message(STATUS "The build's time: SOURCE_DATE_EPOCH from the environment, not the commit's")
else()
    # Only reading: a tree owned by another user (a container's mount) is
    # trusted for this one command, and the user's git configuration is left
    # alone.
    execute_process(COMMAND git -c "safe.directory=${PROJECT_SOURCE_DIR}" -C "${PROJECT_SOURCE_DIR}"
                            log -1 --format=%ct
                    OUTPUT_VARIABLE DOSDEFINE_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE git_status ERROR_VARIABLE git_error ERROR_STRIP_TRAILING_WHITESPACE)
    if(NOT git_status STREQUAL "0" OR NOT DOSDEFINE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
        dosdefine_changelog_epoch("${PROJECT_SOURCE_DIR}/packaging/changelog" DOSDEFINE_SOURCE_DATE_EPOCH)
        if(NOT git_error)
            set(git_error "git: ${git_status}")
        endif()
        string(REGEX REPLACE "\n.*" "" git_error "${git_error}")
        message(STATUS "The build's time: the newest date of packaging/changelog, not the commit's, "
                       "which git did not give (${git_error})")
    endif()
endif()

# MinGW's linker stamps the link's time into an .exe: its own option leaves
# the stamp out.
if(MINGW)
    target_link_options(dosdefine_settings INTERFACE "LINKER:--no-insert-timestamp")
endif()
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    # __FILE__ and any debug information name the source tree as ".".
    target_compile_options(dosdefine_settings INTERFACE "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
endif()
