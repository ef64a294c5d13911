#include "storage/json_text.h"

#include <string_view>

#include "core/error.h"
#include "core/translated.h"
#include "records/json.h"

namespace tarnwick {

namespace {

// nlohmann's messages start with an internal tag such as "[json.exception.parse_error.101] ".
std::string without_library_tag(std::string_view message) {
    if (message.starts_with("[json.exception.")) {
        const auto end = message.find("] ");
        if (end != std::string_view::npos) {
            message.remove_prefix(end + 2);
        }
    }
    return std::string(message);
}

}  // namespace

nlohmann::ordered_json parse_json_text(const std::string& text) {
    try {
        return parse_json(text);
    } catch (const JsonSyntaxError& failure) {
        // Only the position: the text may hold a client secret.
        throw Error(filled(QCoreApplication::translate("Storage", "kein gültiges JSON (%1)"),
                           failure.what()));
    }
}

std::string to_ascii_json_text(const nlohmann::ordered_json& value) {
    try {
        return value.dump(2, ' ', true);
    } catch (const nlohmann::ordered_json::exception& failure) {
        throw Error(without_library_tag(failure.what()));
    }
}

}  // namespace tarnwick
