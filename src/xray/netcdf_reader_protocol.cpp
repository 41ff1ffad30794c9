#include "xray/netcdf_reader_protocol.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint64_t kMemoryBase_bytes = 256ull << 20;
constexpr std::uint64_t kMemoryPerFileByte = 16;
constexpr std::uint64_t kLargestMemory_bytes = 1ull << 30;
constexpr std::uint64_t kCpuBase_s = 2;
constexpr std::uint64_t kFileBytesPerCpuSecond = 4ull << 20;
constexpr std::uint64_t kLongestCpu_s = 120;
constexpr std::uint64_t kWallMargin_ms = 5000;

constexpr std::uint32_t kResultMagic = 0x53494458;  // "SIDX"

template <typename T>
void put(std::string& bytes, T value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.append(raw, sizeof(T));
}

void put_text(std::string& bytes, const std::string& text) {
    const std::string_view kept = std::string_view(text).substr(0, kLongestResultText);
    put(bytes, static_cast<std::uint32_t>(kept.size()));
    bytes.append(kept);
}

// Takes values off the front of the bytes; once a take fails, all later ones
// fail too.
struct Reader {
    std::string_view rest;
    bool ok = true;

    template <typename T>
    T take() {
        T value{};
        if (!ok || rest.size() < sizeof(T)) {
            ok = false;
            return value;
        }
        std::memcpy(&value, rest.data(), sizeof(T));
        rest.remove_prefix(sizeof(T));
        return value;
    }

    std::string take_text() {
        const std::uint32_t length = take<std::uint32_t>();
        if (!ok || length > kLongestResultText || rest.size() < length) {
            ok = false;
            return {};
        }
        std::string text(rest.substr(0, length));
        rest.remove_prefix(length);
        return text;
    }
};

std::optional<XrayOutcome> outcome_of(std::uint8_t value) {
    switch (static_cast<XrayOutcome>(value)) {
        case XrayOutcome::read:
        case XrayOutcome::no_values:
        case XrayOutcome::broken:
        case XrayOutcome::unknown_format:
        case XrayOutcome::cannot_open:
        case XrayOutcome::refused: return static_cast<XrayOutcome>(value);
    }
    return std::nullopt;
}

std::optional<XrayCadence> cadence_of(std::uint8_t value) {
    switch (static_cast<XrayCadence>(value)) {
        case XrayCadence::irregular:
        case XrayCadence::two_second:
        case XrayCadence::one_minute:
        case XrayCadence::five_minute: return static_cast<XrayCadence>(value);
    }
    return std::nullopt;
}

}  // namespace

NetcdfReadLimits netcdf_read_limits_for(std::uint64_t size) {
    NetcdfReadLimits limits;
    const std::uint64_t scaled = size > kLargestMemory_bytes ? kLargestMemory_bytes : size;
    limits.memory_bytes =
        std::min(kLargestMemory_bytes, kMemoryBase_bytes + kMemoryPerFileByte * scaled);
    const std::uint64_t cpu_s = std::min(kLongestCpu_s, kCpuBase_s + size / kFileBytesPerCpuSecond);
    limits.cpu_s = static_cast<std::uint32_t>(cpu_s);
    limits.wall_ms = static_cast<std::uint32_t>(2 * cpu_s * 1000 + kWallMargin_ms);
    return limits;
}

std::string encode_xray_read(const XrayRead& read) {
    std::string bytes;
    put(bytes, kResultMagic);
    put(bytes, static_cast<std::uint8_t>(read.outcome));
    put(bytes, static_cast<std::uint8_t>(read.flux.cadence));
    put(bytes, static_cast<std::uint64_t>(read.counts.values_read));
    put(bytes, static_cast<std::uint64_t>(read.counts.values_missing));
    put(bytes, static_cast<std::uint64_t>(read.counts.values_flagged));
    put(bytes, static_cast<std::uint64_t>(read.counts.entries_broken));
    put_text(bytes, read.counts.first_problem);
    put_text(bytes, read.flux.satellite);
    put_text(bytes, read.reason);
    put(bytes, static_cast<std::uint64_t>(read.flux.samples.size()));
    for (const XraySample& sample : read.flux.samples) {
        put(bytes, sample.time_s);
        put(bytes, sample.long_Wm2);
        put(bytes, sample.short_Wm2);
    }
    return bytes;
}

std::optional<XrayRead> decode_xray_read(std::string_view bytes, std::size_t largest_sample_count) {
    Reader in{bytes};
    XrayRead read;
    if (in.take<std::uint32_t>() != kResultMagic) return std::nullopt;
    std::optional<XrayOutcome> outcome = outcome_of(in.take<std::uint8_t>());
    std::optional<XrayCadence> cadence = cadence_of(in.take<std::uint8_t>());
    read.counts.values_read = in.take<std::uint64_t>();
    read.counts.values_missing = in.take<std::uint64_t>();
    read.counts.values_flagged = in.take<std::uint64_t>();
    read.counts.entries_broken = in.take<std::uint64_t>();
    read.counts.first_problem = in.take_text();
    read.flux.satellite = in.take_text();
    read.reason = in.take_text();
    const std::uint64_t count = in.take<std::uint64_t>();
    constexpr std::size_t kSample_bytes = 3 * sizeof(double);
    if (!in.ok || !outcome || !cadence || count > largest_sample_count ||
        in.rest.size() != count * kSample_bytes)
        return std::nullopt;
    read.outcome = *outcome;
    read.flux.cadence = *cadence;
    read.flux.samples.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        XraySample sample;
        sample.time_s = in.take<double>();
        sample.long_Wm2 = in.take<double>();
        sample.short_Wm2 = in.take<double>();
        read.flux.samples.push_back(sample);
    }
    return read;
}
