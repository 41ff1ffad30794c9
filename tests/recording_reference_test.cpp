// The readers of the dated formats against the reference reader (the readers
// as first written, kept in tests/reference_reader): on thousands of files
// made up at random, and on long ones, every sample of the table, every count
// and the header must be the same, bit for bit. Small limits of the table and
// of the samples held make small files take every path of large ones: the
// day held whole, the count of the lines ahead and the averaging of several
// group sizes at once, and the second pass when none of those fits.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "recording/key_value_csv_format.h"
#include "recording/recording_read.h"
#include "recording/spreadsheet_csv_format.h"
#include "recording/stamped_text_format.h"
#include "reference_reader/dated_file_generator.h"
#include "reference_reader/reference_read.h"
#include "test_support.h"

namespace {

// The file read as the loader reads it, with the given limits; false when it
// is not of a dated format.
bool fast_day_read(const std::string& path, const char* station, const DayLimits& limits,
                   RecordingFormat& format, SeriesRead& read) {
    RecordingStream stream;
    if (open_recording(stream, path) || peek_byte(stream) == kEndOfData) return false;
    format = format_of_content(stream).format;
    if (!rewind_recording(stream)) return false;
    switch (format) {
        case RecordingFormat::key_value_csv:
            read_key_value_csv_samples(stream, station, read, limits);
            return true;
        case RecordingFormat::spreadsheet_csv:
            read_spreadsheet_csv_samples(stream, station, read, limits);
            return true;
        case RecordingFormat::stamped_text:
            read_stamped_text_samples(stream, station, read, limits);
            return true;
        case RecordingFormat::epoch_columns:
        case RecordingFormat::msk_log:
        case RecordingFormat::clock_time:
        case RecordingFormat::number_pair: return false;
    }
    return false;
}

// The difference between the two readers for the file with these limits;
// empty when they agree or the file is of no dated format (`dated` says which).
std::string difference_for(const GeneratedFile& file, const DayLimits& limits, bool& dated) {
    write_file_bytes("recording.txt", file.bytes);
    RecordingFormat format = RecordingFormat::number_pair;
    SeriesRead fast;
    dated = fast_day_read("recording.txt", file.station, limits, format, fast);
    if (!dated) return {};
    reference_reader::SeriesRead reference;
    if (!read_reference_day("recording.txt", format, file.station, limits.table_samples, reference))
        return "the reference reader failed";
    return day_read_difference(fast, reference);
}

// How many random files the comparison makes up: 1500, or the number in
// SID_REFERENCE_FILES for a longer search.
uint64_t random_file_count() {
    const char* wanted = std::getenv("SID_REFERENCE_FILES");
    uint64_t count = wanted ? std::strtoull(wanted, nullptr, 10) : 0;
    return count > 0 ? count : 1500;
}

TEST(RecordingReference, FilesMadeUpAtRandomReadAsTheReferenceReadsThem) {
    ScratchFolder folder;
    const uint64_t kFiles = random_file_count();
    int dated_files = 0;
    for (uint64_t seed = 0; seed < kFiles; ++seed) {
        GeneratedFile file = generated_dated_file(seed, 3000);
        // The table's own limits, then small ones (the same for a seed).
        const DayLimits limits[] = {
            {},
            {static_cast<int>(1 + seed % 37), static_cast<std::size_t>(1 + seed * 7 % 300)},
            {static_cast<int>(1 + seed % 5), static_cast<std::size_t>(seed % 3)},
        };
        for (const DayLimits& limit : limits) {
            bool dated = false;
            std::string difference = difference_for(file, limit, dated);
            ASSERT_EQ(difference, "") << "seed " << seed << ", table " << limit.table_samples
                                      << ", held " << limit.held_samples;
            dated_files += dated;
        }
    }
    // Most of them are of a dated format (the rest begin as the older ones).
    EXPECT_GT(dated_files, static_cast<int>(kFiles * 3 * 8 / 10));
}

// Long files with the loader's own limits: more samples than are held, so
// that they are counted ahead and averaged by several group sizes at once.
TEST(RecordingReference, LongFilesReadAsTheReferenceReadsThem) {
    ScratchFolder folder;
    for (uint64_t seed = 0; seed < 3; ++seed) {
        GeneratedFile file = generated_long_file(seed, 140000 + static_cast<int>(seed) * 60000);
        bool dated = false;
        EXPECT_EQ(difference_for(file, {}, dated), "") << "seed " << seed;
        EXPECT_TRUE(dated) << "seed " << seed;
    }
}

// The forms of a line that a reader could take in more than one way: the
// limits of the numbers (15 digits, fractions beyond them, a time that rounds
// up to midnight), signs, zones, blanks and commas around the levels. Each is
// put first among the samples and then amid them.
struct FormatLines {
    const char* head;     // the file's first lines
    const char* sample;   // a printf pattern of a common sample line, of a second 0-59
    const char* station;  // the station field to load it with
    std::vector<const char*> lines;
};

std::string file_of(const FormatLines& format, const std::string& odd, bool odd_first) {
    std::string text = format.head;
    if (odd_first) text += odd + "\n";
    char line[96];
    for (int second = 0; second < 20; ++second) {
        std::snprintf(line, sizeof line, format.sample, second);
        text += line;
        text += "\n";
        if (second == 9 && !odd_first) text += odd + "\n";
    }
    return text;
}

TEST(RecordingReference, LinesAtTheLimitsOfTheirFormsReadAsTheReferenceReadsThem) {
    const FormatLines formats[] = {
        {"# StationID = NAA\n# Frequency = 24000\n",
         "2014-10-27 12:00:%02d, 1.5",
         "NAA",
         {"2014-10-27 23:59:59.9999999999999999, 2",
          "2014-10-27 12:00:00.123456789012345678, 2",
          "2014-10-27 12:00:00, 123456789012345",
          "2014-10-27 12:00:00, 1234567890123456",
          "2014-10-27 12:00:00, 12345678.9012345",
          "2014-10-27 12:00:00, 0.000000000000001",
          "2014-10-27 12:00:00, 0.0000000000000001",
          "2014-10-27 12:00:00, 99999999999999.9",
          "2014-10-27 12:00:00, -0",
          "2014-10-27 12:00:00, +.5",
          "2014-10-27 12:00:00, -.5",
          "2014-10-27 12:00:00, 5.",
          "2014-10-27 12:00:00, .",
          "2014-10-27 12:00:00, -",
          "2014-10-27 12:00:00, +-1",
          "2014-10-27 12:00:00,\t 7 \t",
          "2014-10-27 12:00:00 ,7",
          "2014-10-27 12:00:00\t7",
          "2014-10-27 12:00:00,7,",
          "2014-10-27 12:00:00, 7 , ",
          "2014-10-27 12:00:00, ",
          "2014-10-27 12:00:00,",
          "2014-10-27 12:00:00,  7",
          "2014-10-27 12:00:00,, 7",
          "2014-10-27T12:00:00.5, 3",
          "2014-10-27 12:00:00.,3",
          "2014-10-27 12:00:007",
          "2014-10-27 12:00:00, 1e3",
          "2014-10-27 12:00:00, 1.5x",
          "2014-02-29 12:00:00, 1",
          "2016-02-29 12:00:00, 1",
          " 2014-10-27 12:00:00, 1",
          "2014-10-27 12:00:00,",
          "2014-10-28 00:00:00, 9",
          "2014-10-27 24:00:00, 1",
          "2014-10-27 12:00",
          "2014-10-27 12:00:00, 1 2",
          "2014-10-27 12:00:00, 1E+02",
          "2014-10-27 12:00:00, 1e-22",
          "2014-10-27 12:00:00, 1e-23",
          "2014-10-27 12:00:00, 1e22",
          "2014-10-27 12:00:00, 1e23",
          "2014-10-27 12:00:00, 123456789012345e7",
          "2014-10-27 12:00:00, 1.5e",
          "2014-10-27 12:00:00, 1.5e+",
          "2014-10-27 12:00:00, -0e5",
          "2014-10-27 12:00:00, 1e0001",
          "2014-10-27 12:00:00, 2.5e-308",
          "2014-10-27 12:00:00, 1e999",
          "2014-10-27 12:00:00, 9.999999999999999e22",
          "2014-10-27 12:00:00, 4.35e-7 "}},
        {"",
         "2014-10-27_12:00:%02d.0000 1.5 120.5",
         "NAA",
         {"2014-10-27_23:59:59.9999999999999999 2",
          "1414454399.9999999999999999 2",
          "1414368000 2",
          "999999999999 1",
          "253402300799 1",
          "253402300800 1",
          "1234567890123 1",
          "0 1",
          "1414368000. 1",
          "1414368000.5x 1",
          "2014-10-27_12:00:00 123456789012345",
          "2014-10-27_12:00:00 1234567890123456",
          "2014-10-27_12:00:00 -0",
          "2014-10-27_12:00:00 +.5",
          "2014-10-27_12:00:00 1e3",
          "2014-10-27_12:00:00 7\t8",
          "2014-10-27_12:00:00\t\t7",
          "2014-10-27_12:00:00 7x",
          "123 -5",
          "12  -5",
          "2014-10-27_12:00:00",
          "2014-10-27_12:00:00 ",
          "2014-10-27_12:00:00.5.5 1",
          "2014-10-27 12:00:00 1",
          " 2014-10-27_12:00:00 1",
          "2014-10-27_12:00:00 1.5e-3",
          "2014-10-27_12:00:00 3E5 x",
          "2014-10-27_12:00:00 3e5x"}},
        {"Date and Time,NAA,GQD,\n",
         "2024-05-10T12:00:%02d.000Z,-62.5,-70,",
         "NAA",
         {"2024-05-10T23:59:59.9999999999999999+00:00,-60,-61,",
          "2024-05-10T23:59:59.9999999999999999-00,-60,-61,",
          "2024-05-10T23:59:59.9999999999999999Z,-60,-61,",
          "2024-05-10T23:59:59.9999999999999999,-60,-61,",
          "2024-05-10T12:00:00+23:59,-60,-61,",
          "2024-05-10T12:00:00+24:00,-60,-61,",
          "2024-05-10T12:00:00-0000,-60,-61,",
          "2024-05-10T12:00:00+01:3,-60,-61,",
          "2024-05-10T12:00:00+013,-60,-61,",
          "2024-05-10T12:00:00+01:,-60,-61,",
          "2024-05-10T12:00:00+1,-60,-61,",
          "2024-05-10T12:00:00Z+01:00,-60,-61,",
          "2024-05-10T12:00:00z,-60,-61,",
          "2024-05-10T12:00:00Z,,",
          "2024-05-10T12:00:00Z,-60,1e2,",
          "2024-05-10T12:00:00Z,-60,,",
          "2024-05-10T12:00:00Z,-60",
          "2024-05-10T12:00:00Z,-60,-61,,",
          "2024-05-10T12:00:00Z, -60 , -61 ,",
          "2024-05-10T12:00:00Z,-60,-61, ",
          "2024-05-10T12:00:00Z,-60,x,",
          "2024-05-10T12:00:00Z,1234567890123456,1,",
          "2024-05-10T12:00:00Z,+.5,-.5,",
          "2024-05-10T12:00:00Z ,-60,-61,",
          " 2024-05-10T12:00:00Z,-60,-61,",
          "2024-05-10T12:00:00.Z,-60,-61,",
          "2024-05-10T12:00:00Z,-60,-61,-62,",
          "2024-05-10T12:00:00Z,-60,1.2e-06,",
          "2024-05-10T12:00:00Z,-6.0e1,1e999,",
          "2024-05-10T12:00:00Z,-60,1e-400,",
          "2024-05-10T12:00:00Z,-60,1e,",
          "2024-05-10T12:00:00Z,-6.25E+1 ,-61,"}},
    };
    ScratchFolder folder;
    for (const FormatLines& format : formats) {
        for (const char* odd : format.lines) {
            for (bool odd_first : {true, false}) {
                bool dated = false;
                std::string difference =
                    difference_for({file_of(format, odd, odd_first), format.station}, {}, dated);
                EXPECT_EQ(difference, "") << odd << (odd_first ? " first" : " amid the samples");
                EXPECT_TRUE(dated) << odd;
            }
        }
    }
}

// Levels whose forms change from line to line (the digits and the point the
// readers keep of the levels before), times whose date, hour and minute
// change or stay (kept too), between every pair of them, in each dated
// format: the levels of the table after each other in every order of two.
TEST(RecordingReference, LevelsAndTimesWhoseFormsChangeLineByLineReadAsTheReferenceReadsThem) {
    const char* const kLevels[] = {"11728.3749265",
                                   "11728.374926",
                                   "9999.12345678",
                                   "0.5",
                                   "5.",
                                   ".5",
                                   "-7.25",
                                   "+7.25",
                                   "123456789012345",
                                   "1234567890123456",
                                   "1.5e3",
                                   "7",
                                   "00012.5000",
                                   "-0",
                                   "99999999999999.9"};
    struct Format {
        const char* head;
        const char* line;  // date, [between,] hour, minute, second, level
        bool between;      // a space or a T between the date and the time
    };
    const Format formats[] = {
        {"# StationID = NAA\n", "%s%c%02d:%02d:%02d, %s", true},
        {"", "%s_%02d:%02d:%02d.5 %s 120.5", false},
        {"Date and Time,NAA,GQD,\n", "%sT%02d:%02d:%02dZ,%s,-70,", false},
    };
    ScratchFolder folder;
    for (const Format& format : formats) {
        std::string text = format.head;
        int second = 0;
        for (const char* first : kLevels) {
            for (const char* then : kLevels) {
                for (const char* level : {first, then}) {
                    // Mostly the minute of the line before; now and then
                    // the next, and the next day at midnight.
                    second += second % 7 == 3 ? 53 : 1;
                    int day = 27 + second / 86400 % 2, s = second % 86400;
                    char date[16], line[128];
                    std::snprintf(date, sizeof date, "2014-10-%02d", day);
                    char between = second % 11 == 0 ? 'T' : ' ';
                    if (format.between)
                        std::snprintf(line, sizeof line, format.line, date, between, s / 3600,
                                      s / 60 % 60, s % 60, level);
                    else
                        std::snprintf(line, sizeof line, format.line, date, s / 3600, s / 60 % 60,
                                      s % 60, level);
                    text += line;
                    text += second % 5 == 0 ? "\r\n" : "\n";
                }
            }
        }
        bool dated = false;
        EXPECT_EQ(difference_for({text, "NAA"}, {}, dated), "") << format.line;
        EXPECT_TRUE(dated) << format.line;
        // Most lines are samples (the rest are the levels of no form read).
        RecordingFormat kind = RecordingFormat::number_pair;
        SeriesRead read;
        ASSERT_TRUE(fast_day_read("recording.txt", "NAA", {}, kind, read));
        EXPECT_GT(read.day_samples + read.outside_day, 350) << format.line;
    }
}

// Files that differ only in the length of their first line, so that each
// line of the rest is cut by the end of a block at every one of its bytes
// in one file or another (the line ends vary line by line: a CR may be a
// block's last byte, with its LF in the next block).
TEST(RecordingReference, LinesCutByTheEndOfABlockReadAsTheReferenceReadsThem) {
    struct Format {
        const char* head;  // with %s, the padding that shifts the rest
        const char* sample;
    };
    const Format formats[] = {
        {"# Site = %s\n# StationID = NAA\n", "2014-10-27 %02d:%02d:%02d.%d, %d.%03d"},
        {"# %s\n", "2014-10-27_%02d:%02d:%02d.%d %d.%03d 120.5"},
        {"Date and Time,NAA%s,\n", "2024-05-10T%02d:%02d:%02d.%dZ,-%d.%03d,"},
    };
    const char* const kLineEnds[] = {"\r\n", "\n", "\r", "\r\n", "\r\n\n"};
    ScratchFolder folder;
    for (const Format& format : formats) {
        for (int shift = 0; shift < 48; ++shift) {
            char line[128];
            std::snprintf(line, sizeof line, format.head, std::string(shift, 'x').c_str());
            std::string text = line;
            for (int i = 0; i < 6000; ++i) {
                int second = i * 7;
                std::snprintf(line, sizeof line, format.sample, second / 3600, second / 60 % 60,
                              second % 60, i % 10, 40 + i % 37, i * 13 % 1000);
                text += line;
                text += kLineEnds[i % 5];
            }
            bool dated = false;
            EXPECT_EQ(difference_for({text, "NAA"}, {}, dated), "")
                << format.sample << " " << shift;
            EXPECT_TRUE(dated) << format.sample << " " << shift;
        }
    }
}

}  // namespace
