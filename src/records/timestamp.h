#pragma once

#include "records/json.h"

namespace tarnwick {

// Turns a tenant timestamp member (epoch milliseconds as a number or decimal text) into UTC
// text "%Y-%m-%d %H:%M:%S". Null, empty text, 0 and false give no value. Throws tarnwick::Error
// for text that is not a decimal integer and for instants outside the years 1 to 9999.
OptionalText convert_timestamp(const Json& value);

}  // namespace tarnwick
