// Key scripts: the keys of a headless run written as readable text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Turns a readable key script into key texts. Ordinary characters stand for
// themselves; "\n" is Enter. Names in braces give the other keys: {enter}
// {bs} {tab} {esc} {up} {down} {left} {right} {home} {end} {pgup} {pgdn}
// {ins} {del} {f1}..{f10}, and {x:NN} for the extended key with scan code NN.
// "{{" is a literal brace.
std::vector<std::string> parse_key_script(std::string_view script);
