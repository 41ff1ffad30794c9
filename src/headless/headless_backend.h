// A back end without a window, for tests and tools: keys come from a script,
// the page is never shown anywhere. When the script runs out, the session
// closes, exactly as when a user closes the window.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "headless/key_script.h"
#include "screen/backend.h"

class HeadlessBackend : public DisplayBackend {
public:
    explicit HeadlessBackend(std::vector<std::string> keys) : keys_(std::move(keys)) {}

    void present(const Canvas& canvas) override;
    KeyPoll wait_key(const Canvas& canvas) override;
    bool close_requested() override { return on_close_check && on_close_check(); }

    // Called with the page each time the program asks for a key, before the
    // key is handed out; the index is that of the key about to be given (the
    // number of the script's keys when it has run out).
    std::function<void(const Canvas&, std::size_t)> on_key_request;

    // More keys after the script's: a hook that has looked at the page may
    // type on, as a user types after looking at the screen.
    void append_keys(const std::vector<std::string>& keys) {
        keys_.insert(keys_.end(), keys.begin(), keys.end());
    }

    // Answers close_requested, so that a test can close the session while
    // the program works; without it the session never closes that way.
    std::function<bool()> on_close_check;

private:
    std::vector<std::string> keys_;
    std::size_t next_ = 0;
};
