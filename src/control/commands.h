// The table of commands: each key's code, what it does, whether it blanks
// row 24 first, and its lines on the help pages. The command loop's dispatch,
// the check for a command and both help pages are made from it, so a key is
// added in one place.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "report/report_entry.h"
#include "screen/display.h"
#include "screen/help_screen.h"
#include "session/state.h"

enum class CommandEnd { next_key, quit, report_failed };

struct CommandOutcome {
    CommandEnd end = CommandEnd::next_key;
    std::optional<ReportFailure> failure;  // set with report_failed
};

// Which help page shows an entry's lines.
enum class HelpPage { first, second };

// One line of the table. A key's code is its letter in lower case (either
// case runs it) or its control code, or an extended key's scan code; an
// extended key whose scan code equals a command's code runs that command.
// An entry without a key is a line of its page about no key (the pointer's,
// or a note on the page).
struct Command {
    char key = 0;          // the typed key; 0: none
    uint8_t extended = 0;  // the extended key's scan code; 0: none
    CommandOutcome (*run)(Display&, ProgramState&) = nullptr;  // nullptr: no key
    bool blanks_row_24 = true;  // a message the last command left on row 24 goes first
    HelpPage page = HelpPage::first;
    // Its lines on the page, from column 5; none: it has none, or shares the
    // lines of the entry before (the keys of one group).
    std::array<const char*, 4> help{};
};

// Every command, in the order of the help pages.
std::span<const Command> command_table();

// The key code an entry runs on; 0 for an entry without a key.
int16_t command_code(const Command& command);

// Runs the command of the key code to its end. Codes without a command do
// nothing. A command that blanks row 24 blanks a message the last one left.
CommandOutcome run_command(Display& display, ProgramState& state, int16_t key_code);

// True for the codes the table has a command for.
bool has_command(int16_t key_code);

// The keys' lines of both help pages, from the table.
const HelpPages& help_pages();

// Shows the event line with the rating as its DEF/CODE text, as every
// command but the completing R does.
void show_event_line_with_rating(Display& display, const EventForm& form);
