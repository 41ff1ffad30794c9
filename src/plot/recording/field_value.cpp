#include "plot/recording/field_value.h"

#include <cstdint>
#include <string>

#include "common/numeric_value.h"

namespace {

// Takes the digits at `p`, appending them to `digits`; returns the first
// character after them. More than 19 digits would overflow, but those are
// refused by their count before their value is used.
const char* take_digits(const char* p, const char* last, uint64_t& digits) {
    while (p < last && static_cast<unsigned char>(*p - '0') < 10)
        digits = digits * 10 + static_cast<unsigned char>(*p++ - '0');
    return p;
}

}  // namespace

const char* plain_decimal(const char* first, const char* last, double& value) {
    constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    bool negative = first < last && *first == '-';
    const char* whole = first + negative;
    uint64_t digits = 0;
    const char* whole_end = take_digits(whole, last, digits);
    const char* fraction = whole_end;
    const char* fraction_end = whole_end;
    if (whole_end < last && *whole_end == '.')
        fraction_end = take_digits(fraction = whole_end + 1, last, digits);
    auto digit_count = (whole_end - whole) + (fraction_end - fraction);
    if (digit_count == 0 || digit_count > 15) return nullptr;
    double magnitude = static_cast<double>(digits) / kPowersOfTen[fraction_end - fraction];
    value = negative ? -magnitude : magnitude;
    return fraction_end;
}

double field_value(std::string_view text) {
    const char* last = text.data() + text.size();
    double value;
    if (!text.empty() && plain_decimal(text.data(), last, value) == last) return value;
    return numeric_value(std::string(text));
}
