// The value of one number text of a recording, as fast as plain decimals allow.
#pragma once

#include <string>

// numeric_value of a field or level text, the same double to the last bit.
// Recordings are made of plain decimals ("12.345", "-0.5"); one of at most 15
// digits is its digits as a whole number (exact in a double) divided by a
// power of ten up to 10^15 (exact too), a single correctly rounded division
// at a fraction of numeric_value's cost. Every other text (blanks, "+",
// exponents, "&" forms, trailing characters, more digits) goes to
// numeric_value.
double field_value(const std::string& text);
