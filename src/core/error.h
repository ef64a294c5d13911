#pragma once

#include <stdexcept>
#include <string>

#include "core/url_user_info.h"

namespace tarnwick {

// The one failure type of the project: every layer throws this (or a type derived from it)
// with a message text that the window can show as it stands. Every URL in the text loses its
// user name and password here, so no message that leaves the process carries them.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message)
        : std::runtime_error(without_user_info_in_text(message)) {}
};

}  // namespace tarnwick
