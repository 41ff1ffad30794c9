// The finder's proposals in the window: V marks them on the plot, "." and
// "," step the cursor to them, C takes one into the form exactly as typing
// its times would, and R then writes the same bytes as after typing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gzip_file.h"
#include "plot/plot_geometry.h"
#include "plot/plot_span.h"
#include "plot/proposal_marks.h"
#include "session/event_search.h"
#include "test_support.h"

namespace {

const char kDay[] = "clock/LSAMA-Tunisia_271_NAA_2014-10-22T00.00.00.txt.gz";

// The recording and the day's flare list in the scratch folder; the keys
// that start the program with every default and load the day.
std::string load_the_day() {
    write_file_bytes("day.txt", read_gzip_bytes(test_data(kDay)));
    std::filesystem::copy_file(test_data("flares/20141022events.txt"), "20141022events.txt");
    return std::string(kDefaultStartUp) + "nday.txt\n";
}

int proposal_pixels(const Canvas& page) {
    int count = 0;
    for (int y = kPlotArea.y1; y <= kPlotArea.y2; ++y)
        for (int x = kPlotArea.x1; x <= kPlotArea.x2; ++x)
            count +=
                page.pixels[static_cast<std::size_t>(y * kPageWidth_px + x)] == kProposalColour;
    return count;
}

int report_files() {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        files += entry.path().extension() == ".dat";
    return files;
}

// The single report file the run wrote.
std::string report_bytes() {
    std::string bytes;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().extension() == ".dat") bytes = read_file_bytes(entry.path());
    EXPECT_EQ(report_files(), 1);
    return bytes;
}

TEST(ProposalKeys, VMarksTheProposalsAndCountsThemAndVHidesThem) {
    ScratchFolder folder;
    std::string start = load_the_day();
    HeadlessRun shown = run_headless(start + "v");
    const ProposalList& list = shown.state.proposals;
    ASSERT_TRUE(list.searched);
    ASSERT_FALSE(list.found.proposals.empty());
    EXPECT_TRUE(shown.state.view.guides_on);  // the marks are the guides'
    std::string count = std::to_string(list.found.proposals.size()) + " proposals. ";
    EXPECT_EQ(row_text(shown.last_grid(), 24).substr(0, count.size()), count);
    EXPECT_GT(proposal_pixels(shown.last_page()), 0);
    HeadlessRun hidden = run_headless(start + "vv");
    EXPECT_EQ(proposal_pixels(hidden.last_page()), 0);
    HeadlessRun plain = run_headless(start);
    EXPECT_EQ(proposal_pixels(plain.last_page()), 0);
}

TEST(ProposalKeys, TheStepsGoToEachMaximumInTurnAndSayWhatItIs) {
    ScratchFolder folder;
    std::string start = load_the_day();
    HeadlessRun first = run_headless(start + "{click:30,230}.");
    EXPECT_EQ(run_headless(start + "{click:30,230}").state.loaded.table.cursor_index, 0);
    const std::vector<Proposal>& all = first.state.proposals.found.proposals;
    ASSERT_GE(all.size(), 2u);
    const SampleTable& table = first.state.loaded.table;
    auto sample_of = [&](const Proposal& p) {
        return *nearest_sample(table, *whole_time_range(table), p.max_h);
    };
    EXPECT_EQ(table.cursor_index, sample_of(all[0]));
    std::string said = row_text(first.last_grid(), 24);
    std::string times = "Proposal 1/" + std::to_string(all.size()) + ": " +
                        hhmm_of_hours(all[0].begin_h) + "-" + hhmm_of_hours(all[0].max_h) + "-" +
                        hhmm_of_hours(all[0].end_h) + " UT ";
    EXPECT_EQ(said.substr(0, times.size()), times);
    std::string flare = all[0].flare ? ", " + all[0].flare->class_text : ", no flare";
    EXPECT_NE(said.find(flare), std::string::npos) << said;
    HeadlessRun second = run_headless(start + "{click:30,230}..");
    EXPECT_EQ(second.state.loaded.table.cursor_index, sample_of(all[1]));
    // Back from the first goes round to the last.
    HeadlessRun back = run_headless(start + "{click:30,230}.,");
    EXPECT_EQ(back.state.loaded.table.cursor_index, sample_of(all.back()));
    EXPECT_EQ(back.state.proposals.current, static_cast<int>(all.size()) - 1);
}

TEST(ProposalKeys, UFillsTheFormAsTypingAndRWritesTheSameBytes) {
    std::string begin, end, peak, rating, typed_fields, taken_fields, taken_bytes;
    std::string importance;
    {
        ScratchFolder folder;
        std::string start = load_the_day();
        HeadlessRun taken = run_headless(start + "v.c");
        const EventForm& f = taken.state.form;
        ASSERT_GE(taken.state.proposals.current, 0);
        const Proposal& p =
            taken.state.proposals.found.proposals[std::size_t(taken.state.proposals.current)];
        begin = f.begin_time;
        end = f.end_time;
        peak = f.peak_time;
        rating = f.rating;
        importance = f.importance;
        EXPECT_EQ(begin, hhmm_of_hours(p.begin_h));
        EXPECT_EQ(end, hhmm_of_hours(p.end_h));
        EXPECT_EQ(peak, hhmm_of_hours(p.max_h));
        EXPECT_EQ(rating, std::to_string(p.definiteness));
        EXPECT_EQ(f.begin_entered + f.end_entered + f.peak_entered, 3);
        EXPECT_EQ(report_files(), 0);  // C writes nothing
        taken_fields = row_text(taken.last_grid(), 10);
        run_headless(start + "v.cr" + rating + "\n");
        taken_bytes = report_bytes();
    }
    ScratchFolder folder;
    std::string start = load_the_day();
    std::string typing = "b" + begin + "\ne" + end + "\np" + peak + "\n";
    HeadlessRun typed = run_headless(start + typing);
    EXPECT_EQ(typed.state.form.importance, importance);
    EXPECT_EQ(row_text(typed.last_grid(), 10), taken_fields);
    run_headless(start + typing + "r" + rating + "\n");
    EXPECT_FALSE(taken_bytes.empty());
    EXPECT_EQ(report_bytes(), taken_bytes);
}

TEST(ProposalKeys, WithoutARecordingOrAStepTheKeysOnlySaySo) {
    ScratchFolder folder;
    HeadlessRun nothing = run_headless(std::string(kDefaultStartUp) + "c");
    EXPECT_EQ(row_text(nothing.last_grid(), 24).substr(0, 24), "No recording is loaded: ");
    std::string start = load_the_day();
    HeadlessRun unstepped = run_headless(start + "vc");
    EXPECT_EQ(unstepped.state.form.begin_time, "");
    EXPECT_EQ(unstepped.state.form.begin_entered, 0);
    EXPECT_EQ(row_text(unstepped.last_grid(), 24).substr(0, 19), "No proposal chosen:");
}

}  // namespace
