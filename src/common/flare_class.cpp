#include "common/flare_class.h"

#include <cmath>
#include <cstdio>

namespace {

struct ClassDecade {
    char letter;
    double base_Wm2;
};

constexpr ClassDecade kDecades[] = {
    {'X', 1e-4}, {'M', 1e-5}, {'C', 1e-6}, {'B', 1e-7}, {'A', 1e-8},
};

// A flux written as "1.00e-05" must be M1.0, not C9.9: the division by the
// decade's base may land a hair under a whole tenth.
constexpr double kTenthsSlack = 1e-6;

}  // namespace

std::string class_of_flux(double flux_Wm2) {
    if (!(flux_Wm2 > 0.0) || std::isinf(flux_Wm2)) return {};
    const ClassDecade* decade = &kDecades[4];
    for (const ClassDecade& candidate : kDecades) {
        if (flux_Wm2 / candidate.base_Wm2 * 10.0 + kTenthsSlack >= 10.0) {
            decade = &candidate;
            break;
        }
    }
    const double tenths = std::floor(flux_Wm2 / decade->base_Wm2 * 10.0 + kTenthsSlack);
    // Sized for the whole text, however large the multiplier.
    const int length = std::snprintf(nullptr, 0, "%c%.1f", decade->letter, tenths / 10.0);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%c%.1f", decade->letter, tenths / 10.0);
    text.pop_back();
    return text;
}

std::optional<double> flux_of_class(std::string_view class_text) {
    if (class_text.size() < 2) return std::nullopt;
    const char letter = static_cast<char>(class_text[0] & ~0x20);  // upper case
    const ClassDecade* decade = nullptr;
    for (const ClassDecade& candidate : kDecades)
        if (candidate.letter == letter) decade = &candidate;
    if (decade == nullptr) return std::nullopt;
    double whole = 0.0;
    double fraction = 0.0;
    double scale = 1.0;
    bool seen_point = false;
    std::size_t digits = 0;
    for (char c : class_text.substr(1)) {
        if (c == '.' && !seen_point) {
            seen_point = true;
        } else if (c >= '0' && c <= '9') {
            ++digits;
            if (seen_point) {
                scale /= 10.0;
                fraction += (c - '0') * scale;
            } else {
                whole = whole * 10.0 + (c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || digits > 12) return std::nullopt;
    return (whole + fraction) * decade->base_Wm2;
}
