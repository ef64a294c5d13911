#pragma once

#include <chrono>

#include "storage/local_time.h"

namespace tarnwick {

// A point in time in UTC, to the microsecond.
using UtcDateTime = std::chrono::sys_time<std::chrono::microseconds>;

// Where storage reads the time, so that ages and timestamps can be tested without waiting.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const = 0;
    virtual UtcDateTime utc_now() const = 0;
};

// The machine's clock in its local time zone.
class SystemClock final : public Clock {
public:
    LocalDateTime now() const override;
    UtcDateTime utc_now() const override;
};

}  // namespace tarnwick
