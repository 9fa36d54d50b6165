#include <arith/arith.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "fast/held_product.h"
#include "fast/passes_one_by_one.h"
#include "fast/running_state.h"
#include "fast/settle_passes.h"
#include "library_locations.h"
#include "out_of_memory.h"

namespace arith {
namespace {

using State = detail::RunningProductState;

// Running out of memory anywhere in the running product is error 14 at its
// own location, also where the parts it uses (MultiplyNumbers, digit
// arrays) raise it at theirs: every entry runs its work through this.
template <typename Work>
decltype(auto) Guarded(Work&& work) {
  try {
    return detail::OutOfMemoryAt(detail::site::kRunningProductMemory, std::forward<Work>(work));
  } catch (const Error& error) {
    if (error.number() == kOutOfStringSpace) detail::RaiseOutOfMemory(detail::site::kRunningProductMemory);
    throw;
  }
}

// What a product moved from holds: the empty text.
const State& Empty() {
  static const State empty;
  return empty;
}

const State& View(const State* s) { return s ? *s : Empty(); }

// One pass: the held number by a held factor, or the text way.
void MultiplyOnce(State& s, std::string_view factor) {
  if (s.isHeld && detail::HoldsFactor(s, factor)) return detail::MultiplyHeld(s.number, s.factor, s.work);
  detail::MultiplyByText(s, factor);
}

}  // namespace

RunningProduct::RunningProduct(std::string_view number) : state_(nullptr) {
  Guarded([&] {
    auto s = std::make_unique<State>();
    s->isHeld = detail::ReadHeld(number, s->number, false);
    if (!s->isHeld) s->text.assign(number);
    state_ = s.release();
  });
}

RunningProduct::RunningProduct(const RunningProduct& other) : state_(nullptr) {
  if (!other.state_) return;
  state_ = Guarded([&] {
    auto s = std::make_unique<State>();
    detail::CopyNumber(*s, *other.state_);
    return s.release();
  });
}

RunningProduct& RunningProduct::operator=(const RunningProduct& other) {
  if (this == &other) return *this;
  if (!state_) {
    if (other.state_) *this = RunningProduct(other);
    return *this;
  }
  const State& from = View(other.state_);
  // The text and the limbs keep their memory when it is large enough, as
  // in a power loop that copies into the same product pass after pass.
  // Whatever memory is lacking is taken before anything changes, so that
  // running out leaves this product as it was; the copies after it fit.
  std::string text;
  detail::Limbs limbs;
  const bool newText = state_->text.capacity() < from.text.size();
  const bool newLimbs = state_->number.limbs.capacity() < from.number.limbs.size();
  Guarded([&] {
    if (newText) text.reserve(from.text.size());
    if (newLimbs) limbs.reserve(from.number.limbs.size());
  });
  if (newText) state_->text.swap(text);
  if (newLimbs) state_->number.limbs.swap(limbs);
  state_->text = from.text;
  state_->number = from.number;
  state_->isHeld = from.isHeld;
  return *this;
}

RunningProduct::RunningProduct(RunningProduct&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}

RunningProduct& RunningProduct::operator=(RunningProduct&& other) noexcept {
  if (this == &other) return *this;
  delete state_;
  state_ = std::exchange(other.state_, nullptr);
  return *this;
}

RunningProduct::~RunningProduct() { delete state_; }

void RunningProduct::MultiplyBy(std::string_view factor) {
  Guarded([&] {
    if (!state_) state_ = new State;
    MultiplyOnce(*state_, factor);
  });
}

void RunningProduct::MultiplyByRepeatedly(std::string_view factor, std::uint64_t passes) {
  if (passes == 0) return;
  // The first pass reads the factor; after it the number is held if it
  // ever is.
  MultiplyBy(factor);
  if (--passes == 0) return;
  Guarded([&] {
    State& s = *state_;
    if (s.isHeld && detail::HoldsFactor(s, factor) && detail::SettlePasses(s.number, s.factor, passes)) return;
    detail::PassesOneByOne(s, factor, passes, MultiplyOnce);
  });
}

std::string RunningProduct::Text() const {
  return Guarded([&] { return detail::TextOf(View(state_)); });
}

bool operator==(const RunningProduct& a, const RunningProduct& b) {
  return detail::SameNumber(View(a.state_), View(b.state_));
}

}  // namespace arith
