// Reads a dividend, a divisor and a number of places, one to a line, from
// standard input and prints DivideNumbers of them: the whole-process side of
// the division's comparison with other calculators.

#include <arith/arith.h>

#include <iostream>
#include <string>

int main() {
  std::string dividend, divisor, places;
  if (!std::getline(std::cin, dividend) || !std::getline(std::cin, divisor) || !std::getline(std::cin, places)) {
    std::cerr << "usage: divide_numbers < file (dividend, divisor and places, one to a line)\n";
    return 2;
  }
  try {
    std::cout << arith::DivideNumbers(dividend, divisor, std::stoi(places)) << '\n';
  } catch (const arith::Error& error) {
    std::cerr << "error " << error.number() << ": " << error.what() << '\n';
    return 1;
  }
  return 0;
}
