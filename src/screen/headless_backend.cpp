#include "screen/headless_backend.h"

#include <cstdlib>
#include <map>

namespace {

std::string extended(int scan_code) {
    return std::string(1, '\0') + static_cast<char>(scan_code);
}

const std::map<std::string, std::string>& named_keys() {
    static const std::map<std::string, std::string> names = [] {
        std::map<std::string, std::string> m = {
            {"enter", "\r"},        {"bs", "\b"},
            {"tab", "\t"},          {"esc", "\x1b"},
            {"up", extended(72)},   {"down", extended(80)},
            {"left", extended(75)}, {"right", extended(77)},
            {"home", extended(71)}, {"end", extended(79)},
            {"pgup", extended(73)}, {"pgdn", extended(81)},
            {"ins", extended(82)},  {"del", extended(83)},
        };
        for (int f = 1; f <= 10; ++f) m["f" + std::to_string(f)] = extended(58 + f);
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
            keys.push_back("\r");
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
            keys.push_back(extended(std::atoi(name.c_str() + 2)));
        } else {
            keys.push_back(named_keys().at(name));
        }
    }
    return keys;
}

void HeadlessBackend::present(const Canvas&) {}

KeyPoll HeadlessBackend::next_key(const Canvas& canvas) {
    if (on_key_request) on_key_request(canvas, next_);
    if (next_ >= keys_.size()) return {{}, true};
    return {keys_[next_++], false};
}

KeyPoll HeadlessBackend::poll_key(const Canvas& canvas) {
    return next_key(canvas);
}

KeyPoll HeadlessBackend::wait_key(const Canvas& canvas) {
    return next_key(canvas);
}
