/*
 * Reads the machine's clock for both Clock views: utc_now keeps the instant to the microsecond,
 * and now rebuilds that same kind of instant as local wall time from the time zone's calendar
 * fields.
 */
#include "storage/clock.h"

#include <ctime>

namespace tarnwick {

LocalDateTime SystemClock::now() const {
    using namespace std::chrono;
    const auto instant = time_point_cast<microseconds>(system_clock::now());
    const auto whole_seconds = floor<seconds>(instant);
    const std::time_t epoch_seconds = system_clock::to_time_t(whole_seconds);
    std::tm local{};
    localtime_r(&epoch_seconds, &local);
    const local_days day{year{local.tm_year + 1900} /
                         month{static_cast<unsigned>(local.tm_mon + 1)} /
                         std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    // localtime_r works in whole seconds, so the microseconds that floor cut off are added back
    // here.
    return day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec} +
           (instant - whole_seconds);
}

UtcDateTime SystemClock::utc_now() const {
    return std::chrono::time_point_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now());
}

}  // namespace tarnwick
