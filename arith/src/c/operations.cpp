// The five operations, the messages and the locations for C callers.

#include <arith/arith.h>
#include <arith/arith_c.h>
#include <arith/error.h>

#include <cstring>

#include "../library_locations.h"
#include "c_status.h"

using arith::detail::TextOf;
using arith::detail::ViewOf;
namespace site = arith::detail::site;

extern "C" {

const char* arith_error_message(int number) { return arith::ErrorMessage(number); }

void arith_format_location(std::uint32_t location, char text[10]) {
  char formatted[10];
  arith::FormatLocation(location, formatted);
  std::memcpy(text, formatted, sizeof formatted);
}

void arith_free(char* text) { delete[] text; }

// A result that runs out of memory on its way to the caller does so where
// the operation builds its result text: error 14 at the location that the
// C++ function gives that memory.
arith_status arith_add(const char* a, size_t a_length, const char* b, size_t b_length, char** text, size_t* length) {
  return TextOf(site::kBuildResultMemory, text, length,
                [&] { return arith::AddNumbers(ViewOf(a, a_length), ViewOf(b, b_length)); });
}

arith_status arith_subtract(const char* a, size_t a_length, const char* b, size_t b_length, char** text,
                            size_t* length) {
  return TextOf(site::kBuildResultMemory, text, length,
                [&] { return arith::SubtractNumbers(ViewOf(a, a_length), ViewOf(b, b_length)); });
}

arith_status arith_multiply(const char* a, size_t a_length, const char* b, size_t b_length, char** text,
                            size_t* length) {
  return TextOf(site::kBuildResultMemory, text, length,
                [&] { return arith::MultiplyNumbers(ViewOf(a, a_length), ViewOf(b, b_length)); });
}

arith_status arith_divide(const char* dividend, size_t dividend_length, const char* divisor, size_t divisor_length,
                          int places, char** text, size_t* length) {
  return TextOf(site::kDivideMemory, text, length, [&] {
    return arith::DivideNumbers(ViewOf(dividend, dividend_length), ViewOf(divisor, divisor_length), places);
  });
}

int arith_compare(const char* a, size_t a_length, const char* b, size_t b_length) {
  return arith::CompareNumbers(ViewOf(a, a_length), ViewOf(b, b_length));
}

}  // extern "C"
