// The dated recording formats as the loader reads them: which format a
// file's content chooses, the samples of each fixture with their times,
// the lines skipped, the series and what the header names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "recording/recording_file.h"
#include "recording/recording_read.h"
#include "recording/text_cells.h"
#include "session/load_message.h"
#include "test_support.h"

namespace {

constexpr RecordingFormat kKeyValue = RecordingFormat::key_value_csv,
                          kSpreadsheet = RecordingFormat::spreadsheet_csv,
                          kStamped = RecordingFormat::stamped_text,
                          kColumns = RecordingFormat::epoch_columns,
                          kClock = RecordingFormat::clock_time,
                          kPairs = RecordingFormat::number_pair;

// Hours of a time of day, as the loader forms them: the seconds since
// midnight over 3600.
float hours(double h, double m, double s) {
    return static_cast<float>((h * 3600.0 + m * 60.0 + s) / 3600.0);
}

float power_of_db(double db) {
    return static_cast<float>(std::pow(10.0, db / 10.0));
}

RecordingRead read_fixture(const std::string& name, const std::string& station = "NXX") {
    return read_recording_file(test_data("recordings/" + name).string(), station);
}

TEST(RecordingDated, TheContentChoosesTheFormatAndEverythingElseStaysWithTheFirstLineRule) {
    struct Case {
        const char* bytes;
        RecordingFormat format;
    };
    const Case cases[] = {
        {"# Site = X\n2014-10-27 00:00:00, 1\n", kKeyValue},
        {"#Site=X\r\n#\r\n\r\n100.0, 2000.0\r\n", kKeyValue},
        {"# StationID = NAA\n", kKeyValue},                               // a header alone
        {"\xEF\xBB\xBF# Site = X\n2014-10-27 00:00:00, 1\n", kKeyValue},  // after a byte order mark
        {"# Time: Level\n12:00:00   1\n", kClock},                        // no Key = Value
        {"# Time Level\n12:00:00   1\n", kPairs},
        {"#a=b\nTime Level\n", kPairs},                     // a body that is no sample
        {" # Site = X\n2014-10-27 00:00:00, 1\n", kPairs},  // "#" not first
        {"Date and Time,NAA,\n2024-05-10T12:00:00.000Z,-62.5,\n", kSpreadsheet},
        {"Date and Time\n12 1\n", kPairs},
        {"date and time,NAA,\n1 2\n", kPairs},
        {"2014-10-27_00:00:00.0000 0.0125\n", kStamped},
        {"timestamp amplitude\n2014-10-27_00:00:00.0000 0.0125\n", kStamped},
        {"1414368000.0000 0.0125 120.5\n", kColumns},  // numbered columns after the time
        {"time amplitude phase\n1414368000.0000 0.0125 120.5\n1414368005.0000 0.013 121\n",
         kStamped},  // named ones
        {"1414368000 0.0125\n", kStamped},
        {"141436800.0 0.0125\n", kPairs},  // nine digits: hours, however many
        {"1414368000.0000\n", kPairs},     // nothing after the time
        // A number-pair file whose first time happens to have ten digits.
        {"1234567890 1\r\n1 2\r\n3 4\r\n", kPairs},
        {"1414368000 1\n1414368005 2\nbroken\n1414368010 3\n", kStamped},
        {"time amplitude\n1414368000 1\n1414368005 2\n", kStamped},
        {"2014-10-27 00:00:00, 1\n", kClock},
        {"12:00:00   2.5\r\n", kClock},
        {"12.5 3.0\r\n", kPairs},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        write_file_bytes("recording.txt", c.bytes);
        SampleTable table;
        RecordingRead read = read_recording_file("recording.txt");
        EXPECT_EQ(read.format, c.format) << c.bytes;
        EXPECT_EQ(read.dated, c.format != kClock && c.format != kPairs) << c.bytes;
    }
}

struct Expected {
    const char* fixture;
    const char* station;  // the station field at the load
    RecordingFormat format;
    std::size_t samples;
    Sample first, last;
    int64_t broken_lines;
    RecordingHeader header;
    const char* series = "";  // of a file with several
    std::vector<std::string> others = {};
    int64_t outside_day = 0;
};

void expect_read(const Expected& e) {
    RecordingRead read = read_fixture(e.fixture, e.station);
    ASSERT_EQ(read.outcome, RecordingOutcome::loaded) << e.fixture;
    EXPECT_EQ(read.format, e.format) << e.fixture;
    ASSERT_TRUE(read.dated) << e.fixture;
    const SeriesRead& day = read.series;
    ASSERT_EQ(day.samples.size(), e.samples) << e.fixture;
    EXPECT_EQ(day.averaged_by, 1) << e.fixture;
    EXPECT_EQ(day.samples.front().time, e.first.time) << e.fixture;
    EXPECT_EQ(day.samples.front().level, e.first.level) << e.fixture;
    EXPECT_EQ(day.samples.back().time, e.last.time) << e.fixture;
    EXPECT_EQ(day.samples.back().level, e.last.level) << e.fixture;
    EXPECT_EQ(day.broken_lines, e.broken_lines) << e.fixture;
    EXPECT_EQ(day.outside_day, e.outside_day) << e.fixture;
    EXPECT_EQ(day.header.year, e.header.year) << e.fixture;
    EXPECT_EQ(day.header.month, e.header.month) << e.fixture;
    EXPECT_EQ(day.header.day, e.header.day) << e.fixture;
    EXPECT_EQ(day.header.station_id, e.header.station_id) << e.fixture;
    EXPECT_EQ(day.header.frequency, e.header.frequency) << e.fixture;
    EXPECT_EQ(day.series, e.series) << e.fixture;
    EXPECT_EQ(day.other_series, e.others) << e.fixture;
}

// The text in UTF-16, little- or big-endian, with its byte order mark.
std::string utf16(const std::string& text, bool big_endian) {
    std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : text) {
        bytes += big_endian ? '\0' : c;
        bytes += big_endian ? c : '\0';
    }
    return bytes;
}

// A UTF-16 file, as some loggers and editors save one, reads as its text:
// the format, every sample and what the header names are those of the
// same file in UTF-8.
TEST(RecordingDated, AUtf16FileWithItsByteOrderMarkReadsAsItsText) {
    ScratchFolder folder;
    for (const char* name :
         {"kv-basic-lf.csv", "kv-basic-crlf.csv", "ss-basic.csv", "tt-basic.txt", "tt-epoch.txt"}) {
        const RecordingRead utf8 = read_fixture(name);
        ASSERT_TRUE(utf8.dated) << name;
        const SeriesRead& want = utf8.series;
        for (bool big_endian : {false, true}) {
            SCOPED_TRACE(std::string(name) + (big_endian ? " UTF-16BE" : " UTF-16LE"));
            write_file_bytes(
                "utf16.txt",
                utf16(read_file_bytes(test_data(std::string("recordings/") + name)), big_endian));
            RecordingRead read = read_recording_file("utf16.txt", "NXX");
            EXPECT_EQ(read.format, utf8.format);
            ASSERT_TRUE(read.dated);
            const SeriesRead& got = read.series;
            ASSERT_EQ(got.samples.size(), want.samples.size());
            for (std::size_t i = 0; i < got.samples.size(); ++i) {
                EXPECT_EQ(got.samples[i].time, want.samples[i].time) << i;
                EXPECT_EQ(got.samples[i].level, want.samples[i].level) << i;
            }
            EXPECT_EQ(got.broken_lines, want.broken_lines);
            EXPECT_EQ(got.header.station_id, want.header.station_id);
            EXPECT_EQ(got.header.year + got.header.month + got.header.day,
                      want.header.year + want.header.month + want.header.day);
        }
    }
}

TEST(RecordingDated, KeyValueFilesGiveTheirSamplesAndHeader) {
    const RecordingHeader naa{"2014", "10", "27", "NAA", "24.0"};
    const Expected cases[] = {
        {"kv-basic-lf.csv", "NXX", kKeyValue, 12, {0, 10}, {hours(0, 0, 55), 120}, 0, naa},
        {"kv-basic-crlf.csv", "NXX", kKeyValue, 12, {0, 10}, {hours(0, 0, 55), 120}, 0, naa},
        {"kv-no-final-newline.csv", "NXX", kKeyValue, 6, {0, 10}, {hours(0, 0, 25), 60}, 0, naa},
        // Blank values are missing samples, never zeros.
        {"kv-blank-values.csv", "NXX", kKeyValue, 4, {0, 10}, {hours(0, 0, 30), 70}, 0, naa},
        {"kv-repeated-header.csv", "NXX", kKeyValue, 8, {0, 10}, {hours(0, 0, 35), 80}, 0, naa},
        {"kv-fractional-seconds.csv",
         "NXX",
         kKeyValue,
         6,
         {hours(0, 0, 0.25), 10},
         {hours(0, 0, 25.25), 60},
         0,
         naa},
        {"kv-gap.csv", "NXX", kKeyValue, 10, {0, 10}, {hours(0, 10, 20), 100}, 0, naa},
        {"kv-past-24h.csv", "NXX", kKeyValue, 24, {0, 100}, {23, 123}, 0, naa, "", {}, 3},
        {"kv-broken-lines.csv", "NXX", kKeyValue, 3, {0, 10}, {hours(0, 0, 35), 80}, 6, naa},
        {"kv-real-dho-2014-10-22-head.txt",
         "NXX",
         kKeyValue,
         24,
         {0, 1458.14435068f},
         {hours(0, 1, 55), 820.438599423f},
         0,
         {"2014", "10", "22", "DHO", "23.4"}},
        {"kv-real-nml-2018-03-09-head.csv",
         "NXX",
         kKeyValue,
         24,
         {0, 409.942011395f},
         {hours(0, 1, 55), 392.301409138f},
         0,
         {"2018", "03", "09", "NML", "25.2"}},
        // "Frequency = 24 KHZ"; signed levels, one a second, a gap.
        {"kv-real-rosse-2016-07-23-excerpt.txt",
         "NXX",
         kKeyValue,
         28,
         {0, -0.020f},
         {hours(0, 2, 44), 0.137f},
         0,
         {"2016", "07", "23", "NAA", "24.0"}},
    };
    for (const Expected& e : cases) expect_read(e);
}

TEST(RecordingDated, MultiStationFilesLoadTheStationFieldsSeriesElseTheFirst) {
    const RecordingHeader naa{"2014", "10", "27", "NAA", "24.0"};
    const RecordingHeader nlk{"2014", "10", "27", "NLK", "24.8"};
    const float last = hours(0, 0, 35), stamped_last = hours(0, 0, 35.007091);
    const Expected cases[] = {
        {"ms-timestamped.csv",
         "NXX",
         kKeyValue,
         8,
         {0, 100},
         {stamped_last, 170},
         0,
         naa,
         "NAA",
         {"NLK"}},
        {"ms-timestamped.csv",
         "NLK",
         kKeyValue,
         8,
         {0, 2000},
         {stamped_last, 1300},
         0,
         nlk,
         "NLK",
         {"NAA"}},
        // No times: UTC_StartTime and then one LogInterval a line.
        {"ms-values-only.csv", "NXX", kKeyValue, 8, {0, 100}, {last, 170}, 0, naa, "NAA", {"NLK"}},
        {"ms-values-only.csv",
         "nlk",
         kKeyValue,
         8,
         {0, 2000},
         {last, 1300},
         0,
         nlk,
         "NLK",
         {"NAA"}},
        // Clock times only: the date is UTC_StartTime's.
        {"ms-clock-time.csv",
         "NLK",
         kKeyValue,
         8,
         {0, 2000},
         {stamped_last, 1300},
         0,
         nlk,
         "NLK",
         {"NAA"}},
        {"ms-broken-lines.csv",
         "NXX",
         kKeyValue,
         2,
         {0, 100},
         {hours(0, 0, 25), 150},
         5,
         naa,
         "NAA",
         {"NLK"}},
    };
    for (const Expected& e : cases) expect_read(e);
}

TEST(RecordingDated, ClockTimesCountOnPastMidnightAndWithoutAStartHaveNoDate) {
    ScratchFolder folder;
    SampleTable table;
    write_file_bytes("clock.csv",
                     "# UTC_StartTime = 2014-10-27 23:59:50\n# LogInterval = 5\n"
                     "23:59:50, 1\n23:59:55, 2\n00:00:00, 3\nbroken\n4, 5\n");
    RecordingRead dated = read_recording_file("clock.csv");
    ASSERT_TRUE(dated.dated);
    ASSERT_EQ(dated.series.samples.size(), 3u);
    EXPECT_EQ(dated.series.samples[2].time, 24.0f);  // the next day's midnight
    EXPECT_EQ(dated.series.header.day, "27");
    EXPECT_EQ(dated.series.broken_lines, 2);  // "broken", and "4, 5" (two levels)
    write_file_bytes("undated.csv", "# Stations = NAA\n12:00:00, 1\n12:00:05, 2\n");
    RecordingRead undated = read_recording_file("undated.csv");
    ASSERT_TRUE(undated.dated);
    EXPECT_EQ(undated.series.samples.size(), 2u);
    EXPECT_EQ(undated.series.samples[0].time, 12.0f);
    EXPECT_EQ(undated.series.header.year, "");
    EXPECT_EQ(undated.series.header.station_id, "NAA");
}

TEST(RecordingDated, SpreadsheetsGiveLinearPowerOfTheSignalColumns) {
    const RecordingHeader naa{"2024", "05", "10", "NAA", ""};
    const RecordingHeader gqd{"2024", "05", "10", "GQD", ""};
    const Expected cases[] = {
        {"ss-basic.csv",
         "NXX",
         kSpreadsheet,
         6,
         {12, power_of_db(-62.5)},
         {hours(12, 0, 25), power_of_db(-60.1)},
         0,
         naa,
         "NAA",
         {"GQD"}},
        {"ss-basic.csv",
         "GQD",
         kSpreadsheet,
         6,
         {12, power_of_db(-70.1)},
         {hours(12, 0, 25), power_of_db(-69.0)},
         0,
         gqd,
         "GQD",
         {"NAA"}},
        // Empty cells are no sample; X-ray and proton columns are no series.
        {"ss-empty-cells-xray.csv",
         "NXX",
         kSpreadsheet,
         3,
         {12, power_of_db(-62.5)},
         {hours(12, 1, 5), power_of_db(-61.8)},
         0,
         naa,
         "NAA",
         {"GQD"}},
        {"ss-empty-cells-xray.csv",
         "GQD",
         kSpreadsheet,
         3,
         {hours(12, 0, 5), power_of_db(-70.0)},
         {hours(12, 1, 5), power_of_db(-69.4)},
         0,
         gqd,
         "GQD",
         {"NAA"}},
        {"ss-offset-0200.csv",
         "NXX",
         kSpreadsheet,
         4,
         {12, power_of_db(-62.5)},
         {hours(12, 0, 15), power_of_db(-61.9)},
         0,
         naa,
         "NAA",
         {"GQD"}},
        {"ss-broken-lines.csv",
         "NXX",
         kSpreadsheet,
         2,
         {12, power_of_db(-62.5)},
         {hours(12, 0, 25), power_of_db(-60.1)},
         5,
         naa,
         "NAA",
         {"GQD"}},
    };
    for (const Expected& e : cases) {
        expect_read(e);
        EXPECT_TRUE(read_fixture(e.fixture, e.station).series.levels_in_db) << e.fixture;
    }
}

TEST(RecordingDated, TimestampedTextGivesTheFirstNumberAfterTheTime) {
    const RecordingHeader dated{"2014", "10", "27", "", ""};
    const Sample last{hours(0, 0, 35), 0.016f};
    const Expected cases[] = {
        {"tt-basic.txt", "NXX", kStamped, 8, {0, 0.0125f}, last, 0, dated},
        {"tt-amplitude-only.txt", "NXX", kStamped, 8, {0, 0.0125f}, last, 0, dated},
        {"tt-heading.txt", "NXX", kStamped, 8, {0, 0.0125f}, last, 0, dated},
        {"tt-epoch.txt", "NXX", kColumns, 8, {0, 0.0125f}, last, 0, dated, "1", {"2"}},
        {"tt-broken-lines.txt",
         "NXX",
         kStamped,
         2,
         {0, 0.0125f},
         {hours(0, 0, 25), 0.015f},
         4,
         dated},
    };
    for (const Expected& e : cases) expect_read(e);
}

// A key-value day of `count` samples `step_s` apart from midnight, level i % 97 + 1.
std::string key_value_day(int count, double step_s) {
    std::string text = "# StationID = NAA\n# Frequency = 24000\n";
    char line[64];
    for (int i = 0; i < count; ++i) {
        double t = i * step_s;
        int whole = static_cast<int>(t);
        std::snprintf(line, sizeof line, "2014-10-27 %02d:%02d:%02d.%03d, %d\n", whole / 3600,
                      whole / 60 % 60, whole % 60,
                      static_cast<int>(std::lround((t - whole) * 1000)), i % 97 + 1);
        text += line;
    }
    return text;
}

TEST(RecordingDated, ADayLongerThanTheTableIsAveragedByTheSmallestGroupThatFits) {
    struct Case {
        int count;
        double step_s;
        int group;
        std::size_t kept;
        const char* note;
    };
    const Case cases[] = {
        {17280, 5, 3, 5760, "17280 samples averaged by 3 to 5760."},
        {8640, 10, 2, 4320, "8640 samples averaged by 2 to 4320."},
        {8001, 10, 1, 8001, ""},
        {8002, 10, 2, 4001, "8002 samples averaged by 2 to 4001."},
        // More than are held in memory: the file is read again, averaging as it goes.
        {150000, 0.5, 19, 7895, "150000 samples averaged by 19 to 7895."},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        write_file_bytes("day.csv", key_value_day(c.count, c.step_s));
        SampleTable table;
        RecordingRead read = read_recording_file("day.csv");
        ASSERT_TRUE(read.dated) << c.count;
        EXPECT_EQ(read.series.averaged_by, c.group) << c.count;
        ASSERT_EQ(read.series.samples.size(), c.kept) << c.count;
        for (std::size_t g = 0; g < c.kept; g += 997) {
            std::size_t first = g * static_cast<std::size_t>(c.group);
            std::size_t end = std::min<std::size_t>(first + c.group, c.count);
            double sum = 0;
            for (std::size_t i = first; i < end; ++i) sum += static_cast<double>(i % 97 + 1);
            double t = static_cast<double>(first) * c.step_s;
            EXPECT_EQ(read.series.samples[g].time, hours(0, 0, t)) << c.count << " group " << g;
            EXPECT_EQ(read.series.samples[g].level,
                      static_cast<float>(sum / static_cast<double>(end - first)))
                << c.count << " group " << g;
        }
        RecordingLoad load = load_recording_file("day.csv", table);
        EXPECT_EQ(load_message(load), c.note) << c.count;
        EXPECT_EQ(table.last_index, static_cast<int16_t>(c.kept - 1)) << c.count;
    }
}

TEST(RecordingDated, TheRealDayLoadsWholeAveragedByThree) {
    ScratchFolder folder;
    write_file_bytes(
        "day.txt", read_gzip_bytes(test_data("LSAMA-Tunisia_271_NAA_2014-10-27T00.00.00.txt.gz")));
    SampleTable table;
    RecordingLoad load = load_recording_file("day.txt", table, "NXX");
    ASSERT_EQ(load.outcome, RecordingOutcome::loaded) << load_message(load);
    EXPECT_EQ(load_message(load), "17280 samples averaged by 3 to 5760.");
    EXPECT_EQ(table.last_index, 5759);
    EXPECT_EQ(table.cursor_index, 2879);
    EXPECT_EQ(table.samples[0].time, 0.0f);
    EXPECT_EQ(table.samples[5759].time, hours(23, 59, 45));
    EXPECT_EQ(table.samples[2879].time, hours(11, 59, 45));
    EXPECT_EQ(load.header.station_id, "NAA");
    EXPECT_EQ(load.header.frequency, "24.0");
    EXPECT_EQ(load.header.year + load.header.month + load.header.day, "20141027");
    float largest = 0;
    for (int i = 0; i <= table.last_index; ++i) largest = std::max(largest, table.samples[i].level);
    EXPECT_EQ(largest, 4.9f);
}

TEST(RecordingDated, AFileWithoutUsableSamplesIsRefusedWithoutTouchingTheTable) {
    struct Case {
        const char* bytes;
        const char* message;
    };
    const Case cases[] = {
        {"# StationID = NAA\n# Frequency = 24000\n",
         "No usable sample in the file: file not loaded."},
        {"# Site = X\n2014-10-27 00:00:00, abc\nnonsense\n",
         "No usable sample (2 bad lines): file not loaded."},
        {"# Stations = NAA,NLK\n1.0, 2.0\n",
         "Levels without times (no UTC_StartTime or LogInterval): file not loaded."},
        {"Date and Time,X-Ray Long,\n2024-05-10T12:00:00Z,1e-6,\n",
         "No usable sample in the file: file not loaded."},
        {"# Site = X\n2014-10-27 00:00:00, 0\n2014-10-27 00:00:05, 0\n",
         "The largest level is 0, so the levels cannot be scaled: recording not loaded."},
        {"2014-10-27_00:00:00.0 1\n",
         "First and last times are equal: no time range to plot. "
         "Recording not loaded."},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        SampleTable table;
        table.samples[0] = {7, 7};
        write_file_bytes("refused.txt", c.bytes);
        RecordingLoad load = load_recording_file("refused.txt", table);
        EXPECT_EQ(load.outcome, RecordingOutcome::refused) << c.bytes;
        EXPECT_EQ(load_message(load), c.message) << c.bytes;
        EXPECT_TRUE(load.table_untouched) << c.bytes;
        EXPECT_EQ(table.samples[0].time, 7.0f) << c.bytes;
    }
}

TEST(RecordingDated, LevelsAreNumbersAsAWholeAndReadToTheNearestDouble) {
    for (const char* text : {"", "-", "+", ".", "1.2.3", "x1900", "12abc", "inf", "nan", "1e",
                             "1e+", "- 1", "1 2", "0x10", "1,5", "1e999", "1e-999"})
        EXPECT_FALSE(parse_decimal(text)) << text;
    // Decimals of 1 to 18 digits with the point anywhere, signed or not, and
    // exponents: the double strtod gives, to the last bit.
    uint64_t state = 2024;
    auto next = [&state](uint64_t range) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return (state >> 33) % range;
    };
    for (int i = 0; i < 20000; ++i) {
        std::string text = next(3) == 0 ? "-" : next(4) == 0 ? "+" : "";
        std::size_t digits = 1 + next(18);
        for (std::size_t d = 0; d < digits; ++d) text += static_cast<char>('0' + next(10));
        if (next(4) != 0) text.insert(text.size() - next(digits + 1), ".");
        if (next(8) == 0) text += "e" + std::to_string(static_cast<int>(next(40)) - 20);
        std::optional<double> value = parse_decimal(text);
        ASSERT_TRUE(value) << text;
        EXPECT_EQ(*value, std::strtod(text.c_str(), nullptr)) << text;
    }
}

TEST(RecordingDated, ManySeriesAreNamedAsFarAsRow24HasRoom) {
    ScratchFolder folder;
    std::string stations, values;
    for (int i = 0; i < 20; ++i) {
        stations += (i ? "," : "") + std::string("S") + std::to_string(10 + i);
        values += (i ? ", " : "") + std::to_string(i + 1);
    }
    write_file_bytes("many.csv",
                     "# UTC_StartTime = 2014-10-27 00:00:00\n# LogInterval = 5\n"
                     "# Stations = " +
                         stations + "\n" + values + "\n" + values + "\n");
    SampleTable table;
    RecordingLoad load = load_recording_file("many.csv", table, "S15");
    EXPECT_EQ(load_message(load),
              "Series S15 loaded; also S10, S11, S12, S13, S14, S16, 13 others in the file.");
    EXPECT_EQ(table.last_index, 1);
}

TEST(RecordingDated, NotesOfALoadFitOneRowMostImportantFirst) {
    std::vector<LoadNote> notes;
    add_note(notes, {NoteRank::decibels, "Levels in dB made linear."});
    add_note(notes, {NoteRank::series, "Series NAA loaded; also GQD."});
    add_note(notes, {NoteRank::averaged, "17280 samples averaged by 3 to 5760."});
    EXPECT_EQ(message_of_notes(notes),
              "Series NAA loaded; also GQD. 17280 samples averaged by 3 to 5760.");
    add_note(notes, {NoteRank::form_fields, "From the file: date."});
    EXPECT_EQ(message_of_notes(notes),
              "Series NAA loaded; also GQD. From the file: date. Levels in dB made linear.");
}

}  // namespace
