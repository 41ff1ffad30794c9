// The value of one number text of a recording, as fast as plain decimals allow.
#pragma once

#include <string_view>

// The plain decimal at the start of the characters from `first` to `last`:
// an optional minus, then at most 15 digits in all with at most one decimal
// point among or around them, at least one digit. Gives where it ends and
// sets `value` to its digits as a whole number (exact in a double) divided by
// a power of ten up to 10^15 (exact too): a single correctly rounded
// division, the double numeric_value gives that decimal to the last bit.
// Nothing (a null pointer) when the characters do not begin with one.
const char* plain_decimal(const char* first, const char* last, double& value);

// numeric_value of a field or level text, the same double to the last bit.
// Recordings are made of plain decimals ("12.345", "-0.5"), which are read as
// plain_decimal reads them, at a fraction of numeric_value's cost. Every
// other text (blanks, "+", exponents, "&" forms, trailing characters, more
// digits) goes to numeric_value.
double field_value(std::string_view text);
