#include <gtest/gtest.h>

#include "analysis/flow_archive.h"
#include "core/error.h"
#include "records/url_encoding.h"
#include "support/archive/archive_builder.h"
#include "support/tenant/stand_in_connection.h"
#include "support/tenant/tenant_model.h"
#include "tenant/artifact_client.h"
#include "tenant/integration_package_client.h"

namespace tarnwick::testkit {
namespace {

// Names that would change a URL's path or query if they went in unencoded.
const char* const kAwkwardId = "Order/Flow's & Co ä?x=1#top";
const char* const kAwkwardName = "a/b&c d'ä.xsd";
const char* const kAwkwardType = "x&ResourceType='jar'";

class TenantModelWritesTest : public ::testing::Test {
protected:
    TenantModelWritesTest() : model(tenant) {
        model.add_package({"Pkg 'ä'", "Bestellungen"});
        model.add_artifact(ModelArtifact{
            kAwkwardId,
            "Order Flow",
            "Pkg 'ä'",
            "1.0.0",
            std::nullopt,
            {"1.0.0"},
            {{"keep.groovy", "groovy", "println 'x'"},
             {kAwkwardName, "xsd", "<xs:schema/>"},
             {kAwkwardName, "wsdl", "<definitions/>"},
             {"odd.bin", kAwkwardType, "?"}},
            {{"src/main/resources/script/keep.groovy", "println 'x'"},
             {std::string("src/main/resources/xsd/") + "a/b&c d'ä.xsd", "<xs:schema/>"}},
            {}});
    }

    std::shared_ptr<OAuth2Client> connect_to_model() {
        ConnectionSettings settings{tenant.base_url(), model.token_url(), "id", "throwaway"};
        return std::make_shared<OAuth2Client>(settings, stand_in_options(tenant));
    }

    std::vector<std::string> listed_resources() {
        std::vector<std::string> names;
        std::optional<ModelArtifact> artifact = model.artifact(kAwkwardId);
        for (const ModelResource& resource : artifact->resources) {
            names.push_back(resource.name + " (" + resource.resource_type + ")");
        }
        return names;
    }

    StandInTenant tenant;
    TenantModel model;
    ArtifactClient client{connect_to_model()};
};

TEST_F(TenantModelWritesTest, CleanUpSequenceWithAwkwardValuesReachesExactlyTheNamedObjects) {
    EXPECT_TRUE(client.save_as_version(kAwkwardId, "1.0.1&SaveAsVersion='9'"));
    EXPECT_TRUE(client.delete_resource(kAwkwardId, kAwkwardName, "xsd"));
    EXPECT_TRUE(client.delete_resource(kAwkwardId, "odd.bin", kAwkwardType));
    EXPECT_TRUE(client.save_as_version(kAwkwardId, "1.0.2"));

    auto artifact = model.artifact(kAwkwardId);
    EXPECT_EQ(artifact->saved_versions,
              (std::vector<std::string>{"1.0.0", "1.0.1&SaveAsVersion='9'", "1.0.2"}));
    EXPECT_EQ(
        listed_resources(),
        (std::vector<std::string>{"keep.groovy (groovy)", std::string(kAwkwardName) + " (wsdl)"}));

    // The deletion shows in the resource list and the archive that the tenant serves.
    auto listed = IntegrationPackageClient(client.oauth_client)
                      .get_designtime_artifacts("Pkg 'ä'", "Integration");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->id, kAwkwardId);
    EXPECT_EQ(client.get_resources(listed[0]->resources_uri).size(), 2u);
    std::string archive = client.download_iflw_file(*listed[0]);
    FlowArchive entries(archive);
    ASSERT_EQ(entries.entry_count(), 1u);
    EXPECT_EQ(entries.path(0), "src/main/resources/script/keep.groovy");
}

TEST_F(TenantModelWritesTest, RefusesAVersionThatExistsAndAResourceOfAnotherType) {
    EXPECT_EQ(error_text([&] { client.save_as_version(kAwkwardId, "1.0.0"); }),
              "Error saving as version: Version 1.0.0 already exists");
    client._fetch_csrf_token();
    EXPECT_THROW(client.delete_resource(kAwkwardId, "keep.groovy", "xsd"), Error);
    EXPECT_EQ(listed_resources().size(), 4u);
}

TEST_F(TenantModelWritesTest, WritesWithoutAValidTokenAndSessionCookieAreRejected) {
    // No fetch yet: no token goes out, and the tenant refuses.
    EXPECT_THROW(client.delete_resource(kAwkwardId, "keep.groovy", "groovy"), Error);
    EXPECT_EQ(listed_resources().size(), 4u);
    // After a fetch, the token and the session cookie that the fetch's reply set go along.
    client._fetch_csrf_token();
    EXPECT_TRUE(client.delete_resource(kAwkwardId, "keep.groovy", "groovy"));
    EXPECT_EQ(listed_resources().size(), 3u);
    auto write = tenant.requests().back();
    EXPECT_EQ(write.cookies.at("JSESSIONID"), "session-1");
    EXPECT_EQ(write.header("X-CSRF-TOKEN"), "csrf-1");
}

TEST_F(TenantModelWritesTest, DeleteDraftVersionDiscardsADraftAndReportsNone) {
    model.add_artifact(ModelArtifact{
        "Draft_Flow", "Draft", "Pkg 'ä'", "Active", std::nullopt, {"1.0.3"}, {}, {}, {}});
    EXPECT_TRUE(client.delete_draft_version("Draft_Flow"));
    EXPECT_EQ(model.artifact("Draft_Flow")->version, "1.0.3");
    EXPECT_FALSE(client.delete_draft_version("Draft_Flow"));
    EXPECT_FALSE(client.delete_draft_version("No such flow"));
}

}  // namespace
}  // namespace tarnwick::testkit

namespace tarnwick::testkit {
namespace {

TEST_F(TenantModelWritesTest, SavedVersionsKeepTheirContentAndAnUploadReplacesTheDraft) {
    const std::string resources_of = tenant.base_url() +
                                     "/api/v1/IntegrationDesigntimeArtifacts(Id='" +
                                     key_literal(kAwkwardId) + "',Version='";
    auto names_at = [&](const std::string& version) {
        std::vector<std::string> names;
        for (const Resource& resource :
             client.get_resources(resources_of + version + "')/Resources")) {
            names.push_back(resource.name);
        }
        return names;
    };
    client.save_as_version(kAwkwardId, "1.1.0");
    client.delete_resource(kAwkwardId, "keep.groovy", "groovy");
    client.save_as_version(kAwkwardId, "1.2.0");
    EXPECT_EQ(names_at("1.1.0").front(), "keep.groovy");
    EXPECT_NE(names_at("Active").front(), "keep.groovy");
    const std::string saved = client.download_version_archive(kAwkwardId, "1.1.0");
    EXPECT_EQ(read_archive(saved),
              model.artifact(kAwkwardId)->saved_contents.at("1.1.0").archive_entries);
    EXPECT_THROW(client.download_version_archive(kAwkwardId, "0.9.0"), Error);

    // An upload that is no archive changes nothing.
    EXPECT_THROW(client.update_artifact_content(kAwkwardId, "Order Flow", "no zip"), WriteRefused);
    EXPECT_EQ(listed_resources().size(), 3u);

    client.update_artifact_content(
        kAwkwardId, "Order Flow",
        make_archive({{"src/main/resources/scenarioflows/integrationflow/F.iflw", "<x/>"},
                      {"src/main/resources/script/New.Groovy", "def z = 3"},
                      {"src/main/resources/parameters.prop", ""}}));
    EXPECT_EQ(listed_resources(), std::vector<std::string>{"New.Groovy (groovy)"});
    EXPECT_EQ(names_at("1.1.0").front(), "keep.groovy") << "saved versions stay as they were";
    EXPECT_EQ(model.artifact(kAwkwardId)->version, "Active") << "unsaved content is a draft";
}

}  // namespace
}  // namespace tarnwick::testkit
