/*
 * Turns local wall-clock times to ISO 8601 text and back. Formatting splits the time into a
 * calendar date and a time of day with std::chrono and prints them with snprintf. Parsing is a
 * small hand-written scanner: one cursor, pos, is passed by reference through read_digits, take
 * and read_fraction, and each helper moves it only on success. The parser returns none on the
 * first thing that does not fit; it never throws.
 */
#include "storage/local_time.h"

#include <cstdio>

namespace tarnwick {

namespace {

using namespace std::chrono;

// Reads exactly `count` decimal digits at `pos` and advances past them.
std::optional<int> read_digits(std::string_view text, std::size_t& pos, std::size_t count) {
    // Text that is too short gives none and leaves pos where it was.
    if (pos + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        // pos moves only after the loop, so a failure part-way leaves it unchanged. At most four
        // digits are read, so value fits an int.
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    pos += count;
    return value;
}

// Takes the one expected character, or takes nothing.
bool take(std::string_view text, std::size_t& pos, char expected) {
    if (pos < text.size() && text[pos] == expected) {
        ++pos;
        return true;
    }
    return false;
}

// Fraction of a second after the point: any number of digits, cut to microseconds.
std::optional<int> read_fraction(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    int micros = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // Digits past the sixth are still passed over but not counted, so the value is cut off,
        // not rounded: "1234567" gives 123456.
        if (pos - start < 6) {
            micros = micros * 10 + (text[pos] - '0');
        }
        ++pos;
    }
    const std::size_t digits = pos - start;
    if (digits == 0) {
        return std::nullopt;
    }
    // Fills up to six places: "5" gives 500000 and "25" gives 250000 microseconds.
    for (std::size_t i = digits; i < 6; ++i) {
        micros *= 10;
    }
    return micros;
}

}  // namespace

std::string format_local_timestamp(LocalDateTime time) {
    // floor, not a cast toward zero, so a time before the clock's epoch still falls on the right
    // day and the time of day stays positive.
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss<microseconds> clock{time - day};
    char buffer[40];
    const auto micros = clock.subseconds().count();
    const int length = std::snprintf(
        buffer, sizeof buffer, "%04d-%02u-%02uT%02ld:%02ld:%02ld", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()),
        static_cast<long>(clock.seconds().count()));
    std::string text(buffer, static_cast<std::size_t>(length));
    // The fraction is added only when it is non-zero, always as six digits: half a second prints
    // ".500000".
    if (micros != 0) {
        std::snprintf(buffer, sizeof buffer, ".%06ld", static_cast<long>(micros));
        text += buffer;
    }
    return text;
}

std::optional<LocalDateTime> parse_local_timestamp(std::string_view text) {
    std::size_t pos = 0;
    const auto y = read_digits(text, pos, 4);
    if (!y || !take(text, pos, '-')) {
        return std::nullopt;
    }
    const auto m = read_digits(text, pos, 2);
    if (!m || !take(text, pos, '-')) {
        return std::nullopt;
    }
    const auto d = read_digits(text, pos, 2);
    if (!d) {
        return std::nullopt;
    }
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*m)},
                              day{static_cast<unsigned>(*d)}};
    // Rejects days that do not exist, such as 2023-02-30, which the field checks alone would let
    // through.
    if (!date.ok()) {
        return std::nullopt;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    int micros = 0;
    // A date on its own means midnight of that day.
    if (pos < text.size()) {
        if (!take(text, pos, 'T') && !take(text, pos, ' ')) {
            return std::nullopt;
        }
        const auto h = read_digits(text, pos, 2);
        if (!h) {
            return std::nullopt;
        }
        hour = *h;
        // parts counts the fields read so far, hours being the first. "12:30" ends with parts 2
        // and second 0.
        int parts = 1;
        while (parts < 3 && take(text, pos, ':')) {
            const auto part = read_digits(text, pos, 2);
            if (!part) {
                return std::nullopt;
            }
            (parts == 1 ? minute : second) = *part;
            ++parts;
        }
        // A fraction is taken only after seconds. In "12:30.5" the point is left unread, and the
        // length check then rejects the text.
        if (parts == 3 && (take(text, pos, '.') || take(text, pos, ','))) {
            const auto fraction = read_fraction(text, pos);
            if (!fraction) {
                return std::nullopt;
            }
            micros = *fraction;
        }
        // Anything left over (a zone, stray text) makes the value unusable.
        if (pos != text.size() || hour > 23 || minute > 59 || second > 59) {
            return std::nullopt;
        }
    }
    return local_days{date} + hours{hour} + minutes{minute} + seconds{second} +
           microseconds{micros};
}

}  // namespace tarnwick
