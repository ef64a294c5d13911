#include <gtest/gtest.h>

#include "core/error.h"
#include "support/tenant/stand_in_connection.h"
#include "tenant/artifact_client.h"
#include "tenant/integration_package_client.h"

namespace tarnwick::testkit {
namespace {

std::string odata(const Json& entities) {
    return Json{{"d", {{"results", entities}}}}.dump();
}

class TenantReadsTest : public ::testing::Test {
protected:
    StandInTenant tenant;
    std::shared_ptr<OAuth2Client> oauth = connect(tenant);
    IntegrationPackageClient packages{oauth};
    ArtifactClient artifacts{oauth};
};

TEST_F(TenantReadsTest, PackageListMapsEveryEntityInOrder) {
    tenant.reply("GET", "/api/v1/IntegrationPackages",
                 ScriptedReply{200, odata(Json::array({Json{{"Id", "B"}, {"Name", "Beta"}},
                                                       Json{{"Id", "A"}, {"Name", "Alpha"}}}))});
    auto list = packages.get_integration_packages_list();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->id, "B");
    EXPECT_EQ(list[1]->name, "Alpha");
    EXPECT_EQ(packages.get_integration_packages()["d"]["results"][1]["Id"], "A");
    EXPECT_EQ(tenant.requests_to("/api/v1/IntegrationPackages").back().header("Accept"),
              "application/json");
}

TEST_F(TenantReadsTest, EmptyOrPartialRepliesGiveEmptyLists) {
    for (const char* body : {"{}", R"({"d":{}})", R"({"d":{"results":[]}})"}) {
        tenant.reply("GET", "/api/v1/IntegrationPackages", ScriptedReply{200, body});
        EXPECT_TRUE(packages.get_integration_packages_list().empty()) << body;
    }
}

TEST_F(TenantReadsTest, RepliesOfTheWrongShapeFailTheWholeList) {
    const char* bodies[] = {
        "[]",
        R"({"d":[]})",
        R"({"d":{"results":{}}})",
        R"({"d":{"results":[1]}})",
        R"({"d":{"results":[{"Id":"A"},{"Id":"B","CreationDate":"soon"}]}})",
        "not json",
    };
    for (const char* body : bodies) {
        tenant.reply("GET", "/api/v1/IntegrationPackages", ScriptedReply{200, body});
        EXPECT_THROW(packages.get_integration_packages_list(), Error) << body;
    }
    tenant.reply("GET", "/api/v1/IntegrationPackages", ScriptedReply{500, "{}"});
    EXPECT_THROW(packages.get_integration_packages_list(), Error);
}

TEST_F(TenantReadsTest, ArtifactListUrlWritesThePackageIdAsKeyLiteral) {
    tenant.set_fallback([](const RecordedRequest&) {
        return ScriptedReply{200, odata(Json::array({Json{{"Id", "F"}, {"Version", "1.0.0"}}}))};
    });
    auto list = packages.get_designtime_artifacts("Bestell paket's", "Integration");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->version, "1.0.0");
    packages.get_designtime_artifacts("a/b?c&d#e", "Integration");
    auto requests = tenant.requests();
    EXPECT_EQ(
        requests[1].target,
        "/api/v1/IntegrationPackages('Bestell%20paket%27%27s')/IntegrationDesigntimeArtifacts");
    EXPECT_EQ(requests[2].target,
              "/api/v1/IntegrationPackages('a%2Fb%3Fc%26d%23e')/IntegrationDesigntimeArtifacts");
    EXPECT_THROW(packages.get_designtime_artifacts("P", "Integration/../X"), Error);
    EXPECT_EQ(tenant.requests().size(), 3u);
}

TEST_F(TenantReadsTest, ArtifactListOfAMissingPackageFails) {
    EXPECT_THROW(packages.get_designtime_artifacts("Missing", "Integration"), Error);
}

TEST_F(TenantReadsTest, ResourcesAreReadFromTheFullLinkWithTheClientsAuthorization) {
    std::string link =
        tenant.url("/api/v1/IntegrationDesigntimeArtifacts(Id='F',Version='1.0.0')/Resources");
    tenant.reply(
        "GET", "/api/v1/IntegrationDesigntimeArtifacts(Id='F',Version='1.0.0')/Resources",
        ScriptedReply{200,
                      odata(Json::array({Json{{"Name", "a b.groovy"}, {"ResourceType", "groovy"}},
                                         Json{{"Name", "c.xsd"}}}))});
    auto resources = artifacts.get_resources(link);
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[0].encoded_name, "a%20b.groovy");
    EXPECT_EQ(resources[1].resource_type, "");
    auto request = tenant.requests().back();
    EXPECT_EQ(request.header("Authorization"), "Bearer stand-in-access-token");
    EXPECT_EQ(request.header("Accept"), "application/json");

    EXPECT_THROW(artifacts.get_resources(std::nullopt), Error);
}

TEST_F(TenantReadsTest, ArchiveDownloadAsksForTheVersionAndKeepsEveryByte) {
    std::string archive("PK\x03\x04\0\0\xFF\xFE binary", 16);
    tenant.reply(
        "GET", "/api/v1/IntegrationDesigntimeArtifacts(Id='Order%20Flow',Version='Active')/$value",
        ScriptedReply{200, archive, "application/zip"});
    IntegrationDesigntimeArtifact draft(Json{{"Id", "Order Flow"}, {"Version", "Active"}});
    EXPECT_EQ(artifacts.download_iflw_file(draft), archive);
    EXPECT_EQ(tenant.requests().back().header("Accept"), "text/plain");

    IntegrationDesigntimeArtifact missing(Json{{"Id", "Nope"}, {"Version", "1.0.0"}});
    EXPECT_THROW(artifacts.download_iflw_file(missing), Error);
}

TEST_F(TenantReadsTest, ArtifactsByFullOrRelativeEndpoint) {
    tenant.set_fallback([](const RecordedRequest&) {
        return ScriptedReply{200, odata(Json::array({Json{{"Id", "X"}}}))};
    });
    EXPECT_EQ(artifacts.get_artifacts(tenant.url("/full/list"))[0]->id, "X");
    EXPECT_EQ(artifacts.get_artifacts_enh("/relative/list").size(), 1u);
    auto requests = tenant.requests();
    EXPECT_EQ(requests[1].target, "/full/list");
    EXPECT_EQ(requests[2].target, "/relative/list");
}

}  // namespace
}  // namespace tarnwick::testkit
