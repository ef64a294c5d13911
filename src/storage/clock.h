#pragma once

#include "storage/local_time.h"

namespace tarnwick {

// Where storage reads the time, so that ages and timestamps can be tested without waiting.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const = 0;
};

// The machine's clock in its local time zone.
class SystemClock final : public Clock {
public:
    LocalDateTime now() const override;
};

}  // namespace tarnwick
