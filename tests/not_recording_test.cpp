// Files that are no recording are refused with the reason on row 24, and the
// recording loaded before stays; the older formats still read what they read.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/batch_picture.h"
#include "picture/png_file.h"
#include "recording/recording_file.h"
#include "screen/message_row.h"
#include "session/load_message.h"
#include "test_support.h"

namespace {

std::string pairs_day() {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += std::to_string(10 + i * 0.01) + " " + std::to_string(1 + i % 5) + "\r\n";
    return text;
}

struct Case {
    const char* what;
    std::string bytes;
    const char* message;
};

std::vector<Case> not_recordings() {
    std::vector<unsigned char> png = page_png(Canvas{});
    return {
        {"X-ray flux list", read_gzip_bytes(test_data("20141027_Gp_xr_5m.txt.gz")),
         "This is an X-ray flux list, not a recording: nothing loaded."},
        {"X-ray flux as JSON",
         "[{\"time_tag\": \"2014-10-27T00:00:00Z\", \"satellite\": 15, \"flux\": 4.38e-06, "
         "\"energy\": \"0.1-0.8nm\"}]\n",
         "This is an X-ray flux list, not a recording: nothing loaded."},
        {"edited events list", read_file_bytes(test_data("flares/20141027events.txt")),
         "This is a flare list, not a recording: nothing loaded."},
        {"yearly flare report",
         read_file_bytes(test_data("flares/goes-xrs-report_2014-excerpt.txt")),
         "This is a flare list, not a recording: nothing loaded."},
        {"flare list CSV",
         "date,event_no,start_time,max_time,end_time,goes_sat,goes_channel,goes_class_ind,"
         "goes_class,integrated_flux,noaa_ar,ts\n"
         "5918,20141016,2150,0731,0737,0747,G15,1-8A,C,C7.7,5.1E-03,12192,201410160731\n",
         "This is a flare list, not a recording: nothing loaded."},
        {"PNG picture", std::string(png.begin(), png.end()),
         "This is a picture, not a recording: nothing loaded."},
        {"JPEG picture", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11),
         "This is a picture, not a recording: nothing loaded."},
        {"gzip file", read_file_bytes(test_data("20141027_Gp_xr_5m.txt.gz")),
         "This is a compressed file, not a recording: unpack it first. Nothing loaded."},
        {"zip file", std::string("PK\x03\x04\x14\x00\x00\x00", 8),
         "This is a compressed file, not a recording: unpack it first. Nothing loaded."},
        {"table without times", "name,city,value\nnaa,cutler,24.0\ndho,rhauderfehn,23.4\n",
         "This is a table whose columns hold no times, not a recording: nothing loaded."},
        {"table of dates", "Date,Level\n2014-10-22,5\n2014-10-23,6\n",
         "This is a table whose columns hold no times, not a recording: nothing loaded."},
    };
}

TEST(NotRecording, EachIsRefusedWithItsReasonAndTheTableUntouched) {
    ScratchFolder folder;
    auto table = std::make_unique<SampleTable>();
    for (const Case& c : not_recordings()) {
        write_file_bytes("file", c.bytes);
        table->samples[0] = {1.5f, 2.5f};
        RecordingLoad load = load_recording_file("file", *table);
        EXPECT_EQ(load.outcome, RecordingOutcome::refused) << c.what;
        EXPECT_EQ(load_message(load), c.message) << c.what;
        EXPECT_TRUE(load.table_untouched) << c.what;
        EXPECT_EQ(table->samples[0].time, 1.5f) << c.what;
    }
}

TEST(NotRecording, TheOlderFormatsReadWhatTheyReadBefore) {
    ScratchFolder folder;
    auto table = std::make_unique<SampleTable>();
    const std::pair<const char*, int16_t> kRecordings[] = {
        {"12:00:00   2.5\r\n12:00:10   2.51\r\n12:00:20   2.63\r\n", 2},
        {"12.0 2.5\r\n12.002778 2.51\r\n12.005556,2.63\r\n", 2},
        {"Time Level\r\n12.0 2.5\r\n12.5 3.0\r\n", 2},          // the heading is sample (0, 0)
        {"Time,Level\r\n12.0,2.5\r\n12.5,3.0\r\n", 2},          // a table whose rows hold times
        {"Time,Level\r\n12:00:00,2.5\r\n12:30:00,3.0\r\n", 2},  // clock times in a table
        {"Seconds,Level\r\n43200,2.5\r\n43210,3.0\r\n", 2},     // numbers, if not hours
    };
    for (const auto& [text, last_index] : kRecordings) {
        write_file_bytes("day.txt", text);
        RecordingLoad load = load_recording_file("day.txt", *table);
        EXPECT_EQ(load.outcome, RecordingOutcome::loaded) << text;
        EXPECT_EQ(table->last_index, last_index) << text;
    }
}

TEST(NotRecording, TheScreenSaysWhyAndKeepsTheLoadedRecording) {
    ScratchFolder folder;
    write_file_bytes("day.txt", pairs_day());
    write_file_bytes("xray.txt", read_gzip_bytes(test_data("20141027_Gp_xr_5m.txt.gz")));
    HeadlessRun run = run_headless(std::string(kDefaultStartUp) + "nday.txt\nnxray.txt\n");
    EXPECT_EQ(run.state.loaded.table.last_index, 199);
    EXPECT_EQ(read_text_row(run.last_page(), kMessageRow),
              "This is an X-ray flux list, not a recording: nothing loaded.                    ");
    // The plot of the recording is still drawn, cursor and all.
    const Canvas& before = run.pages[run.pages.size() - 10];
    EXPECT_TRUE(std::equal(before.pixels.begin() + 176 * kPageWidth_px,
                           before.pixels.begin() + 287 * kPageWidth_px,
                           run.last_page().pixels.begin() + 176 * kPageWidth_px));
}

TEST(NotRecording, TheBatchPictureEndsWithStatusTwoAndTheReason) {
    ScratchFolder folder;
    write_file_bytes("xray.txt", read_gzip_bytes(test_data("20141027_Gp_xr_5m.txt.gz")));
    Options options;
    options.action = Action::write_picture;
    options.recording_name = "xray.txt";
    options.picture_path = "xray.png";
    testing::internal::CaptureStderr();
    EXPECT_EQ(write_batch_picture(options), kExitUsage);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "sid-analysis: xray.txt: This is an X-ray flux list, not a recording: nothing "
              "loaded.\n");
    EXPECT_FALSE(std::filesystem::exists("xray.png"));
}

}  // namespace
