// A recording named on the command line: the start-up questions are asked
// as ever, then the recording is loaded as if N and its name had been typed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "session/load_operation.h"
#include "test_support.h"

namespace {

constexpr char kStartUp[] = "12\nkbc\n24.0\n2014\n10\n27\n";

std::string samples() {
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += std::to_string(10 + i * 0.01) + " " + std::to_string(1 + (i * 7) % 5) + "\r\n";
    return text;
}

TEST(RecordingArgument, LoadsAfterTheQuestionsExactlyAsTypedNDoes) {
    ScratchFolder folder;
    write_file_bytes("day.txt", samples());
    HeadlessRun given = run_headless(kStartUp, RunRequest{"day.txt", {}, {}, {}});
    HeadlessRun typed = run_headless(std::string(kStartUp) + "nday.txt\n");
    // The questions took the scripted answers.
    EXPECT_EQ(given.state.form.station_id, "KBC");
    EXPECT_EQ(given.state.form.date_code, "141027");
    EXPECT_EQ(given.state.loaded.table.last_index, 299);
    EXPECT_EQ(given.state.form.data_file_name, "day.txt");
    EXPECT_TRUE(given.last_page().pixels == typed.last_page().pixels)
        << "the page differs from the one of a typed N";
    // The questions were asked on the same screens, and nothing else was.
    std::size_t start_up_keys = std::string(kStartUp).size();
    ASSERT_EQ(given.pages.size(), start_up_keys + 1);
    for (std::size_t i = 0; i < start_up_keys; ++i)
        EXPECT_TRUE(given.pages[i].pixels == typed.pages[i].pixels) << "start-up key " << i;
}

TEST(RecordingArgument, NamesThatNeedQuotesOrHoldOddCharactersLoadToo) {
    ScratchFolder folder;
    // The last has a snowman, which the screen's characters lack: its bytes
    // are typed as they are.
    for (const std::string name : {"a,b.txt", " lead.txt", "trail.txt ", "snow\xe2\x98\x83.txt"}) {
        write_file_bytes(name, samples());
        HeadlessRun run = run_headless(kStartUp, RunRequest{name, {}, {}, {}});
        EXPECT_EQ(run.state.form.data_file_name, name);
        EXPECT_EQ(run.state.loaded.table.last_index, 299) << "[" << name << "]";
    }
}

// The command line gives the name in UTF-8; it is typed in the screen's code
// page, as the window types é, so the field shows it as typed and the load
// finds the file by its UTF-8 name.
TEST(RecordingArgument, ANonAsciiNameShowsAsTypedInTheWindow) {
    ScratchFolder folder;
    const std::string utf8_name = "caf\xc3\xa9 \xc3\x84\xce\xb1.txt";  // café Äα.txt
    const std::string cp437_name = "caf\x82 \x8e\xe0.txt";
    write_file_bytes(utf8_name, samples());
    HeadlessRun given = run_headless(kStartUp, RunRequest{utf8_name, {}, {}, {}});
    HeadlessRun typed = run_headless(std::string(kStartUp) + "n" + cp437_name + "\n");
    EXPECT_EQ(given.state.loaded.table.last_index, 299);
    EXPECT_EQ(given.state.form.data_file_name, cp437_name);
    EXPECT_EQ(cells_text(given.last_grid(), 8, 18, 13), cp437_name + "  ");
    EXPECT_TRUE(given.last_page().pixels == typed.last_page().pixels)
        << "the page differs from the one of the name typed in the window";
}

// The same samples with every level 5: as long as the first, so that written
// over it in place, with its time of change put back, the file keeps its
// stamp (the system's inode, size and time of change).
std::string levels_of_five() {
    std::string text = samples();
    for (std::size_t at = text.find(" "); at != std::string::npos; at = text.find(" ", at + 1))
        text[at + 1] = '5';
    return text;
}

// The start-up that reads the recording for its header (the window's) reads
// it once: the N load takes that read while the file is as it was read, and
// reads the file again once it changed.
TEST(RecordingArgument, TheLoadTakesStartUpsReadOfTheFileUntilTheFileChanges) {
    struct Case {
        bool read_before;  // read before the run, as the window's run reads it
        bool stamp_kept;   // the file written over keeps its stamp
        float first_level;
    };
    // 1 scaled by 4.9 / 5 as the file was read; 5 by 4.9 / 5 as written over it.
    const Case cases[] = {
        {false, true, 0.98f}, {true, true, 0.98f}, {false, false, 4.9f}, {true, false, 4.9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.read_before) + " " + std::to_string(c.stamp_kept));
        ScratchFolder folder;
        write_file_bytes("day.txt", samples());
        RunRequest request{"day.txt", {}, {}, {}};
        request.answers.from_recording = true;
        if (c.read_before) request.read_ahead = read_ahead("day.txt", "");
        auto changed = std::filesystem::last_write_time("day.txt");
        HeadlessRun run = run_headless(kStartUp, request, [&](std::size_t index) {
            if (index != 0) return;  // once start-up has read the header
            std::ofstream("day.txt", std::ios::in | std::ios::out | std::ios::binary)
                << levels_of_five();
            if (c.stamp_kept) std::filesystem::last_write_time("day.txt", changed);
        });
        ASSERT_EQ(run.state.loaded.table.last_index, 299);
        EXPECT_FLOAT_EQ(run.state.loaded.table.samples[0].level, c.first_level);
    }
}

TEST(RecordingArgument, AFileThatVanishedShowsFileNotFoundAsTypedNDoes) {
    ScratchFolder folder;
    HeadlessRun run = run_headless(kStartUp, RunRequest{"gone.txt", {}, {}, {}});
    EXPECT_EQ(run.state.loaded.table.last_index, 0);
    EXPECT_EQ(cells_text(run.last_grid(), 8, 18, 14), "FILE NOT FOUND");
}

}  // namespace
