# WriteVersionHeader(file major minor patch): writes <arith/version.h> for
# the version major.minor.patch into `file`.
function(WriteVersionHeader file major minor patch)
  foreach(part minor patch)
    if(${part} GREATER 99)
      message(FATAL_ERROR "The ${part} version has at most two digits in ARITH_VERSION, not ${${part}}")
    endif()
  endforeach()
  set(versionMajor ${major})
  set(versionMinor ${minor})
  set(versionPatch ${patch})
  math(EXPR versionNumber "${major} * 10000 + ${minor} * 100 + ${patch}")
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/version.h.in ${file} @ONLY)
endfunction()
