// The formats a recording file can be in, and the choice among them, which is
// made from the file's content alone, never from its name.
#pragma once

#include "plot/recording/byte_stream.h"

enum class RecordingFormat { clock_time, number_pair };

// Reads the first line from the stream's position: the clock-time format when
// it holds a colon, otherwise the number-pair format. Stops at the colon or
// at the line end.
RecordingFormat format_of_first_line(RecordingStream& stream);
