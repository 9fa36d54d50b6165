#ifndef ARITH_ARITH_C_H
#define ARITH_ARITH_C_H

/* The arith library from C (C99): the same functions as <arith/arith.h>,
 * with the same results and the same errors, for callers in any language.
 *
 * Operands are a pointer and a length, never read past the length and never
 * changed; no NUL is needed, and a NUL inside them is a character like any
 * other. A pointer may be NULL when its length is 0. A result is either a
 * new text that the caller frees with arith_free (*text points to its
 * characters, followed by a NUL that *length does not count), or written
 * into the caller's buffer (the functions named _into). No C++ exception
 * leaves a function of this header: every fault is its returned status.
 * Like the C++ functions, these keep no state between calls and may be
 * called from any number of threads at once; one running product is used by
 * one thread at a time. */

#include <arith/export.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* What a call gives back. Its layout is part of the library's promise: it
 * keeps these three members in this order for as long as the SONAME's
 * number stays the same. */
typedef struct arith_status {
  /* 0 when the call succeeded; otherwise the error number: 5 (Illegal
   * function call), 9 (Subscript out of range), 11 (Division by zero), 14
   * (Out of string space, also when memory runs out on the way). */
  int number;
  /* The code location of the fault, as in the C++ arith::Error: the high 16
   * bits before the colon of HHHH:HHHH, the low 16 after it; 0 on success. */
  uint32_t location;
  /* The error's fixed message, never to be freed; NULL on success. */
  const char* message;
} arith_status;

/* The fixed message of an error number; "Unprintable error" for a number
 * that has none. */
ARITH_API const char* arith_error_message(int number);

/* Writes `location` as HHHH:HHHH (upper-case hex) and a NUL into `text`. */
ARITH_API void arith_format_location(uint32_t location, char text[10]);

/* Frees a text that a function of this header gave; NULL does nothing. */
ARITH_API void arith_free(char* text);

/* The sum, difference and product of `a` and `b` into *text, *length (which
 * may be NULL); *text is NULL after an error. */
ARITH_API arith_status arith_add(const char* a, size_t a_length, const char* b, size_t b_length, char** text,
                                 size_t* length);
ARITH_API arith_status arith_subtract(const char* a, size_t a_length, const char* b, size_t b_length, char** text,
                                      size_t* length);
ARITH_API arith_status arith_multiply(const char* a, size_t a_length, const char* b, size_t b_length, char** text,
                                      size_t* length);

/* The quotient truncated toward zero with exactly `places` digits after the
 * point, as arith::DivideNumbers gives it. */
ARITH_API arith_status arith_divide(const char* dividend, size_t dividend_length, const char* divisor,
                                    size_t divisor_length, int places, char** text, size_t* length);

/* The same four into the caller's `buffer` of `size` bytes, as snprintf
 * writes: *length (unless NULL) is the result's whole length, the buffer
 * holds as much of it as fits before a NUL; it was all written when *length
 * is below `size`. The operations' results are never longer than
 * ARITH_TEXT_MAX characters and never hold a NUL, so a buffer of
 * ARITH_TEXT_MAX + 1 bytes always takes them whole. No memory is allocated
 * for the result. */
#define ARITH_TEXT_MAX 32767
ARITH_API arith_status arith_add_into(const char* a, size_t a_length, const char* b, size_t b_length, char* buffer,
                                      size_t size, size_t* length);
ARITH_API arith_status arith_subtract_into(const char* a, size_t a_length, const char* b, size_t b_length, char* buffer,
                                           size_t size, size_t* length);
ARITH_API arith_status arith_multiply_into(const char* a, size_t a_length, const char* b, size_t b_length, char* buffer,
                                           size_t size, size_t* length);
ARITH_API arith_status arith_divide_into(const char* dividend, size_t dividend_length, const char* divisor,
                                         size_t divisor_length, int places, char* buffer, size_t size, size_t* length);

/* -1, 0 or 1 as arith::CompareNumbers orders the two magnitudes. Cannot
 * fail. */
ARITH_API int arith_compare(const char* a, size_t a_length, const char* b, size_t b_length);

/* A number held between multiplications, as arith::RunningProduct: after
 * each multiplication its text is what arith_multiply of the text before
 * would give, and a failed one returns that call's error and keeps the
 * number held before it. Opaque: made by _new or _copy, freed by _free. */
typedef struct arith_running_product arith_running_product;

/* A product holding `number` as it is written, into *product (NULL after an
 * error). */
ARITH_API arith_status arith_running_product_new(const char* number, size_t length, arith_running_product** product);

/* A second product holding the same number, into *copy. */
ARITH_API arith_status arith_running_product_copy(const arith_running_product* product, arith_running_product** copy);

/* Frees a product; NULL does nothing. */
ARITH_API void arith_running_product_free(arith_running_product* product);

/* The held number times `factor`. */
ARITH_API arith_status arith_running_product_multiply_by(arith_running_product* product, const char* factor,
                                                         size_t length);

/* What `passes` calls of arith_running_product_multiply_by would do: the
 * same number after them, or the error of the first pass that fails, with
 * the number that pass started from held. */
ARITH_API arith_status arith_running_product_multiply_by_repeatedly(arith_running_product* product, const char* factor,
                                                                    size_t length, uint64_t passes);

/* The held number's text into *text, *length (which may be NULL). */
ARITH_API arith_status arith_running_product_text(const arith_running_product* product, char** text, size_t* length);

/* The same into the caller's buffer, as arith_add_into writes; a number
 * not read since it was made is its text as written, of any length and any
 * bytes. */
ARITH_API arith_status arith_running_product_text_into(const arith_running_product* product, char* buffer, size_t size,
                                                       size_t* length);

/* 1 when the two would give the same text, 0 otherwise. Cannot fail. */
ARITH_API int arith_running_product_equal(const arith_running_product* a, const arith_running_product* b);

#ifdef __cplusplus
}
#endif

#endif /* ARITH_ARITH_C_H */
