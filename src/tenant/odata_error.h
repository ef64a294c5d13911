#pragma once

#include <optional>
#include <string>

namespace tarnwick {

// The message of a tenant error reply: member `value` of object `message` of object `error`.
// "Unknown error" when `error`, `message` or `value` is absent (or `value` is null). Throws
// tarnwick::Error when the body is not JSON, not an object, or `error` / `message` is not an
// object.
std::string odata_error_message(const std::string& body);

// As odata_error_message, but no value instead of a failure or "Unknown error".
std::optional<std::string> find_odata_error_message(const std::string& body);

}  // namespace tarnwick
