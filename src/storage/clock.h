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

// A clock that shows whatever it was last set to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(LocalDateTime time) : time_(time) {}
    LocalDateTime now() const override { return time_; }
    void set(LocalDateTime time) { time_ = time; }

private:
    LocalDateTime time_;
};

}  // namespace tarnwick
