#include "session/start_up_operation.h"

#include "session/derived_fields.h"

void answer_start_up(ProgramState& state, const std::function<AnswerFrom(Field)>& answer) {
    EventForm& f = state.form;
    answer(Field::observer_id);
    bool station = answer(Field::station_id) == AnswerFrom::header;
    if (!station) build_report_file_name_first_form(f);
    bool frequency = answer(Field::frequency) == AnswerFrom::header;
    bool year = answer(Field::year) == AnswerFrom::header;
    bool month = answer(Field::month) == AnswerFrom::header;
    bool day = answer(Field::day) == AnswerFrom::header;
    f.from_header = {station, frequency, year, month, day};
}
