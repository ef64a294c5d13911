/*
 * Tests the three record types built from tenant entities: IntegrationPackage,
 * IntegrationDesigntimeArtifact and Resource. A record is built in one of two ways. From an
 * entity, member names are capitalised, timestamps are epoch milliseconds and links sit under
 * __deferred. Through from_dict, input is a cache entry with snake_case members and timestamps
 * already as text, and to_dict writes that entry back. The tests pin down several rules: a null
 * member stays apart from an absent one, absent members take defaults, cache entries keep a fixed
 * member order and round-trip unchanged, and malformed input throws Error.
 */
#include <gtest/gtest.h>

#include "core/error.h"
#include "records/integration_designtime_artifact.h"
#include "records/integration_package.h"
#include "records/resource.h"

namespace tarnwick {
namespace {

// A package entity covering every mapped member. Description and ModifiedDate are null rather than
// absent, and CreationDate is epoch milliseconds given as text. One deferred link has an empty
// __deferred with no uri, and ScriptCollection and ValueMapping links are missing altogether.
const Json kPackageEntity = Json::parse(R"({
  "__metadata": {"id": "x", "type": "com.sap.hci.api.IntegrationPackage"},
  "Id": "Pkg1", "Name": "Orders", "ResourceId": "r1", "Description": null, "ShortText": "st",
  "Version": "1.0.2", "Vendor": "ACME", "PartnerContent": true, "UpdateAvailable": false,
  "Mode": "EDIT_ALLOWED", "SupportedPlatform": "SAP Cloud Integration", "ModifiedBy": "jane",
  "CreationDate": "1700000000123", "ModifiedDate": null, "CreatedBy": "joe",
  "Products": "p", "Keywords": "k", "Countries": "c", "Industries": "i", "LineOfBusiness": "l",
  "PackageContent": {"any": [1, 2]},
  "IntegrationDesigntimeArtifacts": {"__deferred": {"uri": "https://t/api/v1/IntegrationPackages('Pkg1')/IntegrationDesigntimeArtifacts"}},
  "MessageMappingDesigntimeArtifacts": {"__deferred": {}},
  "CustomTags": {"__deferred": {"uri": "https://t/tags"}}
})");

// Builds from the full entity and checks that a null member becomes nullopt, while the next test
// shows an absent one becomes the type's default.
TEST(TenantIntegrationPackage, MapsEveryMemberKeepingNullApartFromAbsent) {
    IntegrationPackage package(kPackageEntity);
    EXPECT_EQ(package.id, "Pkg1");
    EXPECT_EQ(package.name, "Orders");
    // A null Description becomes nullopt; the same member left out gives "" (see the next test),
    // so callers can tell the two apart.
    EXPECT_EQ(package.description, std::nullopt);
    EXPECT_EQ(package.partner_content, true);
    EXPECT_EQ(package.update_available, false);
    // 1700000000123 ms is second 1700000000, and the trailing 123 ms are dropped. The result is
    // UTC text with no fractional part.
    EXPECT_EQ(package.creation_date, "2023-11-14 22:13:20");
    EXPECT_EQ(package.modified_date, std::nullopt);
    EXPECT_EQ(package.line_of_business, "l");
    EXPECT_EQ(package.package_content, Json::parse(R"({"any": [1, 2]})"));
    // Exactly five kinds in a fixed order. A kind whose navigation member is missing, or whose
    // __deferred has no uri (MessageMapping here), maps to nullopt, not to an empty string.
    IntegrationPackage::ArtifactLinks expected_links = {
        {"Integration",
         "https://t/api/v1/IntegrationPackages('Pkg1')/IntegrationDesigntimeArtifacts"},
        {"ScriptCollection", std::nullopt},
        {"ValueMapping", std::nullopt},
        {"MessageMapping", std::nullopt},
        {"CustomTags", "https://t/tags"},
    };
    EXPECT_EQ(package.designtime_artifacts, expected_links);
}

TEST(TenantIntegrationPackage, AbsentMembersTakeTheirDefaults) {
    // An empty object is a valid entity: every member falls back to its default instead of
    // throwing.
    IntegrationPackage package(Json::object());
    EXPECT_EQ(package.id, "");
    // Absent text members default to "", unlike the null Description above, which gave nullopt.
    EXPECT_EQ(package.description, "");
    EXPECT_EQ(package.partner_content, false);
    EXPECT_EQ(package.creation_date, std::nullopt);
    EXPECT_EQ(package.package_content, std::nullopt);
    // Built from an entity, designtime_artifacts is set even when no link exists: it still holds
    // all five kinds, each nullopt.
    ASSERT_TRUE(package.designtime_artifacts);
    ASSERT_EQ(package.designtime_artifacts->size(), 5u);
    for (const auto& [kind, link] : *package.designtime_artifacts) {
        EXPECT_EQ(link, std::nullopt) << kind;
    }
    // The text "0" is a real timestamp (epoch second 0). The number 0 means no value (see
    // timestamp_test).
    EXPECT_EQ(IntegrationPackage(Json{{"CreationDate", "0"}}).creation_date, "1970-01-01 00:00:00");
}

// to_dict writes thirteen members in a fixed order and leaves out fields it does not store, such
// as partner_content, products and package_content.
TEST(TenantIntegrationPackage, CacheEntryKeepsOrderNullsAndLeavesOutUnstoredFields) {
    Json entry = IntegrationPackage(kPackageEntity).to_dict();
    std::vector<std::string> members;
    for (const auto& item : entry.items()) {
        members.push_back(item.key());
    }
    EXPECT_EQ(members,
              (std::vector<std::string>{"id", "name", "resource_id", "description", "short_text",
                                        "version", "vendor", "mode", "modified_by", "modified_date",
                                        "created_by", "creation_date", "designtime_artifacts"}));
    // Null members are written as JSON null rather than dropped, so reading the entry back keeps
    // them nullopt.
    EXPECT_TRUE(entry["description"].is_null());
    EXPECT_TRUE(entry["modified_date"].is_null());
    EXPECT_EQ(entry["creation_date"], "2023-11-14 22:13:20");
    // Comparing the dumped text, not the values, also fixes the order of the five link kinds
    // inside the entry.
    EXPECT_EQ(
        entry["designtime_artifacts"].dump(),
        R"({"Integration":"https://t/api/v1/IntegrationPackages('Pkg1')/IntegrationDesigntimeArtifacts","ScriptCollection":null,"ValueMapping":null,"MessageMapping":null,"CustomTags":"https://t/tags"})");

    // Rebuilding from the entry gives defaults for everything the entry does not hold.
    IntegrationPackage back = IntegrationPackage::from_dict(entry);
    EXPECT_EQ(back.id, "Pkg1");
    EXPECT_EQ(back.description, std::nullopt);
    // creation_date is taken as stored text and not converted a second time.
    EXPECT_EQ(back.creation_date, "2023-11-14 22:13:20");
    // partner_content and products are not part of the entry, so they come back as false and ""
    // even though the entity had other values.
    EXPECT_EQ(back.partner_content, false);
    EXPECT_EQ(back.products, "");
    EXPECT_EQ(back.package_content, std::nullopt);
    // A second to_dict reproduces the entry exactly, so the round trip through the cache is
    // stable.
    EXPECT_EQ(back.to_dict(), entry);
}

// from_dict does not validate stored text: a creation_date that is no number is kept as it is,
// whereas the entity constructor would throw.
TEST(TenantIntegrationPackage, FromDictDefaultsAndStoredTextTakenWithoutConversion) {
    IntegrationPackage package =
        IntegrationPackage::from_dict(Json{{"id", "P"}, {"creation_date", "not a number"}});
    EXPECT_EQ(package.name, "");
    EXPECT_EQ(package.modified_date, std::nullopt);
    EXPECT_EQ(package.creation_date, "not a number");
    // An absent designtime_artifacts in an entry gives an empty map, not five nullopt kinds as the
    // entity constructor does.
    EXPECT_EQ(package.designtime_artifacts, IntegrationPackage::ArtifactLinks{});
    // An explicit null stays null through from_dict and to_dict, so the optional map keeps null
    // apart from empty.
    EXPECT_EQ(IntegrationPackage::from_dict(Json{{"designtime_artifacts", nullptr}})
                  .to_dict()["designtime_artifacts"],
              Json(nullptr));
}

// Each case throws Error. The cases are: a CreationDate that is no integer; a navigation member
// that is null, or whose __deferred is not an object; an entity or entry that is not an object; a
// links member that is a number; a ModifiedAt of "1,5"; Resources given as plain text; a Resource
// Name that is null or a number; and a null __metadata.
TEST(TenantRecords, RejectMalformedEntitiesAndEntries) {
    EXPECT_THROW(IntegrationPackage(Json{{"CreationDate", "yesterday"}}), Error);
    EXPECT_THROW(IntegrationPackage(Json{{"CustomTags", nullptr}}), Error);
    EXPECT_THROW(IntegrationPackage(Json{{"CustomTags", {{"__deferred", "x"}}}}), Error);
    EXPECT_THROW(IntegrationPackage(Json::array()), Error);
    EXPECT_THROW(IntegrationPackage::from_dict(Json("x")), Error);
    EXPECT_THROW(IntegrationPackage::from_dict(Json{{"designtime_artifacts", 3}}), Error);
    EXPECT_THROW(IntegrationDesigntimeArtifact(Json{{"ModifiedAt", "1,5"}}), Error);
    EXPECT_THROW(IntegrationDesigntimeArtifact(Json{{"Resources", "https://x"}}), Error);
    EXPECT_THROW(IntegrationDesigntimeArtifact::from_dict(Json::array()), Error);
    EXPECT_THROW(Resource(Json{{"Name", nullptr}}), Error);
    EXPECT_THROW(Resource(Json{{"Name", 5}}), Error);
    EXPECT_THROW(Resource(Json{{"Name", "a"}, {"__metadata", nullptr}}), Error);
}

// An artifact entity with CreatedAt as a number, not text. ModifiedAt is the empty string, Sender
// is null, Receiver is absent, and ArtifactContent is opaque text.
const Json kArtifactEntity = Json::parse(R"({
  "__metadata": {"media_src": "m"},
  "Id": "Flow_1", "Version": "Active", "PackageId": "Pkg1", "Name": "Order Flow",
  "Description": "", "Sender": null, "CreatedBy": "joe", "CreatedAt": 1700000000123,
  "ModifiedBy": "jane", "ModifiedAt": "", "ArtifactContent": "UEsDBA==",
  "Configurations": {"__deferred": {"uri": "https://t/conf"}},
  "Resources": {"__deferred": {"uri": "https://t/api/v1/IntegrationDesigntimeArtifacts(Id='Flow_1',Version='Active')/Resources"}}
})");

TEST(TenantIntegrationDesigntimeArtifact, MapsMembersAndDefaults) {
    IntegrationDesigntimeArtifact artifact(kArtifactEntity);
    EXPECT_EQ(artifact.id, "Flow_1");
    EXPECT_EQ(artifact.version, "Active");
    // An empty Description stays "": only timestamp members treat "" as having no value.
    EXPECT_EQ(artifact.description, "");
    EXPECT_EQ(artifact.sender, std::nullopt);
    EXPECT_EQ(artifact.receiver, std::nullopt);
    EXPECT_EQ(artifact.created_at, "2023-11-14 22:13:20");
    // An empty ModifiedAt becomes nullopt, because timestamp conversion counts "" as no value.
    EXPECT_EQ(artifact.modified_at, std::nullopt);
    // The content is kept as the JSON value it arrived as, without decoding.
    EXPECT_EQ(artifact.artifact_content, Json("UEsDBA=="));
    EXPECT_EQ(artifact.configurations_uri, "https://t/conf");
    EXPECT_EQ(artifact.resources_uri,
              "https://t/api/v1/IntegrationDesigntimeArtifacts(Id='Flow_1',Version='Active')/"
              "Resources");
    // The one-argument constructor only records the Resources uri; the resources list is filled
    // only from the second argument.
    EXPECT_TRUE(artifact.resources.empty());

    IntegrationDesigntimeArtifact bare(Json::object());
    EXPECT_EQ(bare.name, "");
    EXPECT_EQ(bare.sender, std::nullopt);
    EXPECT_EQ(bare.resources_uri, std::nullopt);

    // The second argument is an array of Resource entities, kept in the order given.
    IntegrationDesigntimeArtifact with_resources(
        kArtifactEntity, Json::array({Json{{"Name", "a.groovy"}}, Json{{"Name", "b.xsd"}}}));
    ASSERT_EQ(with_resources.resources.size(), 2u);
    EXPECT_EQ(with_resources.resources[1].name, "b.xsd");
}

// is_draft compares Version with "active" ignoring case but not whitespace. So "Active " fails,
// and an absent Version (default "") is no draft.
TEST(TenantIntegrationDesigntimeArtifact, AnActiveVersionInAnyCaseIsTheDraft) {
    const std::pair<Json, bool> cases[] = {
        {Json{{"Version", "Active"}}, true},   {Json{{"Version", "active"}}, true},
        {Json{{"Version", "ACTIVE"}}, true},   {Json{{"Version", "1.0.0"}}, false},
        {Json{{"Version", "Active "}}, false}, {Json::object(), false},
    };
    for (const auto& [entity, draft] : cases) {
        EXPECT_EQ(IntegrationDesigntimeArtifact(entity).is_draft(), draft) << entity.dump();
    }
}

// to_dict leaves out artifact_content and the resources list, but keeps both uris so the content
// can be fetched again.
TEST(TenantIntegrationDesigntimeArtifact, CacheEntryRoundTrip) {
    IntegrationDesigntimeArtifact artifact(kArtifactEntity,
                                           Json::array({Json{{"Name", "a.groovy"}}}));
    Json entry = artifact.to_dict();
    std::vector<std::string> members;
    for (const auto& item : entry.items()) {
        members.push_back(item.key());
    }
    EXPECT_EQ(members, (std::vector<std::string>{"id", "version", "package_id", "name",
                                                 "description", "sender", "receiver", "created_by",
                                                 "created_at", "modified_by", "modified_at",
                                                 "resources_uri", "configurations_uri"}));
    EXPECT_TRUE(entry["sender"].is_null());

    IntegrationDesigntimeArtifact back = IntegrationDesigntimeArtifact::from_dict(entry);
    EXPECT_EQ(back.id, artifact.id);
    EXPECT_EQ(back.version, artifact.version);
    EXPECT_EQ(back.name, artifact.name);
    EXPECT_EQ(back.resources_uri, artifact.resources_uri);
    EXPECT_EQ(back.created_at, "2023-11-14 22:13:20");
    // The resources passed to the constructor are not part of the entry, so the rebuilt record has
    // none.
    EXPECT_TRUE(back.resources.empty());
    EXPECT_EQ(back.artifact_content, std::nullopt);
    EXPECT_EQ(back.to_dict(), entry);

    // In an entry, name may be null and is kept as nullopt. version and the other text members
    // default to "" when absent.
    IntegrationDesigntimeArtifact sparse =
        IntegrationDesigntimeArtifact::from_dict(Json{{"id", "X"}, {"name", nullptr}});
    EXPECT_EQ(sparse.version, "");
    EXPECT_EQ(sparse.name, std::nullopt);
    EXPECT_EQ(sparse.sender, std::nullopt);
    EXPECT_EQ(sparse.resources_uri, std::nullopt);
}

// A Resource maps Name, types and content, and takes media_src and edit_media from __metadata.
// encoded_name is the percent-encoded name, so ä becomes the two bytes %C3%A4 and each space
// becomes %20.
TEST(TenantResource, MapsNameEncodingTypeAndMetadata) {
    Resource resource(Json::parse(R"({
      "__metadata": {"media_src": "https://t/m", "edit_media": "https://t/e"},
      "Name": "Bestätigung mit Leerzeichen.xsd", "ResourceType": "xsd",
      "ReferencedResourceType": null, "ResourceContent": null})"));
    EXPECT_EQ(resource.name, "Bestätigung mit Leerzeichen.xsd");
    EXPECT_EQ(resource.encoded_name, "Best%C3%A4tigung%20mit%20Leerzeichen.xsd");
    EXPECT_EQ(resource.resource_type, "xsd");
    EXPECT_EQ(resource.referenced_resource_type, std::nullopt);
    EXPECT_EQ(resource.resource_content, std::nullopt);
    EXPECT_EQ(resource.media_src, "https://t/m");
    EXPECT_EQ(resource.edit_media, "https://t/e");

    // With no __metadata at all, both media links default to "". A null __metadata throws instead
    // (see RejectMalformedEntitiesAndEntries).
    Resource bare(Json::object());
    EXPECT_EQ(bare.name, "");
    EXPECT_EQ(bare.encoded_name, "");
    EXPECT_EQ(bare.resource_type, "");
    EXPECT_EQ(bare.media_src, "");
    EXPECT_EQ(bare.edit_media, "");
}

}  // namespace
}  // namespace tarnwick
