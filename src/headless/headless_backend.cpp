#include "headless/headless_backend.h"

void HeadlessBackend::present(const Canvas&) {}

KeyPoll HeadlessBackend::wait_key(const Canvas& canvas) {
    if (on_key_request) on_key_request(canvas, next_);
    if (next_ >= keys_.size()) return {{}, true};
    return {keys_[next_++], false};
}
