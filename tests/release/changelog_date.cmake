# The time a source tree without .git takes from its changelog, against the
# seconds `date -u -d DATE +%s` gives: the turns of the year and of February
# (where the civil-date arithmetic counts years from March), a leap day, and
# 2100, which is no leap year.
#
#   cmake -DSOURCE_DIR=<tree> -DWORK=<scratch folder> -P changelog_date.cmake
include("${SOURCE_DIR}/cmake/DosDefineChangelogDate.cmake")

set(cases
    "Sat, 01 Jan 2000 00:00:00=946684800"
    "Thu, 31 Dec 2026 12:00:00=1798718400"
    "Tue, 29 Feb 2028 23:59:59=1835481599"
    "Wed, 01 Mar 2028 00:00:00=1835481600"
    "Sun, 28 Feb 2100 08:30:15=4107486615"
    "Mon, 01 Mar 2100 08:30:15=4107573015")
set(failures 0)
foreach(case IN LISTS cases)
    string(REPLACE "=" ";" parts "${case}")
    list(GET parts 0 date)
    list(GET parts 1 expected)
    file(WRITE "${WORK}/changelog"
         "dosdefine (9.9.9) unstable; urgency=medium\n\n  * An entry.\n\n -- someone <someone@example.org>  ${date} +0000\n\n"
         "dosdefine (0.1.0) unstable; urgency=medium\n\n  * An older one.\n\n -- someone <someone@example.org>  Mon, 01 Jan 1990 00:00:00 +0000\n")
    dosdefine_changelog_epoch("${WORK}/changelog" got)
    if(NOT got STREQUAL expected)
        message(SEND_ERROR "${date}: ${got}, not ${expected}")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
if(failures EQUAL 0)
    message(STATUS "every date of the table gives its time")
endif()
