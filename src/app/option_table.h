// The table of the command line's options: each option's names, its value,
// which runs take it, what it does and its lines in --help. The reading of
// the command line and the text of --help are both made from it.
#pragma once

#include <span>
#include <string>

#include "app/options.h"

// Which runs take an option, as the checks of the whole line ask.
enum class OptionUse {
    ends_reading,  // --help, --version: nothing after it is looked at
    window_too,    // the window takes it as well as the picture
    picture,       // the picture of one recording only
    series,        // the picture's series: --png OUT.png only
    events,        // --events itself
    listing,       // the listing's: --events, or the pictures of a folder
};

// One option: its name (and another, shorter one), the name of its value
// (nullptr for none), which runs take it, what it does (a non-empty result
// is the fault; nullptr for a second entry of the option before it in
// --help, under another value), its lines in --help, and the line of the
// picture's synopsis that names it (0: none does).
struct OptionRule {
    const char* name;
    const char* short_name;
    const char* value_name;
    OptionUse use;
    std::string (*apply)(Options& options, const std::string& value);
    const char* help;
    int synopsis_line;
};

// Every option, in the order of --help.
std::span<const OptionRule> option_rules();
