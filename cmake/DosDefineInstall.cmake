# Install rules: the two programs, their manual pages, the copyright and
# changelog, and the CMake package that find_package(DosDefine) reads.
include(CMakePackageConfigHelpers)

install(TARGETS dashfix constgen constgen-probe EXPORT DosDefineTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages and the changelog go in compressed, as Debian wants them (man
# reads either form), wherever gzip is at hand. -n keeps the file's name and
# time out of it, so the same source gives the same bytes.
find_program(DOSDEFINE_GZIP gzip)
function(_dosdefine_install_compressed source destination)
    cmake_path(GET source FILENAME name)
    if(NOT DOSDEFINE_GZIP OR WIN32)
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

_dosdefine_install_compressed("${PROJECT_SOURCE_DIR}/man/dashfix.1" "${CMAKE_INSTALL_MANDIR}/man1")
_dosdefine_install_compressed("${PROJECT_SOURCE_DIR}/man/constgen.1" "${CMAKE_INSTALL_MANDIR}/man1")
_dosdefine_install_compressed("${PROJECT_SOURCE_DIR}/man/constgen-probe.1" "${CMAKE_INSTALL_MANDIR}/man1")
_dosdefine_install_compressed("${PROJECT_SOURCE_DIR}/packaging/changelog" "${CMAKE_INSTALL_DOCDIR}")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# The package holds programs for the machine that runs the build, so it is
# architecture-independent (a 32-bit build may use a 64-bit install) and goes
# under share/. Every path in it is relative to its own place: the installed
# prefix can be moved.
set(package_folder "${CMAKE_INSTALL_DATADIR}/cmake/DosDefine")
install(EXPORT DosDefineTargets NAMESPACE DosDefine:: FILE DosDefineTargets.cmake
        DESTINATION "${package_folder}")
configure_package_config_file(cmake/DosDefineConfig.cmake.in
                              "${PROJECT_BINARY_DIR}/DosDefineConfig.cmake"
                              INSTALL_DESTINATION "${package_folder}")
write_basic_package_version_file("${PROJECT_BINARY_DIR}/DosDefineConfigVersion.cmake"
                                 COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES "${PROJECT_BINARY_DIR}/DosDefineConfig.cmake" "${PROJECT_BINARY_DIR}/DosDefineConfigVersion.cmake"
              cmake/DosDefine.cmake cmake/DosDefineGenerate.cmake cmake/DosDefineCheck.cmake
              cmake/DosDefineCheckStep.cmake
        DESTINATION "${package_folder}")
