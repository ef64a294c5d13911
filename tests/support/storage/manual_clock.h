#pragma once

#include "storage/clock.h"

namespace tarnwick {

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
