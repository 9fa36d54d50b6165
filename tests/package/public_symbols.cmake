# The library's public interface, as the dynamic symbol table names it
# (demangled, without parameter lists or ABI tags): what <arith/arith.h> and
# <arith/error.h> declare, the class arith::Error whole (so that callers
# catch it), of arith::RunningProduct the public members; and every function
# of <arith/arith_c.h>.
set(publicSymbols
  arith::CompareNumbers
  arith::AddNumbers
  arith::SubtractNumbers
  arith::MultiplyNumbers
  arith::DivideNumbers
  arith::ErrorMessage
  arith::Error::LocationText
  "typeinfo for arith::Error"
  "typeinfo name for arith::Error"
  "vtable for arith::Error"
  arith::RunningProduct::RunningProduct
  arith::RunningProduct::~RunningProduct
  arith::RunningProduct::operator=
  arith::RunningProduct::MultiplyBy
  arith::RunningProduct::MultiplyByRepeatedly
  arith::RunningProduct::Text
  arith::operator==
  arith_error_message
  arith_format_location
  arith_free
  arith_add
  arith_subtract
  arith_multiply
  arith_divide
  arith_add_into
  arith_subtract_into
  arith_multiply_into
  arith_divide_into
  arith_compare
  arith_running_product_new
  arith_running_product_copy
  arith_running_product_free
  arith_running_product_multiply_by
  arith_running_product_multiply_by_repeatedly
  arith_running_product_text
  arith_running_product_text_into
  arith_running_product_equal
)

# Fails when the output of `nm --dynamic --defined-only --demangle` names a
# symbol outside the public interface, or lacks one of it. Instances of the
# standard library's templates may be there: they belong to no interface.
function(CheckPublicSymbols listing)
  string(REGEX MATCHALL "[^\n]+" lines "${listing}")
  set(found "")
  set(foreign "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[0-9a-f]* *[A-Za-z] " "" name "${line}")
    string(REGEX REPLACE "\\(.*" "" name "${name}")
    string(REGEX REPLACE "\\[abi:[a-z0-9]*\\]" "" name "${name}")
    if(name IN_LIST publicSymbols)
      list(APPEND found "${name}")
    elseif(NOT name MATCHES "^((typeinfo|typeinfo name|vtable|VTT|guard variable) for )?(std|__gnu_cxx)::")
      list(APPEND foreign "${line}")
    endif()
  endforeach()
  set(missing "")
  foreach(name IN LISTS publicSymbols)
    if(NOT name IN_LIST found)
      list(APPEND missing "${name}")
    endif()
  endforeach()
  if(foreign OR missing)
    string(REPLACE ";" "\n  " foreign "${foreign}")
    string(REPLACE ";" "\n  " missing "${missing}")
    message(FATAL_ERROR "Exported outside the public interface:\n  ${foreign}\nPublic but not exported:\n  ${missing}")
  endif()
endfunction()
