#pragma once

// The one maker of random operands for the tests and the differential
// driver: signs (now and then two), runs of zeros, of nines and of random
// digits, now and then a character that is not a digit, and points
// anywhere, also a second one or one in front.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace arith::test {

class OperandMaker {
 public:
  explicit OperandMaker(std::uint64_t seed) : random_(seed) {}

  // A length from lowest to highest, spread evenly over the orders of magnitude.
  int Length(int lowest, int highest) {
    const double span = std::log(static_cast<double>(highest) + 1) - std::log(static_cast<double>(lowest));
    const double pick = std::uniform_real_distribution<double>(0, span)(random_);
    return std::clamp(static_cast<int>(lowest * std::exp(pick)), lowest, highest);
  }

  // An operand with `digits` digit places.
  std::string Operand(int digits) {
    const unsigned sign = Below(100);
    std::string text(sign < 48 ? 1 : sign < 50 ? 2 : 0, '-');
    AppendRuns(text, digits, true);
    const std::size_t start = static_cast<std::size_t>(SignLength(text));
    const unsigned point = Below(100);
    auto placeAt = [&](std::size_t position) { text.insert(text.begin() + static_cast<long>(position), '.'); };
    if (point < 40) {
      placeAt(start + 1 + Below(static_cast<unsigned>(digits)));  // "5." included
    } else if (point < 43) {
      placeAt(start + 1 + Below(static_cast<unsigned>(digits)));
      placeAt(start + Below(static_cast<unsigned>(text.size() - start + 1)));  // a second point anywhere
    } else if (point < 44) {
      placeAt(start);  // a point first: error 5
    }
    return text;
  }

  // An operand in the usual form with `digits` digits: an optional "-",
  // runs of zeros (leading ones too), nines and random digits, and at most
  // one point, with a digit before it ("5." included).
  std::string Plain(int digits) {
    std::string text(Below(2), '-');
    AppendRuns(text, digits, false);
    if (Below(100) < 60) {
      const std::size_t at = text.size() - static_cast<std::size_t>(digits) + 1 + Below(static_cast<unsigned>(digits));
      text.insert(text.begin() + static_cast<long>(at), '.');
    }
    return text;
  }

  // An operand in the usual form of up to `maxDigits` digits: an optional
  // "-", digits with runs of zeros and nines and leading zeros now and then,
  // and a point at any place, first and last included; now and then one
  // without any digit ("", "-", ".", "-.").
  std::string UsualForm(unsigned maxDigits) {
    if (Below(200) == 0) return std::string(Below(2) ? "-" : "") + (Below(2) ? "." : "");
    std::string text = Below(2) ? "-" : "";
    const std::size_t start = text.size();
    if (Below(6) == 0) text.append(1 + Below(3), '0');
    const unsigned digits = 1 + Below(Below(3) == 0 ? maxDigits : std::min(maxDigits, 24u));
    while (text.size() - start < digits) {
      const unsigned run = 1 + Below(std::min<unsigned>(digits, 30));
      const unsigned kind = Below(6);
      for (unsigned i = 0; i < run; ++i)
        text.push_back(kind == 0 ? '0' : kind == 1 ? '9' : static_cast<char>('0' + Below(10)));
    }
    if (Below(2)) text.insert(start + Below(static_cast<unsigned>(text.size() - start) + 1), 1, '.');
    return text;
  }

  // The places of a division: mostly under 25, now and then under 200.
  int ShortPlaces() { return Below(4) == 0 ? static_cast<int>(Below(200)) : static_cast<int>(Below(25)); }

  // Any operand at all: mostly short, now and then of hundreds or thousands
  // of characters, rarely of `longest` or up to ten past the 32767-character
  // limit; the empty text and texts of signs and points alone; the usual form
  // and every departure from it, with any byte of the 256 now and then.
  std::string Any(int longest = 20000) {
    const unsigned kind = Below(1000);
    if (kind < 8) return "";
    if (kind < 16) return std::string(1 + Below(3), "-.+0 "[Below(5)]);
    const int length = kind < 900   ? Length(1, 40)
                       : kind < 990 ? Length(41, 1200)
                       : kind < 998 ? Length(1201, std::max(1201, longest))
                                    : 32760 + static_cast<int>(Below(10));
    const unsigned sign = Below(100);
    std::string text = sign < 40 ? "-" : sign < 42 ? "--" : sign < 44 ? "+" : sign < 45 ? " " : "";
    const std::size_t start = text.size();
    const bool others = Below(4) == 0;
    while (static_cast<int>(text.size() - start) < length) {
      const int left = length - static_cast<int>(text.size() - start);
      const int run = 1 + static_cast<int>(Below(static_cast<unsigned>(std::min(left, Below(4) == 0 ? left : 30))));
      const unsigned what = Below(6);
      for (int i = 0; i < run; ++i) {
        if (others && Below(64) == 0)
          text.push_back(static_cast<char>(Below(256)));  // any byte
        else
          text.push_back(what == 0 ? '0' : what == 1 ? '9' : RandomDigit());
      }
    }
    auto placeAt = [&](std::size_t position) { text.insert(text.begin() + static_cast<long>(position), '.'); };
    const unsigned point = Below(100);
    const unsigned body = static_cast<unsigned>(text.size() - start);
    if (point < 45) {
      placeAt(start + Below(body + 1));  // anywhere: first and last included
    } else if (point < 48) {
      placeAt(start + Below(body + 1));
      placeAt(start + Below(body + 2));  // a second one
    }
    return text;
  }

  // The places of a division: mostly a few, now and then hundreds or
  // thousands, around the 32767-character limit, negative, or the extremes
  // of an int.
  int Places() {
    const unsigned kind = Below(1000);
    if (kind < 650) return static_cast<int>(Below(20));
    if (kind < 900) return static_cast<int>(Below(200));
    if (kind < 940) return static_cast<int>(Below(3000));
    if (kind < 960) return 32760 + static_cast<int>(Below(10));
    if (kind < 985) return -1 - static_cast<int>(Below(Below(2) ? 3 : 100000));
    if (kind < 990) return kind % 2 ? INT_MAX : INT_MIN;
    return 0;
  }

  std::mt19937_64& random() { return random_; }
  unsigned Below(unsigned n) { return static_cast<unsigned>(random_() % n); }

 private:
  // Runs of characters until `digits` places stand after the sign.
  void AppendRuns(std::string& text, int digits, bool others) {
    while (static_cast<int>(text.size()) - SignLength(text) < digits) {
      const int left = digits - (static_cast<int>(text.size()) - SignLength(text));
      const int run = 1 + static_cast<int>(Below(static_cast<unsigned>(Below(4) == 0 ? left : std::min(left, 24))));
      switch (Below(8)) {
        case 0: text.append(static_cast<std::size_t>(run), '0'); break;
        case 1: text.append(static_cast<std::size_t>(run), '9'); break;
        case 2:  // now and then a character that is not a digit
          for (int i = 0; i < run; ++i)
            text.push_back(others && Below(20) == 0 ? " +-az/:"[Below(7)] : RandomDigit());
          break;
        default:
          for (int i = 0; i < run; ++i) text.push_back(RandomDigit());
      }
    }
  }

  static int SignLength(const std::string& text) {
    return text.starts_with("--") ? 2 : text.starts_with("-") ? 1 : 0;
  }
  char RandomDigit() { return static_cast<char>('0' + Below(10)); }

  std::mt19937_64 random_;
};

// An optional "-", digits without superfluous leading zeros, and an optional
// point with at least one digit after it; up to `maxDigits` digits in all.
inline std::string RandomNumber(std::mt19937_64& random, int maxDigits) {
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> length(1, maxDigits);
  std::string text;
  if (random() % 2) text.push_back('-');
  const int total = length(random);
  const int fraction = random() % 3 == 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(total + 1));
  const int integer = std::max(1, total - fraction);
  for (int i = 0; i < integer; ++i) {
    int d = digit(random);
    if (i == 0 && integer > 1) d = 1 + d % 9;
    text.push_back(static_cast<char>('0' + d));
  }
  if (fraction > 0) {
    text.push_back('.');
    for (int i = 0; i < fraction; ++i) text.push_back(static_cast<char>('0' + digit(random)));
  }
  return text;
}

// `n` random digits, the first not 0.
inline std::string RandomDigits(std::mt19937_64& random, std::size_t n) {
  std::string text(n, '0');
  for (char& ch : text) ch = static_cast<char>('0' + random() % 10);
  text[0] = static_cast<char>('1' + random() % 9);
  return text;
}

// Operands of 1 to 16 characters, with and without a point, with one byte
// at every place replaced by one next to the digits or the point, or by one
// with the top bit set over a digit or a point: texts that are read eight
// bytes at a time, and none of them in the usual form.
inline std::vector<std::string> ShortOperandsWithOthers() {
  const std::string digits = "9081726354453627";
  const char kOthers[] = {'/', ':', '-', '.', '\x80', '\xB0', '\xB9', '\xAE', '\0'};
  std::vector<std::string> operands;
  for (std::size_t n = 1; n <= digits.size(); ++n) {
    for (const std::string& base : {digits.substr(0, n), "5." + digits.substr(0, n - (n > 2 ? 2 : 0))}) {
      for (std::size_t at = 0; at < n; ++at) {
        for (const char other : kOthers) {
          std::string text = base.substr(0, n);
          text[at] = other;
          operands.push_back(text);
        }
      }
    }
  }
  return operands;
}

}  // namespace arith::test
