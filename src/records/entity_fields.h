#pragma once

#include <string_view>

#include "records/json.h"

// Reading the members of a tenant entity object or a cache entry into record fields. A member
// present with null always gives a field without value; only an absent member takes the default.
namespace tarnwick::entity_fields {

// Null: no value. Text: itself. Any other JSON value: its JSON text.
OptionalText text_of(const Json& value);

// Absent: empty text. Null: no value. Text: itself. Any other JSON value: its JSON text.
OptionalText text(const Json& object, std::string_view member);

// As text(), but an absent member gives no value.
OptionalText optional_text(const Json& object, std::string_view member);

// Absent: false. Null: no value. Otherwise the value's truth (a boolean is itself).
std::optional<bool> boolean(const Json& object, std::string_view member);

// Absent or null: no value. Otherwise the value unchanged.
std::optional<Json> any(const Json& object, std::string_view member);

// The timestamp member converted to UTC text; absent gives no value.
OptionalText timestamp(const Json& object, std::string_view member);

// The member `uri` of the object `__deferred` of the navigation member. Absent member,
// `__deferred` or `uri` give no value; a member or `__deferred` that is not an object throws.
OptionalText navigation_link(const Json& object, std::string_view member);

// The member as a JSON object; absent gives nullptr, anything but an object throws.
const Json* object_member(const Json& object, std::string_view member);

// Throws unless the value is a JSON object; `what` names it in the message.
void require_object(const Json& value, std::string_view what);

// The text field written back to JSON: the text, or null for no value.
Json to_json(const OptionalText& value);

}  // namespace tarnwick::entity_fields
