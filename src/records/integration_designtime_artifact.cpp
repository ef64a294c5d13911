/*
 * Maps integration flow artifacts between the tenant's entity objects and the cache entries the
 * application stores. The constructor reads the tenant's capitalised members with the
 * entity_fields readers and builds one Resource per element of the resource array. to_dict writes
 * the stored subset back under lower-case names, and from_dict reads those names again.
 * artifact_content and resources are not part of the cache entry, so an artifact read back by
 * from_dict has neither.
 */
#include "records/integration_designtime_artifact.h"

#include "core/ascii.h"
#include "core/translated.h"
#include "records/entity_fields.h"
#include "records/timestamp.h"

namespace tarnwick {

namespace fields = entity_fields;

bool is_draft_version(std::string_view version) {
    // Compared ignoring ASCII case, so "active" and "ACTIVE" both mark a draft.
    return equal_ignoring_ascii_case(version, "Active");
}

IntegrationDesigntimeArtifact::IntegrationDesigntimeArtifact(const Json& entity,
                                                             const Json& resource_entities) {
    fields::require_object(entity,
                           filled(QCoreApplication::translate("Records", "Der Artefakteintrag")));
    id = fields::text(entity, "Id");
    version = fields::text(entity, "Version");
    package_id = fields::text(entity, "PackageId");
    name = fields::text(entity, "Name");
    description = fields::text(entity, "Description");
    sender = fields::optional_text(entity, "Sender");
    receiver = fields::optional_text(entity, "Receiver");
    created_by = fields::text(entity, "CreatedBy");
    // Tenant timestamps pass through convert_timestamp here; from_dict reads the text this
    // produced as it stands.
    created_at = fields::timestamp(entity, "CreatedAt");
    modified_by = fields::text(entity, "ModifiedBy");
    modified_at = fields::timestamp(entity, "ModifiedAt");
    artifact_content = fields::any(entity, "ArtifactContent");
    configurations_uri = fields::navigation_link(entity, "Configurations");
    resources_uri = fields::navigation_link(entity, "Resources");
    // Each element goes to Resource's constructor in array order; the default empty array gives no
    // resources.
    for (const Json& resource : resource_entities) {
        resources.emplace_back(resource);
    }
}

OptionalText IntegrationDesigntimeArtifact::_convert_timestamp(const Json& value) {
    return convert_timestamp(value);
}

Json IntegrationDesigntimeArtifact::to_dict() const {
    return Json{
        {"id", fields::to_json(id)},
        {"version", fields::to_json(version)},
        {"package_id", fields::to_json(package_id)},
        {"name", fields::to_json(name)},
        {"description", fields::to_json(description)},
        {"sender", fields::to_json(sender)},
        {"receiver", fields::to_json(receiver)},
        {"created_by", fields::to_json(created_by)},
        {"created_at", fields::to_json(created_at)},
        {"modified_by", fields::to_json(modified_by)},
        {"modified_at", fields::to_json(modified_at)},
        {"resources_uri", fields::to_json(resources_uri)},
        {"configurations_uri", fields::to_json(configurations_uri)},
    };
}

IntegrationDesigntimeArtifact IntegrationDesigntimeArtifact::from_dict(const Json& entry) {
    fields::require_object(
        entry, filled(QCoreApplication::translate("Records", "Der Cache-Eintrag des Artefakts")));
    // Starts from an empty entity object, so every field first holds its value for an absent
    // member and is then overwritten from the cache names; a member the entry lacks follows text's
    // or optional_text's rule for absence.
    IntegrationDesigntimeArtifact artifact(Json::object());
    artifact.id = fields::text(entry, "id");
    artifact.version = fields::text(entry, "version");
    artifact.package_id = fields::text(entry, "package_id");
    artifact.name = fields::text(entry, "name");
    artifact.description = fields::text(entry, "description");
    artifact.created_by = fields::text(entry, "created_by");
    artifact.modified_by = fields::text(entry, "modified_by");
    artifact.sender = fields::optional_text(entry, "sender");
    artifact.receiver = fields::optional_text(entry, "receiver");
    // The cached timestamps are already converted text, so they are read with optional_text and
    // not converted again.
    artifact.created_at = fields::optional_text(entry, "created_at");
    artifact.modified_at = fields::optional_text(entry, "modified_at");
    artifact.resources_uri = fields::optional_text(entry, "resources_uri");
    artifact.configurations_uri = fields::optional_text(entry, "configurations_uri");
    return artifact;
}

}  // namespace tarnwick
