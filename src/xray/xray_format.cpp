#include "xray/xray_format.h"

#include "xray/json_list_format.h"
#include "xray/netcdf_format.h"
#include "xray/text_list_format.h"

namespace {

XrayRead read_text_bytes(std::string_view bytes, std::string_view) {
    return read_text_list(bytes);
}
XrayRead read_json_bytes(std::string_view bytes, std::string_view) {
    return read_json_list(bytes);
}

struct XrayReader {
    XrayFormat format;
    bool (*sniff)(std::string_view opening);
    XrayRead (*read)(std::string_view bytes, std::string_view name);
};

// A new format is one new line here (and one new file).
constexpr XrayReader kReaders[] = {
    {XrayFormat::text_list, sniffs_as_text_list, read_text_bytes},
    {XrayFormat::json_list, sniffs_as_json_list, read_json_bytes},
    {XrayFormat::netcdf, sniffs_as_netcdf, read_netcdf},
};

std::string counted(std::size_t count, const char* what) {
    return std::to_string(count) + " " + what;
}

}  // namespace

std::optional<XrayFormat> xray_format_of(std::string_view opening) {
    opening = opening.substr(0, kXraySniff_bytes);
    for (const XrayReader& reader : kReaders)
        if (reader.sniff(opening)) return reader.format;
    return std::nullopt;
}

std::string xray_format_name(XrayFormat format) {
    switch (format) {
        case XrayFormat::text_list: return "text list";
        case XrayFormat::json_list: return "JSON list";
        case XrayFormat::netcdf: return "netCDF";
    }
    return "unknown";
}

XrayRead read_xray_bytes(std::string_view bytes, std::string_view name) {
    const std::string_view opening = bytes.substr(0, kXraySniff_bytes);
    for (const XrayReader& reader : kReaders)
        if (reader.sniff(opening)) return reader.read(bytes, name);
    XrayRead read;
    read.outcome = XrayOutcome::unknown_format;
    read.reason = "is not an X-ray flux file of a known format";
    return read;
}

std::string xray_read_text(const XrayRead& read, std::string_view name) {
    const std::string file(name);
    switch (read.outcome) {
        case XrayOutcome::read: {
            std::string text = counted(read.counts.values_read, "values");
            if (read.counts.values_missing > 0)
                text += ", " + counted(read.counts.values_missing, "missing");
            if (read.counts.values_flagged > 0)
                text += ", " + counted(read.counts.values_flagged, "flagged as bad");
            if (read.counts.entries_broken > 0)
                text += ", " + counted(read.counts.entries_broken, "unreadable") + " (" +
                        read.counts.first_problem + ")";
            return text;
        }
        case XrayOutcome::no_values:
            return file + " holds no flux value" +
                   (read.counts.entries_broken > 0 ? " (" + read.counts.first_problem + ")"
                                                   : std::string());
        case XrayOutcome::broken:
        case XrayOutcome::unknown_format:
        case XrayOutcome::cannot_open: return file + " " + read.reason;
        case XrayOutcome::refused:
            return file + ": this netCDF file cannot be read: " + read.reason;
    }
    return file;
}
