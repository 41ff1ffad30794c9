#include "plot/recording/field_value.h"

#include <cstdint>

#include "common/numeric_value.h"

double field_value(const std::string& text) {
    constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = !text.empty() && text[0] == '-';
    int64_t digits = 0;
    int digit_count = 0, fraction_digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9' && digit_count < 15) {
            digits = digits * 10 + (c - '0');
            ++digit_count;
            fraction_digits += point;
        } else {
            return numeric_value(text);
        }
    }
    if (digit_count == 0) return numeric_value(text);
    double magnitude = static_cast<double>(digits) / kPowersOfTen[fraction_digits];
    return text[0] == '-' ? -magnitude : magnitude;
}
