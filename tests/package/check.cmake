# Uses the project as another project would, in one of four ways (CHECK):
#   find_package     install into a fresh prefix, find_package(arith) there
#   pkg_config       install into a fresh prefix, one compiler command with
#                    the flags that pkg-config gives for arith.pc
#   build_tree       find_package(arith) in the build tree, nothing installed
#   add_subdirectory build the sources inside another project
# Each builds tests/package/consumer/main.cpp and runs it.
set(prefix ${WORK}/prefix)
set(consumer ${WORK}/consumer)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${consumer})

function(Run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command} failed:\n${output}")
  endif()
endfunction()

function(BuildConsumer source)
  Run(${CMAKE_COMMAND} -S ${source} -B ${consumer} -DCMAKE_CXX_COMPILER=${COMPILER} ${ARGN})
  Run(${CMAKE_COMMAND} --build ${consumer} --parallel 2)
endfunction()

if(CHECK STREQUAL "find_package")
  Run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
  BuildConsumer(${SOURCE}/tests/package/consumer -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_FLAGS=${FLAGS})
elseif(CHECK STREQUAL "pkg_config")
  Run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
  Run(${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefix}/${LIBDIR}/pkgconfig sh -c
    "${COMPILER} ${FLAGS} ${SOURCE}/tests/package/consumer/main.cpp $(pkg-config --cflags --libs arith) -o ${consumer}/consumer")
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
else()
  message(FATAL_ERROR "Unknown CHECK: ${CHECK}")
endif()
Run(${consumer}/consumer)
