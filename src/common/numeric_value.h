// The numeric value of a text, read the way every typed field and recording
// field of the program is read.
#pragma once

#include <string>

// Reads the number the text begins with, as a double:
// - spaces, tabs, CRs and LFs are skipped wherever they stand ("1 2.5" is 12.5);
// - an optional sign, digits with at most one decimal point, and an optional
//   exponent (E or D in either case, optional sign, digits);
// - "&H" followed by hex digits, or "&O" or "&" followed by octal digits, is a
//   whole number (no blanks skipped inside);
// - the number ends at the first character that cannot continue it;
// - a text without a number gives 0. A value too large for a double is
//   infinite, as strtod gives it.
double numeric_value(const std::string& text);
