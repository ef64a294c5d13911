/*
 * Checks that the window keeps analyses in a per-system cache file across windows, and that it
 * recovers from a damaged one. CacheWindow puts four flows in package P1 of the test tenant, each
 * using one script, Stale.groovy, and registers system DEV. It offers steps to open the package,
 * analyse all, and list which flows had their content downloaded. Requests are cleared before
 * analysing, so downloaded() reports only that step.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "storage/analysis_cache.h"
#include "support/ui/model_flows.h"
#include "support/ui/window_fixture.h"

namespace tarnwick {
namespace {

using testkit::ModelArtifact;
using testkit::WindowFixture;

ModelArtifact model_flow(const std::string& id, const std::string& version = "1.0.0") {
    // Every flow gets the same ModifiedAt, so only a change made by a test makes a flow differ
    // from its cached entry.
    ModelArtifact flow = testkit::flow_using_one_script(id, "P1", {"Stale.groovy"});
    flow.version = version;
    flow.modified_at = "1700000000000";
    return flow;
}

struct CacheWindow : WindowFixture {
    CacheWindow() {
        tenant().model.add_package({"P1", "Finance"});
        for (const ModelArtifact& flow : {model_flow("Saved"), model_flow("Draft", "Active"),
                                          model_flow("Touched"), model_flow("Bumped")}) {
            tenant().model.add_artifact(flow);
        }
        register_system("DEV");
    }

    void open_package() {
        open();
        wait_until_idle();
        click_package(QStringLiteral("Finance"));
        wait_until_idle();
    }

    void analyse_all() {
        tenant().server.clear_requests();
        click_button(QStringLiteral("analyzeAllButton"));
        wait_until_idle();
    }

    std::vector<std::string> downloaded() {
        std::vector<std::string> ids;
        // The ids are walked in a fixed order so the result compares as a list. A request counts
        // if its target names the id and ends with /$value.
        for (const std::string id : {"Saved", "Draft", "Touched", "Bumped"}) {
            for (const auto& request : tenant().server.requests()) {
                if (request.target.find("(Id='" + id + "'") != std::string::npos &&
                    request.target.ends_with("/$value")) {
                    ids.push_back(id);
                    break;
                }
            }
        }
        return ids;
    }

    std::filesystem::path cache_file() {
        return system_directory(settings(), "DEV") / AnalysisCache::kFileName;
    }
};

// Across windows: a saved version's analysis is taken from the cache; a draft, a changed
// ModifiedAt, a new version and "Erneut analysieren" read the tenant.
TEST(WindowAnalysisCache, ASavedVersionIsDownloadedOnceUntilItChanges) {
    CacheWindow f;
    f.open_package();
    f.analyse_all();
    EXPECT_EQ(f.downloaded(), (std::vector<std::string>{"Saved", "Draft", "Touched", "Bumped"}));
    f.close_window();

    ModelArtifact touched = model_flow("Touched");
    touched.modified_at = "1700000600000";
    f.tenant().model.replace_artifact(touched);
    f.tenant().model.replace_artifact(model_flow("Bumped", "1.0.1"));
    f.open_package();
    f.analyse_all();
    // Only Saved is served from the cache: Draft has version Active, Touched a new ModifiedAt and
    // Bumped a new version.
    EXPECT_EQ(f.downloaded(), (std::vector<std::string>{"Draft", "Touched", "Bumped"}));
    const SessionState& session = f.window().session();
    ASSERT_TRUE(session.analyzed_artifacts.contains("Saved"));
    // The cached analysis is restored into the session and still shows the script as unused, which
    // gives the warning icon.
    EXPECT_EQ(session.analyzed_artifacts.at("Saved")->references.unused_resources,
              std::set<std::string>{"Stale.groovy"});
    EXPECT_EQ(f.artifact_icon(QStringLiteral("Saved")).section(QLatin1Char(' '), 0, 0),
              QStringLiteral("exclamation-circle"));

    f.click_artifact(QStringLiteral("Saved"));
    f.tenant().server.clear_requests();
    f.click_button(QStringLiteral("reanalyzeButton"));
    f.wait_until_idle();
    // Reanalysing bypasses the cache and downloads only the selected flow, without showing any
    // prompt.
    EXPECT_EQ(f.downloaded(), std::vector<std::string>{"Saved"});
    EXPECT_TRUE(f.prompts->shown.empty());
}

TEST(WindowAnalysisCache, ADamagedCacheIsSetAsideWithANoticeAndRebuilt) {
    CacheWindow f;
    std::filesystem::create_directories(f.cache_file().parent_path());
    // 4096 repeats of one control byte, which the cache cannot read.
    const std::string damaged(4096, '\x07');
    {
        std::ofstream out(f.cache_file(), std::ios::binary);
        out << damaged;
    }
    f.open_package();
    ASSERT_EQ(f.prompts->titles(), testkit::texts({"Analyse-Cache"}));
    EXPECT_TRUE(f.prompts->shown[0].text.contains(QStringLiteral(".bak")));
    // The damaged file is kept beside the cache with a .bak suffix, and the notice mentions .bak.
    EXPECT_TRUE(std::filesystem::exists(f.cache_file().string() + ".bak"));

    f.click_artifact(QStringLiteral("Saved"));
    f.wait_until_idle();
    f.close_window();
    f.open_package();
    f.tenant().server.clear_requests();
    f.click_artifact(QStringLiteral("Saved"));
    f.wait_until_idle();
    EXPECT_TRUE(f.downloaded().empty()) << "the rebuilt cache serves the analysis";
    // The notice about the damaged file stays the only prompt shown.
    EXPECT_EQ(f.prompts->shown.size(), 1u);
}

}  // namespace
}  // namespace tarnwick
