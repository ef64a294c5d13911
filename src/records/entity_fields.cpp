/*
 * Reads single members out of tenant entity objects and cache entries into optional fields. Each
 * reader first looks the member up with find, which gives nullptr for an absent member, and then
 * tells absent, null and present values apart. navigation_link builds on object_member and
 * require_object, which throw an Error with a translated message when a value is not an object.
 */
#include "records/entity_fields.h"

#include "core/error.h"
#include "core/translated.h"
#include "records/timestamp.h"

namespace tarnwick::entity_fields {
namespace {

const Json* find(const Json& object, std::string_view member) {
    auto it = object.find(member);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

OptionalText text_of(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (value.is_string()) {
        return value.get<std::string>();
    }
    // A number, boolean, array or object is kept as its compact JSON text: 42 becomes "42" and
    // true becomes "true".
    return value.dump();
}

OptionalText text(const Json& object, std::string_view member) {
    const Json* value = find(object, member);
    return value ? text_of(*value) : OptionalText(std::string());
}

OptionalText optional_text(const Json& object, std::string_view member) {
    const Json* value = find(object, member);
    return value ? text_of(*value) : std::nullopt;
}

std::optional<bool> boolean(const Json& object, std::string_view member) {
    const Json* value = find(object, member);
    if (!value) {
        return false;
    }
    if (value->is_null()) {
        return std::nullopt;
    }
    if (value->is_boolean()) {
        return value->get<bool>();
    }
    if (value->is_number()) {
        // 0 and 0.0 are false; any other number is true.
        return *value != 0;
    }
    // nlohmann's empty() is false for every string, so an empty string is checked on its own: [] ,
    // {} and "" give false, while "0" gives true.
    return !value->empty() && !(value->is_string() && value->get_ref<const std::string&>().empty());
}

std::optional<Json> any(const Json& object, std::string_view member) {
    const Json* value = find(object, member);
    if (!value || value->is_null()) {
        return std::nullopt;
    }
    return *value;
}

OptionalText timestamp(const Json& object, std::string_view member) {
    const Json* value = find(object, member);
    return value ? convert_timestamp(*value) : std::nullopt;
}

void require_object(const Json& value, std::string_view what) {
    if (!value.is_object()) {
        throw Error(
            filled(QCoreApplication::translate("Records", "%1 ist kein JSON-Objekt, sondern %2"),
                   what, value.type_name()));
    }
}

const Json* object_member(const Json& object, std::string_view member) {
    const Json* value = find(object, member);
    if (value) {
        require_object(*value,
                       filled(QCoreApplication::translate("Records", "Das Feld \"%1\""), member));
    }
    return value;
}

OptionalText navigation_link(const Json& object, std::string_view member) {
    const Json* navigation = object_member(object, member);
    if (!navigation) {
        return std::nullopt;
    }
    // A navigation object without __deferred gives no value; a __deferred that is not an object
    // throws in object_member.
    const Json* deferred = object_member(*navigation, "__deferred");
    return deferred ? optional_text(*deferred, "uri") : std::nullopt;
}

Json to_json(const OptionalText& value) {
    return value ? Json(*value) : Json(nullptr);
}

}  // namespace tarnwick::entity_fields
