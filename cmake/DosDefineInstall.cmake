# Install rules: the programs, their manual pages, the licence, copyright and
# changelog, and the CMake package that find_package(DosDefine) reads, both
# installed and in the build tree.
include(CMakePackageConfigHelpers)

install(TARGETS dashfix constgen constgen-probe EXPORT DosDefineTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages and the changelog go in compressed, as Debian wants them (man
# reads either form), wherever gzip is at hand. -n keeps the file's name and
# time out of it, so the same source gives the same bytes.
find_program(DOSDEFINE_GZIP gzip)
function(_dosdefine_install_compressed source destination)
    cmake_path(GET source FILENAME name)
    if(NOT DOSDEFINE_GZIP)
        install(FILES "${source}" DESTINATION "${destination}")
        return()
    endif()
    set(copy "${PROJECT_BINARY_DIR}/compressed/${name}")
    add_custom_command(
        OUTPUT "${copy}.gz"
        COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${copy}"
        COMMAND "${DOSDEFINE_GZIP}" -9nf "${copy}"
        DEPENDS "${source}"
        VERBATIM)
    string(MAKE_C_IDENTIFIER "${name}" target)
    add_custom_target(compress_${target} ALL DEPENDS "${copy}.gz")
    install(FILES "${copy}.gz" DESTINATION "${destination}")
endfunction()

# Windows has no man: the pages go in as plain text, without the overstrikes
# of a terminal's bold and underline (grotty -cbou), the same UTF-8 text
# under any locale of the builder.
find_program(DOSDEFINE_GROFF groff)
function(_dosdefine_install_as_text page)
    cmake_path(GET page STEM name)
    if(NOT DOSDEFINE_GROFF)
        message(WARNING "groff not found: the manual page ${name} is installed unformatted")
        install(FILES "${page}" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
        return()
    endif()
    set(text "${PROJECT_BINARY_DIR}/pages/${name}.txt")
    add_custom_command(
        OUTPUT "${text}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/pages"
        COMMAND sh -c "\"$0\" -mandoc -Tutf8 -P-cbou \"$1\" > \"$2\"" "${DOSDEFINE_GROFF}" "${page}" "${text}"
        DEPENDS "${page}"
        VERBATIM)
    add_custom_target(page_${name} ALL DEPENDS "${text}")
    install(FILES "${text}" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
endfunction()

foreach(page dashfix constgen constgen-probe)
    if(WIN32)
        _dosdefine_install_as_text("${PROJECT_SOURCE_DIR}/man/${page}.1")
    else()
        _dosdefine_install_compressed("${PROJECT_SOURCE_DIR}/man/${page}.1" "${CMAKE_INSTALL_MANDIR}/man1")
    endif()
endforeach()
if(WIN32)
    install(FILES "${PROJECT_SOURCE_DIR}/packaging/changelog" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
else()
    _dosdefine_install_compressed("${PROJECT_SOURCE_DIR}/packaging/changelog" "${CMAKE_INSTALL_DOCDIR}")
    install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
endif()
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# The package holds programs for the machine that runs the build, so it is
# architecture-independent (a 32-bit build may use a 64-bit install) and goes
# under share/. Every path in it is relative to its own place: the installed
# prefix can be moved.
set(package_folder "${CMAKE_INSTALL_DATADIR}/cmake/DosDefine")
set(package_files cmake/package/DosDefine.cmake cmake/package/DosDefineGenerate.cmake
                  cmake/package/DosDefineCompiled.cmake)
install(EXPORT DosDefineTargets NAMESPACE DosDefine:: FILE DosDefineTargets.cmake
        DESTINATION "${package_folder}")
configure_package_config_file(cmake/package/DosDefineConfig.cmake.in
                              "${PROJECT_BINARY_DIR}/CMakeFiles/DosDefineConfig.cmake"
                              INSTALL_DESTINATION "${package_folder}")
write_basic_package_version_file("${PROJECT_BINARY_DIR}/DosDefineConfigVersion.cmake"
                                 COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES "${PROJECT_BINARY_DIR}/CMakeFiles/DosDefineConfig.cmake"
              "${PROJECT_BINARY_DIR}/DosDefineConfigVersion.cmake" ${package_files}
        DESTINATION "${package_folder}")

# The build tree is a package too (-DDosDefine_DIR=<build>): its programs are
# the ones built here.
export(EXPORT DosDefineTargets NAMESPACE DosDefine:: FILE "${PROJECT_BINARY_DIR}/DosDefineTargets.cmake")
configure_package_config_file(cmake/package/DosDefineConfig.cmake.in "${PROJECT_BINARY_DIR}/DosDefineConfig.cmake"
                              INSTALL_DESTINATION "${PROJECT_BINARY_DIR}" INSTALL_PREFIX "${PROJECT_BINARY_DIR}")
foreach(file IN LISTS package_files)
    configure_file("${file}" "${PROJECT_BINARY_DIR}" COPYONLY)
endforeach()
