# Runs COMMAND (a list) and fails unless its standard output is, line by
# line, the block that FILE shows after its line "Prints:": each line with
# its comment's leading spaces and "*" taken off, up to the comment's end or
# an empty line. So an example in docs/ shows what it prints, and this
# holds it to that.
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${COMMAND} gave exit code ${result}:\n${output}${errors}")
endif()
file(STRINGS ${FILE} lines)
set(expected "")
set(inBlock FALSE)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^ *\\*? +" "" line "${line}")
  if(inBlock)
    if(line STREQUAL "" OR line MATCHES "^(\\*/|\"\"\"|\\*)$")
      break()
    endif()
    string(APPEND expected "${line}\n")
  elseif(line MATCHES "^Prints:$")
    set(inBlock TRUE)
  endif()
endforeach()
if(expected STREQUAL "" OR NOT output STREQUAL expected)
  message(FATAL_ERROR "${FILE} shows that it prints\n${expected}but it printed\n${output}")
endif()
