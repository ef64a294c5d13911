#pragma once

#include "core/error.h"

namespace tarnwick {

// A read that the tenant answered with an error status, which callers may tell apart (a 404 for
// a version that does not exist is an answer, not a failure).
class HttpStatusError : public Error {
public:
    HttpStatusError(const std::string& message, long status) : Error(message), status_(status) {}
    long status() const { return status_; }

private:
    long status_;
};

}  // namespace tarnwick
