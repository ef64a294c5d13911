#include <gtest/gtest.h>

#include "core/error.h"
#include "support/archive/archive_builder.h"
#include "support/tenant/stand_in_connection.h"
#include "tenant/artifact_client.h"

namespace tarnwick::testkit {
namespace {

const char* const kResourcesTarget =
    "/api/v1/IntegrationDesigntimeArtifacts(Id='Order%20Flow',Version='1.0.1')/Resources";
const char* const kArchiveTarget =
    "/api/v1/IntegrationDesigntimeArtifacts(Id='Order%20Flow',Version='1.0.1')/$value";

class TenantFindUnusedResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Json resources = Json::array();
        for (const char* name : {"Transform.groovy", "Format.groovy", "tools.jar", "Stale.groovy",
                                 "Transform.groovy"}) {
            resources.push_back(Json{{"Name", name}, {"ResourceType", "groovy"}});
        }
        tenant.reply("GET", kResourcesTarget,
                     ScriptedReply{200, Json{{"d", {{"results", resources}}}}.dump()});
    }

    IntegrationDesigntimeArtifact artifact() const {
        return IntegrationDesigntimeArtifact(
            Json{{"Id", "Order Flow"},
                 {"Version", "1.0.1"},
                 {"Resources", {{"__deferred", {{"uri", tenant.url(kResourcesTarget)}}}}}});
    }

    StandInTenant tenant;
    ArtifactClient client{connect(tenant)};
};

TEST_F(TenantFindUnusedResourcesTest, ReadsTheListAndTheArchiveAndComputesTheClosure) {
    tenant.reply(
        "GET", kArchiveTarget,
        ScriptedReply{
            200,
            testkit::make_archive({
                {"src/main/resources/flow/Order.iflw",
                 "<ifl:property><value>Transform.groovy</value></ifl:property>"},
                {"src/main/resources/Transform.groovy", "evaluate(new File('Format.groovy'))"},
                {"src/main/resources/Format.groovy", "def x = 1"},
                {"src/main/resources/lib/tools.jar", "PK"},
            }),
            "application/octet-stream"});

    ResourceUsage usage = client.find_unused_resources(artifact());
    EXPECT_EQ(usage.used_resources,
              (std::set<std::string>{"Transform.groovy", "Format.groovy", "tools.jar"}));
    EXPECT_EQ(usage.unused_resources, (std::set<std::string>{"Stale.groovy"}));
    EXPECT_EQ(usage.referenced_in["Transform.groovy"],
              (std::vector<std::string>{"src/main/resources/flow/Order.iflw"}));
    EXPECT_EQ(usage.referenced_in["Format.groovy"], (std::vector<std::string>{"Transform.groovy"}));

    auto requests = tenant.requests();
    ASSERT_EQ(requests.size(), 3u);  // token, resource list, archive
    EXPECT_EQ(requests[1].target, kResourcesTarget);
    EXPECT_EQ(requests[2].target, kArchiveTarget);
    EXPECT_EQ(requests[2].header("Accept"), "text/plain");
}

TEST_F(TenantFindUnusedResourcesTest, FailsWhenTheArchiveCannotBeReadOrDownloaded) {
    tenant.reply("GET", kArchiveTarget, ScriptedReply{200, "not a zip", "text/plain"});
    EXPECT_THROW(client.find_unused_resources(artifact()), Error);
    tenant.reply("GET", kArchiveTarget, ScriptedReply{500, "{}"});
    EXPECT_THROW(client.find_unused_resources(artifact()), Error);
    EXPECT_THROW(client.find_unused_resources(IntegrationDesigntimeArtifact(Json::object())),
                 Error);
}

}  // namespace
}  // namespace tarnwick::testkit
