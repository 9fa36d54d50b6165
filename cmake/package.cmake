# The Debian package of everything that installs: the programs, their manual
# pages, the library, its headers, its CMake package and arith.pc, under
# /usr. `cpack -G DEB` in a build folder makes it; the package preset makes
# it from a shared release build.
set(CPACK_PACKAGE_NAME arith)
set(CPACK_PACKAGE_VENDOR "The arith developers")
set(CPACK_PACKAGE_CONTACT "The arith developers <arith@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
# The programs' and the library's run-time needs, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cmake, pkg-config")
# The long description, below the summary in the control file.
set(CPACK_PACKAGE_DESCRIPTION "Two console programs and the C++20 library they are built on. multix asks
for two numbers and prints their exact product; power asks for a number and
a power and prints the exact power, by repeated multiplication. Numbers are
decimal text of up to 32767 characters and are never turned into machine
numbers.
.
The library adds, subtracts, multiplies, divides and compares number
strings. The package holds its headers, its CMake package (find_package
arith) and arith.pc for pkg-config.")

include(CPack)
