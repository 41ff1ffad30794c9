// Reading the common sample lines of the dated formats straight from the
// stream's buffer. The line ends are found 64 bytes at a time from bit masks,
// so that where a line starts never waits for the reading of the one before
// it; within a line, dates and clock times are read at fixed places and plain
// decimals eight digits at a time. This is the fast path beside the general
// reading of a line (read_text_line and the parsers of utc_time.h and
// text_cells.h), and gives exactly what that reading gives for the lines it
// takes; any other line, and a line that runs past the buffer's data, is left
// to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "recording/byte_search.h"
#include "recording/byte_stream.h"
#include "recording/powers_of_ten.h"
#include "recording/utc_time.h"

// One line in the buffer: its bytes are `begin` up to `end`, where its line
// end (CR, LF or CR LF) stands; the next line starts at `next`. Each line
// lies whole in the buffer's data and is shorter than kMaxScannedLine_bytes,
// so the general reading would take it whole too. Every byte a reader looks
// at from `begin` on is a data byte or lies in the buffer's search slack:
// the readers' fixed-size reads (a date, eight digits) go at most 40 bytes
// past a CR or LF, at which every field they read stops.
struct ScannedLine {
    const char* begin = nullptr;
    const char* end = nullptr;
    std::size_t next = 0;  // index in the buffer
};

// Lines longer than this are left to the general reading.
constexpr std::size_t kMaxScannedLine_bytes = 256;

// Bit i is set when byte i of the 64 bytes at `bytes` is a CR or an LF.
inline uint64_t line_end_mask(const unsigned char* bytes) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    uint64_t mask = 0;
    for (int i = 0; i < 4; ++i) {
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
        __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf));
        mask |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(ends))) << (16 * i);
    }
    return mask;
#else
    return equal_mask(bytes, '\r') | equal_mask(bytes, '\n');
#endif
}

// The lines of the buffer from the stream's position on, found from the bit
// masks of the CRs and LFs of 64 bytes at a time: each block's mask is made
// once and serves every line that ends in it, and where a line starts is the
// next bit of the mask, so that it never waits for the reading of the line
// before it.
struct LineScan {
    const unsigned char* data = nullptr;
    std::size_t filled = 0;
    std::size_t block = 0;  // index of the 64 bytes whose line ends `ends` holds
    uint64_t ends = 0;      // bit i: byte block + i is a CR or LF of the data
};

inline uint64_t line_ends_from(const LineScan& scan, std::size_t block) {
    return line_end_mask(scan.data + block) & low_bits(scan.filled - block);
}

inline LineScan line_scan_of(const RecordingStream& stream) {
    LineScan scan{stream.buffer.data(), stream.filled, stream.next, 0};
    if (scan.block < scan.filled) scan.ends = line_ends_from(scan, scan.block);
    return scan;
}

// The line that starts at `from` (the start of the last line given, or the
// scan's start, or later); false when it is not whole in the buffer's data,
// is kMaxScannedLine_bytes long or more, or ends in a CR that is the last
// data byte (an LF may follow in the next block).
inline bool next_scanned_line(LineScan& scan, std::size_t from, ScannedLine& line) {
    if (from >= scan.filled) return false;
    std::size_t offset = from - scan.block;
    if (offset >= 64) {
        scan.block = from;
        scan.ends = line_ends_from(scan, from);
    } else {
        scan.ends &= ~low_bits(offset);  // the ends of the lines before
    }
    while (scan.ends == 0) {
        scan.block += 64;
        if (scan.block >= scan.filled || scan.block - from >= kMaxScannedLine_bytes) return false;
        scan.ends = line_ends_from(scan, scan.block);
    }
    std::size_t end = scan.block + static_cast<std::size_t>(__builtin_ctzll(scan.ends));
    if (end - from >= kMaxScannedLine_bytes) return false;
    std::size_t next = end + 1;
    if (scan.data[end] == '\r') {
        if (next == scan.filled) return false;
        next += scan.data[next] == '\n';
    }
    const char* text = reinterpret_cast<const char*>(scan.data);
    line = {text + from, text + end, next};
    return true;
}

namespace sample_scan_detail {

inline unsigned digit_at(const char* p) {
    return static_cast<unsigned char>(*p) - unsigned{'0'};  // above 9 when no digit
}

inline uint64_t eight_bytes_at(const char* p) {
    uint64_t bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    return bytes;
}

// How many of the eight bytes (the first in the lowest byte) are digits
// before the first that is not. A byte below '0' borrows in the subtraction
// from the bytes after it, and one above '9' carries into them: either
// changes only bytes after the first non-digit, which are not counted.
inline unsigned leading_digit_count(uint64_t bytes) {
    uint64_t not_digits =
        ((bytes + 0x4646464646464646u) | (bytes - 0x3030303030303030u)) & 0x8080808080808080u;
    return not_digits == 0 ? 8 : static_cast<unsigned>(__builtin_ctzll(not_digits)) / 8;
}

// The value of the first `count` (0 to 8) bytes, each a digit's value (0 to
// 9): they are moved to the top of the word, which the eight-digit sum then
// reads with zeros before them.
inline uint64_t digit_bytes_value(uint64_t digits, unsigned count) {
    digits <<= (8 * (8 - count)) & 63;
    digits = count == 0 ? 0 : digits;
    digits = digits * 10 + (digits >> 8);  // pairs of digits in every other byte
    constexpr uint64_t kPairs = 0x000000FF000000FFu;
    return (((digits & kPairs) * (100 + (1000000ull << 32))) +
            (((digits >> 16) & kPairs) * (1 + (10000ull << 32)))) >>
           32;
}

// The same for `count` bytes that are digits' characters. A byte after them
// below '0' borrows from the bytes after it, which are not counted.
inline uint64_t digits_value(uint64_t bytes, unsigned count) {
    return digit_bytes_value(bytes - 0x3030303030303030u, count);
}

// The run of digits at `p`, read as two words of eight: its value and its
// length, 16 for a run of 16 digits or more (whose value is then no use).
inline uint64_t digit_run(const char* p, unsigned& count) {
    uint64_t first = eight_bytes_at(p);
    count = leading_digit_count(first);
    uint64_t value = digits_value(first, count);
    if (count < 8) return value;
    uint64_t second = eight_bytes_at(p + 8);
    unsigned second_count = leading_digit_count(second);
    count += second_count;
    return value * kWholePowersOfTen[second_count] + digits_value(second, second_count);
}

}  // namespace sample_scan_detail

inline bool is_scan_blank(char c) {
    return c == ' ' || c == '\t';
}

// Passes over spaces and tabs (a line's CR or LF stops it).
inline const char* skip_scan_blanks(const char* p) {
    while (is_scan_blank(*p)) ++p;
    return p;
}

namespace sample_scan_detail {

// The decimal's value from its digits as a whole number (of at most 15
// digits: exact in a double) and the power of ten to divide it by, once an
// optional exponent at `p` of up to three digits has moved that power: one
// correctly rounded division or multiplication by an exact power of ten
// (10^-22 to 10^22). The first byte after the decimal; null for an exponent
// of other digits or powers.
inline const char* decimal_with_exponent(const char* p, bool negative, uint64_t digits, int scale,
                                         double& value) {
    if (*p == 'e' || *p == 'E') {
        const char* at = p + 1;
        bool negative_exponent = *at == '-';
        at += negative_exponent || *at == '+';
        int exponent = 0, exponent_digits = 0;
        for (unsigned d; (d = digit_at(at)) <= 9; ++at) {
            if (++exponent_digits > 3) return nullptr;
            exponent = exponent * 10 + static_cast<int>(d);
        }
        if (exponent_digits == 0) return nullptr;
        scale += negative_exponent ? exponent : -exponent;
        if (scale > kLastExactPowerOfTen || scale < -kLastExactPowerOfTen) return nullptr;
        p = at;
    }
    auto exact = static_cast<double>(static_cast<int64_t>(digits));
    double magnitude =
        scale >= 0 ? exact / kExactPowersOfTen[scale] : exact * kExactPowersOfTen[-scale];
    value = negative ? -magnitude : magnitude;
    return p;
}

// scan_decimal by runs of digits, eight at a time: for any decimal.
inline const char* scan_decimal_by_runs(const char* p, double& value) {
    bool negative = *p == '-';
    p += negative || *p == '+';
    unsigned whole_digits = 0, fraction_digits = 0;
    uint64_t whole = digit_run(p, whole_digits);
    p += whole_digits;
    uint64_t fraction = 0;
    if (*p == '.') {
        fraction = digit_run(p + 1, fraction_digits);
        p += 1 + fraction_digits;
    }
    unsigned count = whole_digits + fraction_digits;
    if (count == 0 || count > 15) return nullptr;
    uint64_t digits = whole * kWholePowersOfTen[fraction_digits] + fraction;
    return decimal_with_exponent(p, negative, digits, static_cast<int>(fraction_digits), value);
}

}  // namespace sample_scan_detail

#if defined(__SSE2__) && defined(__x86_64__)
namespace sample_scan_detail {

// Row i: bytes 0 to i - 1 set, the bytes before a point at byte i.
struct BytesBefore {
    alignas(16) unsigned char rows[17][16];
};
constexpr BytesBefore bytes_before() {
    BytesBefore table{};
    for (int i = 0; i <= 16; ++i)
        for (int j = 0; j < 16; ++j) table.rows[i][j] = j < i ? 0xFF : 0;
    return table;
}
inline constexpr BytesBefore kBytesBefore = bytes_before();

// The whole number of the first `count` (1 to 15) digits of the 16 digits'
// values (0 to 9) in `digits`, a point at byte `point_at` passed over (16:
// none). The point is taken out by moving the bytes after it down one; the
// digits are then put at the ends of the two 8-byte halves (those of the
// first half, when they fit in it, else those of the second) and summed in
// both halves at once: pairs, fours, eights.
// Where the digits of a count go in the two halves, and what the first
// half's sum is multiplied by.
struct DigitPlaces {
    __m128i first_half_shift;  // bits, in the low word; 64 or more clears the half
    __m128i second_half_shift;
    uint64_t first_half_power;
};

inline DigitPlaces digit_places(unsigned count) {
    return {_mm_cvtsi32_si128(static_cast<int>(count >= 8 ? 0 : 8 * (8 - count))),
            _mm_cvtsi32_si128(static_cast<int>(count >= 8 ? 8 * (16 - count) : 64)),
            kWholePowersOfTen[count > 8 ? count - 8 : 0]};
}

inline uint64_t packed_digits_value(__m128i digits, unsigned point_at, const DigitPlaces& places) {
    const __m128i before =
        _mm_load_si128(reinterpret_cast<const __m128i*>(kBytesBefore.rows[point_at]));
    const __m128i packed = _mm_or_si128(_mm_and_si128(before, digits),
                                        _mm_andnot_si128(before, _mm_srli_si128(digits, 1)));
    const __m128i first = _mm_sll_epi64(packed, places.first_half_shift);
    const __m128i second = _mm_sll_epi64(packed, places.second_half_shift);
    const __m128i aligned =
        _mm_castpd_si128(_mm_move_sd(_mm_castsi128_pd(second), _mm_castsi128_pd(first)));
    // Each 16-bit lane: its first byte ten times, plus its second.
    const __m128i pairs = _mm_add_epi16(
        _mm_mullo_epi16(_mm_and_si128(aligned, _mm_set1_epi16(0xFF)), _mm_set1_epi16(10)),
        _mm_srli_epi16(aligned, 8));
    const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(100 | (1 << 16)));
    const __m128i eights =
        _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set1_epi32(10000 | (1 << 16)));
    auto high_eight = static_cast<uint64_t>(_mm_cvtsi128_si32(eights));
    auto low_eight = static_cast<uint64_t>(_mm_cvtsi128_si32(_mm_srli_si128(eights, 4)));
    return high_eight * places.first_half_power + low_eight;
}

inline uint64_t packed_digits_value(__m128i digits, unsigned point_at, unsigned count) {
    return packed_digits_value(digits, point_at, digit_places(count));
}

}  // namespace sample_scan_detail
#endif

// A decimal at `p` as read_decimal reads a whole text of one: an optional
// sign, at most 15 digits in all with at most one decimal point among or
// around them (at least one digit), and an optional exponent of up to three
// digits that leaves a power of ten from 10^-22 to 10^22 to apply. Its value
// is then one correctly rounded division or multiplication of its digits
// (exact in a double) by that power (exact too), the correctly rounded value
// that read_decimal gives. The first byte after it, or null when `p` holds
// none, or one of other digits or powers (left to the general reading).
//
// The digits and the point of a decimal shorter than 16 bytes are found in
// one 16-byte compare, the point taken out with a shift, and the digits
// summed as two words of eight; a longer one, or one of two points, is read
// by runs of digits.
inline const char* scan_decimal(const char* p, double& value) {
#if defined(__SSE2__) && defined(__x86_64__)
    const char* start = p;
    bool negative = *p == '-';
    p += negative || *p == '+';
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i digits = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const __m128i is_digit = _mm_cmpeq_epi8(_mm_min_epu8(digits, _mm_set1_epi8(9)), digits);
    auto digit_bits = static_cast<unsigned>(_mm_movemask_epi8(is_digit));
    auto point_bits =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.'))));
    // The bits above the 16 bytes are set in the complement: length <= 16.
    auto length = static_cast<unsigned>(__builtin_ctz(~(digit_bits | point_bits)));
    unsigned points = point_bits & ((1u << length) - 1);
    if (length == 16 || (points & (points - 1)) != 0)
        return sample_scan_detail::scan_decimal_by_runs(start, value);
    unsigned has_point = points != 0;
    unsigned count = length - has_point;  // at most 15
    if (count == 0) return nullptr;
    unsigned point_at = has_point ? static_cast<unsigned>(__builtin_ctz(points)) : length;
    uint64_t whole_number = sample_scan_detail::packed_digits_value(digits, point_at, count);
    return sample_scan_detail::decimal_with_exponent(
        p + length, negative, whole_number, static_cast<int>(length - point_at - has_point), value);
#else
    return sample_scan_detail::scan_decimal_by_runs(p, value);
#endif
}

// The form of a plain decimal (no exponent, under 16 bytes): which of its
// bytes are digits and which its point, and the byte after it, neither;
// with what its reading needs, worked out once for all the decimals of that
// form.
struct DecimalForm {
    uint32_t bits = 1;    // digit bits | point bits << 16, of its bytes and the one after
    uint32_t mask = 0;    // which bits count: none at first, when no bits are `bits`
    unsigned length = 1;  // bytes of digits and point
    unsigned fraction_digits = 0;
#if defined(__SSE2__) && defined(__x86_64__)
    unsigned point_at = 16;
    sample_scan_detail::DigitPlaces places{};
#endif
};

// The forms of the last two plain decimals of different forms that
// scan_decimal_like_last read, the last first. The levels of a recording
// mostly have the form of a level shortly before: a logger that writes them
// to a number of significant digits gives two forms while their size stays,
// as it leaves out a last 0 or not.
struct DecimalForms {
    DecimalForm form[2];
    unsigned last = 0;  // the form of the last decimal read; the other is older
    // Decimals that had no form to keep (an exponent, many digits) in a row,
    // up to kFormlessDecimals: then the forms are tried only now and then, so
    // that a column of such numbers costs no more than scan_decimal.
    unsigned formless = 0;
};
inline constexpr unsigned kFormlessDecimals = 4, kFormlessTrial = 64;

#if defined(__SSE2__) && defined(__x86_64__)
namespace sample_scan_detail {

// The digit and point bits of the 16 bytes at `p`, as DecimalForm keeps
// them, and the digits' values.
inline uint32_t decimal_bits(const char* p, __m128i& digits) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    digits = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const __m128i is_digit = _mm_cmpeq_epi8(_mm_min_epu8(digits, _mm_set1_epi8(9)), digits);
    auto digit_bits = static_cast<unsigned>(_mm_movemask_epi8(is_digit));
    auto point_bits =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.'))));
    return digit_bits | point_bits << 16;
}

// True when the decimal at `p` (after its sign), whose bits and digits
// decimal_bits gave, has the form; then its magnitude.
inline bool has_decimal_form(const DecimalForm& form, const char* p, uint32_t bits, __m128i digits,
                             double& magnitude) {
    // The same digits and point, then neither, and no exponent after them.
    if ((bits & form.mask) != form.bits || (p[form.length] | 0x20) == 'e') return false;
    uint64_t whole = packed_digits_value(digits, form.point_at, form.places);
    magnitude =
        static_cast<double>(static_cast<int64_t>(whole)) / kExactPowersOfTen[form.fraction_digits];
    return true;
}

// Keeps the form of the decimal from `p` (after its sign) to `end` whose
// bits decimal_bits gave, when it is a plain one of under 16 bytes, as the
// last form of the two.
inline void learn_decimal_form(DecimalForms& forms, const char* p, uint32_t bits, const char* end) {
    auto length = static_cast<unsigned>(__builtin_ctz(~(bits | bits >> 16) | 0x10000u));
    unsigned points = (bits >> 16) & ((1u << length) - 1);
    unsigned has_point = points != 0;
    if (end != p + length || length >= 16 || (points & (points - 1)) != 0 || length == has_point) {
        ++forms.formless;  // another form (or a point alone): none to keep
        return;
    }
    forms.formless = 0;
    forms.last ^= 1;  // the older form gives way
    DecimalForm& form = forms.form[forms.last];
    uint32_t counted = (2u << length) - 1;
    form.mask = counted | counted << 16;
    form.bits = bits & form.mask;
    form.length = length;
    form.point_at = has_point ? static_cast<unsigned>(__builtin_ctz(points)) : 16;
    form.fraction_digits = has_point ? length - form.point_at - 1 : 0;
    form.places = digit_places(length - has_point);
}

}  // namespace sample_scan_detail
#endif

// The decimal at `p` when it has the form of one of the last two read (the
// value scan_decimal gives), and the first byte after it; null for any
// other, without reading it.
inline const char* scan_decimal_of_forms(const char* p, DecimalForms& forms, double& value) {
#if defined(__SSE2__) && defined(__x86_64__)
    using namespace sample_scan_detail;
    bool negative = *p == '-';
    p += negative || *p == '+';
    __m128i digits;
    uint32_t bits = decimal_bits(p, digits);
    double magnitude = 0.0;
    if (!has_decimal_form(forms.form[forms.last], p, bits, digits, magnitude)) {
        if (!has_decimal_form(forms.form[forms.last ^ 1], p, bits, digits, magnitude))
            return nullptr;
        forms.last ^= 1;
    }
    value = negative ? -magnitude : magnitude;
    return p + forms.form[forms.last].length;
#else
    (void)p, (void)forms, (void)value;
    return nullptr;
#endif
}

// scan_decimal, for a decimal of the form of one of the last two read at
// the cost of its digits alone; another is read by scan_decimal, and its
// form kept.
inline const char* scan_decimal_like_last(const char* p, DecimalForms& forms, double& value) {
#if defined(__SSE2__) && defined(__x86_64__)
    using namespace sample_scan_detail;
    if (forms.formless >= kFormlessDecimals) {
        // The forms tried again after kFormlessTrial decimals without one.
        if (++forms.formless < kFormlessDecimals + kFormlessTrial) return scan_decimal(p, value);
        forms.formless = kFormlessDecimals - 1;
    }
    const char* start = p;
    bool negative = *p == '-';
    p += negative || *p == '+';
    __m128i digits;
    uint32_t bits = decimal_bits(p, digits);
    double magnitude = 0.0;
    for (unsigned which : {forms.last, forms.last ^ 1}) {
        if (!has_decimal_form(forms.form[which], p, bits, digits, magnitude)) continue;
        forms.last = which;
        forms.formless = 0;
        value = negative ? -magnitude : magnitude;
        return p + forms.form[which].length;
    }
    const char* end = scan_decimal(start, value);
    if (end)
        learn_decimal_form(forms, p, bits, end);
    else
        ++forms.formless;
    return end;
#else
    (void)forms;
    return scan_decimal(p, value);
#endif
}

// The date at `p` ("YYYY-MM-DD", checked as parse_date checks it) kept in
// the memo; false when it is no date.
bool scan_new_date(const char* p, DateMemo& memo);

// The fraction ".ddd…" at `p` as fraction_at reads it (its first 15 digits
// count), when `p` holds a point and a digit: its value, and the first byte
// after it. Otherwise `p` and 0.
inline const char* scan_fraction(const char* p, double& fraction) {
    using sample_scan_detail::digit_at;
    fraction = 0.0;
    if (*p != '.' || digit_at(p + 1) > 9) return p;
    int64_t digits = 0;
    int used = 0;
    ++p;
    for (unsigned d; (d = digit_at(p)) <= 9; ++p) {
        if (used < 15) {
            digits = digits * 10 + d;
            ++used;
        }
    }
    fraction = static_cast<double>(digits) / kExactPowersOfTen[used];
    return p;
}

// "HH:MM:SS" at `p`, hours 0-23, minutes and seconds 0-59, as
// read_clock_time reads them: the whole seconds of the day; false when `p`
// holds none. The eight bytes are checked and summed as one word.
inline bool scan_clock_seconds(const char* p, unsigned& seconds_of_day) {
    constexpr uint64_t kColonBytes = 0x0000FF0000FF0000u, kColons = 0x00003A00003A0000u;
    uint64_t bytes = sample_scan_detail::eight_bytes_at(p);
    if ((bytes & kColonBytes) != kColons) return false;
    // The digits less '0' (a byte below '0' borrows, which only makes the
    // check fail): each must be at most 9.
    uint64_t digits = (bytes - 0x3030003030003030u) & ~kColonBytes;
    if ((((digits + 0x7676007676007676u) | digits) & 0x8080008080008080u) != 0) return false;
    uint64_t pairs = digits * 10 + (digits >> 8);  // bytes 0, 3 and 6: hours, minutes, seconds
    unsigned hours = pairs & 0xFF, minutes = (pairs >> 24) & 0xFF, seconds = (pairs >> 48) & 0xFF;
    if (hours > 23 || minutes > 59 || seconds > 59) return false;
    seconds_of_day = hours * 3600 + minutes * 60 + seconds;
    return true;
}

// The last date and clock minute read, "YYYY-MM-DD?HH:MM" (16 bytes with
// the one between them), and the day and the second of the day at which
// that minute begins: the lines of a minute share them, so that of those
// only the seconds are read. The date alone is kept too, for a new minute.
struct TimeMemo {
    DateMemo date;
    // The 16 bytes as two words; none at first, as no data byte is a NUL
    // (the stream drops them).
    uint64_t minute_head = 0, minute_tail = 0;
    int64_t minute_day = 0;
    unsigned minute_start_s = 0;
};

// "YYYY-MM-DD", the byte `between`, then "HH:MM:SS" and an optional fraction
// at `p`, as read_date_time reads them: the time, and the first byte after
// it; null when `p` holds none.
inline const char* scan_date_time(const char* p, char between, TimeMemo& memo, UtcTime& time) {
    using sample_scan_detail::digit_at;
    if (p[10] != between) return nullptr;
    uint64_t head = sample_scan_detail::eight_bytes_at(p);
    uint64_t tail = sample_scan_detail::eight_bytes_at(p + 8);
    unsigned tens = digit_at(p + 17), ones = digit_at(p + 18);
    unsigned seconds_of_day = 0;
    if (head == memo.minute_head && tail == memo.minute_tail && p[16] == ':' && tens <= 5 &&
        ones <= 9) {
        seconds_of_day = memo.minute_start_s + tens * 10 + ones;
    } else {
        DateMemo& date = memo.date;
        if (!(date.valid && std::memcmp(p, date.kept, sizeof date.kept) == 0) &&
            !scan_new_date(p, date))
            return nullptr;
        if (!scan_clock_seconds(p + 11, seconds_of_day)) return nullptr;
        memo.minute_head = head;
        memo.minute_tail = tail;
        memo.minute_day = date.day;
        memo.minute_start_s = seconds_of_day - (tens * 10 + ones);
    }
    double fraction = 0.0;
    const char* end = scan_fraction(p + 19, fraction);
    time = {memo.minute_day, static_cast<double>(seconds_of_day) + fraction};
    return end;
}

// Unix epoch seconds with an optional fraction at `p`, as
// parse_epoch_seconds reads a whole text of them: the time and the first
// byte after it (the caller checks that the text ends there); null when `p`
// holds none.
inline const char* scan_epoch_seconds(const char* p, UtcTime& time) {
    int64_t whole = 0;
    unsigned count = 0;
#if defined(__SSE2__) && defined(__x86_64__)
    __m128i digits;
    uint32_t bits = sample_scan_detail::decimal_bits(p, digits);
    count = static_cast<unsigned>(__builtin_ctz(~bits | 0x10000u));  // the leading digits
    if (count == 0 || count > 12) return nullptr;  // 12 digits are past any date read
    whole = static_cast<int64_t>(sample_scan_detail::packed_digits_value(digits, 16, count));
#else
    for (unsigned d; (d = sample_scan_detail::digit_at(p + count)) <= 9; ++count) {
        if (count == 12) return nullptr;
        whole = whole * 10 + d;
    }
    if (count == 0) return nullptr;
#endif
    if (whole > kLastEpochSecond) return nullptr;
    double fraction = 0.0;
    const char* end = scan_fraction(p + count, fraction);
    time = {whole / kSecondsPerDay, static_cast<double>(whole % kSecondsPerDay) + fraction};
    return end;
}
