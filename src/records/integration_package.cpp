/*
 * Maps integration packages between tenant entity objects and cache entries. The constructor reads
 * each capitalised member through entity_fields and, for each kind in kArtifactLists, collects the
 * navigation link of its artifact list into designtime_artifacts. to_dict stores a subset of the
 * fields plus those links as an object keyed by kind. from_dict reads them back, with
 * links_from_entry telling a missing, null or present link object apart. The two booleans,
 * supported_platform, the classification texts and package_content are not written to the cache
 * entry.
 */
#include "records/integration_package.h"

#include "core/translated.h"
#include "records/entity_fields.h"
#include "records/timestamp.h"

namespace tarnwick {
namespace {

namespace fields = entity_fields;

// Kind word and the navigation member whose link it holds, in map order.
constexpr std::pair<const char*, const char*> kArtifactLists[] = {
    {"Integration", "IntegrationDesigntimeArtifacts"},
    {"ScriptCollection", "ScriptCollectionDesigntimeArtifacts"},
    {"ValueMapping", "ValueMappingDesigntimeArtifacts"},
    {"MessageMapping", "MessageMappingDesigntimeArtifacts"},
    {"CustomTags", "CustomTags"},
};

// An entry without designtime_artifacts gives an empty list, not no value; only an explicit null
// gives no value, which is what to_dict writes when the links have no value.
std::optional<IntegrationPackage::ArtifactLinks> links_from_entry(const Json& entry) {
    auto it = entry.find("designtime_artifacts");
    if (it == entry.end()) {
        return IntegrationPackage::ArtifactLinks{};
    }
    if (it->is_null()) {
        return std::nullopt;
    }
    fields::require_object(*it, filled(QCoreApplication::translate("Records", "Das Feld \"%1\""),
                                       "designtime_artifacts"));
    IntegrationPackage::ArtifactLinks links;
    // Each key becomes a kind and its value goes through text_of, so a null link stays without
    // value and a non-text value becomes its JSON text.
    for (const auto& item : it->items()) {
        links.emplace_back(item.key(), fields::text_of(item.value()));
    }
    return links;
}

}  // namespace

IntegrationPackage::IntegrationPackage(const Json& entity) {
    fields::require_object(entity,
                           filled(QCoreApplication::translate("Records", "Der Package-Eintrag")));
    id = fields::text(entity, "Id");
    name = fields::text(entity, "Name");
    resource_id = fields::text(entity, "ResourceId");
    description = fields::text(entity, "Description");
    short_text = fields::text(entity, "ShortText");
    version = fields::text(entity, "Version");
    vendor = fields::text(entity, "Vendor");
    // An absent PartnerContent or UpdateAvailable gives false, not no value, by boolean's rule.
    partner_content = fields::boolean(entity, "PartnerContent");
    update_available = fields::boolean(entity, "UpdateAvailable");
    mode = fields::text(entity, "Mode");
    supported_platform = fields::text(entity, "SupportedPlatform");
    modified_by = fields::text(entity, "ModifiedBy");
    creation_date = fields::timestamp(entity, "CreationDate");
    modified_date = fields::timestamp(entity, "ModifiedDate");
    created_by = fields::text(entity, "CreatedBy");
    products = fields::text(entity, "Products");
    keywords = fields::text(entity, "Keywords");
    countries = fields::text(entity, "Countries");
    industries = fields::text(entity, "Industries");
    line_of_business = fields::text(entity, "LineOfBusiness");
    package_content = fields::any(entity, "PackageContent");
    ArtifactLinks links;
    // One entry per kind in the table's order, even where the navigation member is absent; such a
    // kind gets a link without value.
    for (const auto& [kind, member] : kArtifactLists) {
        links.emplace_back(kind, fields::navigation_link(entity, member));
    }
    designtime_artifacts = std::move(links);
}

OptionalText IntegrationPackage::_convert_timestamp(const Json& value) {
    return convert_timestamp(value);
}

Json IntegrationPackage::to_dict() const {
    // Stays null when designtime_artifacts has no value, so from_dict gets the same null back and
    // restores no value.
    Json links = nullptr;
    if (designtime_artifacts) {
        links = Json::object();
        for (const auto& [kind, link] : *designtime_artifacts) {
            links[kind] = fields::to_json(link);
        }
    }
    return Json{
        {"id", fields::to_json(id)},
        {"name", fields::to_json(name)},
        {"resource_id", fields::to_json(resource_id)},
        {"description", fields::to_json(description)},
        {"short_text", fields::to_json(short_text)},
        {"version", fields::to_json(version)},
        {"vendor", fields::to_json(vendor)},
        {"mode", fields::to_json(mode)},
        {"modified_by", fields::to_json(modified_by)},
        {"modified_date", fields::to_json(modified_date)},
        {"created_by", fields::to_json(created_by)},
        {"creation_date", fields::to_json(creation_date)},
        {"designtime_artifacts", std::move(links)},
    };
}

IntegrationPackage IntegrationPackage::from_dict(const Json& entry) {
    fields::require_object(
        entry, filled(QCoreApplication::translate("Records", "Der Cache-Eintrag des Packages")));
    // Built from an empty object, so the constructor leaves every field at its value for an absent
    // member and designtime_artifacts at the five kinds without links; links_from_entry then
    // replaces that list.
    IntegrationPackage package(Json::object());
    package.id = fields::text(entry, "id");
    package.name = fields::text(entry, "name");
    package.resource_id = fields::text(entry, "resource_id");
    package.description = fields::text(entry, "description");
    package.short_text = fields::text(entry, "short_text");
    package.version = fields::text(entry, "version");
    package.vendor = fields::text(entry, "vendor");
    package.mode = fields::text(entry, "mode");
    package.modified_by = fields::text(entry, "modified_by");
    package.created_by = fields::text(entry, "created_by");
    package.modified_date = fields::optional_text(entry, "modified_date");
    package.creation_date = fields::optional_text(entry, "creation_date");
    package.designtime_artifacts = links_from_entry(entry);
    return package;
}

}  // namespace tarnwick
