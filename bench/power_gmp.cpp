// The peer of `power` as a whole process: the number's digit value raised
// to the power with mpz_pow_ui, written with mpz_get_str, the point and the
// sign put back. Takes the number and the power as its two arguments; the
// number is an optional "-", digits and at most one point.
//
//   power_gmp 1.1 6000

#include <gmp.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: power_gmp NUMBER POWER\n");
    return 2;
  }
  std::string number = argv[1];
  const unsigned long power = std::strtoul(argv[2], nullptr, 10);
  const bool negative = !number.empty() && number[0] == '-';
  if (negative) number.erase(0, 1);
  std::size_t fraction = 0;
  const std::size_t point = number.find('.');
  if (point != std::string::npos) {
    fraction = number.size() - point - 1;
    number.erase(point, 1);
  }
  mpz_t value;
  mpz_init_set_str(value, number.c_str(), 10);
  mpz_pow_ui(value, value, power);
  std::string digits(mpz_sizeinbase(value, 10) + 2, '\0');
  mpz_get_str(digits.data(), 10, value);
  digits.resize(digits.find('\0'));
  const std::size_t places = fraction * power;
  if (places > 0) {
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, 1, '.');
  }
  if (negative && power % 2 == 1 && mpz_sgn(value) != 0) digits.insert(0, 1, '-');
  std::fwrite(digits.data(), 1, digits.size(), stdout);
  std::fputc('\n', stdout);
  mpz_clear(value);
  return 0;
}
