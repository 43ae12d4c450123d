# Read by cpack before it packs: the members' times are the source's own
# (SOURCE_DATE_EPOCH, which the archive generators honour), unless the
# environment sets one, in UTC.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_DOSDEFINE_SOURCE_DATE_EPOCH}")
endif()
# A ZIP stores its members' times as local times: taken in UTC, the same
# source gives the same ZIP in every time zone.
set(ENV{TZ} UTC0)
