#include "netcdf/netcdf_contents.h"

#include <netcdf.h>
#include <netcdf_mem.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "xray/netcdf_module.h"
#include "xray/netcdf_time.h"

namespace {

// The longest time axis read: eleven years of 1-minute values, more than a
// satellite's whole mission file holds. A compressed file can claim a long
// axis in a few bytes, so the axis may also be no longer than a day at one
// second (86,400 times, twice a day of the 2-second irradiances) and one time
// for each byte of the file: a real file takes several bytes a time even
// compressed (its time and two fluxes). Every value read takes 40 bytes here
// (the time, two fluxes and two flags as doubles).
constexpr std::size_t kLargestCount = 6'000'000;
constexpr std::size_t kCountAllowance = 86'400;
constexpr const char* kMemoryLabel = "xray.nc";
constexpr const char* kNeedsTooMuch =
    "it is too large: it needs more memory than the reader gives a file";

struct BandNames {
    const char* flux[2];
    const char* flags[4];
};
constexpr BandNames kLongNames = {{"xrsb_flux", "b_flux"},
                                  {"xrsb_flag", "xrsb_flags", "b_flags", "b_flag"}};
constexpr BandNames kShortNames = {{"xrsa_flux", "a_flux"},
                                   {"xrsa_flag", "xrsa_flags", "a_flags", "a_flag"}};

struct OpenFile {
    int id = -1;
    ~OpenFile() {
        if (id >= 0) nc_close(id);
    }
};

struct Failure {
    std::string reason;
    bool too_large = false;  // the file asks for more than the reader gives any file
};

std::optional<int> variable_named(int file, const char* name) {
    int variable = -1;
    if (nc_inq_varid(file, name, &variable) != NC_NOERR) return std::nullopt;
    return variable;
}

template <std::size_t N>
std::optional<int> first_variable(int file, const char* const (&names)[N]) {
    for (const char* name : names)
        if (std::optional<int> variable = variable_named(file, name)) return variable;
    return std::nullopt;
}

std::string variable_name(int file, int variable) {
    char name[NC_MAX_NAME + 1] = {};
    nc_inq_varname(file, variable, name);
    return name;
}

// The one dimension of a variable, or why it has not exactly one.
std::optional<int> only_dimension(int file, int variable) {
    int count = 0;
    if (nc_inq_varndims(file, variable, &count) != NC_NOERR || count != 1) return std::nullopt;
    int dimension = -1;
    if (nc_inq_vardimid(file, variable, &dimension) != NC_NOERR) return std::nullopt;
    return dimension;
}

std::optional<std::string> text_attribute(int file, int variable, const char* name) {
    nc_type type = NC_NAT;
    std::size_t length = 0;
    if (nc_inq_att(file, variable, name, &type, &length) != NC_NOERR || type != NC_CHAR ||
        length > 4096)
        return std::nullopt;
    std::string text(length, '\0');
    if (length > 0 && nc_get_att_text(file, variable, name, text.data()) != NC_NOERR)
        return std::nullopt;
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

// The values of a variable of one value per time, as doubles (the library
// converts the stored type), or a failure.
bool read_doubles(int file, int variable, int time_dimension, std::size_t count,
                  std::vector<double>& values, Failure& failure) {
    if (only_dimension(file, variable) != time_dimension) {
        failure.reason = "has " + variable_name(file, variable) + " not of one value per time";
        return false;
    }
    values.assign(count, NAN);
    const int status = count == 0 ? NC_NOERR : nc_get_var_double(file, variable, values.data());
    if (status == NC_ENOMEM) {
        failure.too_large = true;
        failure.reason = kNeedsTooMuch;
        return false;
    }
    if (status != NC_NOERR && status != NC_ERANGE) {
        failure.reason =
            "cannot give " + variable_name(file, variable) + " (" + nc_strerror(status) + ")";
        return false;
    }
    return true;
}

struct Band {
    bool present = false;
    std::vector<double> flux_Wm2;
    std::vector<double> flags;  // empty when the file has no flags for the band
    double fill_Wm2 = NAN;
};

// The value that stands for no value: the variable's _FillValue, else the
// library's default fill of its type (what a value never written reads as).
double fill_value(int file, int variable) {
    double fill = 0.0;
    if (nc_get_att_double(file, variable, "_FillValue", &fill) == NC_NOERR) return fill;
    nc_type type = NC_NAT;
    if (nc_inq_vartype(file, variable, &type) != NC_NOERR) return NAN;
    if (type == NC_FLOAT) return static_cast<double>(NC_FILL_FLOAT);
    if (type == NC_DOUBLE) return NC_FILL_DOUBLE;
    return NAN;  // an integer fill is not above 0 W/m^2 as a flux, hence missing anyway
}

bool read_band(int file, int time_dimension, std::size_t count, const BandNames& names, Band& band,
               Failure& failure) {
    std::optional<int> flux = first_variable(file, names.flux);
    if (!flux) return true;
    band.present = true;
    if (!read_doubles(file, *flux, time_dimension, count, band.flux_Wm2, failure)) return false;
    band.fill_Wm2 = fill_value(file, *flux);
    std::optional<int> flags = first_variable(file, names.flags);
    return !flags || read_doubles(file, *flags, time_dimension, count, band.flags, failure);
}

// The value of one band at one time, counted: NaN when missing or flagged.
double kept_value(const Band& band, std::size_t i, XrayReadCounts& counts) {
    if (!band.present) return NAN;
    const double value = band.flux_Wm2[i];
    if (!band.flags.empty() && band.flags[i] != 0.0) {
        ++counts.values_flagged;
        return NAN;
    }
    if (!is_possible_flux(value) || value == band.fill_Wm2) {
        ++counts.values_missing;
        return NAN;
    }
    ++counts.values_read;
    return value;
}

std::string satellite_of_file(int file) {
    for (const char* attribute : {"platform", "id", "satellite_id"})
        if (std::optional<std::string> text = text_attribute(file, NC_GLOBAL, attribute))
            if (std::optional<int> number = satellite_number_in(*text))
                return satellite_name(*number);
    return {};
}

bool fail(Failure& failure, std::string reason) {
    failure.reason = std::move(reason);
    return false;
}

// The time variable: its dimension, the number of times, and their units.
struct TimeAxis {
    int variable = -1;
    int dimension = -1;
    std::size_t count = 0;
    TimeUnits units;
};

// The longest time axis a file of `size` bytes may have.
std::size_t largest_count_for(std::size_t size) {
    return std::min(kLargestCount, kCountAllowance + size);
}

bool read_time_axis(int file, std::size_t size, TimeAxis& axis, Failure& failure) {
    std::optional<int> time = variable_named(file, "time");
    std::optional<int> dimension = time ? only_dimension(file, *time) : std::nullopt;
    if (!dimension) return fail(failure, "has no time variable of one dimension");
    axis.variable = *time;
    axis.dimension = *dimension;
    if (nc_inq_dimlen(file, axis.dimension, &axis.count) != NC_NOERR)
        return fail(failure, "has a time dimension that cannot be read");
    if (axis.count > largest_count_for(size)) {
        failure.too_large = true;
        return fail(failure, "it is too large: " + std::to_string(axis.count) +
                                 " times, more than the " +
                                 std::to_string(largest_count_for(size)) +
                                 " a file of its size is read with");
    }
    if (std::optional<std::string> text = text_attribute(file, axis.variable, "units")) {
        std::optional<TimeUnits> units = parse_time_units(*text);
        if (!units) return fail(failure, "has time units it does not explain");
        axis.units = *units;
    }
    return true;
}

bool read_open_file(int file, std::size_t size, XrayRead& read, Failure& failure) {
    TimeAxis axis;
    std::vector<double> times;
    Band long_band, short_band;
    if (!read_time_axis(file, size, axis, failure) ||
        !read_doubles(file, axis.variable, axis.dimension, axis.count, times, failure) ||
        !read_band(file, axis.dimension, axis.count, kLongNames, long_band, failure) ||
        !read_band(file, axis.dimension, axis.count, kShortNames, short_band, failure))
        return false;
    if (!long_band.present && !short_band.present)
        return fail(failure, "has no X-ray flux variables");
    for (std::size_t i = 0; i < axis.count; ++i) {
        if (!std::isfinite(times[i])) {
            note_broken_entry(read.counts, "time " + std::to_string(i + 1) + " is not a number");
            continue;
        }
        XraySample sample{unix_seconds(axis.units, times[i]), kept_value(long_band, i, read.counts),
                          kept_value(short_band, i, read.counts)};
        if (!std::isnan(sample.long_Wm2) || !std::isnan(sample.short_Wm2))
            read.flux.samples.push_back(sample);
    }
    read.flux.satellite = satellite_of_file(file);
    return true;
}

XrayRead failed_read(XrayOutcome outcome, std::string reason) {
    XrayRead read;
    read.outcome = outcome;
    read.reason = std::move(reason);
    return read;
}

}  // namespace

XrayRead read_netcdf_contents(char* memory, std::size_t size, std::size_t memory_size) {
    XrayRead read;
    try {
        // The classic formats' reader is given the zero bytes after the
        // file too: a value read from them is a zero flux, which is missing,
        // so a cut file gives no false value.
        const bool classic = size >= 3 && std::string_view(memory, 3) == "CDF";
        const std::size_t given = classic ? memory_size : size;
        // The library takes the path only as a label of the memory; a name
        // of the file's own could look like a URL, which the library would
        // try to fetch over the network, so the label is always this one.
        OpenFile file;
        const int status = nc_open_mem(kMemoryLabel, NC_NOWRITE, given, memory, &file.id);
        if (status != NC_NOERR) {
            file.id = -1;
            // Out of memory here is the reader's limit meeting what the file asks for.
            if (status == NC_ENOMEM) return failed_read(XrayOutcome::refused, kNeedsTooMuch);
            return failed_read(XrayOutcome::broken, std::string("cannot be opened as netCDF (") +
                                                        nc_strerror(status) + ")");
        }
        Failure failure;
        if (!read_open_file(file.id, size, read, failure))
            return failed_read(failure.too_large ? XrayOutcome::refused : XrayOutcome::broken,
                               failure.reason);
    } catch (const std::bad_alloc&) {
        return failed_read(XrayOutcome::refused, kNeedsTooMuch);
    } catch (const std::exception& error) {
        return failed_read(XrayOutcome::broken,
                           std::string("cannot be read (") + error.what() + ")");
    }
    finish_read(read);
    read.flux.cadence = cadence_of_samples(read.flux.samples);
    return read;
}
