#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "records/json.h"
#include "records/resource.h"

namespace tarnwick {

// Whether a version as the tenant gives it names the draft: "Active" in any case.
bool is_draft_version(std::string_view version);

// A design-time artifact (the application lists integration flows). A `version` of "Active"
// (in any case) marks a draft. Built once, then shared read-only.
struct IntegrationDesigntimeArtifact {
    // Maps one artifact entity object and, optionally, an array of resource entity objects;
    // throws tarnwick::Error on a timestamp that is not a number or a navigation member that is
    // not an object.
    explicit IntegrationDesigntimeArtifact(const Json& entity,
                                           const Json& resource_entities = Json::array());

    static OptionalText _convert_timestamp(const Json& value);

    // The cache entry: the stored fields in their fixed member order.
    Json to_dict() const;
    // Reads a cache entry back; throws tarnwick::Error when it is not an object.
    static IntegrationDesigntimeArtifact from_dict(const Json& entry);

    // Listed as the draft, the state not saved as a version.
    bool is_draft() const { return version && is_draft_version(*version); }

    OptionalText id;
    OptionalText version;
    OptionalText package_id;
    OptionalText name;
    OptionalText description;
    OptionalText sender;
    OptionalText receiver;
    OptionalText created_by;
    OptionalText created_at;
    OptionalText modified_by;
    OptionalText modified_at;
    std::optional<Json> artifact_content;
    OptionalText configurations_uri;
    OptionalText resources_uri;
    std::vector<Resource> resources;
};

using IntegrationDesigntimeArtifactPtr = std::shared_ptr<const IntegrationDesigntimeArtifact>;

}  // namespace tarnwick
