// The program's operations called on a state directly, without keys or a
// page: the entry rules' results, the completed event and the run's event
// list, and a load by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "session/form_operations.h"
#include "session/load_operation.h"
#include "session/state.h"
#include "session/view_operations.h"
#include "test_support.h"

namespace {

// The form as start-up leaves it for observer 12 on 1998-03-15, as kStartUp
// of the whole runs types it.
void start_up(ProgramState& state) {
    set_identity_field(state, Field::observer_id, "12");
    set_identity_field(state, Field::station_id, "");
    set_identity_field(state, Field::frequency, "24.0");
    set_identity_field(state, Field::year, "1998");
    set_identity_field(state, Field::month, "3");
    set_identity_field(state, Field::day, "15");
}

void enter_event(ProgramState& state, const char* begin, const char* end, const char* peak,
                 const char* rating) {
    set_event_time(state, EventTime::begin, begin);
    set_event_time(state, EventTime::end, end);
    set_event_time(state, EventTime::peak, peak);
    ASSERT_TRUE(set_rating(state, rating).accepted);
}

TEST(SessionOperations, TypedTextsGiveWhatTheEntryRulesMakeOfThem) {
    struct Case {
        Field field;
        const char* typed;
        const char* value;
        bool accepted;
    };
    const Case cases[] = {
        {Field::begin_time, "", "0000", true},
        {Field::begin_time, " 930d ", "0930D", true},
        {Field::peak_time, "1310u", "1310U", true},
        {Field::rating, "", "0", true},
        {Field::rating, "45", "45", true},
        {Field::rating, "7", "7", false},
        {Field::month, "3", "03", true},
        {Field::month, "13", "13", false},
        {Field::station_id, "aa", "NAA", true},
        {Field::observer_id, "", "AXX", true},
    };
    for (const Case& c : cases) {
        FieldEntry entry = entry_of_typed_text(c.field, c.typed);
        EXPECT_EQ(entry.value, c.value) << c.typed;
        EXPECT_EQ(entry.accepted, c.accepted) << c.typed;
    }
    ProgramState state;
    set_rating(state, "4");
    EXPECT_FALSE(set_rating(state, "7").accepted);
    EXPECT_EQ(state.form.rating, "4") << "a refused rating leaves the one set";
    EXPECT_FALSE(set_identity_field(state, Field::month, "13").accepted);
    EXPECT_EQ(state.form.month, "");
}

TEST(SessionOperations, TheBeginAndEndClassifyTheEvent) {
    ProgramState state;
    set_event_time(state, EventTime::begin, "1200");
    set_event_time(state, EventTime::end, "1219");
    EXPECT_EQ(state.form.importance, "1-");
    set_event_time(state, EventTime::end, "1350");
    EXPECT_EQ(state.form.importance, "3 ");
    set_event_time(state, EventTime::begin, "1300d");
    EXPECT_EQ(state.form.importance, "2+");
    EXPECT_TRUE(state.form.begin_entered && state.form.end_entered && !state.form.peak_entered);
}

TEST(SessionOperations, AnEventWithoutItsThreeTimesIsNotCompleted) {
    ScratchFolder folder;
    ProgramState state;
    start_up(state);
    set_event_time(state, EventTime::begin, "1200");
    EventCompletion done = complete_event(state);
    EXPECT_EQ(done.kind, EventCompletion::Kind::times_missing);
    EXPECT_EQ(done.missing, (std::vector<EventTime>{EventTime::end, EventTime::peak}));
    EXPECT_TRUE(state.events.empty());
    EXPECT_EQ(state.report_state, 0);
    EXPECT_FALSE(std::filesystem::exists("A12NXX.dat"));
}

// The same two events as the keys of the whole run give the same report
// bytes, and the run's list holds both as entered.
TEST(SessionOperations, CompletedEventsAreWrittenAndListed) {
    ScratchFolder folder;
    ProgramState state;
    start_up(state);
    enter_event(state, "1200", "1219", "1205", "3");
    EventCompletion first = complete_event(state);
    EXPECT_EQ(first.kind, EventCompletion::Kind::written);
    EXPECT_FALSE(first.to_another_file);
    EXPECT_EQ(state.form.begin_time, "") << "the times are cleared for the next event";
    enter_event(state, "1300d", "1350", "1310u", "4");
    EXPECT_EQ(complete_event(state).kind, EventCompletion::Kind::written);
    state.report_state = 3;  // the end sequence's marker
    ASSERT_FALSE(write_report_entry(state.report_state, state.form.report_file_name,
                                    state.form.date_code, "", "", "", "", "", "A12"));
    EXPECT_EQ(read_file_bytes("A12NXX.dat"), kTwoEventReport);
    ASSERT_EQ(state.events.size(), 2u);
    const EventRecord& second = state.events[1];
    EXPECT_EQ(second.begin_time, "1300D");
    EXPECT_EQ(second.end_time, "1350");
    EXPECT_EQ(second.peak_time, "1310U");
    EXPECT_EQ(second.rating, "4");
    EXPECT_EQ(second.importance, "2+");
    EXPECT_EQ(second.def_code, "4XX24");
    EXPECT_TRUE(second.written);
    EXPECT_EQ(second.report_file, "A12NXX.dat");
}

TEST(SessionOperations, AnEventTheReportRefusesIsListedAsNotWritten) {
    ScratchFolder folder;
    std::filesystem::create_directory("A12NXX.dat");  // the report cannot be a folder
    ProgramState state;
    start_up(state);
    enter_event(state, "1200", "1219", "1205", "3");
    EventCompletion done = complete_event(state);
    EXPECT_EQ(done.kind, EventCompletion::Kind::report_failed);
    ASSERT_TRUE(done.failure);
    ASSERT_EQ(state.events.size(), 1u);
    EXPECT_FALSE(state.events[0].written);
    EXPECT_EQ(state.events[0].report_file, "A12NXX.dat");
    EXPECT_EQ(state.form.begin_time, "1200") << "the form stays as it was";
}

TEST(SessionOperations, AnEntryToAnotherFileSaysSo) {
    ScratchFolder folder;
    ProgramState state;
    start_up(state);
    enter_event(state, "1200", "1219", "1205", "3");
    complete_event(state);
    set_identity_field(state, Field::station_id, "NAA");
    enter_event(state, "1300", "1350", "1310", "4");
    EventCompletion done = complete_event(state);
    EXPECT_TRUE(done.to_another_file);
    EXPECT_EQ(done.record.report_file, "A12NAA.dat");
    EXPECT_TRUE(std::filesystem::exists("A12NAA.dat"));
}

// A loaded key-value file fills the date and station it names; a refused
// dated file afterwards keeps the recording; a missing one leaves none.
TEST(SessionOperations, ALoadByNameSaysWhatItDid) {
    ScratchFolder folder;
    std::filesystem::copy_file(test_data("recordings/kv-basic-lf.csv"), "day.csv");
    write_file_bytes("header-only.csv",
                     read_file_bytes(test_data("recordings/kv-header-only.csv")));
    ProgramState state;
    start_up(state);
    set_identity_field(state, Field::station_id, "");  // the default the header may replace
    LoadResult loaded = load_recording(state, "day.csv");
    ASSERT_EQ(loaded.load.outcome, RecordingOutcome::loaded) << loaded.message;
    EXPECT_EQ(state.form.data_file_name, "day.csv");
    EXPECT_GE(state.loaded.table.last_index, 1);
    EXPECT_FALSE(loaded.taken.fields.empty());
    EXPECT_NE(loaded.message.find("From the file: "), std::string::npos) << loaded.message;
    int16_t last_index = state.loaded.table.last_index;

    LoadResult refused = load_recording(state, "header-only.csv");
    EXPECT_EQ(refused.load.outcome, RecordingOutcome::refused);
    EXPECT_TRUE(refused.earlier_kept);
    EXPECT_EQ(state.loaded.table.last_index, last_index);
    EXPECT_NE(refused.message.find("The earlier recording stays."), std::string::npos);

    LoadResult missing = load_recording(state, "missing.txt");
    EXPECT_EQ(missing.load.outcome, RecordingOutcome::not_found);
    EXPECT_EQ(state.loaded.table.last_index, 0);
    EXPECT_EQ(zoom_in(state), ZoomOutcome::nothing_loaded);
}

}  // namespace
