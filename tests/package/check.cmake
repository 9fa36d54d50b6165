cmake_minimum_required(VERSION 3.25)

# Uses the project as another project would, in one of these ways (CHECK):
#   find_package     install into a fresh prefix, find_package(arith) there
#   pkg_config       install into a fresh prefix, one compiler command with
#                    the flags that pkg-config gives for arith.pc
#   build_tree       find_package(arith) in the build tree, nothing installed
#   add_subdirectory build the sources inside another project
#   version_header   <arith/version.h> written for another version
# and, on the shared library that the package preset builds:
#   shared_build     configure and build it in SHARED (the other shared
#                    checks need it)
#   shared_find_package, shared_pkg_config, shared_add_subdirectory
#                    as above, and the consumer loads libarith.so.MAJOR
#   symbols          the library's SONAME, its exported symbols, and the
#                    programs linked to it
#   deb              the Debian package made with cpack -G DEB, taken apart
#                    with dpkg-deb -x: its control fields, its files, the
#                    programs and a consumer run from there
# Each consumer is tests/package/consumer/main.cpp; its argument is the
# project's version (VERSION), which its headers must give.
set(prefix ${WORK}/prefix)
set(consumer ${WORK}/consumer)
if(NOT CHECK STREQUAL "shared_build")
  file(REMOVE_RECURSE ${WORK})
endif()
file(MAKE_DIRECTORY ${WORK} ${consumer})

function(Run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command} failed:\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

# Skips the check when `program` is missing, outside CI; in CI it fails.
function(Need program variable)
  if(NOT ${variable})
    find_program(${variable} ${program})
  endif()
  if(${variable})
    set(${variable} ${${variable}} PARENT_SCOPE)
  elseif(DEFINED ENV{CI})
    message(FATAL_ERROR "${program} is needed for this check")
  else()
    message("${program} not found: skipped")
    set(skipped TRUE PARENT_SCOPE)
  endif()
endfunction()

function(BuildConsumer source)
  Run(${CMAKE_COMMAND} -S ${source} -B ${consumer} -DCMAKE_CXX_COMPILER=${COMPILER} ${ARGN})
  Run(${CMAKE_COMMAND} --build ${consumer} --parallel 2)
endfunction()

# One compiler command with what pkg-config gives for the arith.pc of
# `pcDir`; the version pkg-config reports goes in as PACKAGE_VERSION. The
# public headers are C++17, which a consumer asks for itself (clang 14
# starts from C++14).
function(BuildWithPkgConfig pcDir)
  Run(${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pcDir} sh -c
    "${COMPILER} -std=c++17 ${FLAGS} -DPACKAGE_VERSION=\\\"$(${PKG_CONFIG} --modversion arith)\\\" \
${SOURCE}/tests/package/consumer/main.cpp $(${PKG_CONFIG} --cflags --libs arith) -o ${consumer}/consumer")
endfunction()

# Fails unless `file` needs the shared library by its SONAME.
function(ExpectNeedsShared file)
  Run(${READELF} -d ${file})
  if(NOT output MATCHES "\\(NEEDED\\)[^\n]*\\[libarith\\.so\\.${MAJOR}\\]")
    message(FATAL_ERROR "${file} does not need libarith.so.${MAJOR}:\n${output}")
  endif()
endfunction()

# The shared build's library folder below its prefix.
function(SharedLibdir variable)
  load_cache(${SHARED} READ_WITH_PREFIX shared_ CMAKE_INSTALL_LIBDIR)
  set(${variable} ${shared_CMAKE_INSTALL_LIBDIR} PARENT_SCOPE)
endfunction()

# Runs the command after `input` and `expected` (libarith found in
# `runLibdir`) with `input` on standard input, and fails unless it exits with
# 0 and standard output is `expected` byte for byte (read from a file, since
# an output variable loses the carriage returns).
function(ExpectOutput input expected)
  file(WRITE ${WORK}/input "${input}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${runLibdir} ${ARGN}
    INPUT_FILE ${WORK}/input OUTPUT_FILE ${WORK}/output RESULT_VARIABLE result ERROR_VARIABLE errors)
  file(READ ${WORK}/output output HEX)
  string(HEX "${expected}" expectedHex)
  if(NOT result EQUAL 0 OR NOT output STREQUAL expectedHex)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command} gave exit code ${result}, output (in hex)\n${output}\nnot\n${expectedHex}\n${errors}")
  endif()
endfunction()

set(runLibdir "")
set(built TRUE)  # a consumer to run at the end
if(CHECK STREQUAL "find_package")
  Run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
  BuildConsumer(${SOURCE}/tests/package/consumer -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_FLAGS=${FLAGS})
elseif(CHECK STREQUAL "pkg_config")
  Need(pkg-config PKG_CONFIG)
  if(NOT skipped)
    Run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
    BuildWithPkgConfig(${prefix}/${LIBDIR}/pkgconfig)
  endif()
elseif(CHECK STREQUAL "build_tree")
  BuildConsumer(${SOURCE}/tests/package/consumer -DCMAKE_PREFIX_PATH=${BUILD} -DCMAKE_CXX_FLAGS=${FLAGS})
  # The package found is the one of this build, not one installed elsewhere.
  file(STRINGS ${consumer}/CMakeCache.txt found REGEX "^arith_DIR:")
  if(NOT found STREQUAL "arith_DIR:PATH=${BUILD}")
    message(FATAL_ERROR "The consumer found ${found}, not the build tree ${BUILD}")
  endif()
elseif(CHECK STREQUAL "add_subdirectory")
  # Builds its own library from the sources, so the build's flags do not matter.
  BuildConsumer(${SOURCE}/tests/package/subdirectory -DARITH_SOURCE=${SOURCE})
elseif(CHECK STREQUAL "version_header")
  include(${SOURCE}/cmake/version_header.cmake)
  WriteVersionHeader(${WORK}/include/arith/version.h 12 3 45)
  Run(${COMPILER} -std=c++20 -fsyntax-only -I${WORK}/include ${SOURCE}/tests/package/version_check.cpp)
  set(built FALSE)
elseif(CHECK STREQUAL "shared_build")
  # The configuration of the package preset, in a folder of this build.
  Run(${CMAKE_COMMAND} -S ${SOURCE} -B ${SHARED} --preset package -DCMAKE_CXX_COMPILER=${COMPILER})
  Run(${CMAKE_COMMAND} --build ${SHARED} --parallel 4)
  set(built FALSE)
elseif(CHECK STREQUAL "shared_find_package")
  Run(${CMAKE_COMMAND} --install ${SHARED} --prefix ${prefix})
  BuildConsumer(${SOURCE}/tests/package/consumer -DCMAKE_PREFIX_PATH=${prefix})
  ExpectNeedsShared(${consumer}/consumer)
elseif(CHECK STREQUAL "shared_pkg_config")
  Need(pkg-config PKG_CONFIG)
  if(NOT skipped)
    Run(${CMAKE_COMMAND} --install ${SHARED} --prefix ${prefix})
    SharedLibdir(libdir)
    BuildWithPkgConfig(${prefix}/${libdir}/pkgconfig)
    ExpectNeedsShared(${consumer}/consumer)
    set(runLibdir ${prefix}/${libdir})
  endif()
elseif(CHECK STREQUAL "shared_add_subdirectory")
  BuildConsumer(${SOURCE}/tests/package/subdirectory -DARITH_SOURCE=${SOURCE} -DBUILD_SHARED_LIBS=ON)
  ExpectNeedsShared(${consumer}/consumer)
elseif(CHECK STREQUAL "symbols")
  include(${CMAKE_CURRENT_LIST_DIR}/public_symbols.cmake)
  set(library ${SHARED}/arith/libarith.so.${MAJOR})
  Run(${READELF} -d ${library})
  if(NOT output MATCHES "\\(SONAME\\)[^\n]*\\[libarith\\.so\\.${MAJOR}\\]")
    message(FATAL_ERROR "${library} has no SONAME libarith.so.${MAJOR}:\n${output}")
  endif()
  ExpectNeedsShared(${SHARED}/multix/multix)
  ExpectNeedsShared(${SHARED}/power/power)
  Run(${NM} --dynamic --defined-only --demangle ${library})
  CheckPublicSymbols("${output}")
  set(built FALSE)
elseif(CHECK STREQUAL "deb")
  # cpack finds the package's dependencies with dpkg-shlibdeps and file.
  Need(dpkg-deb DPKG_DEB)
  Need(dpkg-shlibdeps DPKG_SHLIBDEPS)
  Need(file FILE_COMMAND)
endif()

if(CHECK STREQUAL "deb" AND NOT skipped)
  # Made as the package preset makes it, into a folder of this check.
  Run(${CMAKE_CPACK_COMMAND} -G DEB --config ${SHARED}/CPackConfig.cmake -B ${WORK}/out)
  file(GLOB deb ${WORK}/out/*.deb)
  list(LENGTH deb count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages, not one: ${deb}")
  endif()

  foreach(field Package Version Depends Description Maintainer)
    Run(${DPKG_DEB} --field ${deb} ${field})
    string(STRIP "${output}" ${field})
  endforeach()
  if(NOT Version STREQUAL VERSION)
    message(FATAL_ERROR "The package's version is ${Version}, not ${VERSION}")
  endif()
  if(NOT Depends MATCHES "libc6" OR NOT Depends MATCHES "libstdc\\+\\+6")
    message(FATAL_ERROR "The package depends on [${Depends}], without the C and C++ run-time libraries")
  endif()
  if(NOT Description MATCHES "\n .*multix")
    message(FATAL_ERROR "The package has no long description:\n${Description}")
  endif()

  # Every file is below /usr.
  Run(${DPKG_DEB} --contents ${deb})
  string(REGEX MATCHALL "[^\n]+" entries "${output}")
  foreach(entry IN LISTS entries)
    if(NOT entry MATCHES " \\./(usr/.*)?$")
      message(FATAL_ERROR "Outside /usr: ${entry}")
    endif()
  endforeach()

  set(root ${WORK}/root)
  Run(${DPKG_DEB} -x ${deb} ${root})
  SharedLibdir(libdir)
  set(runLibdir ${root}/usr/${libdir})
  ExpectOutput("12\n34\n" "First: 12\r\nSecond: 34\r\n408\r\n" ${root}/usr/bin/multix)
  ExpectOutput("-2\n3\n" "Number: -2\r\nPower: 3\r\n-8\r\n" ${root}/usr/bin/power)
  ExpectOutput("" "power ${VERSION}\n" ${root}/usr/bin/power --version)
  foreach(page multix power)
    set(file ${root}/usr/share/man/man1/${page}.1)
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "No manual page ${file}")
    endif()
    # With both options, and the package's version at its foot.
    file(READ ${file} text)
    if(NOT text MATCHES "\n\\.B \\\\-\\\\-help\n" OR NOT text MATCHES "\n\\.B \\\\-\\\\-version\n"
       OR NOT text MATCHES "^\\.TH [A-Z]+ 1 \"\" \"arith ${VERSION}\"")
      message(FATAL_ERROR "${file} lacks --help, --version or the version ${VERSION}")
    endif()
  endforeach()
  foreach(piece arith/arith.h arith/error.h arith/export.h arith/version.h)
    if(NOT EXISTS ${root}/usr/include/${piece})
      message(FATAL_ERROR "No header ${piece} in the package")
    endif()
  endforeach()

  # A consumer of the extracted headers and library, through arith.pc when
  # pkg-config is there, and through the CMake package.
  find_program(PKG_CONFIG pkg-config)
  if(PKG_CONFIG)
    BuildWithPkgConfig(${runLibdir}/pkgconfig)
    ExpectNeedsShared(${consumer}/consumer)
    ExpectOutput("" "-121932631112635269 ${VERSION}\n" ${consumer}/consumer ${VERSION})
    file(REMOVE ${consumer}/consumer)
  endif()
  BuildConsumer(${SOURCE}/tests/package/consumer -DCMAKE_PREFIX_PATH=${root}/usr)
  ExpectNeedsShared(${consumer}/consumer)
endif()

if(built AND NOT skipped)
  ExpectOutput("" "-121932631112635269 ${VERSION}\n" ${consumer}/consumer ${VERSION})
endif()
