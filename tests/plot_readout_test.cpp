// The read-out texts under the cursor: time as HHMM and the scale value.
#include <gtest/gtest.h>

#include "plot/readout.h"

namespace {

TEST(PlotReadout, TimeTextRoundsMinutesToEvenAndCarriesSixty) {
    struct Case {
        float time_h;
        const char* text;
    };
    const Case cases[] = {
        {static_cast<float>((12 + 34 / 60.0) + 56 / 3600.0), "1235"},
        {9.125f, "908"},  // 7.5 minutes: to the even 8
        {9.375f, "922"},  // 22.5 minutes: to the even 22
        {9.625f, "938"},
        {0.5f, "030"},
        {9.99f, "959"},
        {static_cast<float>(9 + 5 / 60.0), "905"},
        {0.0f, "000"},
        {23.995f, "2400"},  // 60 minutes carry; no reduction modulo 24
        {24.5f, "2430"},
        {-0.5f, "-130"},
    };
    for (const Case& c : cases) EXPECT_EQ(time_text(c.time_h), c.text) << c.time_h;
}

TEST(PlotReadout, ScaleTextCutsToTwoDecimalsAndMarksWideValues) {
    struct Case {
        float level;
        const char* text;
    };
    const Case cases[] = {
        {4.9f, "4.90"},
        {1.6333333f, "1.63"},
        {0.05f, "0.05"},
        {2.3f, "2.29"},
        {9.8f, "9.80"},
        {0.5f, "0.50"},
        {0.0f, "0.00"},
        {0.999f, "0.99"},
        {12.34f, "%12.34"},
        {-0.5f, "-.50"},
        {-0.38f, "-.38"},
        {-0.001f, "-.01"},
        {-1.5f, "%-1.50"},
        {99999.0f, "%99999.00"},
        {-9999.5f, "%-9999.50"},
        {123456.0f, "%1.23E+05"},
        {-12345.0f, "%-1.23E+04"},
    };
    for (const Case& c : cases) EXPECT_EQ(scale_text(c.level), c.text) << c.level;
    EXPECT_EQ(scale_value(2.3f), 2.29f);
    EXPECT_EQ(scale_value(-0.001f), -0.01f);
}

}  // namespace
