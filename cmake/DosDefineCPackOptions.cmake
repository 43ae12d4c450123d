# Read by cpack before it packs: the members' times are the source's own
# (SOURCE_DATE_EPOCH, which the archive generators honour), unless the
# environment sets one, in UTC.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_DOSDEFINE_SOURCE_DATE_EPOCH}")
endif()
# A ZIP stores its members' times as local times: taken in UTC, the same
# source gives the same ZIP in every time zone.
set(ENV{TZ} UTC0)

# CPack 3.25 finds the files it packs by a pattern of its work folder's path,
# which a "[" in the build folder's name breaks, silently: it packs nothing.
# Its work folder then goes where no "[" is, and the packages still go to the
# folder asked for.
if(CPACK_PACKAGE_DIRECTORY MATCHES "[][]")
    set(CPACK_OUTPUT_FILE_PREFIX "${CPACK_PACKAGE_DIRECTORY}")
    set(work_root "$ENV{TMPDIR}")
    if(NOT work_root OR work_root MATCHES "[][]" OR NOT IS_DIRECTORY "${work_root}")
        set(work_root /tmp)
    endif()
    string(MD5 work_key "${CPACK_PACKAGE_DIRECTORY}")
    set(CPACK_PACKAGE_DIRECTORY "${work_root}/dosdefine-cpack-${work_key}")
endif()
