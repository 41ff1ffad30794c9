// The program's lines on standard error: each begins "sid-analysis: ", and
// what it quotes of files and the command line cannot act on the terminal.
#pragma once

#include <string>
#include <string_view>

// Writes "sid-analysis: " and the text on stderr, with its control
// characters as visible escapes (visible_text), and a line end.
void say_on_stderr(std::string_view text);

// Writes a line of text quoted whole (a report line that was not written),
// its control characters as visible escapes, and a line end.
void quote_on_stderr(std::string_view text);

// While one is alive, the lines that its thread says or quotes on stderr
// are kept in it instead, whole, for the caller to print when their turn
// comes: work done on several threads then reads in the order of its jobs.
// One made inside another holds its lines until it goes, then they go to
// the outer one's.
class HeldStderrLines {
public:
    HeldStderrLines();
    ~HeldStderrLines();
    HeldStderrLines(const HeldStderrLines&) = delete;
    HeldStderrLines& operator=(const HeldStderrLines&) = delete;

    // The lines kept so far, each with its line end.
    const std::string& text() const { return text_; }
    // Keeps one more line (the say and quote functions' way in).
    void add(std::string_view line) { text_ += line; }

private:
    std::string text_;
    HeldStderrLines* outer_ = nullptr;
};
