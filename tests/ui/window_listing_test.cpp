/*
 * Tests how the main window lists packages and flows from a saved cache and from the tenant. The
 * cache is shown at once and then replaced by a background refresh, and a failed refresh keeps it
 * in offline mode. A failed token request shows a box before the window appears, and replies for a
 * system the user has left are dropped. save_listing writes a cache file through
 * ArtifactCacheManager with a clock set back by a given number of minutes, so the window reports
 * that age. add_flows fills the tenant model with numbered flows.
 */
#include <QComboBox>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "records/json.h"
#include "storage/artifact_cache_manager.h"
#include "support/storage/manual_clock.h"
#include "support/ui/window_fixture.h"

namespace tarnwick {
namespace {

using testkit::ScriptedReply;
using testkit::WindowFixture;
using namespace std::chrono_literals;

const std::string packages_target = "/api/v1/IntegrationPackages";

std::string flows_target(const std::string& package_id) {
    // For package A this gives /api/v1/IntegrationPackages('A')/IntegrationDesigntimeArtifacts.
    return packages_target + "('" + package_id + "')/IntegrationDesigntimeArtifacts";
}

void add_flows(testkit::FixtureTenant& tenant, const std::string& package_id, int count) {
    for (int index = 1; index <= count; ++index) {
        testkit::ModelArtifact flow;
        // The id is the package id, "_flow" and a 1-based index, e.g. B_flow2, and the name equals
        // the id.
        flow.id = package_id + "_flow" + std::to_string(index);
        flow.name = flow.id;
        flow.package_id = package_id;
        tenant.model.add_artifact(flow);
    }
}

// A listing saved `minutes` before the fixture's clock: one flow per package, except for the
// packages named in `unknown`, whose flows the cache does not know.
void save_listing(WindowFixture& f, const std::string& system,
                  const std::vector<std::string>& package_ids, std::chrono::minutes minutes,
                  const std::set<std::string>& unknown = {}) {
    // The cache's clock runs `minutes` behind the fixture's, so the listing looks that old: 35
    // minutes shows as "Cache: 35 Min.".
    auto clock = std::make_shared<ManualClock>(f.clock->now() - minutes);
    ArtifactCacheManager cache(f.settings(), clock);
    std::vector<IntegrationPackagePtr> packages;
    ArtifactsCache flows;
    for (const std::string& id : package_ids) {
        // Cached names carry a "Cached " prefix, so the tests can tell a cached listing from a
        // fetched one.
        packages.push_back(
            std::make_shared<const IntegrationPackage>(Json{{"Id", id}, {"Name", "Cached " + id}}));
        if (!unknown.contains(id)) {
            // Each known package gets exactly one flow, id + "_cached", at version 1.0.0.
            flows.set(
                id, {std::make_shared<const IntegrationDesigntimeArtifact>(Json{
                        {"Id", id + "_cached"}, {"Name", id + "_cached"}, {"Version", "1.0.0"}})});
        }
    }
    std::filesystem::create_directories(f.settings());
    cache.save_cache(system, packages, packages, flows);
}

TEST(WindowListing, CacheShownAtOnceThenRefreshSummarisesChanges) {
    WindowFixture f;
    for (const char* id : {"A", "B", "C"}) {
        f.tenant().model.add_package({id, std::string("Package ") + id});
        add_flows(f.tenant(), id, 3);
    }
    f.register_system("DEV");
    save_listing(f, "DEV", {"A", "OLD"}, 35min);

    f.open();
    // The cache holds packages A and OLD with one flow each, which gives 2 and 2.
    EXPECT_EQ(f.status(), QStringLiteral("2 Packages mit 2 Artefakten (Cache: 35 Min.) - "
                                         "Aktualisiere im Hintergrund..."));
    EXPECT_EQ(f.package_names(), (testkit::texts({"Cached A", "Cached OLD"})));
    EXPECT_FALSE(f.busy_bar_visible());

    f.wait_until_idle();
    EXPECT_EQ(f.status(),
              QStringLiteral("3 Packages mit 9 Artefakten [+2 neu, -1 entfernt, +7 Artefakte]"));
    EXPECT_EQ(f.package_names(), (testkit::texts({"Package A", "Package B", "Package C"})));
    EXPECT_FALSE(f.busy_bar_visible());
    const auto saved = f.window().cache_manager().load_cache("DEV");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->packages.size(), 3u);

    f.click_package(QStringLiteral("Package B"));
    EXPECT_EQ(f.status(), QStringLiteral("Package: Package B"));
    EXPECT_EQ(f.artifact_names(), (testkit::texts({"B_flow1", "B_flow2", "B_flow3"})));
}

TEST(WindowListing, FailedRefreshKeepsCachedListingInOfflineMode) {
    WindowFixture f;
    f.tenant().server.reply("GET", packages_target, ScriptedReply(500, "{}"));
    f.register_system("DEV");
    // At an age of 0 minutes the status shows no cache age.
    save_listing(f, "DEV", {"A", "B"}, 0min);
    f.open();
    EXPECT_EQ(f.status(),
              QStringLiteral("2 Packages mit 2 Artefakten - Aktualisiere im Hintergrund..."));
    f.wait_until_idle();
    EXPECT_EQ(f.status(), QStringLiteral("2 Packages (Offline-Modus)"));
    EXPECT_EQ(f.package_names(), (testkit::texts({"Cached A", "Cached B"})));
    // A failed refresh over a shown cache raises no box.
    EXPECT_TRUE(f.prompts->shown.empty());
}

TEST(WindowListing, FailedTokenRequestAtStartShowsBoxBeforeWindowAndNoCache) {
    WindowFixture f;
    f.tenant().server.reply("POST", "/oauth/token",
                            ScriptedReply(401, R"({"error":"invalid_client"})"));
    f.register_system("DEV");
    f.register_system("QA");
    save_listing(f, "DEV", {"A"}, 5min);
    f.open();
    ASSERT_EQ(f.prompts->shown.size(), 1u);
    EXPECT_EQ(f.prompts->shown[0].title, QStringLiteral("Verbindungsfehler"));
    EXPECT_EQ(f.prompts->shown[0].icon, QMessageBox::Critical);
    // The box came while the window was not yet visible.
    EXPECT_FALSE(f.prompts->shown[0].parent_visible);
    EXPECT_TRUE(f.package_names().isEmpty());
    EXPECT_EQ(f.system_names(), (testkit::texts({"DEV", "QA"})));
    EXPECT_FALSE(f.busy_bar_visible());
    EXPECT_EQ(f.status(), QStringLiteral("Bereit"));
    // The failed token request leaves no OAuth client in the session.
    EXPECT_EQ(f.window().session().oauth_client, nullptr);
}

TEST(WindowListing, StaleFirstLoadIsNeitherShownNorSavedButHidesBusyBar) {
    // Two tenants: DEV uses tenant 0 and QA uses tenant 1.
    WindowFixture f(2);
    // DEV's listing answers after 1.5 s, so the first load is still running when QA is chosen.
    f.tenant(0).server.reply(
        "GET", packages_target,
        ScriptedReply(200, R"({"d":{"results":[]}})", "application/json", {}, 1500ms));
    f.tenant(1).model.add_package({"Q", "Quality"});
    add_flows(f.tenant(1), "Q", 2);
    f.register_system("DEV", 0);
    f.register_system("QA", 1);
    save_listing(f, "QA", {"Q"}, 10min);

    f.open();
    EXPECT_TRUE(f.busy_bar_visible());
    EXPECT_EQ(f.status(), QStringLiteral("Lade Packages und Artefakte..."));
    f.choose_system(QStringLiteral("QA"));
    EXPECT_TRUE(f.busy_bar_visible()) << "a cached listing leaves the busy bar alone";

    f.wait_until_idle();
    EXPECT_FALSE(f.busy_bar_visible()) << "the stale first load still hides it";
    EXPECT_EQ(f.package_names(), QStringList{QStringLiteral("Quality")});
    // QA's cache had 1 flow and the tenant has 2, which gives +1 artifacts and no package change.
    EXPECT_EQ(f.status(), QStringLiteral("1 Packages mit 2 Artefakten [+1 Artefakte]"));
    // The stale DEV listing was never saved.
    EXPECT_FALSE(f.window().cache_manager().load_cache("DEV").has_value());
    EXPECT_TRUE(f.prompts->shown.empty());
}

TEST(WindowListing, FlowsOfAnotherSystemArrivingLateAreDropped) {
    WindowFixture f(2);
    // DEV's refresh fails, which leaves the cached A, whose flows the cache lacks. Clicking A
    // therefore fetches them, and that reply arrives after 1.5 s.
    f.tenant(0).server.reply("GET", packages_target, ScriptedReply(500, "{}"));
    f.tenant(0).server.reply(
        "GET", flows_target("A"),
        ScriptedReply(200, R"({"d":{"results":[{"Id":"Late","Name":"Late","Version":"1"}]}})",
                      "application/json", {}, 1500ms));
    f.tenant(1).model.add_package({"Q", "Quality"});
    add_flows(f.tenant(1), "Q", 2);
    f.register_system("DEV", 0);
    f.register_system("QA", 1);
    save_listing(f, "DEV", {"A"}, 1min, {"A"});
    save_listing(f, "QA", {"Q"}, 1min);

    f.open();
    f.wait_until_idle();
    ASSERT_EQ(f.status(), QStringLiteral("1 Packages (Offline-Modus)"));
    f.click_package(QStringLiteral("Cached A"));
    EXPECT_TRUE(f.busy_bar_visible());
    EXPECT_EQ(f.status(), QStringLiteral("Lade Artefakte von Cached A..."));

    f.choose_system(QStringLiteral("QA"));
    // Q's cached flow is shown at once, without waiting for a fetch.
    f.click_package(QStringLiteral("Cached Q"));
    EXPECT_EQ(f.artifact_names(), QStringList{QStringLiteral("Q_cached")});
    f.wait_until_idle();
    EXPECT_FALSE(f.busy_bar_visible());
    EXPECT_EQ(f.artifact_names(), QStringList{QStringLiteral("Q_cached")});
    // The late flows of DEV's package A never enter the current session's cache.
    EXPECT_FALSE(f.window().session().artifacts_cache.contains("A"));
    // The refresh replaces the one cached flow with Q_flow1 and Q_flow2, which gives +1.
    EXPECT_EQ(f.status(), QStringLiteral("1 Packages mit 2 Artefakten [+1 Artefakte]"));
}

TEST(WindowListing, ClosingWhileAWorkerWaitsOnADelayedReplyEndsCleanly) {
    WindowFixture f;
    f.tenant().server.reply(
        "GET", packages_target,
        ScriptedReply(200, R"({"d":{"results":[]}})", "application/json", {}, 1200ms));
    f.register_system("DEV");
    f.open();
    // One worker is waiting on the 1.2 s packages reply.
    ASSERT_EQ(f.window().tracker().running_count(), 1u);
    EXPECT_TRUE(f.window().close());
    f.close_window();
    // No cache file may appear for DEV, so the reply that arrives after the close is not saved.
    EXPECT_FALSE(std::filesystem::exists(
        f.settings() / "cache" /
        "cache_4030fe15babb7045f9036c2316babda746af34b61e623354c61828526c4e2ad5.json"));
}

}  // namespace
}  // namespace tarnwick
