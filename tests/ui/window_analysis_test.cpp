/*
 * Tests how the main window analyses a flow chosen from a package's list, driving it through
 * WindowFixture against a scripted tenant. The tests check the loading view and busy bar while the
 * analysis runs, the outcome held in the session with its mark (analysed, or needing no action),
 * and a held outcome being shown again without new requests. They also cover a late outcome that
 * must not take over the panel, a failed download, re-analysis of a changed or moved record, and a
 * system change mid-run. Most tests open the window, click the package "Finance", click a flow and
 * wait until idle before reading the panel, status line and session. Replies delayed by
 * delayed_resources open the time window in which a second click or a system change overtakes a
 * running analysis.
 */
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "support/ui/model_flows.h"
#include "support/ui/window_fixture.h"

namespace tarnwick {
namespace {

using testkit::artifact_path;
using testkit::ModelArtifact;
using testkit::ScriptedReply;
using testkit::WindowFixture;
using namespace std::chrono_literals;

// A flow whose script Used.groovy is referenced by its flow file and Stale.groovy is not; with
// `clean` it lists only the used script.
ModelArtifact model_flow(const std::string& id, bool clean = false) {
    // When `clean` is false, Stale.groovy is the one stale name passed. When it is true, the list
    // is empty, the analysis finds nothing unused and the flow ends up in no_action_artifacts, as
    // F2 does below.
    return testkit::flow_using_one_script(
        id, "P1", clean ? std::vector<std::string>{} : std::vector<std::string>{"Stale.groovy"});
}

// The resource list of model_flow(id) as the tenant sends it, answered after `delay`.
ScriptedReply delayed_resources(std::chrono::milliseconds delay) {
    // A 200 reply with an OData-shaped body listing both names that model_flow gives the flow. The
    // final argument holds the reply back, so a click made in the meantime overtakes this
    // analysis.
    return ScriptedReply(200,
                         R"({"d":{"results":[{"Name":"Used.groovy","ResourceType":"groovy"},)"
                         R"({"Name":"Stale.groovy","ResourceType":"groovy"}]}})",
                         "application/json", {}, delay);
}

// The package "Finance" holds F1, which has one unused script, and F2, which has none; the system
// DEV is registered on it. `tenants` is passed through, so a test can ask for a second tenant.
struct AnalysisWindow : WindowFixture {
    explicit AnalysisWindow(int tenants = 1) : WindowFixture(tenants) {
        tenant().model.add_package({"P1", "Finance"});
        tenant().model.add_artifact(model_flow("F1"));
        tenant().model.add_artifact(model_flow("F2", true));
        register_system("DEV");
    }

    // The first load must finish before the package is clicked, since the package entry exists
    // only once the package list has arrived.
    void open_package() {
        open();
        wait_until_idle();
        click_package(QStringLiteral("Finance"));
    }

    // Precondition: the session has a current artifact. value_or turns a missing id into an empty
    // string, so a comparison fails instead of throwing.
    std::string current_id() { return window().session().current_artifact->id.value_or(""); }
};

TEST(WindowAnalysis, OutcomesAreHeldMarkedAndShownAgainFromTheSession) {
    AnalysisWindow f;
    f.open_package();
    f.click_artifact(QStringLiteral("F1"));
    // Checked before waiting: the loading view, its message and the busy bar are up only while the
    // analysis runs.
    EXPECT_EQ(f.panel_view(), QStringLiteral("loading"));
    EXPECT_EQ(f.panel_text(QStringLiteral("loadingMessage")), QStringLiteral("Analysiere F1..."));
    EXPECT_TRUE(f.busy_bar_visible());
    f.wait_until_idle();
    EXPECT_EQ(f.status(), QStringLiteral("Analyse abgeschlossen"));
    EXPECT_FALSE(f.busy_bar_visible());
    EXPECT_EQ(f.panel_view(), QStringLiteral("analysis"));
    EXPECT_EQ(f.panel_text(QStringLiteral("artifactName")), QStringLiteral("F1"));
    const SessionState& session = f.window().session();
    // The outcome is held under the flow id, and F1 is not marked no-action because it has one
    // unused script.
    ASSERT_TRUE(session.analyzed_artifacts.contains("F1"));
    EXPECT_FALSE(session.no_action_artifacts.contains("F1"));

    f.click_artifact(QStringLiteral("F2"));
    f.wait_until_idle();
    EXPECT_TRUE(session.no_action_artifacts.contains("F2")) << "nothing unused: no action";

    // A snapshot of the request log, so the next click can be shown to send nothing at all.
    const std::size_t requests = f.tenant().server.requests().size();
    f.click_artifact(QStringLiteral("F1"));
    EXPECT_EQ(f.tenant().server.requests().size(), requests) << "a held outcome needs no tenant";
    EXPECT_EQ(f.status(), QStringLiteral("Artefakt: F1 (aus Cache)"));
    EXPECT_EQ(f.panel_text(QStringLiteral("artifactName")), QStringLiteral("F1"));
    EXPECT_FALSE(f.busy_bar_visible());
    // Showing a held outcome starts no worker, so the tracker counts zero.
    EXPECT_EQ(f.window().tracker().running_count(), 0u);
}

TEST(WindowAnalysis, ALateOutcomeIsHeldButLeavesThePanelAndItsButtonsWithTheCurrentFlow) {
    AnalysisWindow f;
    f.tenant().model.add_artifact(model_flow("F3"));
    f.open_package();
    f.click_artifact(QStringLiteral("F3"));
    f.wait_until_idle();
    // F1's resource list is answered after 900 ms, so the click on F3 just below lands while F1's
    // analysis is still running.
    f.tenant().server.reply("GET", artifact_path("F1") + "/Resources", delayed_resources(900ms));
    f.click_artifact(QStringLiteral("F1"));
    f.click_artifact(QStringLiteral("F3"));  // shown from what is held
    f.wait_until_idle();

    // F1's outcome arrives after F3 was chosen again. It is held and F1's icon shows unused
    // resources, but the current artifact and the panel stay with F3.
    EXPECT_EQ(f.current_id(), "F3");
    EXPECT_EQ(f.panel_text(QStringLiteral("artifactName")), QStringLiteral("F3"));
    EXPECT_TRUE(f.window().session().analyzed_artifacts.contains("F1"));
    EXPECT_EQ(f.artifact_icon(QStringLiteral("F1")), QStringLiteral("exclamation-circle"));

    QString dialog_text;
    // The dialog is rejected, so no clean-up starts. Only its info label is kept, which shows that
    // the clean button acts on F3 and not on the late F1.
    f.prompts->answer_dialog([&dialog_text](QDialog& dialog) {
        dialog_text = dialog.findChild<QLabel*>(QStringLiteral("infoLabel"))->text();
        dialog.reject();
    });
    f.click_button(QStringLiteral("cleanButton"));
    EXPECT_TRUE(dialog_text.contains(QStringLiteral("<b>F3</b>"))) << dialog_text.toStdString();

    // Chosen again, the held late outcome is shown without asking the tenant.
    const std::size_t requests = f.tenant().server.requests().size();
    f.click_artifact(QStringLiteral("F1"));
    EXPECT_EQ(f.panel_text(QStringLiteral("artifactName")), QStringLiteral("F1"));
    EXPECT_EQ(f.tenant().server.requests().size(), requests);
}

// A flow whose unused schema a0.xsd imports nine unused schemas that all import each other,
// beside the unused script zz.groovy, which nothing links to.
ModelArtifact flow_with_a_dense_group() {
    // Only zz.groovy is passed as a stale script. The ten schemas are added below.
    ModelArtifact flow = testkit::flow_using_one_script("Dense", "P1", {"zz.groovy"});
    std::vector<std::string> group;
    // Builds r1.xsd to r9.xsd.
    for (int index = 1; index <= 9; ++index) {
        group.push_back("r" + std::to_string(index) + ".xsd");
    }
    // a0.xsd goes in front, giving ten schemas. Each imports every group member but itself, so
    // a0.xsd imports r1 to r9 and is imported by none, while r3.xsd imports r1, r2 and r4 to r9.
    std::vector<std::string> schemas = group;
    schemas.insert(schemas.begin(), "a0.xsd");
    for (const std::string& schema : schemas) {
        std::string text = "<xs:schema>";
        for (const std::string& imported : group) {
            if (imported != schema) {
                text += "<xs:import schemaLocation=\"" + imported + "\"/>";
            }
        }
        text += "</xs:schema>";
        // Each schema is both listed as an xsd resource and put into the archive, so the analysis
        // can read its imports.
        flow.resources.push_back({schema, "xsd", text});
        flow.archive_entries.emplace_back("src/main/resources/xsd/" + schema, text);
    }
    return flow;
}

TEST(WindowAnalysis, EveryRemovableRootIsShownWhateverADenseGroupBeforeItHolds) {
    WindowFixture f;
    f.tenant().model.add_package({"P1", "Finance"});
    f.tenant().model.add_artifact(flow_with_a_dense_group());
    f.register_system("DEV");
    f.open();
    f.wait_until_idle();
    f.click_package(QStringLiteral("Finance"));
    f.click_artifact(QStringLiteral("Dense"));
    f.wait_until_idle();

    // The top-level items are the roots of the unused-resource tree. Group members imported by
    // a0.xsd are expected beneath it, not beside it.
    auto* tree = f.window().findChild<QTreeWidget*>(QStringLiteral("unusedTree"));
    ASSERT_NE(tree, nullptr);
    QStringList roots;
    for (int index = 0; index < tree->topLevelItemCount(); ++index) {
        roots << tree->topLevelItem(index)->text(0);
    }
    // Exactly three rows are expected: a0.xsd, then zz.groovy, then a row whose text starts with
    // the prefix checked below. The nine dense members must not push zz.groovy out of the roots.
    ASSERT_EQ(roots.size(), 3) << roots.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(roots[0], QStringLiteral("a0.xsd"));
    EXPECT_EQ(roots[1], QStringLiteral("zz.groovy"));
    EXPECT_TRUE(roots[2].startsWith(QStringLiteral("… mehr als"))) << roots[2].toStdString();
}

TEST(WindowAnalysis, FailedAnalysisLeavesTheLoadingStateAndHoldsNothing) {
    AnalysisWindow f;
    // Only the archive download of F1 fails, with status 500 and an error body.
    f.tenant().server.reply("GET", artifact_path("F1") + "/$value",
                            ScriptedReply(500, R"({"error":{"message":{"value":"kaputt"}}})"));
    f.open_package();
    f.click_artifact(QStringLiteral("F1"));
    f.wait_until_idle();
    // A single "Fehler" box is shown for the failure.
    ASSERT_EQ(f.prompts->titles(), testkit::texts({"Fehler"}));
    EXPECT_FALSE(f.busy_bar_visible());
    // After the failure the panel keeps its loading view and message, and the status stays at the
    // reference step. The busy bar is hidden all the same.
    EXPECT_EQ(f.panel_view(), QStringLiteral("loading"));
    EXPECT_EQ(f.panel_text(QStringLiteral("loadingMessage")), QStringLiteral("Analysiere F1..."));
    EXPECT_EQ(f.status(), QStringLiteral("Analysiere Referenzen..."));
    EXPECT_FALSE(f.window().session().analyzed_artifacts.contains("F1"));

    // Since nothing was held, a second click must download the archive once more; the count before
    // the click proves it.
    const std::size_t downloads =
        f.tenant().server.requests_to(artifact_path("F1") + "/$value").size();
    f.click_artifact(QStringLiteral("F1"));
    f.wait_until_idle();
    EXPECT_EQ(f.tenant().server.requests_to(artifact_path("F1") + "/$value").size(), downloads + 1)
        << "choosing it again analyses it anew";
}

TEST(WindowAnalysis, ReanalysisAnalysesTheRecordTheTenantListsNow) {
    AnalysisWindow f;
    f.open_package();
    f.click_artifact(QStringLiteral("F1"));
    f.wait_until_idle();

    // The tenant now has F1 as version 1.0.1 with nothing stale. Re-analysis must fetch this
    // record rather than reuse the one held.
    ModelArtifact saved = model_flow("F1", true);
    saved.version = "1.0.1";
    f.tenant().model.replace_artifact(saved);
    f.click_button(QStringLiteral("reanalyzeButton"));
    // Checked before waiting: the held outcome is dropped at once and the panel shows the reload
    // message.
    EXPECT_EQ(f.panel_text(QStringLiteral("loadingMessage")),
              QStringLiteral("Lade Artefakt neu von SAP..."));
    EXPECT_FALSE(f.window().session().analyzed_artifacts.contains("F1"));
    f.wait_until_idle();

    const SessionState& session = f.window().session();
    // The current artifact, the held outcome and the no-action mark all come from the new record.
    EXPECT_EQ(session.current_artifact->version, "1.0.1");
    ASSERT_TRUE(session.analyzed_artifacts.contains("F1"));
    EXPECT_EQ(session.analyzed_artifacts.at("F1")->artifact->version, "1.0.1");
    EXPECT_TRUE(session.no_action_artifacts.contains("F1"));
    EXPECT_EQ(f.status(), QStringLiteral("Analyse abgeschlossen"));
    EXPECT_EQ(f.panel_view(), QStringLiteral("analysis"));
}

TEST(WindowAnalysis, ReanalysisOfAnArtifactGoneFromItsPackageWarns) {
    AnalysisWindow f;
    f.open_package();
    f.click_artifact(QStringLiteral("F1"));
    f.wait_until_idle();

    // The same record is moved to another package, so re-analysis no longer finds it in the
    // package's list.
    ModelArtifact moved = model_flow("F1");
    moved.package_id = "elsewhere";
    f.tenant().model.replace_artifact(moved);
    f.click_button(QStringLiteral("reanalyzeButton"));
    f.wait_until_idle();
    ASSERT_EQ(f.prompts->titles(), testkit::texts({"Artefakt nicht gefunden"}));
    EXPECT_EQ(f.prompts->shown[0].text,
              QStringLiteral("Das Artefakt mit ID 'F1' wurde nicht mehr gefunden."));
    EXPECT_EQ(f.prompts->shown[0].icon, QMessageBox::Warning);
    // F1 leaves the artifact list and only F2 is shown, yet the current id below is still F1.
    EXPECT_EQ(f.artifact_names(), testkit::texts({"F2"}));
    EXPECT_EQ(f.panel_view(), QStringLiteral("loading"));
    EXPECT_FALSE(f.busy_bar_visible());
    EXPECT_EQ(f.current_id(), "F1");
}

TEST(WindowAnalysis, AnalysisOfASystemNoLongerCurrentIsDropped) {
    // Two tenants; QA is registered on the second one (index 1).
    AnalysisWindow f(2);
    f.register_system("QA", 1);
    // F1's resource list is delayed, so the system change comes while F1 is being analysed.
    f.tenant().server.reply("GET", artifact_path("F1") + "/Resources", delayed_resources(900ms));
    f.open_package();
    f.click_artifact(QStringLiteral("F1"));

    f.choose_system(QStringLiteral("QA"));
    f.wait_until_idle();
    // The outcome from DEV is dropped silently: nothing is held, the panel is empty, no box
    // appears and the status never reports completion.
    EXPECT_TRUE(f.window().session().analyzed_artifacts.empty());
    EXPECT_EQ(f.panel_view(), QStringLiteral("empty"));
    EXPECT_FALSE(f.busy_bar_visible());
    EXPECT_TRUE(f.prompts->shown.empty());
    EXPECT_NE(f.status(), QStringLiteral("Analyse abgeschlossen"));
}

}  // namespace
}  // namespace tarnwick
