#pragma once

#include <stdexcept>
#include <string>

namespace tarnwick {

// The one failure type of the project: every layer throws this (or a type derived from it)
// with a message text that the window can show as it stands.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tarnwick
