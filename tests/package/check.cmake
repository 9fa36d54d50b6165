cmake_minimum_required(VERSION 3.25)

# Uses the project as another project would, in one of these ways (CHECK):
#   find_package     install into a fresh prefix, find_package(arith) there
#   pkg_config       install into a fresh prefix, one compiler command with
#                    the flags that pkg-config gives for arith.pc
#   build_tree       find_package(arith) in the build tree, nothing installed
#   add_subdirectory build the sources inside another project
#   version_header   <arith/version.h> written for another version
#   first_command    the README's first command in a copy of the sources,
#                    with GoogleTest hidden from CMake: the library and the
#                    programs without the tests, and multix runs
#   manual_pages     mandoc -Tlint has nothing to say of either page
# and, on the shared library:
#   shared_build     configure and build it in SHARED (the other shared
#                    checks need it), with debugging information and the
#                    default prefix
#   shared_find_package, shared_pkg_config, shared_add_subdirectory
#                    as above, and the consumer loads libarith.so.MAJOR;
#                    the programs installed with it start from their prefix
#   symbols          the library's SONAME, its exported symbols (no
#                    GNU-unique one), the programs linked to it, and the
#                    library loaded with dlopen and unloaded with dlclose
#   abi              the library's ABI against the baseline of its SONAME
#                    in arith/abi (abidiff): an addition passes, any other
#                    change fails
#   debian           the Debian packages built by dpkg-buildpackage from a
#                    copy of the sources, lintian on them, and the packages
#                    extracted into a folder: their fields, the programs'
#                    dialogues and manual pages, consumers through arith.pc
#                    and the CMake package
# Each consumer is tests/package/consumer/main.cpp; its argument is the
# project's version (VERSION), which its headers must give. The CMake ones
# are C++17, which is all that arith::arith may ask for.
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

# One compiler command with what pkg-config gives for arith.pc, where the
# environment's settings (the arguments, such as PKG_CONFIG_PATH=folder) let
# it find it; the version pkg-config reports goes in as PACKAGE_VERSION. The
# public headers are C++17, which a consumer asks for itself (clang 14
# starts from C++14).
function(BuildWithPkgConfig)
  Run(${CMAKE_COMMAND} -E env ${ARGN} sh -c
    "${COMPILER} -std=c++17 ${FLAGS} -DPACKAGE_VERSION=\\\"$(${PKG_CONFIG} --modversion arith)\\\" \
${SOURCE}/tests/package/consumer/main.cpp $(${PKG_CONFIG} --cflags --libs arith) -o ${consumer}/consumer")
endfunction()

# The C example of docs/ built with the C compiler and what pkg-config
# gives (with `pkgFlags`, such as --static) for the arith.pc that the
# environment's settings (the arguments) let it find; run (libarith found in
# `runLibdir`) and held to what it shows it prints.
function(ExpectCExample pkgFlags)
  Run(${CMAKE_COMMAND} -E env ${ARGN} sh -c
    "${C_COMPILER} ${C_FLAGS} -std=c99 -Wall -Wextra -Wpedantic -Werror ${SOURCE}/docs/example.c \
$(${PKG_CONFIG} ${pkgFlags} --cflags --libs arith) -o ${consumer}/c_consumer")
  set(COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${runLibdir} ${consumer}/c_consumer)
  set(FILE ${SOURCE}/docs/example.c)
  include(${SOURCE}/tests/common/expect_printed.cmake)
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

# A copy of the source tree in `destination`, without build folders or git.
function(CopySource destination)
  file(REMOVE_RECURSE ${destination})
  file(COPY ${SOURCE}/ DESTINATION ${destination} REGEX "/(build|obj-[^/]*|\\.git)$" EXCLUDE)
endfunction()

# Fails when `file` has an RPATH or RUNPATH other than `expected` ("" for
# none).
function(ExpectRunPath file expected)
  Run(${READELF} -d ${file})
  string(REGEX MATCH "\\((RPATH|RUNPATH)\\)[^\n]*\\[([^]\n]*)\\]" found "${output}")
  if(NOT "${CMAKE_MATCH_2}" STREQUAL "${expected}")
    message(FATAL_ERROR "${file} has the run path [${CMAKE_MATCH_2}], not [${expected}]")
  endif()
endfunction()

# Fails unless the shared `library` has no GNU-unique symbol and a program
# can load it with dlopen, call it, and unload it with dlclose.
function(ExpectUnloads library)
  Run(${NM} --dynamic --defined-only --demangle ${library})
  if(output MATCHES "(^|\n)[0-9a-f]* u ([^\n]*)")
    message(FATAL_ERROR "${library} has the GNU-unique symbol ${CMAKE_MATCH_2}: dlclose cannot unload it")
  endif()
  Run(${COMPILER} -std=c++17 ${SOURCE}/tests/package/unload_check.cpp -o ${WORK}/unload_check -ldl)
  Run(${WORK}/unload_check ${library})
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
    BuildWithPkgConfig(PKG_CONFIG_PATH=${prefix}/${LIBDIR}/pkgconfig)
    # A C program links the static library with what it needs beside it.
    ExpectCExample(--static PKG_CONFIG_PATH=${prefix}/${LIBDIR}/pkgconfig)
  endif()
elseif(CHECK STREQUAL "build_tree")
  BuildConsumer(${SOURCE}/tests/package/consumer -DCMAKE_PREFIX_PATH=${BUILD} -DCMAKE_CXX_FLAGS=${FLAGS})
  # The package found is the one of this build, not one installed elsewhere.
  file(STRINGS ${consumer}/CMakeCache.txt found REGEX "^arith_DIR:")
  if(NOT found STREQUAL "arith_DIR:PATH=${BUILD}")
    message(FATAL_ERROR "The consumer found ${found}, not the build tree ${BUILD}")
  endif()
elseif(CHECK STREQUAL "add_subdirectory")
  # Builds its own library and programs from the sources, so the build's
  # flags do not matter.
  BuildConsumer(${SOURCE}/tests/package/subdirectory -DARITH_SOURCE=${SOURCE} -DWITH_PROGRAMS=ON)
elseif(CHECK STREQUAL "version_header")
  include(${SOURCE}/cmake/version_header.cmake)
  WriteVersionHeader(${WORK}/include/arith/version.h 12 3 45)
  Run(${COMPILER} -std=c++20 -fsyntax-only -I${WORK}/include ${SOURCE}/tests/package/version_check.cpp)
  set(built FALSE)
elseif(CHECK STREQUAL "first_command")
  # The first command of the README's, as it stands there; outside CI, as on
  # a machine that has cmake, g++ and make and nothing else for the tests.
  file(READ ${SOURCE}/README.md readme)
  if(NOT readme MATCHES "```sh\n(cmake --preset release [^\n]*build/release/multix/multix)\n```")
    message(FATAL_ERROR "The README's first command does not configure, build and run multix")
  endif()
  string(REPLACE "cmake --preset release" "cmake --preset release -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON"
    command "${CMAKE_MATCH_1}")
  CopySource(${WORK}/source)
  file(WRITE ${WORK}/input "12\n34\n")
  # multix's bytes into a file of their own (an output variable loses the
  # carriage returns).
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=CI CXX=${COMPILER} sh -c "${command} >${WORK}/dialogue"
    WORKING_DIRECTORY ${WORK}/source INPUT_FILE ${WORK}/input RESULT_VARIABLE result OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
  string(REGEX MATCHALL "[^\n]*Tests off[^\n]*" off "${output}")
  file(READ ${WORK}/dialogue dialogue HEX)
  string(HEX "First: 12\r\nSecond: 34\r\n408\r\n" expected)
  if(NOT result EQUAL 0 OR NOT dialogue STREQUAL expected)
    message(FATAL_ERROR "${command} gave exit code ${result}, multix's output (in hex) ${dialogue}:\n${output}\n${errors}")
  endif()
  list(LENGTH off lines)
  if(NOT lines EQUAL 1 OR NOT off MATCHES "libgtest-dev libgmock-dev libgmp-dev"
     OR EXISTS ${WORK}/source/build/release/tests)
    message(FATAL_ERROR "The configure did not say in one line that the tests are off and how to turn them on:\n${output}")
  endif()
  # The test command's test step, on that build, fails.
  execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --preset release WORKING_DIRECTORY ${WORK}/source
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0 OR NOT output MATCHES "No tests were found")
    message(FATAL_ERROR "ctest --preset release passed on a build without the tests:\n${output}")
  endif()
  set(built FALSE)
elseif(CHECK STREQUAL "manual_pages")
  Need(mandoc MANDOC)
  if(NOT skipped)
    Run(${MANDOC} -Tlint ${SOURCE}/man/multix.1 ${SOURCE}/man/power.1)
    if(NOT output STREQUAL "")
      message(FATAL_ERROR "mandoc -Tlint:\n${output}")
    endif()
  endif()
  set(built FALSE)
elseif(CHECK STREQUAL "shared_build")
  # Debugging information for the ABI's check; the default prefix, for the
  # programs' run path.
  Run(${CMAKE_COMMAND} -S ${SOURCE} -B ${SHARED} -DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
    -DCMAKE_CXX_COMPILER=${COMPILER})
  Run(${CMAKE_COMMAND} --build ${SHARED} --parallel 4)
  set(built FALSE)
elseif(CHECK STREQUAL "shared_find_package")
  Run(${CMAKE_COMMAND} --install ${SHARED} --prefix ${prefix})
  BuildConsumer(${SOURCE}/tests/package/consumer -DCMAKE_PREFIX_PATH=${prefix})
  ExpectNeedsShared(${consumer}/consumer)
  # The programs find the library from where they are, with no
  # LD_LIBRARY_PATH.
  SharedLibdir(libdir)
  file(RELATIVE_PATH binToLib ${prefix}/bin ${prefix}/${libdir})
  foreach(program multix power)
    ExpectRunPath(${prefix}/bin/${program} "$ORIGIN/${binToLib}")
  endforeach()
  ExpectOutput("12\n34\n" "First: 12\r\nSecond: 34\r\n408\r\n" ${prefix}/bin/multix)
elseif(CHECK STREQUAL "shared_pkg_config")
  Need(pkg-config PKG_CONFIG)
  if(NOT skipped)
    Run(${CMAKE_COMMAND} --install ${SHARED} --prefix ${prefix})
    SharedLibdir(libdir)
    BuildWithPkgConfig(PKG_CONFIG_PATH=${prefix}/${libdir}/pkgconfig)
    ExpectNeedsShared(${consumer}/consumer)
    set(runLibdir ${prefix}/${libdir})
  endif()
elseif(CHECK STREQUAL "shared_add_subdirectory")
  # The programs are built in the static add_subdirectory check.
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
  ExpectUnloads(${library})
  set(built FALSE)
elseif(CHECK STREQUAL "abi")
  # A change that callers built against the baseline could see fails: it
  # needs a new SONAME (the project's major version) and a baseline of its
  # own. Recording one, from the top of the tree:
  #   cmake -S . -B build/shared -DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
  #   cmake --build build/shared --target arith
  #   abidw --no-corpus-path --no-show-locs build/shared/arith/libarith.so.MAJOR >arith/abi/libarith.so.MAJOR.abi
  Need(abidiff ABIDIFF)
  if(NOT skipped)
    set(baseline ${SOURCE}/arith/abi/libarith.so.${MAJOR}.abi)
    if(NOT EXISTS ${baseline})
      message(FATAL_ERROR "No ABI baseline ${baseline} for this SONAME: record it (tests/package/check.cmake says how)")
    endif()
    execute_process(COMMAND ${ABIDIFF} --no-added-syms --suppressions ${SOURCE}/arith/abi/private.suppr ${baseline}
      ${SHARED}/arith/libarith.so.${MAJOR} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "libarith.so.${MAJOR} breaks the ABI of its baseline (abidiff exit code ${result}): "
        "undo the change, or raise the major version, which is the SONAME's, and record a baseline for it\n${output}")
    endif()
  endif()
  set(built FALSE)
elseif(CHECK STREQUAL "debian")
  foreach(tool dpkg-buildpackage dpkg-deb lintian man pkg-config)
    string(MAKE_C_IDENTIFIER "${tool}" variable)
    string(TOUPPER "${variable}" variable)
    Need(${tool} ${variable})
  endforeach()
  if(NOT skipped)
    include(${CMAKE_CURRENT_LIST_DIR}/debian.cmake)
  endif()
endif()

if(built AND NOT skipped)
  ExpectOutput("" "-121932631112635269 ${VERSION}\n" ${consumer}/consumer ${VERSION})
endif()
