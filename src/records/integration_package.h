#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "records/json.h"

namespace tarnwick {

// An integration package as the tenant lists it. Built once, then shared read-only
// (std::shared_ptr<const IntegrationPackage>).
struct IntegrationPackage {
    // Kind word ("Integration", "ScriptCollection", ...) to the link of that artifact list.
    using ArtifactLinks = std::vector<std::pair<std::string, OptionalText>>;

    // Maps one package entity object; throws tarnwick::Error on a timestamp that is not a
    // number or a navigation member that is not an object.
    explicit IntegrationPackage(const Json& entity);

    static OptionalText _convert_timestamp(const Json& value);

    // The cache entry: the stored fields in their fixed member order.
    Json to_dict() const;
    // Reads a cache entry back; throws tarnwick::Error when it is not an object.
    static IntegrationPackage from_dict(const Json& entry);

    OptionalText id;
    OptionalText name;
    OptionalText resource_id;
    OptionalText description;
    OptionalText short_text;
    OptionalText version;
    OptionalText vendor;
    std::optional<bool> partner_content;
    std::optional<bool> update_available;
    OptionalText mode;
    OptionalText supported_platform;
    OptionalText modified_by;
    OptionalText creation_date;
    OptionalText modified_date;
    OptionalText created_by;
    OptionalText products;
    OptionalText keywords;
    OptionalText countries;
    OptionalText industries;
    OptionalText line_of_business;
    std::optional<Json> package_content;
    // No value only when a cache entry stored null for it.
    std::optional<ArtifactLinks> designtime_artifacts;
};

using IntegrationPackagePtr = std::shared_ptr<const IntegrationPackage>;

}  // namespace tarnwick
