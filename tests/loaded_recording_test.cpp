// What is loaded, and where it lies: every key that looks beside the loaded
// recording (the guides' flare list and flux, the picture, the day keys, the
// quiet-day curve) and the batch outputs look in the folder the recording was
// opened from, whatever its name's characters, and a load that was refused
// changes none of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/batch_picture.h"
#include "app/events_batch.h"
#include "app/options.h"
#include "test_support.h"

namespace {

constexpr std::string_view kStartUp = "\nnaa\n\n2014\n10\n27\n";

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

std::string shared_day() {
    return read_gzip_bytes(test_data("LSAMA-Tunisia_271_NAA_2014-10-27T00.00.00.txt.gz"));
}

// The shared day with every date moved to the 28th: the next day of the path.
std::string next_day() {
    return replaced(shared_day(), "2014-10-27", "2014-10-28");
}

// The shared day in the folder (a UTF-8 name, as the file system holds it),
// with its flare list and its X-ray flux beside it.
void write_day_folder(const std::string& folder, bool with_next_day = false) {
    std::filesystem::create_directory(folder);
    write_file_bytes(folder + "/day.txt", shared_day());
    write_file_bytes(folder + "/20141027events.txt",
                     read_file_bytes(test_data("flares/20141027events.txt")));
    write_file_bytes(folder + "/20141027_Gp_xr_5m.txt",
                     read_gzip_bytes(test_data("20141027_Gp_xr_5m.txt.gz")));
    if (with_next_day) write_file_bytes(folder + "/day2.txt", next_day());
}

std::string row_24(const Canvas& page) {
    std::string row = read_text_row(page, 24);
    return row.substr(0, row.find_last_not_of(' ') + 1);
}

// The keys that look beside the loaded recording, and what each must find.
struct BesideKeys {
    const char* keys;
    const char* found;  // row 24 after them starts so
};

constexpr BesideKeys kBesideKeys[] = {
    {"g", "20141027events.txt: "},
    {"gu", "X-ray flux: GOES-15"},
    {"i", "Picture saved as "},
    {"]", "From the file: "},  // the next day loaded, with its notes
};

// A folder named in letters outside ASCII, typed in the screen's code page
// as the window types them: the guides, the flux, the picture and the day
// keys find the folder as they do one named in ASCII.
TEST(LoadedRecording, AFolderNamedOutsideAsciiIsTheFolderOfTheKeysThatLookBesideIt) {
    const std::string utf8_folder =
        "Donn\xc3\xa9"
        "es";
    const std::string typed_folder =
        "Donn\x82"
        "es";
    for (const BesideKeys& c : kBesideKeys) {
        SCOPED_TRACE(c.keys);
        std::string said[2];
        for (int i = 0; i < 2; ++i) {
            ScratchFolder scratch;
            std::string folder = i == 0 ? "ascii" : utf8_folder;
            std::string typed = i == 0 ? "ascii" : typed_folder;
            bool day_key = std::string(c.keys) == "]";
            write_day_folder(folder, day_key);
            std::string script = std::string(kStartUp) + "n" + typed + "/day.txt\n" + c.keys;
            HeadlessRun run = run_headless(script);
            said[i] = replaced(row_24(run.last_page()), typed, "FOLDER");
            EXPECT_EQ(said[i].rfind(c.found, 0), 0u) << said[i];
            if (std::string(c.keys) == "i") {
                EXPECT_TRUE(std::filesystem::exists(folder + "/day_20141027.png"));
            }
            if (day_key) {
                EXPECT_EQ(cells_text(run.last_grid(), 8, 18, 23),
                          (typed + "/day2.txt").append(23 - typed.size() - 9, ' '));
            }
        }
        EXPECT_EQ(said[1], said[0]);
    }
}

// The picture and the listing of events take the name as the file system
// spells it: the flare list beside the recording is found there too.
TEST(LoadedRecording, TheBatchOutputsLookInAFolderNamedOutsideAscii) {
    const std::string folders[] = {"ascii",
                                   "Donn\xc3\xa9"
                                   "es"};
    std::string said[2], listed[2];
    for (int i = 0; i < 2; ++i) {
        ScratchFolder scratch;
        write_day_folder(folders[i]);
        Options options;
        options.action = Action::write_picture;
        options.recording_name = folders[i] + "/day.txt";
        options.picture_path = "day.png";
        options.guides_on = true;
        testing::internal::CaptureStderr();
        ASSERT_EQ(write_batch_picture(options), 0);
        said[i] = replaced(testing::internal::GetCapturedStderr(), folders[i], "FOLDER");
        // A day on which the finder proposes events with the list's flares.
        write_file_bytes(
            folders[i] + "/nsy.txt",
            read_gzip_bytes(test_data("clock/LSAMA-Tunisia_271_NSY_2014-10-27T00.00.00.txt.gz")));
        std::string problem;
        ASSERT_TRUE(recording_event_lines(folders[i] + "/nsy.txt", false, {}, listed[i], problem))
            << problem;
        listed[i] = replaced(listed[i], folders[i], "FOLDER");
    }
    EXPECT_NE(said[0].find("20141027events.txt: "), std::string::npos) << said[0];
    EXPECT_EQ(said[1], said[0]);
    EXPECT_NE(listed[0].find(",X2.0,"), std::string::npos) << listed[0];
    EXPECT_EQ(listed[1], listed[0]);
}

// After N of a file that is refused (a flare list), the earlier recording
// stays on the plot, and every key that looks beside it finds what it found
// before the refused load, as if that load had never been tried.
TEST(LoadedRecording, ARefusedLoadLeavesTheLoadedRecordingsFolderToEveryKey) {
    const std::string loaded = std::string(kStartUp) + "nrec/day.txt\n";
    const std::string refused = "nelsewhere/list.txt\n";
    const BesideKeys cases[] = {
        {"g", "Quiet-day curve"},
        {"gu", "X-ray flux: GOES-15"},
        {"i", "Picture saved as rec/day_20141027.png"},
        {"]", ""},
        {"[", "No earlier recording of NAA than 2014-10-27 in this folder"},
    };
    for (const BesideKeys& c : cases) {
        SCOPED_TRACE(c.keys);
        std::string row[2], field[2];
        for (int i = 0; i < 2; ++i) {
            ScratchFolder scratch;
            write_day_folder("rec", true);
            std::filesystem::create_directory("elsewhere");
            write_file_bytes("elsewhere/list.txt",
                             read_file_bytes(test_data("flares/20141027events.txt")));
            std::string before = loaded + (i == 1 ? refused : "");
            HeadlessRun run = run_headless(before + c.keys);
            if (i == 1) {
                EXPECT_EQ(row_24(run.pages.at(script_keys(before).size())),
                          "This is a flare list, not a recording: nothing loaded.");
            }
            row[i] = row_24(run.last_page());
            field[i] = cells_text(run.last_grid(), 8, 18, 23);
        }
        EXPECT_EQ(row[0].rfind(c.found, 0), 0u) << row[0];
        EXPECT_EQ(row[1], row[0]);
        if (std::string(c.keys) == "]") {
            EXPECT_EQ(field[0], "rec/day2.txt           ");
            EXPECT_EQ(field[1], field[0]);
        }
    }
}

}  // namespace
