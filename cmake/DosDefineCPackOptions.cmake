# Read by cpack before it packs: the members' times are the source's own
# (SOURCE_DATE_EPOCH, which the archive generators honour), unless the
# environment sets one.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_DOSDEFINE_SOURCE_DATE_EPOCH}")
endif()
