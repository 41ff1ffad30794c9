#include "headless/key_script.h"

#include <cstdlib>
#include <map>

#include "common/key_codes.h"

namespace {

const std::map<std::string, std::string>& named_keys() {
    static const std::map<std::string, std::string> names = [] {
        std::map<std::string, std::string> m = {
            {"enter", std::string(1, key_char::enter)},
            {"bs", std::string(1, key_char::backspace)},
            {"tab", std::string(1, key_char::tab)},
            {"esc", std::string(1, key_char::escape)},
            {"up", extended_key(scan_code::up)},
            {"down", extended_key(scan_code::down)},
            {"left", extended_key(scan_code::left)},
            {"right", extended_key(scan_code::right)},
            {"home", extended_key(scan_code::home)},
            {"end", extended_key(scan_code::end)},
            {"pgup", extended_key(scan_code::page_up)},
            {"pgdn", extended_key(scan_code::page_down)},
            {"ins", extended_key(scan_code::insert)},
            {"del", extended_key(scan_code::del)},
        };
        for (int f = 1; f <= 10; ++f)
            m["f" + std::to_string(f)] = extended_key(static_cast<uint8_t>(scan_code::f1 + f - 1));
        return m;
    }();
    return names;
}

}  // namespace

std::vector<std::string> parse_key_script(std::string_view script) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < script.size(); ++i) {
        char c = script[i];
        if (c == '\n') {
            keys.push_back(std::string(1, key_char::enter));
            continue;
        }
        if (c != '{') {
            keys.push_back(std::string(1, c));
            continue;
        }
        if (i + 1 < script.size() && script[i + 1] == '{') {
            keys.push_back("{");
            ++i;
            continue;
        }
        std::size_t close = script.find('}', i);
        std::string name(script.substr(i + 1, close - i - 1));
        i = close;
        if (name.rfind("x:", 0) == 0) {
            keys.push_back(extended_key(static_cast<uint8_t>(std::atoi(name.c_str() + 2))));
        } else {
            keys.push_back(named_keys().at(name));
        }
    }
    return keys;
}
