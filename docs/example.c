/* The arith library from C: a product, a quotient, an error and a power.
 *
 * Build and run (from the Debian package libarith-dev, or an install whose
 * arith.pc is on PKG_CONFIG_PATH; add --static for the static library):
 *   cc docs/example.c $(pkg-config --cflags --libs arith) -o example && ./example
 * Prints:
 *   -1.5 x 1.5 = -2.25
 *   1 / 7 = 0.1428571428
 *   1 / 0: error 11, Division by zero at 1A00:0720
 *   1.1^100 = 13780.61233982... (106 characters)
 */
#include <arith/arith_c.h>
#include <stdio.h>
#include <string.h>

/* Prints a result, or the error in its place, and frees the result. */
static void Show(const char* what, arith_status status, char* text) {
  char location[10];
  arith_format_location(status.location, location);
  if (status.number != 0)
    printf("%s: error %d, %s at %s\n", what, status.number, status.message, location);
  else
    printf("%s = %s\n", what, text);
  arith_free(text);
}

int main(void) {
  char* text;
  size_t length;
  arith_status status = arith_multiply("-1.5", 4, "1.5", 3, &text, &length);
  Show("-1.5 x 1.5", status, text);
  status = arith_divide("1", 1, "7", 1, 10, &text, &length);
  Show("1 / 7", status, text);
  status = arith_divide("1", 1, "0", 1, 2, &text, &length);
  Show("1 / 0", status, text);

  arith_running_product* power;
  if (arith_running_product_new("1.1", 3, &power).number != 0) return 1;
  status = arith_running_product_multiply_by_repeatedly(power, "1.1", 3, 99);
  if (status.number == 0) status = arith_running_product_text(power, &text, &length);
  if (status.number == 0) printf("1.1^100 = %.14s... (%zu characters)\n", text, length);
  arith_free(text);
  arith_running_product_free(power);
  return status.number == 0 ? 0 : 1;
}
