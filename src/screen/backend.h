// What a back end gives the display services: a way to show the page and a
// keyboard. The SDL window and the headless test back end implement it.
#pragma once

#include <string>

#include "screen/canvas.h"

// One answer of the keyboard: a key text (empty when none is waiting), or the
// news that the user has closed the session (window closed, signal received,
// or a test script that has run out of keys).
struct KeyPoll {
    std::string key_text;
    bool closed = false;
};

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;

    // Shows the page as it is now.
    virtual void present(const Canvas& canvas) = 0;

    // Shows the page, then sleeps until a key text is queued or the session is
    // closed. Uses no CPU while it waits.
    virtual KeyPoll wait_key(const Canvas& canvas) = 0;

    // True when the user has asked to close the session (window closed, or a
    // terminating signal) while the program was busy. Cheap enough to be
    // asked between the blocks of a long job, which may then stop early; the
    // next wait_key reports the close.
    virtual bool close_requested() { return false; }
};
