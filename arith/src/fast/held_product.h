#pragma once

// One multiplication of a held number by a held factor, with the text that
// MultiplyNumbers would give for their texts.

#include "fast/held_number.h"

namespace arith::detail {

// number = MultiplyNumbers(text of number, text of factor), held. `work` is
// the memory of the product and the kernel's scratch, kept from one call to
// the next. Raises the error of MultiplyNumbers, at its location, with
// `number` as it was.
void MultiplyHeld(HeldNumber& number, const HeldNumber& factor, Limbs& work);

}  // namespace arith::detail
