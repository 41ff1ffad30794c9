#include "common/error_output.h"

#include <cstdio>
#include <string>

#include "common/visible_text.h"

namespace {

thread_local HeldStderrLines* t_held = nullptr;

void put_line(const std::string& line) {
    if (t_held) {
        t_held->add(line);
        return;
    }
    std::fputs(line.c_str(), stderr);
}

}  // namespace

void say_on_stderr(std::string_view text) {
    put_line("sid-analysis: " + visible_text(text) + "\n");
}

void quote_on_stderr(std::string_view text) {
    put_line(visible_text(text) + "\n");
}

HeldStderrLines::HeldStderrLines() : outer_(t_held) {
    t_held = this;
}

HeldStderrLines::~HeldStderrLines() {
    t_held = outer_;
    if (outer_) outer_->add(text_);
}
