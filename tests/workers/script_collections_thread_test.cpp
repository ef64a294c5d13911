/*
 * Runs LoadScriptCollectionsThread on a tenant holding the shared script cases and expects one
 * progress entry, then finished with a complete listing of exactly one collection. It then runs it
 * again with the package list answering 500 and expects a two-entry log ending in an error.
 */
#include <gtest/gtest.h>

#include "support/tenant/shared_script_cases.h"
#include "workers/script_collections_thread.h"
#include "workers/worker_tenant.h"

namespace tarnwick {
namespace {

TEST(LoadScriptCollectionsThread, DeliversEveryCollectionOfTheTenantOrThePackageListFailure) {
    testkit::WorkerTenant t;
    testkit::add_shared_script_cases(t.model, TARNWICK_REALFLOWS_DIR);
    LoadScriptCollectionsThread worker(t.package_client, t.artifact_client);
    // run_recorded also records progress texts, because this worker has a progress signal.
    const auto run = testkit::run_recorded<ScriptCollectionListingPtr>(worker);
    EXPECT_EQ(run.log, QStringList({QStringLiteral("progress: Lade Script Collections..."),
                                    QStringLiteral("finished")}));
    ASSERT_TRUE(run.result && *run.result);
    const ScriptCollectionListing& listing = **run.result;
    EXPECT_TRUE(listing.complete);
    ASSERT_EQ(listing.collections.size(), 1u);
    EXPECT_EQ(listing.collections[0].id, testkit::kRealCollection);

    // The same tenant is reused, with only the package list now answering 500, and a new worker is
    // built for the second run.
    t.tenant.reply("GET", "/api/v1/IntegrationPackages", testkit::ScriptedReply{500, "{}"});
    LoadScriptCollectionsThread failing(t.package_client, t.artifact_client);
    const auto failed = testkit::run_recorded<ScriptCollectionListingPtr>(failing);
    ASSERT_EQ(failed.log.size(), 2);
    EXPECT_TRUE(failed.log[1].startsWith(QStringLiteral("error: ")));
}

}  // namespace
}  // namespace tarnwick
