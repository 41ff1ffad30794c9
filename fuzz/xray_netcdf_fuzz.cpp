// Any bytes as a netCDF flux file, read as the program reads one: in a
// locked-down child of the netCDF reader process. Whatever the libraries do
// with the bytes there (crash, spin, ask for memory or for another file),
// the program may not crash, hang or let an exception out, and what it gives
// is a series a plot can use: times in strict order, each band NaN or a
// possible flux, and a reason for every failure.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "xray/netcdf_format.h"
#include "xray/netcdf_reader_client.h"

namespace {

// Tighter limits than a real file's, so that a file that spins costs the
// fuzzer a second, not a minute.
constexpr NetcdfReadLimits kFuzzLimits{256ull << 20, 1, 1500};

void check(const XrayRead& read) {
    const auto& samples = read.flux.samples;
    if ((read.outcome == XrayOutcome::read) == samples.empty()) std::abort();
    const bool said = read.outcome == XrayOutcome::read || read.outcome == XrayOutcome::no_values;
    if (!said && read.reason.empty()) std::abort();
    // Without the reader process the fuzzer tests nothing.
    if (read.outcome == XrayOutcome::cannot_open) std::abort();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!std::isfinite(samples[i].time_s)) std::abort();
        if (i > 0 && !(samples[i].time_s > samples[i - 1].time_s)) std::abort();
        for (double value : {samples[i].long_Wm2, samples[i].short_Wm2})
            if (!std::isnan(value) && !is_possible_flux(value)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    set_netcdf_read_limits(kFuzzLimits);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The program hands the reader only bytes that sniff as netCDF.
    if (!sniffs_as_netcdf(bytes)) return -1;
    XrayRead read;
    try {
        read = read_netcdf(bytes, "sci_xrsf-l2-avg1m_g16_d20170906_v2-2-0.nc");
    } catch (...) {
        std::abort();  // the reader promises never to throw
    }
    check(read);
    return 0;
}
