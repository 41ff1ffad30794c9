// The disturbance finder on real days against the flare list: every M and X
// flare while the path was sunlit is proposed, with its begin near the
// flare's once the logger's clock is allowed for, and matched to the flare.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/finder.h"
#include "gzip_file.h"

namespace {

// A 5-second day as the sample table holds it: means of three, 15 s apart.
std::vector<SeriesPoint> table_day(const std::string& name) {
    std::istringstream text(read_gzip_bytes(std::string(SID_TEST_DATA_DIR "/finder/") + name));
    std::vector<SeriesPoint> series;
    double time_sum_h = 0.0, level_sum = 0.0;
    int count = 0;
    for (std::string line; std::getline(text, line);) {
        int hour = 0, minute = 0, second = 0;
        double level = 0.0;
        if (std::sscanf(line.c_str(), "%*d-%*d-%*d %d:%d:%d, %lf", &hour, &minute, &second,
                        &level) != 4)
            continue;
        time_sum_h += hour + minute / 60.0 + second / 3600.0;
        level_sum += level;
        if (++count < 3) continue;
        series.push_back({static_cast<float>(time_sum_h / 3), static_cast<float>(level_sum / 3)});
        time_sum_h = level_sum = 0.0;
        count = 0;
    }
    return series;
}

float hours(int hhmm) {
    return static_cast<float>(hhmm / 100 + (hhmm % 100) / 60.0);
}

struct RealDay {
    const char* file;
    HoursSpan sunlit;
    float clock_offset_min;             // recording ahead of the flux: positive
    std::vector<FinderFlare> flares;    // the day's list, C5 and above
    std::vector<std::string> expected;  // the M and X flares to be found
};

const FinderFlare kX16{hours(1402), hours(1428), hours(1450), "X1.6"};
const FinderFlare kM14{hours(1551), hours(1557), hours(1603), "M1.4"};
const FinderFlare kC57{hours(1652), hours(1659), hours(1703), "C5.7"};
const FinderFlare kC96a{hours(656), hours(701), hours(707), "C9.6"};
const FinderFlare kC96b{hours(711), hours(715), hours(720), "C9.6"};
const FinderFlare kM67{hours(959), hours(1009), hours(1026), "M6.7"};
const FinderFlare kX20{hours(1412), hours(1447), hours(1509), "X2.0"};

// A begin this near the flare's (clock allowed for) counts as on time.
constexpr float kBeginTolerance_min = 10.0f;

TEST(FinderDays, ProposesTheSunlitMAndXFlaresOfRealDays) {
    const RealDay days[] = {
        {"LSAMA-Tunisia_271_NAA_2014-10-22T00.00.00.txt.gz",
         {10.98f, 16.5f},
         0.0f,
         {kX16, kM14, kC57},
         {"X1.6", "M1.4"}},
        {"LSAMA-Tunisia_271_GQD_2014-10-22T00.00.00.txt.gz",
         {7.05f, 16.5f},
         0.0f,
         {kX16, kM14, kC57},
         {"X1.6"}},
        {"LSAMA-Tunisia_271_GBZ_2014-10-27T00.00.00.txt.gz",
         {7.22f, 16.4f},
         -15.0f,
         {kC96a, kC96b, kM67, kX20},
         {"X2.0"}},
        {"LSAMA-Tunisia_271_NSY_2014-10-27T00.00.00.txt.gz",
         {5.72f, 16.12f},
         -15.0f,
         {kC96a, kC96b, kM67, kX20},
         {"M6.7", "X2.0"}},
    };
    for (const RealDay& day : days) {
        SCOPED_TRACE(day.file);
        std::vector<SeriesPoint> series = table_day(day.file);
        ASSERT_EQ(series.size(), 5760u);
        FinderInput input;
        input.series = series;
        input.sunlit = {day.sunlit};
        input.flares = day.flares;
        input.clock_offset_min = day.clock_offset_min;
        FinderResult result = find_disturbances(input);
        for (const std::string& name : day.expected) {
            SCOPED_TRACE(name);
            const Proposal* found = nullptr;
            for (const Proposal& p : result.proposals)
                if (p.flare && p.flare->class_text == name) found = &p;
            ASSERT_NE(found, nullptr);
            float flare_begin_h = found->flare->begin_h + day.clock_offset_min / 60.0f;
            EXPECT_NEAR(found->begin_h, flare_begin_h, kBeginTolerance_min / 60.0f);
            EXPECT_GT(found->max_h, found->begin_h);
            EXPECT_GE(found->definiteness, 2);  // one more than the trace alone gives
        }
    }
}

// The flux file of 2014-10-27 (tests/data): long-band values every 5 minutes.
std::vector<FluxPoint> flux_of_2014_10_27() {
    std::istringstream text(read_gzip_bytes(SID_TEST_DATA_DIR "/20141027_Gp_xr_5m.txt.gz"));
    std::vector<FluxPoint> flux;
    for (std::string line; std::getline(text, line);) {
        long seconds = 0;
        double long_band = 0.0;
        if (line.empty() || line[0] == '#' || line[0] == ':') continue;
        if (std::sscanf(line.c_str(), "%*d %*d %*d %*d %*d %ld %*f %lf", &seconds, &long_band) != 2)
            continue;
        flux.push_back({static_cast<float>(static_cast<double>(seconds) / 3600.0),
                        static_cast<float>(long_band)});
    }
    return flux;
}

TEST(FinderDays, ReadsTheFlareOffTheFluxWhenThereIsNoList) {
    std::vector<SeriesPoint> series = table_day("LSAMA-Tunisia_271_NSY_2014-10-27T00.00.00.txt.gz");
    std::vector<FluxPoint> flux = flux_of_2014_10_27();
    ASSERT_EQ(flux.size(), 288u);
    FinderInput input;
    input.series = series;
    input.sunlit = {{5.72f, 16.12f}};
    input.flux = flux;
    FinderResult result = find_disturbances(input);
    // The M6.7 and the X2.0: an M and an X, each read off the flux where the
    // trace shows it (a long flare's parts may be proposals of their own).
    std::set<char> m_and_x;
    for (const Proposal& p : result.proposals) {
        ASSERT_TRUE(p.flare.has_value());  // the flux confirms every proposal
        char letter = p.flare->class_text[0];
        if (letter == 'M' || letter == 'X') {
            m_and_x.insert(letter);
            EXPECT_GE(p.flare->max_h, p.begin_h - 0.5f);
        }
    }
    EXPECT_EQ(m_and_x.size(), 2u);
}

}  // namespace
