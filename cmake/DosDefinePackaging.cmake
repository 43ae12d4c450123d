# Packages made by CPack from a build folder: `cpack -G DEB` and `cpack -G
# TGZ` on Linux, `cpack -G ZIP` from a MinGW-w64 build. They hold what `cmake
# --install` installs, and are the same bytes every time they are built from
# the same commit (see DosDefineReproducible.cmake); SHA256SUMS beside them
# lists their checksums.
set(CPACK_PACKAGE_NAME dosdefine)
set(CPACK_PACKAGE_VENDOR "the dosdefine authors")
set(CPACK_PACKAGE_CONTACT "dosdefine authors <dosdefine@users.noreply.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "C preprocessor definitions from DOS text files")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Two command-line tools for build scripts that read and write DOS text\n"
    "files (carriage returns dropped on reading, Ctrl-Z ends the data, line\n"
    "feeds written as CR LF). dashfix copies a file, turning the first\n"
    "\"-define\" of every line into \"#define\"; constgen turns the\n"
    "\"typedef enum {\" blocks of import.o into numbered \"#define\" lines\n"
    "in import.i. Both are byte-exact and report every failure in their exit\n"
    "status. A CMake package with functions for both is included, which can\n"
    "check constgen's constants with the build's compiler.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_VERBATIM_VARIABLES ON)  # the description holds quotes
if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR TGZ)
endif()
set(CPACK_STRIP_FILES ON)
# Modes of our own choosing, whatever the builder's umask: the staged files
# are set before they are packed.
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/DosDefinePackageModes.cmake")

# Read by cpack when it runs: the time stamps, and the checksums afterwards.
set(CPACK_DOSDEFINE_SOURCE_DATE_EPOCH "${DOSDEFINE_SOURCE_DATE_EPOCH}")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/DosDefineCPackOptions.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/DosDefineDebModes.cmake"
                             "${PROJECT_SOURCE_DIR}/cmake/DosDefineChecksums.cmake")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # dpkg-shlibdeps finds the C library's version

include(CPack)
