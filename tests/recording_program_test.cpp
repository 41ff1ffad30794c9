// Dated recordings loaded with N through the whole program: the plot and its
// read-out, the row-24 message, the form fields a header fills, the earlier
// recording kept when a file is refused, and names long or not ASCII.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "plot/readout.h"
#include "test_support.h"

namespace {

const std::string kRealDay = "day.txt";

// A short key-value recording of the given station, frequency and date.
std::string key_value_file(const std::string& station, const std::string& hz,
                           const std::string& date) {
    std::string text = "# StationID = " + station + "\n# Frequency = " + hz + "\n";
    for (int i = 0; i < 200; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "%s %02d:%02d:00, %d\n", date.c_str(), i / 60, i % 60,
                      1 + i % 9);
        text += line;
    }
    return text;
}

// The working folder of a run: the real day, and a few small recordings.
class Recordings {
public:
    Recordings() {
        write_file_bytes(
            kRealDay,
            read_gzip_bytes(test_data("LSAMA-Tunisia_271_NAA_2014-10-27T00.00.00.txt.gz")));
        write_file_bytes("dho.csv", key_value_file("DHO", "23400", "2014-10-22"));
        write_file_bytes("ms.csv", read_file_bytes(test_data("recordings/ms-timestamped.csv")));
        write_file_bytes("header-only.csv",
                         read_file_bytes(test_data("recordings/kv-header-only.csv")));
    }

private:
    ScratchFolder folder_;
};

std::string load(const std::string& name) {
    return "n" + name + "\n";
}

// The identity fields as the screen shows them.
struct Form {
    std::string station, frequency, year, month, day;
};

Form form_on_screen(const TextGrid& grid) {
    auto field = [&grid](int row, int column, int cells) {
        std::string text = cells_text(grid, row, column, cells);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    };
    return {field(5, 26, 5), field(6, 21, 10), field(4, 61, 7), field(5, 70, 6), field(6, 55, 8)};
}

void expect_form(const HeadlessRun& run, const Form& want, const std::string& label) {
    Form shown = form_on_screen(run.last_grid());
    const EventForm& f = run.state.form;
    EXPECT_EQ(shown.station, want.station) << label;
    EXPECT_EQ(shown.frequency, want.frequency) << label;
    EXPECT_EQ(shown.year, want.year) << label;
    EXPECT_EQ(shown.month, want.month) << label;
    EXPECT_EQ(shown.day, want.day) << label;
    EXPECT_EQ(f.station_id + " " + f.frequency + " " + f.year + f.month + f.day,
              want.station + " " + want.frequency + " " + want.year + want.month + want.day)
        << label;
}

std::string message_row(const HeadlessRun& run) {
    std::string row = row_text(run.last_grid(), 24);
    return row.substr(0, row.find_last_not_of(' ') + 1);
}

int grey_pixels_in_column(const Canvas& canvas, int x) {
    int count = 0;
    for (int y = 176; y <= 286; ++y) count += pixel_at(canvas, x, y) == 7;
    return count;
}

TEST(RecordingProgram, TheRealDayLoadsWithItsReadOutPlotMessageAndForm) {
    Recordings files;
    HeadlessRun run = run_headless(std::string(kDefaultStartUp) + load(kRealDay));
    const SampleTable& table = run.state.loaded.table;
    ASSERT_EQ(table.last_index, 5759);
    EXPECT_EQ(message_row(run),
              "From the file: date, station, frequency. 17280 samples averaged by 3 to 5760.");
    // The cursor on sample 2879, the mean of 11:59:45 to 11:59:55.
    TextGrid grid = run.last_grid();
    EXPECT_EQ(cells_text(grid, 12, 47, 7), "1200   ");
    EXPECT_EQ(cells_text(grid, 12, 63, 4), scale_text(table.samples[2879].level));
    EXPECT_EQ(cells_text(grid, 8, 18, 23), "day.txt                ");
    // From midnight at the left edge to 23:59:45 at the right.
    const Canvas& page = run.last_page();
    EXPECT_GE(grey_pixels_in_column(page, 30), 1);
    EXPECT_GE(grey_pixels_in_column(page, 630), 1);
    int plotted = 0;
    for (int x = 30; x <= 630; ++x) plotted += grey_pixels_in_column(page, x) > 0;
    EXPECT_GE(plotted, 590);  // the whole day, the afternoon too
    expect_form(run, {"NAA", "24.0", "2014", "10", "27"}, "real day");
    EXPECT_EQ(run.state.form.report_file_name, "AXXNAA.dat");
    EXPECT_EQ(run.state.form.date_code, "141027");
    EXPECT_EQ(cells_text(grid, 23, 1, 11), "40   141027");
    EXPECT_EQ(cells_text(grid, 23, 51, 4), "AA24");
}

TEST(RecordingProgram, TheHeaderFillsOnlyFieldsTheUserHasNotTyped) {
    Recordings files;
    struct Case {
        std::string keys;
        Form form;
        std::string message;
        std::string report_file_name;
    };
    const Case cases[] = {
        // Station NLK and year 2015 typed at start-up: only the others are taken.
        {"\nNLK\n\n2015\n\n\n" + load(kRealDay),
         {"NLK", "24.0", "2015", "10", "27"},
         "From the file: frequency, month, day. 17280 samples averaged by 3 to 5760.",
         "AXXNLK.dat"},
        // A later header replaces what an earlier header gave.
        {std::string(kDefaultStartUp) + load(kRealDay) + load("dho.csv"),
         {"DHO", "23.4", "2014", "10", "22"},
         "From the file: date, station, frequency.",
         "AXXDHO.dat"},
        // Typed after the first load (S asks the station, then the frequency:
        // an empty answer gives its default, which a header may fill).
        {std::string(kDefaultStartUp) + load(kRealDay) + "sNML\n\n" + "d5\n" + load("dho.csv"),
         {"NML", "23.4", "2014", "10", "05"},
         "From the file: frequency, year, month.",
         "AXXNML.dat"},
        // Typed values equal to the defaults count as defaults.
        {"A12\nNXX\n00.0\n1998\n01\n01\n" + load("dho.csv"),
         {"DHO", "23.4", "2014", "10", "22"},
         "From the file: date, station, frequency.",
         "A12DHO.dat"},
    };
    for (const Case& c : cases) {
        HeadlessRun run = run_headless(c.keys);
        expect_form(run, c.form, c.keys);
        EXPECT_EQ(message_row(run), c.message) << c.keys;
        EXPECT_EQ(run.state.form.report_file_name, c.report_file_name) << c.keys;
        const EventForm& f = run.state.form;
        EXPECT_EQ(f.date_code, f.year.substr(2) + f.month + f.day) << c.keys;
    }
}

// A header's station is untrusted text: one that is not letters and digits
// is left out, said on row 24 (escapes shown as such), and the entry goes to
// the report file of the default station in the current folder.
TEST(RecordingProgram, AHostileHeaderStationIsLeftOutAndSteersNoReport) {
    struct HostileCase {
        std::string station;
        std::string shown;  // as row 24 shows it
    };
    const HostileCase cases[] = {
        {"/..", "/.."}, {"a/b", "a/b"},
        {"../", "../"}, {"\x1b]0;PWNED\x07", "\\x1b]0;PWNE..."},
        {"N A", "N A"}, {"NA\x1b", "NA\\x1b"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.station);
        ScratchFolder folder;
        write_file_bytes("h.csv", key_value_file(c.station, "23400", "2014-10-22"));
        const std::string loaded = "12\n\n\n\n\n\n" + load("h.csv");
        HeadlessRun run = run_headless(loaded + "b1200\ne1219\np1205\nr3\nq");
        const EventForm& f = run.state.form;
        EXPECT_EQ(f.station_id, "NXX");
        EXPECT_EQ(f.report_file_name, "A12NXX.dat");
        std::string row_24 = row_text(read_text_grid(run.pages.at(script_keys(loaded).size())), 24);
        const std::string left_out =
            "Station \"" + c.shown + "\" left out: not letters and digits.";
        EXPECT_EQ(row_24.substr(0, left_out.size()), left_out);
        // The fields taken follow where row 24 has room for them.
        row_24 = row_24.substr(0, row_24.find_last_not_of(' ') + 1);
        if (left_out.size() < 48) {
            EXPECT_EQ(row_24.substr(left_out.size()), " From the file: date, frequency.");
        }
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator("."))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"A12NXX.dat", "h.csv"}));
    }
}

TEST(RecordingProgram, ASeriesOfAMultiStationFileIsChosenWithTheStationField) {
    Recordings files;
    HeadlessRun first = run_headless(std::string(kDefaultStartUp) + load("ms.csv"));
    EXPECT_EQ(message_row(first),
              "Series NAA loaded; also NLK. From the file: date, station, frequency.");
    expect_form(first, {"NAA", "24.0", "2014", "10", "27"}, "first");
    HeadlessRun chosen =
        run_headless(std::string(kDefaultStartUp) + load("ms.csv") + "sNLK\n\n" + load("ms.csv"));
    EXPECT_EQ(message_row(chosen), "Series NLK loaded; also NAA. From the file: date, frequency.");
    expect_form(chosen, {"NLK", "24.8", "2014", "10", "27"}, "chosen");
    EXPECT_EQ(chosen.state.loaded.table.samples[0].level, 4.9f);  // NLK falls from 2000 to 1300
    // A spreadsheet's series, in dB: all its notes on the one row.
    write_file_bytes("ss.csv", read_file_bytes(test_data("recordings/ss-basic.csv")));
    HeadlessRun sheet = run_headless(std::string(kDefaultStartUp) + load("ss.csv"));
    EXPECT_EQ(message_row(sheet),
              "Series NAA loaded; also GQD. From the file: date, station. dB made linear.");
    expect_form(sheet, {"NAA", "00.0", "2024", "05", "10"}, "spreadsheet");
}

TEST(RecordingProgram, ARefusedDatedFileLeavesTheEarlierRecordingUsable) {
    Recordings files;
    write_file_bytes("zero.txt", "1 0\r\n2 0\r\n");
    std::string keys = std::string(kDefaultStartUp) + load(kRealDay) + load("header-only.csv");
    HeadlessRun kept = run_headless(keys);
    EXPECT_EQ(message_row(kept),
              "No usable sample in the file: file not loaded. The earlier recording stays.");
    EXPECT_EQ(kept.state.loaded.table.last_index, 5759);
    EXPECT_EQ(cells_text(kept.last_grid(), 8, 18, 23), "header-only.csv        ");
    HeadlessRun moved = run_headless(keys + "{right}");
    EXPECT_EQ(moved.state.loaded.table.cursor_index, 2929);  // the arrow still moves the cursor
    // A refused file of the older formats leaves nothing usable, as always.
    HeadlessRun gone =
        run_headless(std::string(kDefaultStartUp) + load(kRealDay) + load("zero.txt"));
    EXPECT_EQ(gone.state.loaded.table.last_index, 0);
}

// Row 8 as the main screen has it, with the text in the file-name field's cells.
std::string row_8_with(const HeadlessRun& run, const std::string& field_text) {
    std::string row = row_text(read_text_grid(run.pages.front()), 8);
    std::string field = field_text;
    field.resize(23, ' ');
    return row.substr(0, 17) + field + row.substr(40);
}

TEST(RecordingProgram, ALongNameLeavesNothingBehindOnRow8) {
    Recordings files;
    const std::string long_name = "LSAMA-Tunisia_271_NAA_2014-10-27T00.00.00.txt";  // 45 characters
    write_file_bytes(long_name, key_value_file("NAA", "24000", "2014-10-27"));
    std::string start = std::string(kDefaultStartUp);

    HeadlessRun shown = run_headless(start + load(long_name));
    std::string with_name = row_text(shown.last_grid(), 8);
    EXPECT_EQ(with_name.substr(17), long_name + std::string(80 - 17 - 45, ' '));

    HeadlessRun shorter = run_headless(start + load(long_name) + load("dho.csv"));
    EXPECT_EQ(row_text(shorter.last_grid(), 8), row_8_with(shorter, "dho.csv"));

    HeadlessRun missing = run_headless(start + load(long_name + ".gone"));
    EXPECT_EQ(row_text(missing.last_grid(), 8), row_8_with(missing, "FILE NOT FOUND"));

    HeadlessRun help = run_headless(start + load(long_name) + "h ");
    EXPECT_EQ(row_text(help.last_grid(), 8), with_name);

    // Past column 80 the typed name runs onto rows 9 and 10: their labels and
    // the begin time come back.
    std::string very_long(160, 'x');
    HeadlessRun typed = run_headless(start + "b1200\n");
    HeadlessRun wrapped = run_headless(start + "b1200\n" + load(very_long));
    EXPECT_EQ(row_text(wrapped.last_grid(), 8), row_8_with(wrapped, "FILE NOT FOUND"));
    for (int row : {9, 10})
        EXPECT_EQ(row_text(wrapped.last_grid(), row), row_text(typed.last_grid(), row)) << row;
}

TEST(RecordingProgram, ANameTypedInTheScreensCodePageFindsItsUtf8File) {
    Recordings files;
    write_file_bytes(
        "d\xC3\xAD"
        "a.csv",
        key_value_file("NAA", "24000", "2014-10-27"));
    HeadlessRun run = run_headless(std::string(kDefaultStartUp) + load("d\xA1"
                                                                       "a.csv"));
    EXPECT_EQ(run.state.loaded.table.last_index, 199);
    EXPECT_EQ(cells_text(run.last_grid(), 8, 18, 6),
              "d\xA1"
              "a.cs");
}

}  // namespace
