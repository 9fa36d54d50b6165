# The debian check of check.cmake (included there, with its functions): the
# packages as Debian builds them, lintian on them, and their files used from
# a folder they are extracted into, with nothing installed on the machine.

# The packages that debian/control names, each with the files it must hold
# (below its library folder, LIBDIR) and the packages its Depends must name.
set(library libarith${MAJOR})  # named after its SONAME
set(packages ${library} libarith-dev arith python3-arith)
set(files_${library} LIBDIR/libarith.so.${MAJOR})
set(depends_${library} "libc6" "libstdc\\+\\+6")
set(files_libarith-dev usr/include/arith/arith.h usr/include/arith/arith_c.h usr/include/arith/error.h
  usr/include/arith/export.h usr/include/arith/version.h LIBDIR/libarith.so LIBDIR/pkgconfig/arith.pc LIBDIR/cmake/arith/arithConfig.cmake)
set(depends_libarith-dev "${library} \\(= ${VERSION}\\)")
set(files_arith usr/bin/multix usr/bin/power usr/share/man/man1/multix.1.gz usr/share/man/man1/power.1.gz)
set(depends_arith "${library} \\(>= ${VERSION}\\)" "libstdc\\+\\+6")
set(files_python3-arith usr/lib/python3/dist-packages/arith.py)
set(depends_python3-arith "${library} \\(>= ${VERSION}\\)" "python3")

# lintian may report no error and no warning but those overridden in
# debian/*.lintian-overrides, each override with its reason in the comment
# above it.
file(GLOB overrides ${SOURCE}/debian/*.lintian-overrides ${SOURCE}/debian/source/lintian-overrides)
foreach(file IN LISTS overrides)
  file(STRINGS ${file} lines)
  set(reason FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^#")
      set(reason TRUE)
    elseif(line MATCHES "[^ ]")
      if(NOT reason)
        message(FATAL_ERROR "${file}: the override [${line}] has no reason in a comment above it")
      endif()
      set(reason FALSE)
    endif()
  endforeach()
endforeach()

# Built from a copy, so that the sources stay as they are; the packages land
# beside it, in WORK. Parallel, and without tests (debian/rules).
CopySource(${WORK}/source)
Run(${CMAKE_COMMAND} -E chdir ${WORK}/source ${DPKG_BUILDPACKAGE} -b -us -uc -j4)
file(GLOB debs RELATIVE ${WORK} ${WORK}/*.deb)
list(SORT debs)
set(expected "")
foreach(package IN LISTS packages)
  list(APPEND expected ${package}_${VERSION}_)
endforeach()
list(TRANSFORM debs REPLACE "[a-z0-9]+\\.deb$" "" OUTPUT_VARIABLE made)
list(FILTER made EXCLUDE REGEX "-dbgsym_")
list(SORT made)
list(SORT expected)
if(NOT made STREQUAL expected)
  message(FATAL_ERROR "dpkg-buildpackage made ${debs}, not the packages ${packages} (and their debugging symbols)")
endif()

set(paths "")
foreach(package IN LISTS packages)
  file(GLOB deb ${WORK}/${package}_${VERSION}_*.deb)
  set(deb_${package} ${deb})
  list(APPEND paths ${deb})
endforeach()
execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${paths} RESULT_VARIABLE result OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR output MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian (exit code ${result}):\n${output}${errors}")
endif()

set(root ${WORK}/root)
foreach(package IN LISTS packages)
  Run(${DPKG_DEB} -x ${deb_${package}} ${root})
  foreach(field Version Depends Description)
    Run(${DPKG_DEB} --field ${deb_${package}} ${field})
    string(STRIP "${output}" ${field})
  endforeach()
  if(NOT Description MATCHES "\n [^\n]*number")
    message(FATAL_ERROR "${package} has no long description:\n${Description}")
  endif()
  # Every file is below /usr.
  Run(${DPKG_DEB} --contents ${deb_${package}})
  string(REGEX MATCHALL "[^\n]+" entries "${output}")
  foreach(entry IN LISTS entries)
    if(NOT entry MATCHES " \\./(usr/.*)?$")
      message(FATAL_ERROR "${package} has a file outside /usr: ${entry}")
    endif()
  endforeach()
  if(NOT Version STREQUAL VERSION)
    message(FATAL_ERROR "${package} has the version ${Version}, not ${VERSION}")
  endif()
  foreach(dependency IN LISTS depends_${package})
    if(NOT Depends MATCHES "(^|, )${dependency}")
      message(FATAL_ERROR "${package} depends on [${Depends}], without ${dependency}")
    endif()
  endforeach()
endforeach()
file(GLOB libdir RELATIVE ${root} ${root}/usr/lib/*/libarith.so.${MAJOR})
get_filename_component(libdir "${libdir}" DIRECTORY)
foreach(package IN LISTS packages)
  foreach(file IN LISTS files_${package})
    string(REPLACE "LIBDIR" "${libdir}" file ${file})
    if(NOT EXISTS ${root}/${file})
      message(FATAL_ERROR "${package} has no ${file}")
    endif()
  endforeach()
endforeach()

ExpectUnloads(${root}/${libdir}/libarith.so.${MAJOR})

# The programs as packaged: no run path, the library from the root's folder.
set(runLibdir ${root}/${libdir})
foreach(program multix power)
  ExpectRunPath(${root}/usr/bin/${program} "")
  ExpectNeedsShared(${root}/usr/bin/${program})
endforeach()
ExpectOutput("12\n34\n" "First: 12\r\nSecond: 34\r\n408\r\n" ${root}/usr/bin/multix)
ExpectOutput("-2\n3\n" "Number: -2\r\nPower: 3\r\n-8\r\n" ${root}/usr/bin/power)
ExpectOutput("" "power (arith) ${VERSION}\nLicense Expat (MIT): free to use, change and share; there is NO WARRANTY.\n"
  ${root}/usr/bin/power --version)

# The manual pages as man shows them, with the package's version and a date
# at their foot.
foreach(page multix power)
  Run(${CMAKE_COMMAND} -E env MANWIDTH=80 ${MAN} -P cat -l ${root}/usr/share/man/man1/${page}.1.gz)
  if(NOT output MATCHES "\nNAME\n +${page} - " OR NOT output MATCHES "--help" OR NOT output MATCHES "--version"
     OR NOT output MATCHES "\narith ${VERSION} +[0-9]+-[0-9]+-[0-9]+ ")
    message(FATAL_ERROR "man -l ${page}.1.gz:\n${output}")
  endif()
endforeach()

# arith.pc names /usr plainly: pkg-config leaves the system's folders out of
# a consumer's flags, and a sysroot moves them to the root.
file(READ ${root}/${libdir}/pkgconfig/arith.pc pc)
if(NOT pc MATCHES "^prefix=/usr\n")
  message(FATAL_ERROR "arith.pc does not say prefix=/usr:\n${pc}")
endif()
Run(${CMAKE_COMMAND} -E env PKG_CONFIG_LIBDIR=${root}/${libdir}/pkgconfig ${PKG_CONFIG} --cflags --libs arith)
string(STRIP "${output}" flags)
if(NOT flags STREQUAL "-larith")
  message(FATAL_ERROR "pkg-config gives [${flags}] for the packaged arith.pc, not -larith alone")
endif()
BuildWithPkgConfig(PKG_CONFIG_SYSROOT_DIR=${root} PKG_CONFIG_LIBDIR=${root}/${libdir}/pkgconfig)
ExpectNeedsShared(${consumer}/consumer)
ExpectOutput("" "-121932631112635269 ${VERSION}\n" ${consumer}/consumer ${VERSION})
file(REMOVE ${consumer}/consumer)

# The C interface as packaged: the C example of docs/ built with the C
# compiler and arith.pc against the root, and the Python example on the
# module from the root, which finds the packaged library by its SONAME; each
# prints what it shows.
ExpectCExample("" PKG_CONFIG_SYSROOT_DIR=${root} PKG_CONFIG_LIBDIR=${root}/${libdir}/pkgconfig)
ExpectNeedsShared(${consumer}/c_consumer)
set(COMMAND ${CMAKE_COMMAND} -E env --unset=ARITH_LIBRARY LD_LIBRARY_PATH=${runLibdir}
  PYTHONPATH=${root}/usr/lib/python3/dist-packages PYTHONDONTWRITEBYTECODE=1 ${PYTHON} ${SOURCE}/docs/example.py)
set(FILE ${SOURCE}/docs/example.py)
include(${SOURCE}/tests/common/expect_printed.cmake)

# The CMake package from the root; the consumer is run at the end of
# check.cmake.
BuildConsumer(${SOURCE}/tests/package/consumer -DCMAKE_PREFIX_PATH=${root}/usr)
ExpectNeedsShared(${consumer}/consumer)
file(STRINGS ${consumer}/CMakeCache.txt found REGEX "^arith_DIR:")
if(NOT found STREQUAL "arith_DIR:PATH=${root}/${libdir}/cmake/arith")
  message(FATAL_ERROR "The consumer found ${found}, not the package in ${root}")
endif()
