/*
 * Builds a Resource from one entity object of the tenant's resource list. The object check runs
 * first, then Name, the only member whose type is checked here. The other members are read through
 * the entity_fields helpers, and the two media links come from the nested __metadata object.
 */
#include "records/resource.h"

#include "core/error.h"
#include "core/translated.h"
#include "records/entity_fields.h"
#include "records/url_encoding.h"

namespace tarnwick {

namespace fields = entity_fields;

Resource::Resource(const Json& entity) {
    fields::require_object(entity,
                           filled(QCoreApplication::translate("Records", "Der Ressourceneintrag")));
    auto name_member = entity.find("Name");
    if (name_member != entity.end()) {
        if (!name_member->is_string()) {
            throw Error(filled(QCoreApplication::translate(
                                   "Records", "Der Ressourcenname ist kein Text, sondern %1"),
                               name_member->type_name()));
        }
        name = name_member->get<std::string>();
    }
    // Derived only after `name` is final. When Name is absent, `name` stays empty and so does
    // `encoded_name`.
    encoded_name = percent_encode_path(name);
    resource_type = fields::text(entity, "ResourceType");
    referenced_resource_type = fields::optional_text(entity, "ReferencedResourceType");
    resource_content = fields::any(entity, "ResourceContent");
    const Json* metadata = fields::object_member(entity, "__metadata");
    // A missing __metadata is read as this empty object, so both media links go through the same
    // helper either way. `empty` is a local and outlives both calls.
    const Json empty = Json::object();
    media_src = fields::text(metadata ? *metadata : empty, "media_src");
    edit_media = fields::text(metadata ? *metadata : empty, "edit_media");
}

}  // namespace tarnwick
