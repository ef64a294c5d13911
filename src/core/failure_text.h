#pragma once

#include <exception>
#include <string>

#include "core/translated.h"

namespace tarnwick {

// The message of a failure caught as an exception_ptr; a failure that is no std::exception
// carries none, so it is named as unknown.
inline std::string failure_text(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return filled(QCoreApplication::translate("Report", "unbekannter Fehler"));
    }
}

}  // namespace tarnwick
