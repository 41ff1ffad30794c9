#include "headless/headless_backend.h"

void HeadlessBackend::present(const Canvas&) {}

KeyPoll HeadlessBackend::wait_key(const Canvas& canvas) {
    if (on_key_request) on_key_request(canvas, next_);
    if (next_ >= keys_.size()) return {{}, true, std::nullopt};
    const std::string& key = keys_[next_++];
    if (std::optional<PointerEvent> pointer = scripted_pointer(key)) return {{}, false, pointer};
    return {key, false, std::nullopt};
}
