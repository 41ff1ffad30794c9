// Several pictures from one command: a zoomed picture around each flare of
// a shared day, and one picture per recording into a folder, in parallel.
#include "app/picture_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/batch_picture.h"
#include "app/events_batch.h"
#include "app/options.h"
#include "picture/png_read.h"
#include "plot/plot_marks.h"
#include "test_support.h"

namespace {

Options picture_options(const std::string& path, const std::string& recording) {
    Options options;
    options.action = Action::write_picture;
    options.picture_path = path;
    options.recording_name = recording;
    options.recordings = {recording};
    return options;
}

// Pixels of the flare colour along the plot's top edge (the flares' bars).
int flare_bar_pixels(const PictureRead& picture) {
    int count = 0;
    for (int y = 0; y < picture.height_px; ++y)
        for (int x = 0; x < picture.width_px; ++x)
            count +=
                picture.pixels[static_cast<std::size_t>(y * picture.width_px + x)] == kFlareColour;
    return count;
}

TEST(FlarePictures, EachFlareOfTheSharedDayGetsAZoomedPictureNamedByItsBegin) {
    ScratchFolder folder;
    write_file_bytes(
        "day.txt", read_gzip_bytes(test_data("LSAMA-Tunisia_271_NAA_2014-10-27T00.00.00.txt.gz")));
    write_file_bytes("20141027events.txt", read_file_bytes(test_data("flares/20141027events.txt")));
    Options options = picture_options("out.png", "day.txt");
    options.each_flare = true;
    testing::internal::CaptureStderr();
    ASSERT_EQ(write_batch_picture(options), 0);
    testing::internal::GetCapturedStderr();
    // The begin times of the list's twelve flares, all of class C and above.
    const std::vector<std::string> begins = {"0006", "0144", "0335", "0501", "0521", "0656",
                                             "0711", "0959", "1412", "1733", "2116", "2259"};
    std::optional<PictureRead> day = read_palette_png("out.png");
    ASSERT_TRUE(day);
    for (const std::string& begin : begins) {
        std::optional<PictureRead> picture = read_palette_png("out_" + begin + ".png");
        ASSERT_TRUE(picture) << begin;
        // Zoomed with the guides on: not the day's picture, and its flare drawn.
        EXPECT_NE(picture->pixels, day->pixels) << begin;
        EXPECT_GT(flare_bar_pixels(*picture), 20) << begin;
    }
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        pictures += entry.path().extension() == ".png";
    EXPECT_EQ(pictures, 13);  // the day's and the twelve flares'
}

TEST(FlarePictures, NamesAndSpansOfTheEventsPictures) {
    std::vector<std::string> taken;
    EXPECT_EQ(event_picture_name("dir/out.png", "1402", taken), "dir/out_1402.png");
    EXPECT_EQ(event_picture_name("dir/out.png", "1402", taken), "dir/out_1402-2.png");
    EXPECT_EQ(event_picture_name("out", "0006", taken), "out_0006.png");
    Flare late;
    late.begin = FlareTime{23.5, "2330"};
    late.end = FlareTime{24.5, "0030"};
    std::optional<ZoomSpan> span = flare_picture_span(late);
    ASSERT_TRUE(span);
    EXPECT_EQ(span->first_min, 23 * 60);
    EXPECT_EQ(span->last_min, 1440);  // the day's end, not past it
    Flare timeless;
    EXPECT_FALSE(flare_picture_span(timeless));
}

TEST(FolderPictures, OneJobOrThreeGiveTheSamePicturesAsSeparateRuns) {
    ScratchFolder folder;
    const std::vector<std::string> days = {"LSAMA-Tunisia_271_NAA_2014-10-22T00.00.00.txt",
                                           "LSAMA-Tunisia_271_GBZ_2014-10-22T00.00.00.txt",
                                           "LSAMA-Tunisia_271_DHO_2014-10-22T00.00.00.txt"};
    for (const std::string& day : days)
        write_file_bytes(day, read_gzip_bytes(test_data("clock/" + day + ".gz")));
    Options options = picture_options("one/", days[0]);
    options.recordings = days;
    options.jobs = 1;
    ASSERT_EQ(write_batch_picture(options), 0);
    options.picture_path = "three/";
    options.jobs = 3;
    ASSERT_EQ(write_batch_picture(options), 0);
    for (const std::string& day : days) {
        std::string name = std::filesystem::path(day).stem().string() + ".png";
        std::string one = read_file_bytes("one/" + name);
        ASSERT_FALSE(one.empty()) << name;
        EXPECT_EQ(read_file_bytes("three/" + name), one) << name;
        // A run of --png of its own draws the same pixels.
        ASSERT_EQ(write_batch_picture(picture_options("alone.png", day)), 0);
        std::optional<PictureRead> alone = read_palette_png("alone.png");
        std::optional<PictureRead> in_folder = read_palette_png("one/" + name);
        ASSERT_TRUE(alone && in_folder) << name;
        EXPECT_EQ(in_folder->pixels, alone->pixels) << name;
        // A new file's mode, as the single picture gets (not the temporary file's 0600).
        EXPECT_EQ(std::filesystem::status("one/" + name).permissions(),
                  std::filesystem::status("alone.png").permissions())
            << name;
    }
    // No temporary file is left beside the pictures.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("three"))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 3);
}

// Why a picture was not written reads in the order of the recordings, also
// when a slow one comes first and the threads finish the others before it.
TEST(FolderPictures, TheLinesOnStderrComeInTheOrderOfTheRecordings) {
    ScratchFolder folder;
    std::string zeros;  // a long file whose levels are all 0, refused only once read
    for (int i = 0; i < 1500000; ++i) zeros += std::to_string(i) + " 0\n";
    write_file_bytes("zeros.txt", zeros);
    write_file_bytes("blank.txt", "\n");
    write_file_bytes("good.txt", "10 1\r\n11 2\r\n12 4\r\n");
    write_file_bytes("empty.txt", "");
    Options options = picture_options("out/", "zeros.txt");
    options.recordings = {"zeros.txt", "blank.txt", "good.txt", "missing.txt", "empty.txt"};
    options.jobs = 3;
    testing::internal::CaptureStderr();
    EXPECT_EQ(write_batch_picture(options), kExitUsage);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "sid-analysis: zeros.txt: The largest level is 0, so the levels cannot be scaled: "
              "recording not loaded.\n"
              "sid-analysis: blank.txt: The file holds no complete sample: nothing loaded.\n"
              "sid-analysis: missing.txt: No such file: recording not loaded.\n"
              "sid-analysis: empty.txt: File is empty: nothing loaded.\n");
    EXPECT_TRUE(read_palette_png("out/good.png"));
}

}  // namespace

namespace {

TEST(PictureSeriesOptions, AFolderTakesSeveralRecordingsAndJobsTheOthersDoNot) {
    ParsedCommandLine folder = parse_command_line({"--png", "out/", "--jobs", "3", "a", "b", "c"});
    ASSERT_EQ(folder.error, "");
    EXPECT_EQ(folder.options.recording_name, "a");
    EXPECT_EQ(folder.options.recordings, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(folder.options.jobs, 3);
    ParsedCommandLine span = parse_command_line({"--quiet-span", "14", "a"});
    ASSERT_EQ(span.error, "");
    EXPECT_EQ(span.options.quiet_span_days, 14);
    struct Fault {
        std::vector<std::string> arguments;
        std::string error_start;
    };
    const Fault faults[] = {
        {{"--png", "out.png", "a", "b"}, "one recording at a time"},
        {{"--png", "out.png", "--jobs", "2", "a"},
         "--jobs goes only with --events or --png OUTDIR/"},
        {{"--png", "out/", "--each-flare", "a"}, "--each-flare, --each-event and --paths want"},
        {{"--each-flare", "a"}, "--each-flare, --each-event and --paths go only with --png"},
        {{"--png", "out/", "--jobs", "0", "a"}, "--jobs wants a number of threads"},
        {{"--quiet-span", "0", "a"}, "--quiet-span wants a number of days"},
        {{"--quiet-span", "x7", "a"}, "--quiet-span wants a number of days"},
    };
    for (const Fault& fault : faults)
        EXPECT_EQ(parse_command_line(fault.arguments).error.rfind(fault.error_start, 0), 0u)
            << fault.arguments.back() << ": " << parse_command_line(fault.arguments).error;
}

}  // namespace

namespace {

TEST(EventPictures, EachProposalOfTheFinderGetsAPictureNamedByItsBegin) {
    ScratchFolder folder;
    const std::string day = "LSAMA-Tunisia_271_NAA_2014-10-22T00.00.00.txt";
    write_file_bytes(day, read_gzip_bytes(test_data("clock/" + day + ".gz")));
    Options options = picture_options("out.png", day);
    options.each_event = true;
    testing::internal::CaptureStderr();
    ASSERT_EQ(write_batch_picture(options), 0);
    std::string said = testing::internal::GetCapturedStderr();
    // The X1.6 flare's disturbance, which began at 14:02 on the flux's clock,
    // is among the proposals: a picture named by a begin near it.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().extension() == ".png" && entry.path().filename() != "out.png")
            names.push_back(entry.path().filename().string());
    ASSERT_FALSE(names.empty()) << said;
    bool near_the_flare = false;
    for (const std::string& name : names) {
        ASSERT_EQ(name.rfind("out_", 0), 0u) << name;
        int minutes = std::stoi(name.substr(4, 2)) * 60 + std::stoi(name.substr(6, 2));
        near_the_flare |= std::abs(minutes - (14 * 60 + 2)) <= 15;
        EXPECT_NE(said.find(name + ": proposed event " + name.substr(4, 4)), std::string::npos)
            << said;
    }
    EXPECT_TRUE(near_the_flare) << said;
    // Exactly the events that --events lists: one picture per CSV row, named
    // by its begin.
    std::string lines, problem;
    ASSERT_TRUE(recording_event_lines(day, false, {}, lines, problem)) << problem;
    std::vector<std::string> listed;
    for (std::size_t at = 0; at < lines.size();) {
        std::size_t end = lines.find('\n', at);
        std::string row = lines.substr(at, end - at);
        at = end + 1;
        std::size_t third = row.find(',', row.find(',', row.find(',') + 1) + 1);
        listed.push_back("out_" + row.substr(third + 1, 4) + ".png");
    }
    std::sort(names.begin(), names.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(names, listed) << lines;
}

}  // namespace
