// The batch picture in the program's own process: the bare page option, and
// the faults. (program_process_test.cpp decodes the 4:3 picture of the real
// program and compares it with the headless page.)
#include "app/batch_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "picture/png_read.h"
#include "test_support.h"

namespace {

std::string samples() {
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += std::to_string(8 + i * 0.02) + " " + std::to_string(1 + (i * 3) % 7) + "\r\n";
    return text;
}

Options picture_options(const std::string& path) {
    Options options;
    options.action = Action::write_picture;
    options.recording_name = "day.txt";
    options.picture_path = path;
    options.year = "2014";
    options.month = "10";
    options.day = "27";
    options.station_id = "naa";
    return options;
}

// Observer and frequency by default, then the station and the date, then N.
constexpr char kTypedKeys[] = "\nnaa\n\n2014\n10\n27\nnday.txt\n";

TEST(BatchPicture, ThePageOptionGivesTheBarePage) {
    ScratchFolder folder;
    write_file_bytes("day.txt", samples());
    Options options = picture_options("page.png");
    options.picture_shape = PictureShape::page;
    ASSERT_EQ(write_batch_picture(options), 0);
    const Canvas page = run_headless(kTypedKeys).last_page();
    std::optional<PictureRead> picture = read_palette_png("page.png");
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width_px, 640);
    ASSERT_EQ(picture->height_px, 350);
    EXPECT_TRUE(std::equal(page.pixels.begin(), page.pixels.end(), picture->pixels.begin()));
    EXPECT_EQ(cells_text(read_text_grid(page), 5, 26, 3), "NAA");  // the answers were typed
}

TEST(BatchPicture, ARecordingThatDoesNotLoadWritesNoPictureAndSaysWhy) {
    ScratchFolder folder;
    write_file_bytes("day.txt", "0 0\r\n1 0\r\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(write_batch_picture(picture_options("day.png")), kExitUsage);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("sid-analysis: day.txt: ", 0), 0u) << said;
    EXPECT_NE(said.find("not loaded"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    EXPECT_FALSE(std::filesystem::exists("day.png"));
}

TEST(BatchPicture, ALoadThatWarnsStillDrawsAndPassesTheWarningOn) {
    ScratchFolder folder;
    write_file_bytes("day.txt", samples() + "9.5");  // an odd number of fields
    testing::internal::CaptureStderr();
    EXPECT_EQ(write_batch_picture(picture_options("day.png")), 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("sid-analysis: day.txt: The data end inside a sample", 0), 0u) << said;
    EXPECT_TRUE(std::filesystem::exists("day.png"));
}

TEST(BatchPicture, APictureThatCannotBeWrittenIsAFault) {
    ScratchFolder folder;
    write_file_bytes("day.txt", samples());
    testing::internal::CaptureStderr();
    EXPECT_EQ(write_batch_picture(picture_options("no/such/folder.png")), kExitUsage);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "sid-analysis: cannot write no/such/folder.png: No such file or directory\n");
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        files += !entry.is_directory();
    EXPECT_EQ(files, 1u) << "only the recording: no picture, no report";
}

}  // namespace
