#include "xray/json_list_format.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "xray/xray_time.h"

namespace {

// The first object's keys are within the first hundred bytes.
constexpr std::size_t kSniffLook_bytes = 512;

using Json = nlohmann::json;

enum class Band { none, long_band, short_band };

// What an entry's key holds, as far as the reader looks at it.
enum class Held { absent, null, integer, number, text, other };

struct Field {
    Held held = Held::absent;
    double number = 0.0;
    std::int64_t integer = 0;
    std::string text;
};

Field held(Held kind) {
    Field field;
    field.held = kind;
    return field;
}

// The fields of one entry the reader looks at; of a key given twice the last
// value holds.
struct EntryFields {
    Field time_tag, energy, satellite, flux;

    Field* named(const std::string& key) {
        if (key == "time_tag") return &time_tag;
        if (key == "energy") return &energy;
        if (key == "satellite") return &satellite;
        if (key == "flux") return &flux;
        return nullptr;
    }
};

Band band_of(const Field& energy) {
    if (energy.held != Held::text) return Band::none;
    if (energy.text == "0.1-0.8nm") return Band::long_band;
    if (energy.text == "0.05-0.4nm") return Band::short_band;
    return Band::none;
}

// "GOES-16" from 16 or "16"; empty when the entry does not say.
std::string satellite_of(const Field& satellite) {
    if (satellite.held == Held::integer) return satellite_name(static_cast<int>(satellite.integer));
    if (satellite.held == Held::text) {
        const std::string& text = satellite.text;
        if (!text.empty() && text.size() <= 3 &&
            text.find_first_not_of("0123456789") == std::string::npos)
            return satellite_name(std::stoi(text));
        return text;
    }
    return {};
}

void read_entry(const EntryFields& entry, std::size_t index, XrayRead& read) {
    const std::string where = "entry " + std::to_string(index + 1);
    std::optional<double> time_s;
    if (entry.time_tag.held == Held::text) time_s = parse_iso_utc(entry.time_tag.text);
    if (!time_s) return note_broken_entry(read.counts, where + " has no time_tag time");
    const Band band = band_of(entry.energy);
    if (band == Band::none) return note_broken_entry(read.counts, where + " has no known energy");
    const std::string satellite = satellite_of(entry.satellite);
    if (read.flux.satellite.empty()) read.flux.satellite = satellite;
    if (satellite != read.flux.satellite)
        return note_broken_entry(read.counts, where + " is of another satellite");
    const Held flux = entry.flux.held;
    if (flux != Held::absent && flux != Held::null && flux != Held::integer && flux != Held::number)
        return note_broken_entry(read.counts, where + " has a flux that is not a number");
    const double flux_Wm2 = flux == Held::integer  ? static_cast<double>(entry.flux.integer)
                            : flux == Held::number ? entry.flux.number
                                                   : NAN;
    if (!is_possible_flux(flux_Wm2)) {
        ++read.counts.values_missing;
        return;
    }
    ++read.counts.values_read;
    XraySample sample{*time_s, NAN, NAN};
    (band == Band::long_band ? sample.long_Wm2 : sample.short_Wm2) = flux_Wm2;
    read.flux.samples.push_back(sample);
}

// The list read as the parser goes (the JSON library's SAX events): each
// entry is taken when its object ends, and only the entries' samples are
// kept, so that the memory is that of the samples, well under the text's
// size, rather than a tree of the whole text many times its size. Its
// result holds only once the whole text has parsed.
class ListReader {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    XrayRead read;
    bool top_is_list = false;

    bool null() { return value(held(Held::null)); }
    bool boolean(bool) { return value(held(Held::other)); }
    bool number_integer(number_integer_t number) {
        return value({Held::integer, static_cast<double>(number), number, {}});
    }
    bool number_unsigned(number_unsigned_t number) {
        return value(
            {Held::integer, static_cast<double>(number), static_cast<std::int64_t>(number), {}});
    }
    bool number_float(number_float_t number, const string_t&) {
        return value({Held::number, number, 0, {}});
    }
    bool string(string_t& text) { return value({Held::text, 0.0, 0, std::move(text)}); }
    bool binary(binary_t&) { return value(held(Held::other)); }
    bool start_object(std::size_t) {
        if (depth_ == 1 && top_is_list) {
            entry_ = EntryFields{};
            in_entry_ = true;
            ++depth_;
            return true;
        }
        return open_container(false);
    }
    bool key(string_t& name) {
        if (depth_ == 2 && in_entry_) key_ = std::move(name);
        return true;
    }
    bool end_object() {
        --depth_;
        if (depth_ == 1 && in_entry_) {
            in_entry_ = false;
            read_entry(entry_, entries_++, read);
        }
        return true;
    }
    bool start_array(std::size_t) { return open_container(true); }
    bool end_array() {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

private:
    // A value where an entry would be is an entry that is not an object; one
    // of an entry's own keys is kept; anything deeper is passed over.
    bool value(Field field) {
        if (depth_ == 0) top_is_list = false;
        if (depth_ == 1 && top_is_list)
            note_broken_entry(read.counts,
                              "entry " + std::to_string(++entries_) + " is not an object");
        if (depth_ == 2 && in_entry_)
            if (Field* kept = entry_.named(key_)) *kept = std::move(field);
        return true;
    }
    bool open_container(bool list) {
        if (depth_ == 0) top_is_list = list;
        if (depth_ == 1 && top_is_list)
            note_broken_entry(read.counts,
                              "entry " + std::to_string(++entries_) + " is not an object");
        if (depth_ == 2 && in_entry_)
            if (Field* kept = entry_.named(key_)) *kept = held(Held::other);
        ++depth_;
        return true;
    }

    int depth_ = 0;
    std::size_t entries_ = 0;
    bool in_entry_ = false;
    std::string key_;
    EntryFields entry_;
};

XrayRead broken(std::string reason) {
    XrayRead read;
    read.outcome = XrayOutcome::broken;
    read.reason = std::move(reason);
    return read;
}

}  // namespace

bool sniffs_as_json_list(std::string_view opening) {
    std::size_t at = opening.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    at = opening.find_first_not_of(" \t\r\n", at);
    if (at == std::string_view::npos || opening[at] != '[') return false;
    at = opening.find_first_not_of(" \t\r\n", at + 1);
    if (at == std::string_view::npos || opening[at] != '{') return false;
    return opening.substr(0, kSniffLook_bytes).find("\"time_tag\"") != std::string_view::npos;
}

XrayRead read_json_list(std::string_view bytes) {
    // The parser reports a syntax error to the reader rather than throwing;
    // the library may still throw for want of memory, which is caught here.
    try {
        ListReader list;
        if (!Json::sax_parse(bytes.begin(), bytes.end(), &list)) return broken("is not valid JSON");
        if (!list.top_is_list) return broken("is JSON but not a list");
        XrayRead& read = list.read;
        if (read.flux.satellite.empty()) read.flux.satellite = "GOES";
        finish_read(read);
        read.flux.cadence = cadence_of_samples(read.flux.samples);
        return std::move(read);
    } catch (const std::exception& error) {
        return broken(std::string("cannot be read (") + error.what() + ")");
    }
}
