// The form's typed fields, in the order of their places on the main screen:
// the screen's places (screen/field_places.h) and the entry rules
// (session/form_entry.h) are both tables in this order.
#pragma once

enum class Field {
    observer_id,
    station_id,
    frequency,
    year,
    month,
    day,
    data_file_name,
    begin_time,
    end_time,
    peak_time,
    rating,
};
