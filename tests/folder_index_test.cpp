// A folder's index: its files read once while the folder stays as it was,
// read again when an entry comes or goes, a file that was no recording yet
// read again once it has grown, the index shared by threads, and a folder
// that changed a moment ago never trusted to be the one listed.
#include "session/folder_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "session/folder_recordings.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

std::string dated_day(const std::string& station, const std::string& date) {
    std::string text = "# StationID = " + station + "\n# Frequency = 24000\n";
    for (int minute = 0; minute < 120; ++minute) {
        char line[64];
        std::snprintf(line, sizeof line, "%s %02d:%02d:00, %d.5\n", date.c_str(), minute / 60,
                      minute % 60, 100 + minute);
        text += line;
    }
    return text;
}

// The folder's time set an hour back (another time each call), as an
// archive's folder that has settled: the index is kept while it holds.
void settle(const fs::path& folder) {
    static int calls = 0;
    fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1) -
                                    std::chrono::seconds(++calls));
}

// The dates of the folder's recordings, in order.
std::vector<std::string> dates_in(const fs::path& folder) {
    std::vector<std::string> dates;
    scan_folder_recordings(folder, [&](const FolderRecording& recording) {
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", recording.date.year,
                      recording.date.month, recording.date.day);
        dates.push_back(text);
    });
    std::sort(dates.begin(), dates.end());
    return dates;
}

struct Folder {
    ScratchFolder scratch;
    fs::path days = scratch.path() / "days";
    Folder() {
        fs::create_directory(days);
        write_file_bytes(days / "b.txt", dated_day("NAA", "2014-10-20"));
        write_file_bytes(days / "a.txt", dated_day("NAA", "2014-10-19"));
        write_file_bytes(days / "notes.txt", "not a recording, and never one\n");
        settle(days);
    }
};

TEST(FolderIndex, ASettledFolderIsReadOnceAndAnEntryAddedIsSeenOnceItComes) {
    Folder folder;
    FolderIndexCounts start = folder_index_counts();
    EXPECT_EQ(dates_in(folder.days), (std::vector<std::string>{"2014-10-19", "2014-10-20"}));
    FolderIndexCounts first = folder_index_counts();
    EXPECT_EQ(first.listings - start.listings, 1);
    EXPECT_EQ(first.files_read - start.files_read, 3);
    // Asked again: the same, from the index (the note, no recording, has not
    // changed since, so it is not read again either).
    EXPECT_EQ(dates_in(folder.days), (std::vector<std::string>{"2014-10-19", "2014-10-20"}));
    FolderIndexCounts again = folder_index_counts();
    EXPECT_EQ(again.listings, first.listings);
    EXPECT_EQ(again.files_read, first.files_read);
    // A new day's file changes the folder: listed again, only the new file
    // read (the others are as they were read).
    write_file_bytes(folder.days / "c.txt", dated_day("NAA", "2014-10-21"));
    settle(folder.days);
    EXPECT_EQ(dates_in(folder.days),
              (std::vector<std::string>{"2014-10-19", "2014-10-20", "2014-10-21"}));
    FolderIndexCounts after = folder_index_counts();
    EXPECT_EQ(after.listings - again.listings, 1);
    EXPECT_EQ(after.files_read - again.files_read, 1);
    // A file rewritten in place while the folder is listed again is read again.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    write_file_bytes(folder.days / "b.txt", dated_day("NAA", "2014-10-25"));
    write_file_bytes(folder.days / "d.txt", dated_day("DHO", "2014-10-21"));
    settle(folder.days);
    EXPECT_EQ(dates_in(folder.days),
              (std::vector<std::string>{"2014-10-19", "2014-10-21", "2014-10-21", "2014-10-25"}));
    // A removed one goes with the next listing.
    fs::remove(folder.days / "a.txt");
    settle(folder.days);
    EXPECT_EQ(dates_in(folder.days),
              (std::vector<std::string>{"2014-10-21", "2014-10-21", "2014-10-25"}));
}

TEST(FolderIndex, AFileThatWasNoRecordingYetIsReadAgainOnceItHasGrown) {
    Folder folder;
    write_file_bytes(folder.days / "today.txt", "# StationID = NAA\n");  // the header first
    settle(folder.days);
    EXPECT_EQ(dates_in(folder.days), (std::vector<std::string>{"2014-10-19", "2014-10-20"}));
    // The logger writes the samples into the same file: the folder's time stays.
    fs::file_time_type folder_time = fs::last_write_time(folder.days);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // another time for the file
    write_file_bytes(folder.days / "today.txt", dated_day("NAA", "2014-10-22"));
    ASSERT_EQ(fs::last_write_time(folder.days), folder_time);
    EXPECT_EQ(dates_in(folder.days),
              (std::vector<std::string>{"2014-10-19", "2014-10-20", "2014-10-22"}));
}

TEST(FolderIndex, AFolderChangedAMomentAgoIsListedAndReadAtEveryAsking) {
    Folder folder;
    write_file_bytes(folder.days / "c.txt", dated_day("NAA", "2014-10-21"));  // the folder: now
    FolderIndexCounts start = folder_index_counts();
    EXPECT_EQ(dates_in(folder.days).size(), 3u);
    EXPECT_EQ(dates_in(folder.days).size(), 3u);
    FolderIndexCounts end = folder_index_counts();
    EXPECT_EQ(end.listings - start.listings, 2);
    // Nothing is kept of such a listing: its files are read for each asking,
    // not into an index.
    EXPECT_EQ(end.files_read - start.files_read, 0);
}

TEST(FolderIndex, ThreadsAskingAtOnceShareOneListingAndEachFileIsReadOnce) {
    Folder folder;
    for (int day = 1; day <= 30; ++day) {
        char date[16];
        std::snprintf(date, sizeof date, "2014-11-%02d", day);
        write_file_bytes(folder.days / (std::string(date) + ".txt"), dated_day("GBZ", date));
    }
    settle(folder.days);
    FolderIndexCounts start = folder_index_counts();
    std::vector<std::vector<std::string>> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = dates_in(folder.days); });
    for (std::thread& thread : threads) thread.join();
    FolderIndexCounts end = folder_index_counts();
    for (const std::vector<std::string>& dates : seen) {
        EXPECT_EQ(dates.size(), 32u);
        EXPECT_EQ(dates, seen.front());
    }
    EXPECT_EQ(end.listings - start.listings, 1);
    EXPECT_EQ(end.files_read - start.files_read, 33);  // one thread reads, the others wait
}

TEST(FolderIndex, TextsAreKeptByKindAndTheFilesOfOneTextComeInNameOrder) {
    Folder folder;
    int worked_out = 0;
    auto first_line = [&](const fs::path& file) {
        ++worked_out;
        std::string bytes = read_file_bytes(file);
        return bytes.substr(0, bytes.find('\n'));
    };
    EXPECT_EQ(indexed_files_with_text(folder.days, "first line", first_line, "# StationID = NAA"),
              (std::vector<fs::path>{folder.days / "a.txt", folder.days / "b.txt"}));
    EXPECT_EQ(worked_out, 3);
    EXPECT_EQ(indexed_text(folder.days / "notes.txt", "first line", first_line),
              "not a recording, and never one");
    EXPECT_EQ(worked_out, 3);  // kept
    EXPECT_EQ(
        indexed_text(folder.days / "notes.txt", "size",
                     [](const fs::path& file) { return std::to_string(fs::file_size(file)); }),
        "31");
    // A file the folder does not hold is read for each asking.
    write_file_bytes(folder.scratch.path() / "elsewhere.txt", "# StationID = DHO\n");
    EXPECT_EQ(indexed_text(folder.scratch.path() / "elsewhere.txt", "first line", first_line),
              "# StationID = DHO");
    EXPECT_EQ(worked_out, 4);
}

}  // namespace
