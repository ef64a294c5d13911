#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// A wall-clock date and time without zone, to the microsecond, as the local clock shows it.
using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;

// "YYYY-MM-DDTHH:MM:SS.ffffff", or "YYYY-MM-DDTHH:MM:SS" when the microseconds are zero.
std::string format_local_timestamp(LocalDateTime time);

// Reads an ISO 8601 date ("YYYY-MM-DD"), optionally followed by "T" or a space and a time of day
// ("HH", "HH:MM", "HH:MM:SS", each with an optional fraction of a second after the last part).
// A value with a zone ("Z", "+01:00") has no meaning for a local time and gives none, as does
// every other form.
std::optional<LocalDateTime> parse_local_timestamp(std::string_view text);

}  // namespace tarnwick
