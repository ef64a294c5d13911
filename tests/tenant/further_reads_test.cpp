#include <gtest/gtest.h>

#include "support/tenant/stand_in_connection.h"
#include "tenant/artifact_client.h"
#include "tenant/integration_package_client.h"

namespace tarnwick::testkit {
namespace {

class TenantFurtherReadsTest : public ::testing::Test {
protected:
    StandInTenant tenant;
    std::shared_ptr<OAuth2Client> oauth = connect(tenant);
    ArtifactClient client{oauth};
    IntegrationDesigntimeArtifact artifact{Json{{"Id", "Map 1"}, {"Version", "2.0'1"}}};
};

TEST_F(TenantFurtherReadsTest, PackageDetailsAndArtifactEntityComeBackUnchanged) {
    std::string details = R"({"d":{"Id":"P ä","Name":"N","Extra":[1,{"z":1,"a":2}]}})";
    tenant.reply("GET", "/api/v1/IntegrationPackages('P%20%C3%A4')", ScriptedReply{200, details});
    EXPECT_EQ(IntegrationPackageClient(oauth).get_integration_package_details("P ä").dump(),
              Json::parse(details).dump());

    tenant.reply("GET", "/api/v1/IntegrationDesigntimeArtifacts(Id='F%2F1',Version='Active')",
                 ScriptedReply{200, R"({"d":{"Version":"Active"}})"});
    EXPECT_EQ(client.get_artifact_versions("F/1")["d"]["Version"], "Active");
    EXPECT_EQ(tenant.requests().back().header("Accept"), "application/json");
}

TEST_F(TenantFurtherReadsTest, ArtifactVersionsWrapsEveryFailure) {
    tenant.reply("GET", "/api/v1/IntegrationDesigntimeArtifacts(Id='Gone',Version='Active')",
                 ScriptedReply{404, R"({"error":{"message":{"value":"Not found"}}})"});
    EXPECT_EQ(error_text([&] { client.get_artifact_versions("Gone"); }),
              "Error fetching artifact versions: HTTP-Status 404 für " +
                  tenant.url("/api/v1/IntegrationDesigntimeArtifacts(Id='Gone',Version='Active')") +
                  ": Not found");
    tenant.reply("GET", "/api/v1/IntegrationDesigntimeArtifacts(Id='Html',Version='Active')",
                 ScriptedReply{200, "<html/>", "text/html"});
    EXPECT_EQ(error_text([&] {
                  client.get_artifact_versions("Html");
              }).find("Error fetching artifact versions: Die Antwort von "),
              0u);
}

TEST_F(TenantFurtherReadsTest, ArchiveDownloadsOfAnyKind) {
    tenant.set_fallback([](const RecordedRequest&) {
        return ScriptedReply{200, std::string("PK\0\1", 4), "application/octet-stream"};
    });
    EXPECT_EQ(client.download_artifact_file(artifact, "ValueMapping"), std::string("PK\0\1", 4));
    EXPECT_EQ(client.download_message_mapping_file(artifact), std::string("PK\0\1", 4));
    auto requests = tenant.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].target,
              "/api/v1/ValueMappingDesigntimeArtifacts(Id='Map%201',Version='2.0%27%271')/$value");
    EXPECT_EQ(
        requests[2].target,
        "/api/v1/MessageMappingDesigntimeArtifacts(Id='Map%201',Version='2.0%27%271')/$value");
    EXPECT_EQ(requests[2].header("Accept"), "text/plain");
    EXPECT_THROW(client.download_artifact_file(artifact, "Integration(Id='x')"), Error);
}

TEST_F(TenantFurtherReadsTest, ScriptContentIsAlwaysAskedForAsGroovy) {
    tenant.set_fallback([](const RecordedRequest&) {
        return ScriptedReply{200, "def s = 'Grüße'", "text/plain; charset=UTF-8"};
    });
    Resource resource(Json{{"Name", "lib/my script's.groovy"}, {"ResourceType", "jar"}});
    EXPECT_EQ(client.get_script_content(artifact, resource, "Integration"), "def s = 'Grüße'");
    EXPECT_EQ(tenant.requests().back().target,
              "/api/v1/IntegrationDesigntimeArtifacts(Id='Map%201',Version='2.0%27%271')/"
              "Resources(Name='lib%2Fmy%20script%27%27s.groovy',ResourceType='groovy')/$value");
    EXPECT_EQ(tenant.requests().back().header("Accept"), "text/plain");
}

}  // namespace
}  // namespace tarnwick::testkit
