#pragma once

#include <string_view>

#include "core/ascii.h"

namespace tarnwick {

// Whether a header value would break its line: CR or LF end a header and start another, NUL
// cuts it short.
inline bool holds_line_break_or_nul(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace tarnwick
