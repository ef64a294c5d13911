#pragma once

#include <string>

#include "records/json.h"

namespace tarnwick {

// One resource file of a design-time artifact, as the tenant's resource list gives it.
struct Resource {
    // Maps one resource entity object; throws tarnwick::Error when `Name` is present but not
    // text or `__metadata` is present but not an object.
    explicit Resource(const Json& entity);

    std::string name;
    // `name` percent-encoded with the slash kept ("my file.xsd" -> "my%20file.xsd").
    std::string encoded_name;
    OptionalText resource_type;
    OptionalText referenced_resource_type;
    std::optional<Json> resource_content;
    OptionalText media_src;
    OptionalText edit_media;
};

}  // namespace tarnwick
