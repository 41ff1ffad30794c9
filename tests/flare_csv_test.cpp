// CSV flare lists: read by their heading's names in any order (a cut-out of
// a real list whose rows carry an unnamed row number), found by their names
// or named by the user, and every list file read as what it holds: a CSV
// list under the day's event list's name says so, a file that holds no list
// says what it is instead of "0 flares".
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "common/flare_list_heading.h"
#include "flares/csv_flare_list.h"
#include "flares/flare_day.h"
#include "recording/not_recording.h"
#include "recording/recording_file.h"
#include "session/load_message.h"
#include "test_support.h"

namespace {

const FlareDate kDay{2014, 10, 22};

std::string cut_out() {
    return read_file_bytes(test_data("flares/flarelist-2014-10-20-to-27.csv"));
}

std::string times_of(const Flare& f) {
    auto text = [](const std::optional<FlareTime>& t) { return t ? t->text : "////"; };
    return f.class_text + " " + text(f.begin) + " " + text(f.max) + " " + text(f.end);
}

TEST(FlareListHeading, TheColumnsAreFoundByTheirNamesInAnyOrder) {
    struct Case {
        const char* line;
        std::optional<FlareListHeading> heading;  // date, start, max, end, class, cells
    };
    const Case cases[] = {
        {"date,event_no,start_time,max_time,end_time,goes_sat,goes_channel,goes_class_ind,"
         "goes_class,integrated_flux,noaa_ar,ts",
         FlareListHeading{0, 2, 3, 4, 8, 12}},
        {"Class, Peak, End, Begin, Date", FlareListHeading{4, 3, 1, 2, 0, 5}},
        {"event_date,tstart,tmax,tend,xray_class", FlareListHeading{0, 1, 2, 3, 4, 5}},
        {"max_flux,date,start,max,end,class", FlareListHeading{1, 2, 3, 4, 5, 6}},
        {"date,start,max,end", std::nullopt},  // no class
        {"Date and Time,NAA,NLK", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<FlareListHeading> heading = read_flare_list_heading(c.line);
        ASSERT_EQ(heading.has_value(), c.heading.has_value()) << c.line;
        if (!heading) continue;
        EXPECT_EQ(heading->date, c.heading->date) << c.line;
        EXPECT_EQ(heading->start, c.heading->start) << c.line;
        EXPECT_EQ(heading->max, c.heading->max) << c.line;
        EXPECT_EQ(heading->end, c.heading->end) << c.line;
        EXPECT_EQ(heading->flare_class, c.heading->flare_class) << c.line;
        EXPECT_EQ(heading->cells, c.heading->cells) << c.line;
    }
}

// The real list's rows carry a row number before the named cells.
TEST(CsvFlareList, TheDaysFlaresOfARealListWithItsUnnamedLeadingColumn) {
    FlareListRead read = read_csv_flare_list(cut_out(), kDay);
    ASSERT_EQ(read.flares.size(), 8u);
    EXPECT_EQ(read.skipped_lines, 0);
    EXPECT_FALSE(read.other_day);
    EXPECT_EQ(times_of(read.flares[0]), "M8.7 0116 0159 0228");
    EXPECT_EQ(times_of(read.flares[4]), "X1.6 1402 1428 1450");
    EXPECT_EQ(read.flares[4].class_letter, 'X');
    EXPECT_DOUBLE_EQ(read.flares[4].max->hours, 14 + 28 / 60.0);
    // A day before the list's first is another day's list; a day within its
    // weeks without a flare is that day's list without any.
    FlareListRead before = read_csv_flare_list(cut_out(), {2014, 10, 19});
    EXPECT_TRUE(before.flares.empty());
    EXPECT_EQ(before.other_day, "covers 2014-10-20 to 2014-10-27");
}

TEST(CsvFlareList, TimesOfSeveralFormsTheNextDayAndBrokenRows) {
    const std::string list =
        "Class,Date,Start,Peak,End\n"
        "M1.0,2014-10-22,13:58,14:05:30,14:20\n"
        "C2.0,2014/10/22,2350,0005,0020\n"
        "C3.0,20141022,2014-10-22T23:55:00Z,2014-10-23T00:10:00Z,////\n"
        "B1.0,2014-10-22,,0900,\n"
        "Q1.0,2014-10-22,1000,1010,1020\n"   // no class
        "C1.0,2014-10-22,10h00,1010,1020\n"  // no time
        "C1.0,2014-13-22,1000,1010,1020\n"   // no date
        "C1.0,2014-10-22\n"                  // cut short
        "C9.9,2014-10-21,1000,1010,1020\n";  // another day
    FlareListRead read = read_csv_flare_list(list, kDay);
    ASSERT_EQ(read.flares.size(), 4u);
    EXPECT_EQ(times_of(read.flares[0]), "M1.0 1358 1405 1420");
    EXPECT_DOUBLE_EQ(read.flares[1].max->hours, 24 + 5 / 60.0);
    EXPECT_DOUBLE_EQ(read.flares[1].end->hours, 24 + 20 / 60.0);
    EXPECT_DOUBLE_EQ(read.flares[2].max->hours, 24 + 10 / 60.0);
    EXPECT_FALSE(read.flares[2].end);
    EXPECT_EQ(times_of(read.flares[3]), "B1.0 //// 0900 ////");
    EXPECT_EQ(read.skipped_lines, 4);
    ASSERT_TRUE(read.first_problem);
    EXPECT_EQ(first_problem_text(read), "line 6: the class \"Q1.0\" cannot be read");
    FlareListRead headless = read_csv_flare_list("M1.0,2014-10-22,1358,1405,1420\n", kDay);
    EXPECT_TRUE(headless.flares.empty());
    EXPECT_EQ(first_problem_text(headless),
              "line 1 names no date, start, max, end and class columns");
}

// Beside the recording or in the current folder, a CSV list is found by a
// name that holds "flare" and ends in ".csv"; a file of an event list's
// name is read as what it holds.
TEST(FlareDay, ListsAreFoundByTheirNamesAndReadAsWhatTheyHold) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::size_t flares;
        std::string message;
    };
    const Case cases[] = {
        {"a CSV list by its name",
         {{"swpc_FlareList_2014.CSV", cut_out()}},
         8,
         "swpc_FlareList_2014.CSV: 8 flares"},
        {"a CSV list as the event list",
         {{"20141022events.txt", cut_out()}},
         8,
         "20141022events.txt (a CSV flare list): 8 flares"},
        {"something else as the event list, a CSV list behind it",
         {{"20141022events.txt", "hello\n"}, {"flares.csv", cut_out()}},
         8,
         "flares.csv: 8 flares"},
        {"something else alone",
         {{"20141022events.txt", "# Site = X\n2014-10-22 00:00:00, 1\n"}},
         0,
         "20141022events.txt holds no flare list (it begins \"# Site = X\")"},
        {"an empty event list", {{"20141022events.txt", ""}}, 0, "20141022events.txt is empty"},
        {"a CSV list of other days",
         {{"old-flares.csv", "date,start,max,end,class\n20130101,1000,1010,1020,C1.0\n"}},
         0,
         "old-flares.csv is not the list of 2014-10-22 (covers 2013-01-01 to 2013-01-01)"},
        {"a CSV file of another name",
         {{"list.csv", cut_out()}},
         0,
         "No flare list for 2014-10-22 (20141022events.txt or goes-xrs-report_2014.txt)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        for (const auto& [name, bytes] : c.files) write_file_bytes(name, bytes);
        FlareDay day = read_flare_day(kDay, {"."});
        EXPECT_EQ(day.flares.size(), c.flares);
        EXPECT_EQ(day.message, c.message);
    }
}

// A list the user names is the only one read, whatever its name.
TEST(FlareDay, ANamedListIsReadAsWhatItHoldsAndNoneOther) {
    ScratchFolder folder;
    write_file_bytes("20141022events.txt", read_file_bytes(test_data("flares/20141022events.txt")));
    write_file_bytes("mine.txt", cut_out());
    FlareDay named = read_flare_day(kDay, {"."}, "mine.txt");
    EXPECT_EQ(named.flares.size(), 8u);
    EXPECT_EQ(named.message, "mine.txt: 8 flares");
    FlareDay missing = read_flare_day(kDay, {"."}, "none.csv");
    EXPECT_TRUE(missing.flares.empty());
    EXPECT_EQ(missing.message, "none.csv is not there");
}

// Loaded as a recording, a CSV flare list is refused as what it is.
TEST(CsvFlareList, LoadedAsARecordingItIsRefusedAsAFlareList) {
    SampleTable table;
    RecordingLoad load = load_recording_bytes(cut_out(), table);
    EXPECT_EQ(load.read.not_recording, NotRecording::flare_list);
    EXPECT_EQ(load_message(load), "This is a flare list, not a recording: nothing loaded.");
    EXPECT_EQ(not_recording_kind({"Class, Peak, End, Begin, Date", "X1.0,1200,1230,1150,20141022"}),
              NotRecording::flare_list);
}

}  // namespace
