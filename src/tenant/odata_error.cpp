/*
 * Pulls the tenant's message out of an OData error body: message_value parses the body and walks
 * error.message.value, and the two public functions differ only in how they treat a missing
 * message and a failure.
 */
#include "tenant/odata_error.h"

#include "core/error.h"
#include "core/translated.h"
#include "records/entity_fields.h"
#include "records/json.h"

namespace tarnwick {
namespace {

// The tenant's own message in an error reply, none when the reply names none.
std::optional<std::string> message_value(const std::string& body) {
    Json reply;
    try {
        reply = parse_json(body);
    } catch (const JsonSyntaxError& failure) {
        throw Error(
            filled(QCoreApplication::translate(
                       "TenantReply", "Die Fehlerantwort des Tenants ist kein gültiges JSON (%1)"),
                   failure.what()));
    }
    entity_fields::require_object(
        reply, filled(QCoreApplication::translate("TenantReply", "Die Fehlerantwort des Tenants")));
    // A missing error or message member is not a failure, only the lack of a message.
    const Json* error = entity_fields::object_member(reply, "error");
    if (error == nullptr) {
        return std::nullopt;
    }
    const Json* message = entity_fields::object_member(*error, "message");
    if (message == nullptr) {
        return std::nullopt;
    }
    return entity_fields::optional_text(*message, "value");
}

}  // namespace

std::string odata_error_message(const std::string& body) {
    if (std::optional<std::string> message = message_value(body)) {
        return std::move(*message);
    }
    // Returned when the body names no message, for example {"error":{}}.
    return filled(QCoreApplication::translate("TenantReply", "Unknown error"));
}

std::optional<std::string> find_odata_error_message(const std::string& body) {
    try {
        // Any tarnwick::Error from parsing or from the field checks becomes no value; other
        // exception types still propagate.
        return message_value(body);
    } catch (const Error&) {
    }
    return std::nullopt;
}

}  // namespace tarnwick
