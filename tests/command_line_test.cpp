// Reading the command line: each row a command line and what it means, or
// the start of the fault it is refused with.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/options.h"
#include "test_support.h"

namespace {

struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::string recording;
    std::string picture;
    std::string year_month_day;  // year|month|day
    std::string station;
    PictureShape shape;
    std::string error_start;  // empty: accepted
};

const Case kCases[] = {
    {{}, Action::open_window, "", "", "||", "", PictureShape::four_by_three, ""},
    {{"day.txt"}, Action::open_window, "day.txt", "", "||", "", PictureShape::four_by_three, ""},
    {{"--help", "day.txt"}, Action::show_help, "", "", "||", "", PictureShape::four_by_three, ""},
    {{"day.txt", "-h"},
     Action::show_help,
     "day.txt",
     "",
     "||",
     "",
     PictureShape::four_by_three,
     ""},
    {{"--version", "--bogus"},
     Action::show_version,
     "",
     "",
     "||",
     "",
     PictureShape::four_by_three,
     ""},
    {{"--png", "out.png", "day.txt"},
     Action::write_picture,
     "day.txt",
     "out.png",
     "||",
     "",
     PictureShape::four_by_three,
     ""},
    {{"day.txt", "--png=out.png", "--date", "2014-10-27", "--station=NAA", "--page"},
     Action::write_picture,
     "day.txt",
     "out.png",
     "2014|10|27",
     "NAA",
     PictureShape::page,
     ""},
    {{"--png", "o.png", "--date=2024-02-29", "--", "--day.txt"},
     Action::write_picture,
     "--day.txt",
     "o.png",
     "2024|02|29",
     "",
     PictureShape::four_by_three,
     ""},
    {{"-"}, Action::open_window, "-", "", "||", "", PictureShape::four_by_three, ""},
    {{"a, b.txt"}, Action::open_window, "a, b.txt", "", "||", "", PictureShape::four_by_three, ""},
    // Refused.
    {{"--bogus"}, Action::open_window, "", "", "", "", {}, "unknown option '--bogus'"},
    {{"-x", "day.txt"}, Action::open_window, "", "", "", "", {}, "unknown option '-x'"},
    {{"--bogus", "--help"}, Action::open_window, "", "", "", "", {}, "unknown option"},
    {{"a.txt", "b.txt"}, Action::open_window, "", "", "", "", {}, "one recording at a time"},
    {{""}, Action::open_window, "", "", "", "", {}, "the recording's name is empty"},
    {{"--png"}, Action::open_window, "", "", "", "", {}, "--png needs a value"},
    {{"--png="}, Action::open_window, "", "", "", "", {}, "--png needs a value"},
    {{"--png", "out.png"}, Action::open_window, "", "", "", "", {}, "--png needs a RECORDING"},
    {{"--page=yes"}, Action::open_window, "", "", "", "", {}, "--page takes no value"},
    {{"--date", "2014-10-27", "day.txt"},
     Action::open_window,
     "",
     "",
     "",
     "",
     {},
     "--date, --station and --page go only with --png"},
    {{"--page", "day.txt"}, Action::open_window, "", "", "", "", {}, "--date, --station"},
    {{"--png", "o.png", "--date", "2014-02-30", "d.txt"},
     Action::open_window,
     "",
     "",
     "",
     "",
     {},
     "--date wants a day of the calendar"},
    {{"--png", "o.png", "--date", "2014-13-01", "d.txt"},
     Action::open_window,
     "",
     "",
     "",
     "",
     {},
     "--date wants"},
    {{"--png", "o.png", "--date", "14-10-27", "d.txt"},
     Action::open_window,
     "",
     "",
     "",
     "",
     {},
     "--date wants"},
    {{"--png", "o.png", "--date", "2014-1O-27", "d.txt"},
     Action::open_window,
     "",
     "",
     "",
     "",
     {},
     "--date wants"},
    {{"--png", "o.png", "--station", "a,\"b", "d.txt"},
     Action::open_window,
     "",
     "",
     "",
     "",
     {},
     "--station cannot take"},
    {{"say \"a,b\".txt"}, Action::open_window, "", "", "", "", {}, "the name 'say"},
    {{"tab\x01.txt"}, Action::open_window, "", "", "", "", {}, "the name"},
    {{std::string(256, 'a')}, Action::open_window, "", "", "", "", {}, "the name"},
};

TEST(CommandLine, EachLineMeansWhatItSaysOrIsRefusedWithTheFault) {
    for (const Case& c : kCases) {
        std::string line;
        for (const std::string& a : c.arguments) line += "[" + a.substr(0, 20) + "] ";
        ParsedCommandLine parsed = parse_command_line(c.arguments);
        if (!c.error_start.empty()) {
            EXPECT_EQ(parsed.error.substr(0, c.error_start.size()), c.error_start) << line;
            continue;
        }
        ASSERT_EQ(parsed.error, "") << line;
        const Options& o = parsed.options;
        EXPECT_EQ(o.action, c.action) << line;
        EXPECT_EQ(o.recording_name, c.recording) << line;
        EXPECT_EQ(o.picture_path, c.picture) << line;
        EXPECT_EQ(o.year + "|" + o.month + "|" + o.day, c.year_month_day) << line;
        EXPECT_EQ(o.station_id, c.station) << line;
        EXPECT_EQ(o.picture_shape, c.shape) << line;
    }
}

// The view options of the picture: each row a command line after
// "--png o.png" and the view it asks for, or the start of its fault.
TEST(CommandLine, TheViewOptionsOfThePicture) {
    struct ViewCase {
        std::vector<std::string> arguments;
        bool guides;
        bool every_class;
        int zoom_first_min;  // -1: no zoom
        int zoom_last_min;
        std::string error_start;
    };
    const ViewCase cases[] = {
        {{}, false, false, -1, -1, ""},
        {{"--guides"}, true, false, -1, -1, ""},
        {{"--all-flares"}, true, true, -1, -1, ""},
        {{"--zoom", "06:00-18:00"}, false, false, 360, 1080, ""},
        {{"--zoom=00:00-24:00", "--guides"}, true, false, 0, 1440, ""},
        {{"--zoom", "13:29-13:30"}, false, false, 809, 810, ""},
        {{"--zoom", "18:00-06:00"}, false, false, -1, -1, "--zoom wants a span of the day"},
        {{"--zoom", "12:00-12:00"}, false, false, -1, -1, "--zoom wants"},
        {{"--zoom", "6:00-18:00"}, false, false, -1, -1, "--zoom wants"},
        {{"--zoom", "06:00-24:01"}, false, false, -1, -1, "--zoom wants"},
        {{"--zoom", "06:60-07:00"}, false, false, -1, -1, "--zoom wants"},
        {{"--zoom", "06:00 18:00"}, false, false, -1, -1, "--zoom wants"},
        {{"--zoom"}, false, false, -1, -1, "--zoom needs a value: --zoom HH:MM-HH:MM"},
        {{"--guides=yes"}, false, false, -1, -1, "--guides takes no value"},
    };
    for (const ViewCase& c : cases) {
        std::vector<std::string> arguments = {"--png", "o.png", "day.txt"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        std::string line;
        for (const std::string& a : c.arguments) line += "[" + a + "] ";
        ParsedCommandLine parsed = parse_command_line(arguments);
        if (!c.error_start.empty()) {
            EXPECT_EQ(parsed.error.substr(0, c.error_start.size()), c.error_start) << line;
            continue;
        }
        ASSERT_EQ(parsed.error, "") << line;
        const Options& o = parsed.options;
        EXPECT_EQ(o.guides_on, c.guides) << line;
        EXPECT_EQ(o.every_flare_class, c.every_class) << line;
        EXPECT_EQ(o.zoom ? o.zoom->first_min : -1, c.zoom_first_min) << line;
        EXPECT_EQ(o.zoom ? o.zoom->last_min : -1, c.zoom_last_min) << line;
    }
    // Only the picture has them.
    for (const char* option : {"--guides", "--all-flares", "--zoom=06:00-18:00"})
        EXPECT_EQ(parse_command_line({option, "day.txt"}).error,
                  "--date, --station and --page go only with --png (as do --guides, "
                  "--all-flares and --zoom)")
            << option;
    std::string help = help_text();
    for (const char* option : {"--guides", "--all-flares", "--zoom HH:MM-HH:MM"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(CommandLine, TheRecordingMustOpenAsARegularFile) {
    ScratchFolder folder;
    write_file_bytes("day.txt", "12.0 1\r\n");
    std::filesystem::create_directory("folder");
    EXPECT_EQ(recording_file_problem("day.txt"), "");
    EXPECT_EQ(recording_file_problem("missing.txt"),
              "cannot open the recording 'missing.txt': No such file or directory");
    EXPECT_EQ(recording_file_problem("folder"), "the recording 'folder' is not a regular file");
}

// Every option --help names is one the command line takes, by each name it
// gives it ("-h, --help").
TEST(CommandLine, EveryOptionOfTheHelpIsTaken) {
    std::string help = help_text();
    std::size_t options = help.find("\nOptions:\n");
    ASSERT_NE(options, std::string::npos);
    int named = 0;
    for (std::size_t at = help.find("\n  -", options); at != std::string::npos;
         at = help.find("\n  -", at + 1)) {
        // The option's column: its names, then its value's.
        std::string column = help.substr(at + 3, 19);
        for (std::size_t start = 0;;) {
            std::size_t end = column.find_first_of(", ", start);
            std::string name = column.substr(start, end - start);
            ++named;
            EXPECT_EQ(parse_command_line({name, "x"}).error.find("unknown option"),
                      std::string::npos)
                << name;
            if (end == std::string::npos || column.compare(end, 2, ", ") != 0) break;
            start = end + 2;
        }
    }
    EXPECT_EQ(named, 25);
}

TEST(CommandLine, HelpNamesEveryOptionAndVersionTheRelease) {
    std::string help = help_text();
    for (const char* option : {"--png", "--date", "--station", "--page", "--help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_TRUE(std::regex_match(version_text(), std::regex("sid-analysis [0-9]+\\.[0-9]+\n")))
        << version_text();
}

}  // namespace
