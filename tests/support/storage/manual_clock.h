#pragma once

#include "storage/clock.h"

namespace tarnwick {

// A clock that shows whatever it was last set to, in a zone that is UTC.
class ManualClock final : public Clock {
public:
    explicit ManualClock(LocalDateTime time) : time_(time) {}
    LocalDateTime now() const override { return time_; }
    UtcDateTime utc_now() const override { return UtcDateTime(time_.time_since_epoch()); }
    void set(LocalDateTime time) { time_ = time; }

private:
    LocalDateTime time_;
};

}  // namespace tarnwick
