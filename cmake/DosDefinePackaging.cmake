# Packages made by CPack from a build folder: `cpack -G DEB` and `cpack -G TGZ`.
# They hold what `cmake --install` installs.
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
    "status. A CMake package with functions for both is included.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_VERBATIM_VARIABLES ON)  # the description holds quotes
set(CPACK_GENERATOR TGZ)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # dpkg-shlibdeps finds the C library's version

include(CPack)
