// The five operations, the messages and the locations for C callers.

#include <arith/arith.h>
#include <arith/arith_c.h>
#include <arith/error.h>

#include <cstring>
#include <string>
#include <string_view>

#include "c_status.h"
#include "library_locations.h"

namespace {

using arith::detail::TextInto;
using arith::detail::TextOf;
using arith::detail::ViewOf;
namespace site = arith::detail::site;

using Operation = std::string (*)(std::string_view, std::string_view);

// A result that runs out of memory on its way to the caller does so where
// the operation builds its result text: error 14 at the location that the
// C++ function gives that memory.
template <Operation operation>
arith_status Handed(const char* a, size_t aLength, const char* b, size_t bLength, char** text, size_t* length) {
  // The operation runs inside the lambda, under StatusOf's catch, and TextOf has set *text to NULL
  // before that. So text itself must not be NULL, while length may be.
  return TextOf(site::kBuildResultMemory, text, length,
                [&] { return operation(ViewOf(a, aLength), ViewOf(b, bLength)); });
}

// The same for a caller's buffer. For "99" plus "1" and a size of 3, the buffer gets "10" and a
// NUL while *length is 3; that is not below the size, which tells the caller that the text was
// cut. With a size of 0 the buffer is not touched.
template <Operation operation>
arith_status Written(const char* a, size_t aLength, const char* b, size_t bLength, char* buffer, size_t size,
                     size_t* length) {
  return TextInto(site::kBuildResultMemory, buffer, size, length,
                  [&] { return operation(ViewOf(a, aLength), ViewOf(b, bLength)); });
}

// DivideNumbers takes a third argument and so does not fit Operation; both division functions
// share this instead of Handed and Written. It can raise, so it must be called inside the work
// given to TextOf or TextInto.
std::string Quotient(const char* dividend, size_t dividendLength, const char* divisor, size_t divisorLength,
                     int places) {
  return arith::DivideNumbers(ViewOf(dividend, dividendLength), ViewOf(divisor, divisorLength), places);
}

}  // namespace

extern "C" {

const char* arith_error_message(int number) { return arith::ErrorMessage(number); }

void arith_format_location(std::uint32_t location, char text[10]) {
  // As a parameter, text is only a pointer and cannot bind to FormatLocation's reference to an
  // array of ten, hence the local array. All ten bytes are copied, the NUL included: 0x1A000814
  // arrives as "1A00:0814".
  char formatted[10];
  arith::FormatLocation(location, formatted);
  std::memcpy(text, formatted, sizeof formatted);
}

// Matches the new char[] in HandOut, so it takes only the pointer given out there, neither one
// from malloc nor one into the middle of a text.
void arith_free(char* text) { delete[] text; }

arith_status arith_add(const char* a, size_t a_length, const char* b, size_t b_length, char** text, size_t* length) {
  return Handed<arith::AddNumbers>(a, a_length, b, b_length, text, length);
}

arith_status arith_subtract(const char* a, size_t a_length, const char* b, size_t b_length, char** text,
                            size_t* length) {
  return Handed<arith::SubtractNumbers>(a, a_length, b, b_length, text, length);
}

arith_status arith_multiply(const char* a, size_t a_length, const char* b, size_t b_length, char** text,
                            size_t* length) {
  return Handed<arith::MultiplyNumbers>(a, a_length, b, b_length, text, length);
}

arith_status arith_divide(const char* dividend, size_t dividend_length, const char* divisor, size_t divisor_length,
                          int places, char** text, size_t* length) {
  // Division reports memory that runs out on the way to the caller at its own location, not at the
  // one the other three operations share.
  return TextOf(site::kDivideMemory, text, length,
                [&] { return Quotient(dividend, dividend_length, divisor, divisor_length, places); });
}

arith_status arith_add_into(const char* a, size_t a_length, const char* b, size_t b_length, char* buffer, size_t size,
                            size_t* length) {
  return Written<arith::AddNumbers>(a, a_length, b, b_length, buffer, size, length);
}

arith_status arith_subtract_into(const char* a, size_t a_length, const char* b, size_t b_length, char* buffer,
                                 size_t size, size_t* length) {
  return Written<arith::SubtractNumbers>(a, a_length, b, b_length, buffer, size, length);
}

arith_status arith_multiply_into(const char* a, size_t a_length, const char* b, size_t b_length, char* buffer,
                                 size_t size, size_t* length) {
  return Written<arith::MultiplyNumbers>(a, a_length, b, b_length, buffer, size, length);
}

arith_status arith_divide_into(const char* dividend, size_t dividend_length, const char* divisor, size_t divisor_length,
                               int places, char* buffer, size_t size, size_t* length) {
  return TextInto(site::kDivideMemory, buffer, size, length,
                  [&] { return Quotient(dividend, dividend_length, divisor, divisor_length, places); });
}

int arith_compare(const char* a, size_t a_length, const char* b, size_t b_length) {
  // No StatusOf is needed around this, since CompareNumbers raises nothing and reads the operands
  // in place.
  return arith::CompareNumbers(ViewOf(a, a_length), ViewOf(b, b_length));
}

}  // extern "C"
