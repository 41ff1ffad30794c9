// Key scripts: the keys of a headless run written as readable text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// What a key script gives: its keys, or why it has none.
struct KeyScript {
    std::vector<std::string> keys;  // empty when the script is refused
    std::string error;              // empty when the whole script was read

    bool ok() const { return error.empty(); }
};

// Turns a readable key script into key texts. Ordinary characters stand for
// themselves; "\n" is Enter. Names in braces give the other keys: {enter}
// {bs} {tab} {esc} {up} {down} {left} {right} {home} {end} {pgup} {pgdn}
// {ins} {del} {f1}..{f10}, and {x:NN} for the extended key with scan code NN
// (1 to 255, in decimal). "{{" is a literal brace. A script with a brace that
// is never closed, an unknown name or a bad scan code is refused whole: no
// keys, and one line that says what is wrong and where.
KeyScript parse_key_script(std::string_view script);
