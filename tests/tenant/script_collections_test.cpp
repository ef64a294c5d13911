// Script collections read from the stand-in tenant and the flows' references resolved against
// them: the real pair, a missing script, a missing collection, one collection used from two
// packages, a script nothing uses and a local script named like a collection script.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>

#include "storage/analysis_cache.h"
#include "support/tenant/shared_script_cases.h"
#include "support/tenant/stand_in_connection.h"
#include "tenant/artifact_client.h"
#include "tenant/integration_package_client.h"
#include "tenant/package_flow_lists.h"
#include "tenant/remembered_analysis.h"
#include "tenant/script_collections.h"

namespace tarnwick::testkit {
namespace {

using Ids = std::vector<std::string>;

const std::string kCollectionArchive =
    "/api/v1/ScriptCollectionDesigntimeArtifacts(Id='SC_MPL_Utils',Version='1.0.0')/$value";

class ScriptCollectionsTest : public ::testing::Test {
protected:
    ScriptCollectionsTest() : model(tenant) {
        add_shared_script_cases(model, TARNWICK_REALFLOWS_DIR);
    }

    std::shared_ptr<OAuth2Client> connect_to_model() {
        ConnectionSettings settings{tenant.base_url(), model.token_url(), "id", "throwaway"};
        return std::make_shared<OAuth2Client>(settings, stand_in_options(tenant));
    }

    std::vector<std::string> package_ids() {
        std::vector<std::string> ids;
        for (const auto& package : listable_packages(packages.get_integration_packages_list())) {
            ids.push_back(*package->id);
        }
        return ids;
    }

    // Every flow of the tenant analysed, with its resource usage by flow id.
    std::vector<FlowSharedScripts> analyse_every_flow(std::map<std::string, ResourceUsage>& usage) {
        std::vector<FlowSharedScripts> flows;
        const Ids ids = package_ids();
        const auto lists = read_package_flow_lists(packages, ids);
        for (std::size_t index = 0; index < ids.size(); ++index) {
            for (const auto& flow : lists[index].flows) {
                ResourceUsage& used = usage[*flow->id] = artifacts.find_unused_resources(*flow);
                flows.push_back({ids[index], *flow->id, *flow->name, used.shared_scripts});
            }
        }
        return flows;
    }

    std::size_t archive_reads() const {
        const auto requests = tenant.requests();
        return static_cast<std::size_t>(
            std::count_if(requests.begin(), requests.end(),
                          [](const RecordedRequest& r) { return r.target == kCollectionArchive; }));
    }

    StandInTenant tenant;
    TenantModel model;
    std::shared_ptr<OAuth2Client> client = connect_to_model();
    IntegrationPackageClient packages{client};
    ArtifactClient artifacts{client};
};

TEST_F(ScriptCollectionsTest, ResolvesEveryCaseAcrossPackagesAndNamesTheScriptNothingUses) {
    std::map<std::string, ResourceUsage> usage;
    const std::vector<FlowSharedScripts> flows = analyse_every_flow(usage);
    const ScriptCollectionListing listing =
        read_script_collections(packages, artifacts, package_ids());
    ASSERT_TRUE(listing.complete);
    EXPECT_TRUE(listing.failures.empty());
    ASSERT_EQ(listing.collections.size(), 1u);
    EXPECT_EQ(listing.collections[0].package_id, kCollectionPackage);
    EXPECT_EQ(listing.collections[0].scripts,
              (Ids{"MPLAttachment.groovy", "MPLCustomHeader.groovy"}));

    const SharedScriptResolution resolution =
        resolve_shared_scripts(listing.collections, listing.complete, flows, true);
    const auto only_status = [&](const std::string& flow) {
        const auto& resolved = resolution.flows.at(flow);
        EXPECT_EQ(resolved.size(), 1u) << flow;
        return resolved.empty() ? SharedScriptStatus::unknown : resolved[0].status;
    };
    EXPECT_EQ(only_status(kRealFlow), SharedScriptStatus::found);
    EXPECT_EQ(only_status(kSecondUserFlow), SharedScriptStatus::found);
    EXPECT_EQ(only_status(kMissingScriptFlow), SharedScriptStatus::missing_script);
    EXPECT_EQ(only_status(kMissingCollectionFlow), SharedScriptStatus::missing_collection);

    const CollectionUse& use = resolution.collections.at(0);
    EXPECT_EQ(use.used_by.at("MPLCustomHeader.groovy"), (Ids{kRealFlow, kSecondUserFlow}));
    EXPECT_EQ(use.unused_scripts, Ids{"MPLAttachment.groovy"});
    ASSERT_EQ(use.broken.size(), 1u);
    EXPECT_EQ(use.broken[0].flow_id, kMissingScriptFlow);
    EXPECT_EQ(resolution.broken.size(), 2u);

    // The local script of the same name still counts as used by its flow: the safe side.
    EXPECT_TRUE(usage.at(kSecondUserFlow).used_resources.contains("MPLCustomHeader.groovy"));
    EXPECT_TRUE(usage.at(kSecondUserFlow).unused_resources.empty());

    const auto requests = tenant.requests();
    const auto archive = std::find_if(requests.begin(), requests.end(),
                                      [](const auto& r) { return r.target == kCollectionArchive; });
    ASSERT_NE(archive, requests.end());
    EXPECT_EQ(archive->header("Accept"), "text/plain");
}

TEST_F(ScriptCollectionsTest, ASavedCollectionIsReadOnceThroughTheCache) {
    std::string folder = (std::filesystem::temp_directory_path() / "tarnwick-sc-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    {
        auto cache = std::make_shared<AnalysisCache>(std::filesystem::path(folder) / "c.sqlite");
        const AnalysisMemory memory = AnalysisCache::collection_memory_of(cache, tenant.base_url());
        const Ids ids = package_ids();
        const auto first = read_script_collections(packages, artifacts, ids, 4, memory);
        const auto second = read_script_collections(packages, artifacts, ids, 4, memory);
        EXPECT_EQ(archive_reads(), 1u);
        EXPECT_EQ(second.collections[0].scripts, first.collections[0].scripts);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(ScriptCollectionsTest, UnreadableListsAndArchivesAreReportedNotTakenForEmpty) {
    tenant.reply("GET", kCollectionArchive, ScriptedReply{200, "not a zip", "application/zip"});
    tenant.reply("GET",
                 "/api/v1/IntegrationPackages('Recipes')/ScriptCollectionDesigntimeArtifacts",
                 ScriptedReply{500, "{}"});
    const ScriptCollectionListing listing =
        read_script_collections(packages, artifacts, package_ids());
    EXPECT_FALSE(listing.complete);
    ASSERT_EQ(listing.collections.size(), 1u);
    EXPECT_FALSE(listing.collections[0].scripts.has_value());
    EXPECT_EQ(listing.failures.size(), 2u);

    const auto resolution = resolve_shared_scripts(
        listing.collections, listing.complete,
        {{"P", "F", "F", {{{"SC_MPL_Utils", "A.groovy"}, {"SC_Other", "B.groovy"}}, true}}}, true);
    EXPECT_EQ(resolution.flows.at("F")[0].status, SharedScriptStatus::unknown);
    EXPECT_EQ(resolution.flows.at("F")[1].status, SharedScriptStatus::unknown);
}

TEST(RememberedSharedScripts, KeptWithTheAnalysisAndAnOlderDocumentIsAnalysedAfresh) {
    std::optional<std::string> kept;
    const AnalysisMemory memory{[&kept](const IntegrationDesigntimeArtifact&) { return kept; },
                                [&kept](const IntegrationDesigntimeArtifact&,
                                        const std::string& document) { kept = document; }};
    const IntegrationDesigntimeArtifact flow(Json{{"Id", "F"}, {"Version", "1.0.0"}});
    ResourceUsage usage;
    usage.shared_scripts = {{{"SC_A", "A.groovy"}, {"SC_B", std::nullopt}}, false};
    keep_analysis(memory, flow, {}, usage);
    const auto recalled = recall_analysis(memory, flow);
    ASSERT_TRUE(recalled);
    EXPECT_EQ(recalled->usage.shared_scripts.references, usage.shared_scripts.references);
    EXPECT_FALSE(recalled->usage.shared_scripts.complete);

    Json older = Json::parse(*kept);
    older.erase("shared_scripts");
    kept = older.dump();
    EXPECT_FALSE(recall_analysis(memory, flow));
}

}  // namespace
}  // namespace tarnwick::testkit
