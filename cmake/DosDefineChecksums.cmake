# Run by cpack after each generator, before the packages are moved out of its
# work folder: SHA256SUMS beside them in the output folder, in the form
# `sha256sum -c` reads, one line for each package there (lines of earlier runs
# kept while their files are there, those just made replaced).
# A package of a few bytes holds no program: CPack 3.25 finds no file to
# pack when its work folder's path holds a "[" (it reads the path as a
# pattern) and says nothing. Such a run must fail, not pass with empty
# packages.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    file(SIZE "${package}" size)
    if(size LESS 16384)
        message(FATAL_ERROR "cpack wrote ${package} of ${size} bytes, which can't hold the programs: CPack finds "
                            "no file to pack when the build folder's path holds a \"[\". Build the packages in a "
                            "folder whose name has none.")
    endif()
endforeach()
# The folder the packages go to (DosDefineCPackOptions.cmake may have set it
# apart from cpack's work folder).
set(packages "${CPACK_PACKAGE_DIRECTORY}")
if(CPACK_OUTPUT_FILE_PREFIX)
    set(packages "${CPACK_OUTPUT_FILE_PREFIX}")
endif()
set(sums "${packages}/SHA256SUMS")
set(names "")
if(EXISTS "${sums}")
    file(STRINGS "${sums}" lines)
    foreach(line IN LISTS lines)
        if(line MATCHES "^([0-9a-f]+)  (.+)$" AND EXISTS "${packages}/${CMAKE_MATCH_2}")
            list(APPEND names "${CMAKE_MATCH_2}")
            set(hash_${CMAKE_MATCH_2} "${CMAKE_MATCH_1}")
        endif()
    endforeach()
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    cmake_path(GET package FILENAME name)
    file(SHA256 "${package}" hash_${name})
    list(APPEND names "${name}")
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
set(text "")
foreach(name IN LISTS names)
    string(APPEND text "${hash_${name}}  ${name}\n")
endforeach()
file(WRITE "${sums}" "${text}")
