# Builds that give the same bytes every time from the same source: one time
# for everything that stamps one, and no path of the build machine in the
# programs.
#
# The time is SOURCE_DATE_EPOCH when the environment sets it; else the time
# of the commit the tree was checked out at (git log -1 --format=%ct); else,
# for a tree without .git (a source archive), the date of the newest entry in
# packaging/changelog. It reaches the linker (MinGW's stamps the time into an
# .exe unless SOURCE_DATE_EPOCH is set) and CPack (the .tar.gz's and .zip's
# member times, through DosDefineCPackOptions.cmake).

include("${CMAKE_CURRENT_LIST_DIR}/DosDefineChangelogDate.cmake")

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(DOSDEFINE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
    execute_process(COMMAND git -C "${PROJECT_SOURCE_DIR}" log -1 --format=%ct
                    OUTPUT_VARIABLE DOSDEFINE_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE git_status ERROR_QUIET)
    if(NOT git_status STREQUAL "0" OR NOT DOSDEFINE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
        dosdefine_changelog_epoch("${PROJECT_SOURCE_DIR}/packaging/changelog" DOSDEFINE_SOURCE_DATE_EPOCH)
    endif()
endif()

# Every link runs with the time set.
set_property(DIRECTORY PROPERTY RULE_LAUNCH_LINK
             "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${DOSDEFINE_SOURCE_DATE_EPOCH}")
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    # __FILE__ and any debug information name the source tree as ".".
    add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
endif()
