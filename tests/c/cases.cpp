// Writes cases of the C++ interface with its outcomes, for the tests of the
// other interfaces to hold theirs against: the C program and the Python
// module each read this stream and must give the same texts, error numbers
// and locations.
//
// Usage: cases SEED COUNT. One case a line; every text is written as "x"
// and its bytes in hex, so that any byte may stand in it:
//   add|subtract|multiply A B OUTCOME
//   divide A B PLACES OUTCOME
//   compare A B ORDER
//   product NUMBER, then its steps until "end":
//     by FACTOR OUTCOME TEXT             one multiplication
//     repeatedly FACTOR PASSES OUTCOME TEXT
//     copy TEXT                          the product goes on as a copy
// with OUTCOME "= TEXT" for a result or "! NUMBER HHHH:HHHH" for an error,
// and a step's last TEXT the product's text after it.

#include <arith/arith.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

#include "operand_maker.h"

namespace {

std::string Hex(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex = "x";
  hex.reserve(1 + 2 * text.size());
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

// "= TEXT" or "! NUMBER LOCATION" of `call`, which returns a text or
// nothing.
template <typename Call>
std::string Outcome(const Call& call) {
  try {
    if constexpr (std::is_void_v<decltype(call())>) {
      call();
      return "=";
    } else {
      return "= " + Hex(call());
    }
  } catch (const arith::Error& error) {
    return "! " + std::to_string(error.number()) + " " + error.LocationText();
  }
}

void Line(const std::string& line) { std::fputs((line + "\n").c_str(), stdout); }

void Binary(const char* name, const std::string& a, const std::string& b) {
  const std::string_view op = name;
  const std::string outcome = Outcome([&] {
    return op == "add" ? arith::AddNumbers(a, b) : op == "subtract" ? arith::SubtractNumbers(a, b)
                                                                      : arith::MultiplyNumbers(a, b);
  });
  Line(std::string(name) + " " + Hex(a) + " " + Hex(b) + " " + outcome);
}

void Divide(const std::string& a, const std::string& b, int places) {
  Line("divide " + Hex(a) + " " + Hex(b) + " " + std::to_string(places) + " " +
       Outcome([&] { return arith::DivideNumbers(a, b, places); }));
}

void Compare(const std::string& a, const std::string& b) {
  Line("compare " + Hex(a) + " " + Hex(b) + " " + std::to_string(arith::CompareNumbers(a, b)));
}

// A running product through a few steps: factors short and long, of any
// shape; passes by the few and by the thousand; now and then a copy.
void Product(arith::test::OperandMaker& maker) {
  std::string number = maker.Any(400);
  if (maker.Below(3) == 0) number = maker.Plain(1 + static_cast<int>(maker.Below(30)));
  arith::RunningProduct product(number);
  Line("product " + Hex(number));
  const unsigned steps = 1 + maker.Below(6);
  for (unsigned step = 0; step < steps; ++step) {
    const unsigned kind = maker.Below(10);
    const std::string factor = kind < 5 ? maker.Any(300) : maker.Plain(1 + static_cast<int>(maker.Below(8)));
    if (kind < 7) {
      const std::string outcome = Outcome([&] { product.MultiplyBy(factor); });
      Line("by " + Hex(factor) + " " + outcome + " " + Hex(product.Text()));
    } else if (kind < 9) {
      const std::uint64_t passes = maker.Below(2) ? maker.Below(6) : maker.Below(40000);
      const std::string outcome = Outcome([&] { product.MultiplyByRepeatedly(factor, passes); });
      Line("repeatedly " + Hex(factor) + " " + std::to_string(passes) + " " + outcome + " " + Hex(product.Text()));
    } else {
      arith::RunningProduct copy = product;
      product = std::move(copy);
      Line("copy " + Hex(product.Text()));
    }
  }
  Line("end");
}

// Operands that meet each error of the library, whatever the seed gives.
void Errors() {
  Binary("add", ".5", "1");            // 5: the point first
  Binary("multiply", "", "2");         // 9: no digits
  Binary("subtract", "-", "2");        // 9
  Binary("multiply", std::string(20000, '9'), std::string(13000, '9'));  // 9: too many digit positions
  Binary("add", std::string(32767, '9'), "1");                           // 5: a result too long
  for (const char* zero : {"0", "-0.00", "+0", ".0"}) Divide("1", zero, 3);  // 11
  Divide("1", "", 0);   // 9: a divisor without digits
  Divide("1", "3", -1);  // 5: negative places
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: cases SEED COUNT\n", stderr);
    return 2;
  }
  arith::test::OperandMaker maker(std::strtoull(argv[1], nullptr, 10));
  const long count = std::strtol(argv[2], nullptr, 10);
  Errors();
  for (long n = 0; n < count; ++n) {
    switch (maker.Below(12)) {
      case 0: Binary("add", maker.Any(), maker.Any()); break;
      case 1: Binary("subtract", maker.Any(), maker.Any()); break;
      case 2:
      case 3: Binary("multiply", maker.Any(), maker.Any()); break;
      case 4:
      case 5: Divide(maker.Any(), maker.Any(), maker.Places()); break;
      case 6: Divide(maker.Any(), maker.Below(4) ? "0" : "-0.0", maker.ShortPlaces()); break;
      case 7: Compare(maker.Any(), maker.Any()); break;
      case 8: Binary("multiply", maker.Plain(maker.Length(1, 16000)), maker.Plain(maker.Length(1, 16000))); break;
      case 9: Divide(maker.Plain(maker.Length(1, 3000)), maker.Plain(maker.Length(1, 1500)), maker.ShortPlaces()); break;
      default: Product(maker);
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
