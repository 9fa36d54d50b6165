#include <arith/arith.h>

#include <cstring>
#include <new>
#include <utility>

#include "digits.h"
#include "kernel/limb.h"
#include "kernel/limb_places.h"
#include "kernel/limb_text.h"
#include "kernel/multiply_limbs.h"
#include "kernel/schoolbook.h"
#include "library_locations.h"
#include "product_form.h"

namespace arith {
namespace {

using detail::kernel::Limb;
using detail::kernel::LimbCount;

[[noreturn]] void OutOfMemory() { throw Error(kOutOfStringSpace, detail::site::kRunningProductMemory); }

void Resize(std::vector<Limb>& limbs, std::size_t size) {
  try {
    limbs.resize(size);
  } catch (const std::bad_alloc&) {
    OutOfMemory();
  }
}

}  // namespace

bool RunningProduct::Read(std::string_view text, Held& held, bool otherAsZero) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty() || text.size() > static_cast<std::size_t>(detail::kMaxLength)) return false;
  std::size_t point = std::string_view::npos;
  bool onlyDigits = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '.') {
      if (point != std::string_view::npos || i == 0) return false;
      point = i;
    } else if (ch < '0' || ch > '9') {
      if (!otherAsZero) return false;
      onlyDigits = false;
    }
  }
  const bool hasPoint = point != std::string_view::npos;
  const std::size_t digits = text.size() - (hasPoint ? 1 : 0);
  Resize(held.limbs, LimbCount(digits));
  if (onlyDigits && (!hasPoint || point + 1 == text.size())) {
    detail::kernel::LimbsOfText(held.limbs.data(), text.data(), digits);
  } else {
    // The digits without the point, every other character as the digit 0.
    std::string joined;
    try {
      joined.reserve(digits);
    } catch (const std::bad_alloc&) {
      OutOfMemory();
    }
    for (const char ch : text)
      if (ch != '.') joined.push_back(static_cast<char>('0' + detail::DigitValue(ch)));
    detail::kernel::LimbsOfText(held.limbs.data(), joined.data(), digits);
  }
  held.negative = negative;
  held.hasPoint = hasPoint;
  held.digits = static_cast<int>(digits);
  held.fraction = hasPoint ? static_cast<int>(text.size() - point - 1) : 0;
  return true;
}

RunningProduct::RunningProduct(std::string_view number) {
  isHeld_ = Read(number, number_, false);
  if (!isHeld_) {
    try {
      text_.assign(number);
    } catch (const std::bad_alloc&) {
      OutOfMemory();
    }
  }
}

RunningProduct::RunningProduct(const RunningProduct& other) : isHeld_(other.isHeld_) {
  try {
    text_ = other.text_;
    number_ = other.number_;
  } catch (const std::bad_alloc&) {
    OutOfMemory();
  }
}

RunningProduct& RunningProduct::operator=(const RunningProduct& other) {
  if (this == &other) return *this;
  // The text and the limbs keep their memory when it is large enough, as
  // in a power loop that copies into the same product pass after pass.
  // Whatever memory is lacking is taken before anything changes, so that
  // running out leaves this product as it was; the copies after it fit.
  std::string text;
  std::vector<Limb> limbs;
  const bool newText = text_.capacity() < other.text_.size();
  const bool newLimbs = number_.limbs.capacity() < other.number_.limbs.size();
  try {
    if (newText) text.reserve(other.text_.size());
    if (newLimbs) limbs.reserve(other.number_.limbs.size());
  } catch (const std::bad_alloc&) {
    OutOfMemory();
  }
  if (newText) text_.swap(text);
  if (newLimbs) number_.limbs.swap(limbs);
  text_ = other.text_;
  number_ = other.number_;
  isHeld_ = other.isHeld_;
  return *this;
}

RunningProduct::RunningProduct(RunningProduct&& other) noexcept { *this = std::move(other); }

RunningProduct& RunningProduct::operator=(RunningProduct&& other) noexcept {
  if (this == &other) return *this;
  isHeld_ = other.isHeld_;
  text_ = std::move(other.text_);
  number_ = std::move(other.number_);
  work_ = std::move(other.work_);
  factorText_ = std::move(other.factorText_);
  factorKnown_ = other.factorKnown_;
  factorIsHeld_ = other.factorIsHeld_;
  factor_ = std::move(other.factor_);
  // The empty text, not held, and no factor known: nothing of it refers to
  // limbs that went with the move.
  other.isHeld_ = false;
  other.text_.clear();
  other.number_ = Held{};
  other.work_.clear();
  other.factorText_.clear();
  other.factorKnown_ = false;
  other.factorIsHeld_ = false;
  other.factor_ = Held{};
  return *this;
}

void RunningProduct::MultiplyBy(std::string_view factor) {
  if (!isHeld_) return MultiplyByText(factor);
  if (!factorKnown_ || factor != factorText_) {
    factorKnown_ = false;
    try {
      factorText_.assign(factor);
    } catch (const std::bad_alloc&) {
      OutOfMemory();
    }
    // A factor's other characters read as the digit 0, as MultiplyNumbers
    // reads them: "+5" multiplies as "05". The number itself keeps its
    // text until the first multiplication, so it is held only as written.
    factorIsHeld_ = Read(factor, factor_, true);
    factorKnown_ = true;
  }
  if (!factorIsHeld_) return MultiplyByText(factor);
  MultiplyByHeld(factor_);
}

// A number outside the usual form, or a factor without a digit, with more
// than one point or a point first: the text way. The product, as every
// product is, is then in the usual form.
void RunningProduct::MultiplyByText(std::string_view factor) {
  std::string product;
  try {
    product = MultiplyNumbers(Text(), factor);
  } catch (const Error& error) {
    // MultiplyNumbers runs out of memory at its own locations.
    if (error.number() == kOutOfStringSpace) OutOfMemory();
    throw;
  }
  Held held;
  if (Read(product, held, false)) {
    number_ = std::move(held);
    text_.clear();
    isHeld_ = true;
  } else {
    text_ = std::move(product);
    isHeld_ = false;
  }
}

void RunningProduct::MultiplyByHeld(const Held& factor) {
  // What MultiplyNumbers would count for the texts of the two.
  const long count = static_cast<long>(number_.digits) + factor.digits;
  if (count > detail::kMaxLength) throw Error(kSubscriptOutOfRange, detail::site::kDigitArraySize);
  const int frac = number_.fraction + factor.fraction;
  const bool negative = number_.negative != factor.negative;

  const std::size_t n = number_.limbs.size();
  const std::size_t m = factor.limbs.size();
  // A one-limb factor multiplies in place when no error can follow, since
  // the longest text it can make is short enough; otherwise the product
  // goes to working memory and replaces the number only when its text is
  // known to be allowed.
  const bool inPlace = m == 1 && count + (frac != 0 ? 1 : 0) + 1 <= detail::kMaxLength;
  Limb* product;
  std::size_t size;
  if (inPlace) {
    if (number_.limbs.capacity() > n) {
      number_.limbs.push_back(0);  // no allocation
    } else {
      Resize(number_.limbs, n + 1);
    }
    product = number_.limbs.data();
    size = n + 1;
    if (n == 1) {
      // One limb by one: no reciprocal of the factor to work out.
      const auto whole = static_cast<detail::kernel::WideLimb>(product[0]) * factor.limbs[0];
      const auto split = detail::kernel::DivideByBase(static_cast<Limb>(whole >> 64), static_cast<Limb>(whole));
      product[0] = split.remainder;
      product[1] = split.quotient;
    } else {
      detail::kernel::MultiplyByLimb(product, product, n, factor.limbs[0]);
    }
  } else {
    const bool numberLonger = n >= m;
    const Limb* x = numberLonger ? number_.limbs.data() : factor.limbs.data();
    const Limb* y = numberLonger ? factor.limbs.data() : number_.limbs.data();
    const std::size_t nx = numberLonger ? n : m;
    const std::size_t ny = numberLonger ? m : n;
    size = n + m;
    Resize(work_, size + detail::kernel::MultiplyScratch(nx, ny));
    product = work_.data();
    detail::kernel::MultiplyLimbs(product, x, nx, y, ny, product + size);
  }

  const detail::ProductDigits digits{
      static_cast<int>(count), frac, negative, static_cast<int>(detail::kernel::SignificantDigits(product, size)),
      frac == 0 ? 0
                : static_cast<int>(detail::kernel::TrailingZeroDigits(product, size, static_cast<std::size_t>(frac)))};
  // Raises only out of place: the in-place product's text is short enough.
  const detail::ProductText text = detail::FormProductText(digits);
  if (!inPlace) number_.limbs.swap(work_);
  if (text.dropped > 0)
    detail::kernel::DropLowDigits(number_.limbs.data(), size, static_cast<std::size_t>(text.dropped));
  number_.limbs.resize(LimbCount(static_cast<std::size_t>(text.digits)));  // the limbs above are 0
  number_.negative = text.negative;
  number_.hasPoint = text.fraction != 0;
  number_.digits = text.digits;
  number_.fraction = text.fraction;
}

std::string RunningProduct::Text() const {
  if (!isHeld_) {
    try {
      return text_;
    } catch (const std::bad_alloc&) {
      OutOfMemory();
    }
  }
  const std::size_t sign = number_.negative ? 1 : 0;
  const auto digits = static_cast<std::size_t>(number_.digits);
  std::string text;
  try {
    text.resize(sign + digits + (number_.hasPoint ? 1 : 0));
  } catch (const std::bad_alloc&) {
    OutOfMemory();
  }
  char* out = text.data();
  if (sign) *out++ = '-';
  detail::kernel::TextOfLimbs(out, digits, number_.limbs.data());
  if (number_.hasPoint) {
    const auto fraction = static_cast<std::size_t>(number_.fraction);
    const std::size_t integer = digits - fraction;
    std::memmove(out + integer + 1, out + integer, fraction);
    out[integer] = '.';
  }
  return text;
}

bool operator==(const RunningProduct& a, const RunningProduct& b) {
  // A held number is in the usual form and a text that is not held is not,
  // so the two kinds never give the same text.
  if (a.isHeld_ != b.isHeld_) return false;
  if (!a.isHeld_) return a.text_ == b.text_;
  const RunningProduct::Held& x = a.number_;
  const RunningProduct::Held& y = b.number_;
  return x.negative == y.negative && x.hasPoint == y.hasPoint && x.digits == y.digits && x.fraction == y.fraction &&
         x.limbs == y.limbs;
}

}  // namespace arith
