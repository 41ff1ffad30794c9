// The start-up's questions, in the order they are asked, and what answering
// them sets beside the fields: the one order that every start-up follows
// (the window's, the batch picture's and the listing's).
#pragma once

#include <functional>

#include "common/form_field.h"
#include "session/state.h"

// Where a start-up answer came from: typed, given on the command line or
// left to its default (all as if typed), or taken from a recording's header.
enum class AnswerFrom { typed, header };

// Answers the start-up questions (observer, station, frequency, year, month,
// day) in their order through `answer`, which sets the field's value
// (set_identity_field) and says where it came from. After the station the
// report file's name takes its first form, as start-up gives it, unless the
// station came from a recording's header, which names it in the second form
// as that header's load would. The fields a header answered are marked as
// its once all are answered, so that a later recording's header may replace
// them (HeaderMarks).
void answer_start_up(ProgramState& state, const std::function<AnswerFrom(Field)>& answer);
