#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// A reply body as UTF-8 text, decoded by the charset its Content-Type declares. A body without
// a declared charset is taken as UTF-8 as it stands. Throws tarnwick::Error for an unknown
// charset or bytes that are invalid in it.
std::string decode_text(const std::string& body, std::string_view content_type);

}  // namespace tarnwick
