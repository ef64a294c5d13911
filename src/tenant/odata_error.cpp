#include "tenant/odata_error.h"

#include "core/error.h"
#include "core/translated.h"
#include "records/entity_fields.h"
#include "records/json.h"

namespace tarnwick {
namespace {

constexpr const char* kUnknownError = "Unknown error";

}  // namespace

std::string odata_error_message(const std::string& body) {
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
    const Json* error = entity_fields::object_member(reply, "error");
    if (error == nullptr) {
        return kUnknownError;
    }
    const Json* message = entity_fields::object_member(*error, "message");
    if (message == nullptr) {
        return kUnknownError;
    }
    return entity_fields::optional_text(*message, "value").value_or(kUnknownError);
}

std::optional<std::string> find_odata_error_message(const std::string& body) {
    try {
        std::string message = odata_error_message(body);
        if (message != kUnknownError) {
            return message;
        }
    } catch (const Error&) {
    }
    return std::nullopt;
}

}  // namespace tarnwick
