#include "analysis/clock_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "analysis/clock_onsets.h"
#include "analysis/robust_stats.h"

namespace {

// The thresholds of docs/clock-check.md.
constexpr double kFlareMinRise_dex = 0.5;       // the flux at least triples
constexpr double kFlareRiseNoiseFactor = 5.0;   // and rises five times its step noise
constexpr double kRiseLookback_min = 20.0;      // a rise counts from the flux this long before
constexpr double kFlareSeparation_min = 60.0;   // a weaker flare this close shares its SID
constexpr double kGridStep_min = 1.0;           // both series are followed minute by minute
constexpr int kSmoothing_bins = 3;              // a 3-minute running mean
constexpr int kSlopeHalfSpan_bins = 2;          // slope over +/- 2 minutes
constexpr double kFluxGapSteps = 3.0;           // no rise is drawn across a longer gap
constexpr double kJumpNoiseFactor = 5.0;        // a jump stands 5 noise widths out
constexpr double kJumpConcentration = 2.0;      // and outweighs both neighbouring minutes twice
constexpr double kChangeClipFactor = 8.0;       // no minute counts for more than 8 noise widths
constexpr double kRiseMargin_min = 10.0;        // the rise's shape with 10 quiet minutes each side
constexpr int kLagLimit_min = 40;               // clocks up to 40 minutes off either way
constexpr double kMinCoverage = 0.5;            // half of the rise's minutes must be sunlit trace
constexpr double kMinMatchCorrelation = 0.5;    // the trace follows the rise clearly
constexpr double kDepartureNoiseFactor = 5.0;   // and departs 5 noise widths somewhere
constexpr double kAgreementFloor_min = 4.0;     // offsets this close to the median agree
constexpr double kAgreementTimingFactor = 3.0;  // or within 3 timing widths of it
constexpr int kTrendSpan_min = 20;              // the pre-event trend is fitted over 20 minutes
constexpr int kTrendGuard_min = 5;              // ending 5 minutes before the expected onset
// The noise of the smoothed slope when the minutes' noise is white: the slope
// over +/- 2 minutes of a 3-minute mean is the difference of two independent
// 3-minute means over 4 minutes, sigma * sqrt(2/3) / 4.
const double kSlopeNoisePerLevelNoise =
    std::sqrt(2.0 / kSmoothing_bins) / (2.0 * kSlopeHalfSpan_bins * kGridStep_min);

constexpr int kGridBins = static_cast<int>(24.0 * 60.0 / kGridStep_min);
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The analyses' one median and robust spread (NaN for no values).
double median_of(std::vector<double> values) {
    return robust::median_of(std::move(values));
}

double robust_sigma(const std::vector<double>& values) {
    return robust::robust_spread_of(values);
}

bool in_windows(double hours, const std::optional<std::vector<ClockWindow>>& sunlit) {
    if (!sunlit) return true;
    for (const ClockWindow& w : *sunlit)
        if (hours >= w.begin_h && hours <= w.end_h) return true;
    return false;
}

// The sunlit window holding the hour, or the whole day without windows.
ClockWindow window_of(double hours, const std::optional<std::vector<ClockWindow>>& sunlit) {
    if (sunlit)
        for (const ClockWindow& w : *sunlit)
            if (hours >= w.begin_h && hours <= w.end_h) return w;
    return {0.0, 24.0};
}

double bin_middle_h(int bin) {
    return (bin + 0.5) * kGridStep_min / 60.0;
}

struct FluxPoint {
    double time_h;
    double log_flux;
};

std::vector<FluxPoint> usable_flux(const ClockInputs& in) {
    std::vector<FluxPoint> flux;
    const std::size_t n = std::min(in.flux_time_h.size(), in.flux_long_W_m2.size());
    for (std::size_t i = 0; i < n; ++i)
        if (std::isfinite(in.flux_time_h[i]) && std::isfinite(in.flux_long_W_m2[i]) &&
            in.flux_long_W_m2[i] > 0.0)
            flux.push_back({in.flux_time_h[i], std::log10(in.flux_long_W_m2[i])});
    return flux;
}

double flux_step_min(const std::vector<FluxPoint>& flux) {
    std::vector<double> steps;
    for (std::size_t i = 0; i + 1 < flux.size(); ++i)
        steps.push_back((flux[i + 1].time_h - flux[i].time_h) * 60.0);
    return median_of(steps);
}

struct FlareRise {
    double time_h;  // the steepest step, refined between its neighbours
    double rise_dex;
    double start_h;  // the lowest flux the rise counts from
    double top_h;    // the end of the rising run
};

// The time of the steepest step k of the flux, refined by a parabola through
// it and its neighbouring steps (a 5-minute list would otherwise fix it only
// to its 5 minutes).
double steepest_time_h(const std::vector<FluxPoint>& flux, std::size_t k) {
    auto slope = [&](std::size_t i) {
        return (flux[i + 1].log_flux - flux[i].log_flux) / (flux[i + 1].time_h - flux[i].time_h);
    };
    const double middle_h = 0.5 * (flux[k].time_h + flux[k + 1].time_h);
    if (k == 0 || k + 2 >= flux.size()) return middle_h;
    const double before = slope(k - 1), at = slope(k), after = slope(k + 1);
    const double curvature = before - 2.0 * at + after;
    if (curvature >= 0.0) return middle_h;
    const double shift = std::clamp(0.5 * (before - after) / curvature, -0.5, 0.5);
    return middle_h + shift * (flux[k + 1].time_h - flux[k].time_h);
}

// The rise of the run of increasing values from i, measured from the lowest
// flux shortly before it so that a rise that wavers once on its way up is
// measured whole.
FlareRise rise_of_run(const std::vector<FluxPoint>& flux, std::size_t i, std::size_t end,
                      std::size_t steepest) {
    std::size_t base = i;
    for (std::size_t j = i;
         j-- > 0 && (flux[i].time_h - flux[j].time_h) * 60.0 <= kRiseLookback_min;)
        if (flux[j].log_flux < flux[base].log_flux) base = j;
    return {steepest_time_h(flux, steepest), flux[end].log_flux - flux[base].log_flux,
            flux[base].time_h, flux[end].time_h};
}

std::vector<FlareRise> flare_rises(const std::vector<FluxPoint>& flux,
                                   const std::optional<std::vector<ClockWindow>>& sunlit) {
    std::vector<double> steps;
    for (std::size_t i = 0; i + 1 < flux.size(); ++i)
        steps.push_back(flux[i + 1].log_flux - flux[i].log_flux);
    const double needed_dex =
        std::max(kFlareMinRise_dex, kFlareRiseNoiseFactor * robust_sigma(steps));
    std::vector<FlareRise> rises;
    std::size_t i = 0;
    while (i < steps.size()) {
        if (steps[i] <= 0.0) {
            ++i;
            continue;
        }
        std::size_t end = i, steepest = i;
        for (; end < steps.size() && steps[end] > 0.0; ++end)
            if (steps[end] > steps[steepest]) steepest = end;
        const FlareRise rise = rise_of_run(flux, i, end, steepest);
        if (rise.rise_dex >= needed_dex && in_windows(rise.time_h, sunlit)) rises.push_back(rise);
        i = end;
    }
    return rises;
}

// Weaker flares within the separation of a stronger one are left out: their
// lag spans overlap and would match the same disturbance.
std::vector<FlareRise> separated(std::vector<FlareRise> rises) {
    std::sort(rises.begin(), rises.end(),
              [](const FlareRise& a, const FlareRise& b) { return a.rise_dex > b.rise_dex; });
    std::vector<FlareRise> kept;
    for (const FlareRise& rise : rises) {
        bool close = false;
        for (const FlareRise& stronger : kept)
            close = close || std::fabs(stronger.time_h - rise.time_h) * 60.0 < kFlareSeparation_min;
        if (!close) kept.push_back(rise);
    }
    return kept;
}

std::vector<double> running_mean(const std::vector<double>& values, int width) {
    std::vector<double> smooth(values.size(), kNaN);
    const int half = width / 2;
    const int n = static_cast<int>(values.size());
    for (int i = 0; i < n; ++i) {
        double sum = 0.0;
        int count = 0;
        for (int j = std::max(0, i - half); j <= std::min(n - 1, i + half); ++j)
            if (!std::isnan(values[static_cast<std::size_t>(j)])) {
                sum += values[static_cast<std::size_t>(j)];
                ++count;
            }
        if (count == width) smooth[static_cast<std::size_t>(i)] = sum / count;
    }
    return smooth;
}

// The change per minute of a smoothed series, over +/- the slope's half span.
std::vector<double> slope_per_min(const std::vector<double>& smooth) {
    std::vector<double> slope(smooth.size(), kNaN);
    const int n = static_cast<int>(smooth.size());
    for (int i = kSlopeHalfSpan_bins; i + kSlopeHalfSpan_bins < n; ++i) {
        const double later = smooth[static_cast<std::size_t>(i + kSlopeHalfSpan_bins)];
        const double earlier = smooth[static_cast<std::size_t>(i - kSlopeHalfSpan_bins)];
        if (!std::isnan(later) && !std::isnan(earlier))
            slope[static_cast<std::size_t>(i)] =
                (later - earlier) / (2.0 * kSlopeHalfSpan_bins * kGridStep_min);
    }
    return slope;
}

// The log flux on the minute grid, drawn straight between its values (not
// across gaps of more than a few steps, where nothing is known of its shape).
std::vector<double> flux_log_grid(const std::vector<FluxPoint>& flux) {
    std::vector<double> log_flux(static_cast<std::size_t>(kGridBins), kNaN);
    const double gap_h = kFluxGapSteps * flux_step_min(flux) / 60.0;
    std::size_t k = 0;
    for (int b = 0; b < kGridBins; ++b) {
        const double t_h = bin_middle_h(b);
        while (k + 1 < flux.size() && flux[k + 1].time_h < t_h) ++k;
        if (k + 1 >= flux.size() || flux[k].time_h > t_h) continue;
        const FluxPoint& a = flux[k];
        const FluxPoint& c = flux[k + 1];
        if (c.time_h - a.time_h > gap_h) continue;
        const double f = (t_h - a.time_h) / (c.time_h - a.time_h);
        log_flux[static_cast<std::size_t>(b)] = a.log_flux + f * (c.log_flux - a.log_flux);
    }
    return log_flux;
}

// The flux's rate of rise in decades per minute on the minute grid: its
// slope with the falls set to zero. The decay is left out because the
// ionosphere recovers more slowly than the flux falls, which would pull the
// match late.
std::vector<double> flux_rise_rate(const std::vector<double>& flux_slope) {
    std::vector<double> rate = flux_slope;
    for (double& r : rate)
        if (r < 0.0) r = 0.0;
    return rate;
}

// The log level minute by minute, each minute's median: a step of the
// receiver inside a minute then lands whole between two minutes (where the
// jump test below finds it) rather than split over two, and a spike of a few
// samples does not move the minute.
std::vector<double> binned_log_level(const ClockInputs& in, int& usable) {
    // The minutes' levels in one buffer (counted, then placed). The median
    // of the logarithms is taken from the levels' own middle values, so that
    // only one or two logarithms are taken a minute, not one a sample.
    const std::size_t n = std::min(in.trace_time_h.size(), in.trace_level.size());
    std::vector<int> bin_of(n, -1);
    std::vector<int> first(static_cast<std::size_t>(kGridBins) + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const double level = in.trace_level[i];
        const double minute = in.trace_time_h[i] * 60.0 / kGridStep_min;
        if (!(in.additive_level || level > 0.0) || !std::isfinite(level) || !(minute >= 0.0) ||
            minute >= kGridBins)
            continue;
        bin_of[i] = static_cast<int>(minute);
        ++first[static_cast<std::size_t>(bin_of[i]) + 1];
    }
    for (int b = 0; b < kGridBins; ++b)
        first[static_cast<std::size_t>(b) + 1] += first[static_cast<std::size_t>(b)];
    std::vector<double> levels(static_cast<std::size_t>(first.back()));
    std::vector<int> next(first.begin(), first.end() - 1);
    for (std::size_t i = 0; i < n; ++i)
        if (bin_of[i] >= 0)
            levels[static_cast<std::size_t>(next[static_cast<std::size_t>(bin_of[i])]++)] =
                in.trace_level[i];
    std::vector<double> median(static_cast<std::size_t>(kGridBins), kNaN);
    usable = 0;
    auto value = [&](double level) { return in.additive_level ? level : std::log(level); };
    for (int b = 0; b < kGridBins; ++b) {
        const int count =
            first[static_cast<std::size_t>(b) + 1] - first[static_cast<std::size_t>(b)];
        if (count == 0) continue;
        double* bin = levels.data() + first[static_cast<std::size_t>(b)];
        double* middle = bin + count / 2;
        std::nth_element(bin, middle, bin + count);
        const double upper = value(*middle);
        median[static_cast<std::size_t>(b)] =
            count % 2 == 1 ? upper : 0.5 * (value(*std::max_element(bin, middle)) + upper);
        ++usable;
    }
    return median;
}

double sunlit_sigma(const std::vector<double>& series, const ClockInputs& in) {
    std::vector<double> sunlit;
    for (std::size_t b = 0; b < series.size(); ++b)
        if (!std::isnan(series[b]) && in_windows(bin_middle_h(static_cast<int>(b)), in.sunlit))
            sunlit.push_back(series[b]);
    return robust_sigma(sunlit);
}

// The level with its jumps taken out: a change from one minute to the next
// that stands far out of the noise and outweighs the two neighbouring
// minutes' changes together is a step of the receiver or the transmitter (a
// gain switch, a lost carrier), not the ionosphere, which follows a flare's
// rise over minutes. Such a step would otherwise be the trace's largest
// change and draw the match to itself.
std::vector<double> without_jumps(const std::vector<double>& level, const ClockInputs& in) {
    std::vector<double> change(level.size(), kNaN);
    for (std::size_t b = 0; b + 1 < level.size(); ++b) change[b] = level[b + 1] - level[b];
    const double noise = sunlit_sigma(change, in);
    auto size = [&](std::size_t b) { return std::isnan(change[b]) ? 0.0 : std::fabs(change[b]); };
    std::vector<double> cleaned = level;
    double shift = 0.0;
    for (std::size_t b = 1; b + 2 < level.size(); ++b) {
        const double jump = size(b);
        if (jump > kJumpNoiseFactor * noise &&
            jump > kJumpConcentration * (size(b - 1) + size(b + 1)))
            shift -= change[b];
        cleaned[b + 1] += shift;
    }
    return cleaned;
}

// How fast the trace's log level changes, either way, minute by minute: a
// SID raises the level on some paths and lowers it on others, and on some it
// does both in turn as the reflecting layer descends. Each minute counts for
// at most a few noise widths, so that a spike cannot outweigh a disturbance
// that lasts.
struct TraceChange {
    std::vector<double> change;  // |slope| per minute, clipped; NaN where the trace has no levels
    std::vector<double> slope;   // the slope as it is, for an event's strongest change and onset
    double noise = 0.0;          // robust sigma of the slope over the sunlit hours
    double level_noise = 0.0;    // a minute's own noise, from the sunlit minute-to-minute changes
    int usable_bins = 0;
};

TraceChange trace_change(const ClockInputs& in) {
    TraceChange result;
    const std::vector<double> level = without_jumps(binned_log_level(in, result.usable_bins), in);
    std::vector<double> step(level.size(), kNaN);
    for (std::size_t b = 0; b + 1 < level.size(); ++b) step[b] = level[b + 1] - level[b];
    result.level_noise = sunlit_sigma(step, in) / std::sqrt(2.0);
    const std::vector<double> slope = slope_per_min(running_mean(level, kSmoothing_bins));
    result.slope = slope;
    result.noise = sunlit_sigma(slope, in);
    const double clip = result.noise > 0.0 ? kChangeClipFactor * result.noise
                                           : std::numeric_limits<double>::infinity();
    result.change.assign(slope.size(), kNaN);
    for (std::size_t b = 0; b < slope.size(); ++b)
        if (!std::isnan(slope[b])) result.change[b] = std::min(std::fabs(slope[b]), clip);
    return result;
}

// The minutes of a flare's rise with its margins, as grid bins.
struct RiseSpan {
    int first = 0;
    int last = -1;
};

RiseSpan rise_span(const FlareRise& rise) {
    const int first =
        static_cast<int>(std::floor((rise.start_h * 60.0 - kRiseMargin_min) / kGridStep_min));
    const int last =
        static_cast<int>(std::ceil((rise.top_h * 60.0 + kRiseMargin_min) / kGridStep_min));
    return {std::max(first, 0), std::min(last, kGridBins - 1)};
}

// How well the trace's changes, lag minutes earlier on its own clock, follow
// the flux's rate of rise over the span: the trace is taken about its mean,
// the rate as it is (zero away from the rise, where the trace should be
// quiet). NaN when too little of the span has sunlit trace.
double match_at(const std::vector<double>& rate, const TraceChange& trace, const RiseSpan& span,
                int lag_bins, const ClockWindow& window) {
    double n = 0.0, rate_sum = 0.0, change_sum = 0.0;
    double rate_power = 0.0, change_power = 0.0, product = 0.0;
    for (int b = span.first; b <= span.last; ++b) {
        const int t = b - lag_bins;
        if (t < 0 || t >= kGridBins || bin_middle_h(t) < window.begin_h ||
            bin_middle_h(t) > window.end_h)
            continue;
        const double r = rate[static_cast<std::size_t>(b)];
        const double c = trace.change[static_cast<std::size_t>(t)];
        if (std::isnan(r) || std::isnan(c)) continue;
        n += 1.0;
        rate_sum += r;
        change_sum += c;
        rate_power += r * r;
        change_power += c * c;
        product += r * c;
    }
    if (n < kMinCoverage * (span.last - span.first + 1)) return kNaN;
    const double mean = change_sum / n;
    product -= mean * rate_sum;       // the sum of rate * (change - mean)
    change_power -= n * mean * mean;  // the sum of (change - mean)^2
    if (!(rate_power > 0.0) || !(change_power > 0.0)) return kNaN;
    return product / std::sqrt(rate_power * change_power);
}

// The largest change of the trace over the span moved by the lag.
double largest_change(const TraceChange& trace, const RiseSpan& span, int lag_bins) {
    double largest = 0.0;
    for (int b = std::max(span.first - lag_bins, 0);
         b <= std::min(span.last - lag_bins, kGridBins - 1); ++b) {
        const double c = trace.change[static_cast<std::size_t>(b)];
        if (!std::isnan(c)) largest = std::max(largest, c);
    }
    return largest;
}

// The flare matched to the trace at the lag of the best correlation, refined
// by a parabola through its neighbours, or nothing when the best is weak, on
// the edge of the lags (a trend going on beyond them, not a disturbance), or
// the trace barely departs from its noise there.
std::optional<FlareMatch> match_flare(const std::vector<double>& rate, const TraceChange& trace,
                                      const FlareRise& rise, const ClockWindow& window) {
    const RiseSpan span = rise_span(rise);
    const int lags = 2 * kLagLimit_min + 1;
    std::vector<double> correlation(static_cast<std::size_t>(lags), kNaN);
    int best = -1;
    for (int i = 0; i < lags; ++i) {
        const double r = match_at(rate, trace, span, i - kLagLimit_min, window);
        correlation[static_cast<std::size_t>(i)] = r;
        if (!std::isnan(r) && (best < 0 || r > correlation[static_cast<std::size_t>(best)]))
            best = i;
    }
    if (best <= 0 || best >= lags - 1) return std::nullopt;
    const double peak = correlation[static_cast<std::size_t>(best)];
    if (!(peak >= kMinMatchCorrelation)) return std::nullopt;
    if (!(largest_change(trace, span, best - kLagLimit_min) >= kDepartureNoiseFactor * trace.noise))
        return std::nullopt;
    const double before = correlation[static_cast<std::size_t>(best - 1)];
    const double after = correlation[static_cast<std::size_t>(best + 1)];
    double shift = 0.0;
    const double curvature = before - 2.0 * peak + after;
    if (!std::isnan(before) && !std::isnan(after) && curvature < 0.0)
        shift = std::clamp(0.5 * (before - after) / curvature, -0.5, 0.5);
    const double offset_min = (best - kLagLimit_min + shift) * kGridStep_min;
    return FlareMatch{rise.time_h, rise.time_h - offset_min / 60.0, offset_min, rise.rise_dex, peak,
                      false};
}

int bin_of(double hours) {
    return static_cast<int>(std::floor(hours * 60.0 / kGridStep_min));
}

// The bin of the trace's strongest change, either way, over the span moved by
// the lag and inside the flare's sunlit window; -1 when there is none.
int strongest_change_bin(const TraceChange& trace, const RiseSpan& span, int lag_bins,
                         const ClockWindow& window) {
    int strongest = -1;
    for (int b = std::max(span.first - lag_bins, 0);
         b <= std::min(span.last - lag_bins, kGridBins - 1); ++b) {
        const double s = trace.slope[static_cast<std::size_t>(b)];
        if (std::isnan(s) || bin_middle_h(b) < window.begin_h || bin_middle_h(b) > window.end_h)
            continue;
        if (strongest < 0 ||
            std::fabs(s) > std::fabs(trace.slope[static_cast<std::size_t>(strongest)]))
            strongest = b;
    }
    return strongest;
}

// The log flux's slope on the minute grid, smoothed and differenced like the
// trace's so that the onsets of both are spread alike, and its noise over the
// day.
struct FluxSlope {
    std::vector<double> slope;
    double noise = 0.0;
};

FluxSlope flux_slope(const std::vector<double>& log_flux) {
    FluxSlope result;
    result.slope = slope_per_min(running_mean(log_flux, kSmoothing_bins));
    std::vector<double> known;
    for (double s : result.slope)
        if (!std::isnan(s)) known.push_back(s);
    result.noise = robust_sigma(known);
    return result;
}

// The flare's offset from onsets: the minute at which the log flux's slope
// leaves its pre-flare rate, walking back from its steepest rise, minus the
// minute at which the slope of the trace's log level leaves its own, walking
// back from its strongest change near where the shape match put the flare.
// Onsets do not depend on how much of the rise a path follows, so a path that
// saturates part-way up is timed like one that does not. Nothing when either
// onset cannot be told.
std::optional<double> onset_offset_min(const FluxSlope& flux, const TraceChange& trace,
                                       const FlareRise& rise, double shape_offset_min,
                                       const ClockWindow& window) {
    const int base = bin_of(rise.start_h);
    const std::optional<double> flux_onset =
        onset_bin(flux.slope, {base - kTrendSpan_min + 1, base, bin_of(rise.time_h), flux.noise});
    if (!flux_onset) return std::nullopt;
    const int lag_bins = static_cast<int>(std::lround(shape_offset_min / kGridStep_min));
    const int strongest = strongest_change_bin(trace, rise_span(rise), lag_bins, window);
    if (strongest < 0) return std::nullopt;
    const int expected = static_cast<int>(std::floor(*flux_onset)) - lag_bins;
    const int trend_last = std::min(expected, strongest) - kTrendGuard_min;
    const std::optional<double> trace_onset =
        onset_bin(trace.slope, {trend_last - kTrendSpan_min + 1, trend_last, strongest,
                                trace.level_noise * kSlopeNoisePerLevelNoise});
    if (!trace_onset) return std::nullopt;
    return (*flux_onset - *trace_onset) * kGridStep_min;
}

// The flares whose rise the trace's changes follow clearly (the shape match
// is the gate), each with the offset of its onsets.
std::vector<FlareMatch> matched_flares(const std::vector<FluxPoint>& flux, const TraceChange& trace,
                                       const std::vector<FlareRise>& rises,
                                       const std::optional<std::vector<ClockWindow>>& sunlit) {
    const FluxSlope slope_of_flux = flux_slope(flux_log_grid(flux));
    const std::vector<double> rate = flux_rise_rate(slope_of_flux.slope);
    std::vector<FlareMatch> matches;
    for (const FlareRise& rise : rises) {
        const ClockWindow window = window_of(rise.time_h, sunlit);
        std::optional<FlareMatch> match = match_flare(rate, trace, rise, window);
        if (!match) continue;
        const std::optional<double> onset_offset =
            onset_offset_min(slope_of_flux, trace, rise, match->offset_min, window);
        if (!onset_offset) continue;
        match->offset_min = *onset_offset;
        match->trace_departure_h = rise.time_h - *onset_offset / 60.0;
        matches.push_back(*match);
    }
    return matches;
}

// The median of the offsets and the matches that agree with it (within the
// larger of the agreement floor and three timing widths); more than half must
// agree. The uncertainty is the agreeing offsets' robust spread over the root
// of their number, but never less than the timing width the flux's and the
// trace's steps allow.
void combine(ClockEstimate& estimate, double flux_step) {
    std::vector<double> offsets;
    for (const FlareMatch& m : estimate.matches) offsets.push_back(m.offset_min);
    const double timing_floor =
        std::sqrt(flux_step * flux_step + kGridStep_min * kGridStep_min) / std::sqrt(12.0);
    const double centre = median_of(offsets);
    const double tolerance = std::max(kAgreementFloor_min, kAgreementTimingFactor * timing_floor);
    std::vector<double> agreeing;
    for (FlareMatch& m : estimate.matches) {
        m.agrees = std::fabs(m.offset_min - centre) <= tolerance;
        if (m.agrees) agreeing.push_back(m.offset_min);
    }
    if (2 * agreeing.size() <= offsets.size() && offsets.size() > 1) {
        estimate.outcome = ClockOutcome::disagreeing_matches;
        return;
    }
    estimate.outcome = ClockOutcome::estimated;
    estimate.offset_min = median_of(agreeing);
    estimate.flare_count = static_cast<int>(agreeing.size());
    estimate.uncertainty_min = std::max(
        timing_floor, robust_sigma(agreeing) / std::sqrt(static_cast<double>(agreeing.size())));
}

}  // namespace

ClockEstimate check_clock(const ClockInputs& inputs) {
    ClockEstimate estimate;
    const std::vector<FluxPoint> flux = usable_flux(inputs);
    if (flux.size() < 2) return estimate;  // no_flux
    const TraceChange trace = trace_change(inputs);
    if (trace.usable_bins < 2 * (kSmoothing_bins + 2 * kSlopeHalfSpan_bins)) {
        estimate.outcome = ClockOutcome::no_trace;
        return estimate;
    }
    if (inputs.sunlit && inputs.sunlit->empty()) {
        estimate.outcome = ClockOutcome::no_sunlit_hours;
        return estimate;
    }
    const std::vector<FlareRise> rises = separated(flare_rises(flux, inputs.sunlit));
    if (rises.empty()) {
        estimate.outcome = ClockOutcome::no_strong_rise;
        return estimate;
    }
    estimate.matches = matched_flares(flux, trace, rises, inputs.sunlit);
    if (estimate.matches.empty()) {
        estimate.outcome = ClockOutcome::no_clear_departure;
        return estimate;
    }
    std::sort(
        estimate.matches.begin(), estimate.matches.end(),
        [](const FlareMatch& a, const FlareMatch& b) { return a.flux_rise_h < b.flux_rise_h; });
    combine(estimate, flux_step_min(flux));
    return estimate;
}

std::string clock_message(const ClockEstimate& estimate) {
    switch (estimate.outcome) {
        case ClockOutcome::estimated: break;
        case ClockOutcome::no_flux:
            return "Clock: no X-ray flux for the day, so the recording's clock cannot be checked.";
        case ClockOutcome::no_trace:
            return "Clock: the recording has too few positive levels to check its clock.";
        case ClockOutcome::no_sunlit_hours:
            return "Clock: the path is not sunlit on this day, so no flare can disturb it.";
        case ClockOutcome::no_strong_rise:
            return "Clock: no flare rises strongly enough in the sunlit hours to check the clock.";
        case ClockOutcome::no_clear_departure:
            return "Clock: the trace shows no clear disturbance at the day's flares.";
        case ClockOutcome::disagreeing_matches:
            return "Clock: the flares give disagreeing offsets; the day does not fix the clock.";
    }
    const long offset = std::lround(estimate.offset_min);
    const long uncertainty = std::max(1L, std::lround(estimate.uncertainty_min));
    const char* flares = estimate.flare_count == 1 ? "flare" : "flares";
    char text[160];
    if (offset == 0)
        std::snprintf(text, sizeof text,
                      "Clock: the recording keeps time with the X-ray flux within \u00B1%ld "
                      "minute%s (%d %s).",
                      uncertainty, uncertainty == 1 ? "" : "s", estimate.flare_count, flares);
    else
        std::snprintf(
            text, sizeof text,
            "Clock: the recording runs %ld \u00B1 %ld minute%s %s the X-ray flux (%d %s).",
            std::labs(offset), uncertainty, std::labs(offset) == 1 && uncertainty == 1 ? "" : "s",
            offset > 0 ? "ahead of" : "behind", estimate.flare_count, flares);
    return text;
}
