// The readers of the dated formats against the reference reader (the readers
// as first written, kept in tests/reference_reader): on thousands of files
// made up at random, and on long ones, every sample of the table, every count
// and the header must be the same, bit for bit. Small limits of the table and
// of the samples held make small files take every path of large ones: the
// day held whole, the count of the lines ahead and the averaging of several
// group sizes at once, and the second pass when none of those fits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "plot/recording/key_value_csv_format.h"
#include "plot/recording/recording_read.h"
#include "plot/recording/spreadsheet_csv_format.h"
#include "plot/recording/stamped_text_format.h"
#include "reference_reader/dated_file_generator.h"
#include "reference_reader/reference_read.h"
#include "test_support.h"

namespace {

// The file read as the loader reads it, with the given limits; false when it
// is not of a dated format.
bool fast_day_read(const std::string& path, const char* station, const DayLimits& limits,
                   RecordingFormat& format, DayRead& read) {
    RecordingStream stream;
    if (open_recording(stream, path) || peek_byte(stream) == kEndOfData) return false;
    format = format_of_content(stream);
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
    DayRead fast;
    dated = fast_day_read("recording.txt", file.station, limits, format, fast);
    if (!dated) return {};
    reference_reader::DayRead reference;
    if (!read_reference_day("recording.txt", format, file.station, limits.table_samples, reference))
        return "the reference reader failed";
    return day_read_difference(fast, reference);
}

TEST(RecordingReference, FilesMadeUpAtRandomReadAsTheReferenceReadsThem) {
    ScratchFolder folder;
    constexpr uint64_t kFiles = 1500;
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

}  // namespace
