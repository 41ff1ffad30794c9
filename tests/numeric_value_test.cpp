#include "common/numeric_value.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/text.h"

namespace {

struct NumericCase {
    const char* text;
    double value;
};

TEST(NumericValue, ReadsTheNumberATextBeginsWith) {
    const NumericCase cases[] = {
        {"", 0.0},          {"abc", 0.0},    {"12", 12.0},    {"  42", 42.0},  {"1 2.5", 12.5},
        {"\t1\r\n2", 12.0}, {"-3.7", -3.7},  {"+5", 5.0},     {"- 5", -5.0},   {".5", 0.5},
        {"5.", 5.0},        {"1.2.3", 1.2},  {"12:34", 12.0}, {"1E3", 1000.0}, {"1e-2", 0.01},
        {"2D2", 200.0},     {"2d+1", 20.0},  {"1.5E", 1.5},   {"3E+", 3.0},    {"1 e 2", 100.0},
        {"&H1F", 31.0},     {"&hff", 255.0}, {"&O17", 15.0},  {"&17", 15.0},   {"&18", 1.0},
        {"&H", 0.0},        {"&H 1", 0.0},   {"-", 0.0},      {".", 0.0},      {"00.0", 0.0},
        {"0930D", 930.0},   {"24.0", 24.0},  {"1,5", 1.0},    {"x1", 0.0},     {"1.234", 1.234},
        {"1.5 2", 1.52},
    };
    for (const NumericCase& c : cases)
        EXPECT_EQ(numeric_value(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumericValue, HugeExponentsGiveInfinityAndTinyOnesZero) {
    EXPECT_TRUE(std::isinf(numeric_value("1E999")));
    EXPECT_EQ(numeric_value("1E-999"), 0.0);
}

TEST(TextRules, TrimCaseAndPieces) {
    EXPECT_EQ(trim_spaces("  a b \t "), "a b \t");
    EXPECT_EQ(trim_spaces("   "), "");
    EXPECT_EQ(trim_trailing_spaces(" a  "), " a");
    EXPECT_EQ(upper_case("abz{\xe4"), "ABZ{\xe4");
    EXPECT_EQ(lower_case("ABZ@["), "abz@[");
    EXPECT_EQ(middle_chars("1998", 3, 2), "98");
    EXPECT_EQ(middle_chars("98", 3, 2), "");
    EXPECT_EQ(middle_chars("199", 3, 2), "9");
    EXPECT_EQ(last_chars("X", 2), "X");
    EXPECT_EQ(whole_number_text(-3.0), "-3");
    EXPECT_EQ(whole_number_text(-0.0), "0");
    EXPECT_EQ(whole_number_text(1e20), "100000000000000000000");
    EXPECT_LT(std::string("AB"), std::string("ABC"));
    EXPECT_LT(std::string("1"), std::string("\xe4"));  // compared as unsigned codes
}

}  // namespace
