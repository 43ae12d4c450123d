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

# Seconds since 1970 of the changelog's "Day, DD Mon YYYY hh:mm:ss +0000".
function(_dosdefine_changelog_epoch result_var)
    file(STRINGS "${PROJECT_SOURCE_DIR}/packaging/changelog" trailer REGEX "^ -- " LIMIT_COUNT 1)
    if(NOT trailer MATCHES "([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ([0-9]+):([0-9]+):([0-9]+) \\+0000")
        message(FATAL_ERROR "packaging/changelog: no date in UTC on its first trailer line")
    endif()
    set(day ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_3})
    set(seconds "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
    list(FIND _dosdefine_months ${CMAKE_MATCH_2} month)
    # Days from the civil date (H. Hinnant's algorithm), the year from March.
    math(EXPR y "${year} - (${month} < 2)")
    math(EXPR era "${y} / 400")
    math(EXPR year_of_era "${y} - ${era} * 400")
    math(EXPR day_of_year "(153 * ((${month} + 10) % 12) + 2) / 5 + ${day} - 1")
    math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
    math(EXPR epoch "(${era} * 146097 + ${day_of_era} - 719468) * 86400 + ${seconds}")
    set(${result_var} ${epoch} PARENT_SCOPE)
endfunction()
set(_dosdefine_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(DOSDEFINE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
    execute_process(COMMAND git -C "${PROJECT_SOURCE_DIR}" log -1 --format=%ct
                    OUTPUT_VARIABLE DOSDEFINE_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE git_status ERROR_QUIET)
    if(NOT git_status STREQUAL "0" OR NOT DOSDEFINE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
        _dosdefine_changelog_epoch(DOSDEFINE_SOURCE_DATE_EPOCH)
    endif()
endif()

# Every link runs with the time set.
set_property(DIRECTORY PROPERTY RULE_LAUNCH_LINK
             "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${DOSDEFINE_SOURCE_DATE_EPOCH}")
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    # __FILE__ and any debug information name the source tree as ".".
    add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
endif()
