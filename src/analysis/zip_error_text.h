#pragma once

#include <string>

namespace tarnwick {

// A German text for a libzip error code (ZIP_ER_*), for the messages that name an archive's
// fault to the user; libzip's own texts are English.
std::string zip_error_text(int code);

}  // namespace tarnwick
