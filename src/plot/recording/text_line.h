// Whole lines of a recording for the formats that are read line by line
// with any line end: CR LF, LF or a lone CR.
#pragma once

#include <string>

#include "plot/recording/byte_stream.h"

enum class LineRead {
    ended,  // the data had ended: there is no line
    whole,  // the line, without its line end
    cut,    // the line's first kMaxKeptText_chars characters; the rest was passed over
};

// Reads the next line and takes its line end.
LineRead read_text_line(RecordingStream& stream, std::string& line);

// Removes a UTF-8 byte order mark from the start of a first line.
void drop_byte_order_mark(std::string& line);
