/*
 * Converts a tenant timestamp to UTC text in three steps. means_no_value first sorts out the
 * values that stand for none. to_millis then maps each remaining JSON kind to epoch milliseconds.
 * convert_timestamp range-checks the result against the years 1 to 9999 and splits it into date
 * and time with std::chrono. Every refusal is an Error with a translated message.
 */
#include "records/timestamp.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/error.h"
#include "core/translated.h"

namespace tarnwick {
namespace {

// 0001-01-01 00:00:00 and 9999-12-31 23:59:59.999 UTC in epoch milliseconds.
constexpr std::int64_t kEarliestMillis = -62135596800000;
// Also caps unsigned input in to_millis before it is cast to a signed value.
constexpr std::int64_t kLatestMillis = 253402300799999;

std::string trim(std::string_view text) {
    auto is_space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && is_space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_space(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// Accepts surrounding whitespace and one optional sign. The leading '+' is stripped by hand
// because from_chars takes only '-'. signed_twice then refuses "+-5", which from_chars would
// otherwise read as -5. Trailing characters such as "12x" leave `stop` short of `end` and are
// refused as well.
std::int64_t parse_decimal(const std::string& original) {
    std::string text = trim(original);
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    std::int64_t value = 0;
    const char* end = digits.data() + digits.size();
    auto [stop, error] = std::from_chars(digits.data(), end, value);
    bool signed_twice = digits.size() != text.size() && !digits.empty() && digits.front() == '-';
    if (digits.empty() || signed_twice || error == std::errc::invalid_argument || stop != end) {
        throw Error(filled(QCoreApplication::translate(
                               "Records", "Ungültiger Zeitstempel: \"%1\" ist keine ganze Zahl"),
                           original));
    }
    // Only digits too long for int64 fail here, such as "99999999999999999999". Values that fit
    // but lie outside the calendar are left to the range check in convert_timestamp.
    if (error == std::errc::result_out_of_range) {
        throw Error(
            filled(QCoreApplication::translate(
                       "Records", "Ungültiger Zeitstempel: %1 liegt außerhalb des Kalenders"),
                   original));
    }
    return value;
}

std::int64_t to_millis(const Json& value) {
    if (value.is_string()) {
        return parse_decimal(value.get<std::string>());
    }
    if (value.is_boolean()) {
        // true counts as 1 ms after the epoch. false never arrives here, because means_no_value
        // takes it first.
        return value.get<bool>() ? 1 : 0;
    }
    if (value.is_number_unsigned()) {
        auto unsigned_value = value.get<std::uint64_t>();
        // The check comes before the cast, so values above the int64 range cannot wrap around to
        // negative.
        if (unsigned_value > static_cast<std::uint64_t>(kLatestMillis)) {
            throw Error(
                filled(QCoreApplication::translate(
                           "Records", "Ungültiger Zeitstempel: %1 liegt außerhalb des Kalenders"),
                       value.dump()));
        }
        return static_cast<std::int64_t>(unsigned_value);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        // Fractions are cut toward zero, so 1500.9 becomes 1500 and -1500.9 becomes -1500. The
        // negated comparison also refuses NaN.
        double whole = std::trunc(value.get<double>());
        if (!(whole >= static_cast<double>(kEarliestMillis) &&
              whole <= static_cast<double>(kLatestMillis))) {
            throw Error(
                filled(QCoreApplication::translate(
                           "Records", "Ungültiger Zeitstempel: %1 liegt außerhalb des Kalenders"),
                       value.dump()));
        }
        return static_cast<std::int64_t>(whole);
    }
    throw Error(
        filled(QCoreApplication::translate("Records", "Ungültiger Zeitstempel: %1 ist keine Zahl"),
               value.dump()));
}

// Zero in any number form (0, 0.0, -0.0), empty text, false and null mean no value. The text "0"
// is not empty, so it converts to 1970-01-01 00:00:00.
bool means_no_value(const Json& value) {
    return value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty()) ||
           (value.is_boolean() && !value.get<bool>()) || (value.is_number() && value == 0);
}

}  // namespace

OptionalText convert_timestamp(const Json& value) {
    if (means_no_value(value)) {
        return std::nullopt;
    }
    std::int64_t millis = to_millis(value);
    if (millis < kEarliestMillis || millis > kLatestMillis) {
        throw Error(
            filled(QCoreApplication::translate(
                       "Records", "Ungültiger Zeitstempel: %1 liegt außerhalb des Kalenders"),
                   millis));
    }
    using namespace std::chrono;
    // Floor towards the earlier second, also before 1970.
    auto instant = floor<seconds>(sys_time<milliseconds>(milliseconds(millis)));
    // The day is floored as well, so `instant - day` stays within one day and hh_mm_ss never sees
    // a negative span. For example, -1 ms gives 1969-12-31 23:59:59.
    auto day = floor<days>(instant);
    year_month_day date(day);
    hh_mm_ss time(instant - day);
    // The longest output is 19 characters ("9999-12-31 23:59:59") plus the terminator, so 32 bytes
    // leave room to spare.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return std::string(text);
}

}  // namespace tarnwick
