/*
 * Tests the clean-up that the window runs for an analysed flow. It starts with the configure
 * dialog, then a worker saves a backup version, re-checks the resource list, deletes each unused
 * resource under its listed type and saves a new version; after that come one summary box and a
 * re-analysis. Helpers build flows whose flow file names exactly the used resources, script the
 * dialog, and read back the tenant's writes and the names it still lists. The tests cover full
 * success, partial and total deletion failures, failed saves, stops before any write (draft, taken
 * version, changed flow, empty fields, cancel, failed CSRF fetch), races with clicks, a system
 * change, closing the window, and a real archive.
 */
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/flow_archive.h"
#include "records/json.h"
#include "support/ui/model_flows.h"
#include "support/ui/window_fixture.h"
#include "ui/flows/change_gate.h"
#include "ui/panels/analysis_panel.h"
#include "ui/session/worker_tracker.h"

namespace tarnwick {
namespace {

using testkit::ModelArtifact;
using testkit::ModelResource;
using testkit::RecordedRequest;
using testkit::ScriptedPrompts;
using testkit::ScriptedReply;
using testkit::ShownPrompt;
using testkit::WindowFixture;
using namespace std::chrono_literals;
using Names = std::set<std::string>;

// The package id used by every flow built here. It appears in the tenant paths counted in the race
// tests.
const std::string kPackageId = "P_FIN";
// The archive folder for the flow file; model_flow writes each flow's .iflw file here.
const std::string kFlowFolder = "src/main/resources/scenarioflows/integrationflow/";

// Every resource gets the content "x", so no resource's text names another and only the flow file
// decides what is used.
ModelResource resource(std::string name, std::string listed_type) {
    return {std::move(name), std::move(listed_type), "x"};
}

// Named in the flow file of every flow built here, so it stays used through every clean-up and
// re-analysis.
const ModelResource kUsed = resource("Used.groovy", "groovy");

// A flow in the package "Finance" whose flow file names the `used` resources and no other;
// every listed resource also lies in the archive.
ModelArtifact model_flow(const std::string& id, const std::vector<ModelResource>& used,
                         const std::vector<ModelResource>& unused,
                         const std::string& version = "1.0.3") {
    // saved_versions is always {"1.0.3"}, whatever `version` is. A flow built with another
    // version, such as "Active", still only has 1.0.3 taken.
    ModelArtifact flow;
    flow.id = id;
    flow.name = id;
    flow.package_id = kPackageId;
    flow.version = version;
    flow.saved_versions = {"1.0.3"};
    std::string flow_file = "<bpmn2:definitions>";
    for (const ModelResource& named : used) {
        // Each used name appears as "script <name>" inside a property; this is the reference the
        // analysis is expected to find.
        flow_file += "<bpmn2:property>script " + named.name + "</bpmn2:property>";
    }
    flow_file += "</bpmn2:definitions>";
    flow.archive_entries.emplace_back(kFlowFolder + id + ".iflw", flow_file);
    // Used resources come first and then unused ones, in the order given. All of them are archived
    // under the script folder whatever their type, so Unused.xsd lies there too.
    for (const auto* group : {&used, &unused}) {
        for (const ModelResource& listed : *group) {
            flow.resources.push_back(listed);
            flow.archive_entries.emplace_back("src/main/resources/script/" + listed.name,
                                              listed.content);
        }
    }
    return flow;
}

// Opens the window on the system "DEV", whose tenant lists `flows` in the package "Finance",
// chooses the package and analyses the flow `analysed`; the requests so far are forgotten. A
// second tenant is registered after it as "QA".
void open_and_analyse(WindowFixture& f, const std::vector<ModelArtifact>& flows,
                      const QString& analysed) {
    // Helper from WindowFixture that opens the window on the package with `flows` in place.
    f.open_on_package({kPackageId, "Finance"}, flows);
    f.click_artifact(analysed);
    f.wait_until_idle();
    ASSERT_EQ(f.status(), QStringLiteral("Analyse abgeschlossen"));
    ASSERT_TRUE(f.prompts->shown.empty());
    // Clearing the log means writes() and requests() see only what the clean-up and later steps
    // send.
    f.tenant().server.clear_requests();
}

// Ctrl+A followed by Backspace clears the suggested text before typing. Typing an empty QString
// therefore leaves the field empty, which the empty-version cases rely on.
void retype(QDialog& dialog, const char* object_name, const QString& text) {
    auto* field = dialog.findChild<QLineEdit*>(QString::fromLatin1(object_name));
    ASSERT_NE(field, nullptr) << object_name;
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Answers the clean-up dialog: types over the suggestions that are given, then starts.
ScriptedPrompts::DialogScript start_cleanup(std::optional<QString> backup = std::nullopt,
                                            std::optional<QString> next = std::nullopt) {
    // Captured by value because the script runs later, when the dialog opens. The start button is
    // clicked even when a field is empty, so the window's own check decides.
    return [backup, next](QDialog& dialog) {
        if (backup) {
            retype(dialog, "backupVersionInput", *backup);
        }
        if (next) {
            retype(dialog, "newVersionInput", *next);
        }
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("startCleanupButton")),
                          Qt::LeftButton);
    };
}

// Built exactly as the request is recorded, with the values in single quotes, so it compares equal
// to an entry from writes(). For example, ("Orders", "1.0.4") gives "POST
// /api/v1/IntegrationDesigntimeArtifactSaveAsVersion?Id='Orders'&SaveAsVersion='1.0.4'".
std::string save_of(const std::string& flow_id, const std::string& version) {
    return "POST /api/v1/IntegrationDesigntimeArtifactSaveAsVersion?Id='" + flow_id +
           "'&SaveAsVersion='" + version + "'";
}

// Always addresses Version='Active' with the name and type as listed. Tests use it both to script
// a reply and, through delete_of, to match a write.
std::string delete_target(const std::string& flow_id, const std::string& name,
                          const std::string& type) {
    return "/api/v1/IntegrationDesigntimeArtifacts(Id='" + flow_id +
           "',Version='Active')/$links/Resources(Name='" + name + "',ResourceType='" + type + "')";
}

std::string delete_of(const std::string& flow_id, const std::string& name,
                      const std::string& type) {
    return "DELETE " + delete_target(flow_id, name, type);
}

// Every POST and DELETE the tenant received, in order, as "METHOD target".
std::vector<std::string> writes(testkit::FixtureTenant& tenant) {
    // Keeps the order received, so tests can check backup, deletions and new version in sequence.
    std::vector<std::string> found;
    for (const RecordedRequest& request : tenant.server.requests()) {
        if (request.method == "POST" || request.method == "DELETE") {
            found.push_back(request.method + " " + request.target);
        }
    }
    return found;
}

// Precondition: the tenant model still has the flow, since the optional is dereferenced.
Names listed_on_tenant(testkit::FixtureTenant& tenant, const std::string& flow_id) {
    Names names;
    const std::optional<ModelArtifact> flow = tenant.model.artifact(flow_id);
    for (const ModelResource& listed : flow->resources) {
        names.insert(listed.name);
    }
    return names;
}

// A missing outcome yields a name no resource has, so a set comparison fails and prints it.
Names held_unused(WindowFixture& f, const std::string& flow_id) {
    const auto& held = f.window().session().analyzed_artifacts;
    const auto found = held.find(flow_id);
    return found == held.end() ? Names{"<no outcome held>"}
                               : found->second->references.unused_resources;
}

const ShownPrompt& last_prompt(WindowFixture& f) {
    return f.prompts->shown.back();
}

// The "Fehler" boxes, by their texts.
QStringList error_texts(WindowFixture& f) {
    QStringList texts;
    for (const ShownPrompt& prompt : f.prompts->shown) {
        if (prompt.title == QStringLiteral("Fehler")) {
            texts << prompt.text;
        }
    }
    return texts;
}

// An OData-shaped list of the flow's current resources, with the referenced type and the content
// set to null. The re-check reply in the skipped-name test is built from it.
nlohmann::json resource_list(const ModelArtifact& flow) {
    nlohmann::json results = nlohmann::json::array();
    for (const ModelResource& listed : flow.resources) {
        results.push_back({{"Name", listed.name},
                           {"ResourceType", listed.resource_type},
                           {"ReferencedResourceType", nullptr},
                           {"ResourceContent", nullptr}});
    }
    return {{"d", {{"results", results}}}};
}

TEST(WindowCleanup, EverythingSucceedsThenTheReanalysisFindsTheFlowClean) {
    WindowFixture f;
    // Two of the names have a listed type that their extension does not give.
    open_and_analyse(
        f,
        {model_flow("Orders", {kUsed},
                    {resource("Legacy.xsl", "xslt"), resource("Old.gsh", "groovy"),
                     resource("Spare.groovy", "groovy"), resource("Unused.xsd", "xsd")})},
        QStringLiteral("Orders"));
    // Before the clean-up, the flow's icon marks it as having unused resources.
    EXPECT_EQ(f.artifact_icon(QStringLiteral("Orders")), QStringLiteral("exclamation-circle"));
    QString info;
    QStringList suggested;
    // Captures the info label and both suggested version fields, then starts with the suggestions
    // unchanged.
    f.prompts->answer_dialog([&](QDialog& dialog) {
        info = dialog.findChild<QLabel*>(QStringLiteral("infoLabel"))->text();
        for (const char* name : {"backupVersionInput", "newVersionInput"}) {
            suggested << dialog.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
        }
        start_cleanup()(dialog);
    });

    f.click_button(QStringLiteral("cleanButton"));
    f.wait_until_idle();

    EXPECT_EQ(info, QStringLiteral("Artefakt: <b>Orders</b><br>Aktuelle Version: <b>1.0.3</b><br>"
                                   "Zu löschende Ressourcen: <b>4</b>"));
    // The suggestions derive from the current version 1.0.3: the backup appends ".backup" and the
    // next version raises the last part, giving 1.0.4.
    EXPECT_EQ(suggested, (testkit::texts({"1.0.3.backup", "1.0.4"})));
    ASSERT_EQ(f.prompts->titles(),
              (testkit::texts({"Bereinigung konfigurieren", "Bereinigung erfolgreich"})));
    EXPECT_EQ(last_prompt(f).text, QStringLiteral("Backup-Version '1.0.3.backup' erstellt\n"
                                                  "4 Ressource(n) gelöscht\n"
                                                  "Neue Version '1.0.4' erstellt"));
    EXPECT_EQ(last_prompt(f).icon, QMessageBox::Information);
    // Each deletion names the resource under the type the tenant listed for it.
    EXPECT_EQ(writes(f.tenant()), (std::vector<std::string>{
                                      save_of("Orders", "1.0.3.backup"),
                                      delete_of("Orders", "Legacy.xsl", "xslt"),
                                      delete_of("Orders", "Old.gsh", "groovy"),
                                      delete_of("Orders", "Spare.groovy", "groovy"),
                                      delete_of("Orders", "Unused.xsd", "xsd"),
                                      save_of("Orders", "1.0.4"),
                                  }));
    // Of the five names listed, only the used one remains on the tenant.
    EXPECT_EQ(listed_on_tenant(f.tenant(), "Orders"), Names{"Used.groovy"});

    // The re-analysis works on the record as the tenant lists it now.
    const SessionState& session = f.window().session();
    ASSERT_NE(session.current_artifact, nullptr);
    EXPECT_EQ(session.current_artifact->version, "1.0.4");
    EXPECT_EQ(held_unused(f, "Orders"), Names{});
    EXPECT_TRUE(session.cleaned_artifacts.empty()) << "the re-analysis forgets the cleaned mark";
    EXPECT_EQ(session.no_action_artifacts, Names{"Orders"});
    EXPECT_EQ(f.artifact_icon(QStringLiteral("Orders")), QStringLiteral("check-circle"));
    // The panel shows a success banner once the re-analysis finds nothing unused.
    EXPECT_NE(f.window().findChild<QFrame*>(QStringLiteral("successBanner")), nullptr);
    EXPECT_EQ(f.status(), QStringLiteral("Analyse abgeschlossen"));
    EXPECT_FALSE(f.busy_bar_visible());
}

// One deletion-failure case: `refused` names the deletions answered with 400, `title` and
// `summary` are the expected final box, and `version_after` is the tenant's version at the end.
struct FailingDeletions {
    const char* label;
    Names refused;
    const char* title;
    const char* summary;
    std::string version_after;
};

class WindowCleanupFailingDeletions : public ::testing::TestWithParam<FailingDeletions> {};

TEST_P(WindowCleanupFailingDeletions, OneSummaryNamesEveryFailureAndTheReanalysisFindsThemUnused) {
    const FailingDeletions& c = GetParam();
    // Five unused resources of four listed types; Bravo.gsh is listed as groovy even though its
    // extension is gsh.
    const std::vector<ModelResource> unused = {
        resource("Alpha.groovy", "groovy"), resource("Bravo.gsh", "groovy"),
        resource("Charlie.xsd", "xsd"), resource("Delta.xsl", "xslt"),
        resource("Echo.mmap", "mmap")};
    WindowFixture f;
    // Only the refused names get a scripted 400 reply; the others fall to the model's default
    // answer.
    for (const ModelResource& listed : unused) {
        if (c.refused.contains(listed.name)) {
            f.tenant().server.reply(
                "DELETE", delete_target("Orders", listed.name, listed.resource_type),
                ScriptedReply(400, R"({"error":{"message":{"value":"gesperrt"}}})"));
        }
    }
    open_and_analyse(f, {model_flow("Orders", {kUsed}, unused)}, QStringLiteral("Orders"));
    f.prompts->answer_dialog(start_cleanup());

    f.click_button(QStringLiteral("cleanButton"));
    f.wait_until_idle();

    // One box for the run, never one per error.
    EXPECT_EQ(f.prompts->titles(), (QStringList{QStringLiteral("Bereinigung konfigurieren"),
                                                QString::fromUtf8(c.title)}));
    EXPECT_EQ(last_prompt(f).text, QString::fromUtf8(c.summary));

    const auto flow = f.tenant().model.artifact("Orders");
    // The version differs by case: TwoOfFive ends at 1.0.4, while All stays at 1.0.3.backup
    // because no new version follows when nothing was deleted.
    EXPECT_EQ(flow->version, c.version_after);
    // The tenant keeps the refused names plus the used script, and the re-analysis finds exactly
    // the refused ones unused.
    Names left = c.refused;
    left.insert("Used.groovy");
    EXPECT_EQ(listed_on_tenant(f.tenant(), "Orders"), left);
    EXPECT_EQ(held_unused(f, "Orders"), c.refused);
    EXPECT_EQ(f.artifact_icon(QStringLiteral("Orders")), QStringLiteral("exclamation-circle"));
    EXPECT_EQ(f.status(), QStringLiteral("Analyse abgeschlossen"));
}

// In TwoOfFive, five are listed and two refused, so the summary counts 3 deletions and lists the
// errors in listing order. In All, the summary has no count line and no new version line.
INSTANTIATE_TEST_SUITE_P(
    WindowCleanup, WindowCleanupFailingDeletions,
    ::testing::Values(
        FailingDeletions{"TwoOfFive",
                         {"Bravo.gsh", "Delta.xsl"},
                         "Bereinigung teilweise fehlgeschlagen",
                         "Backup-Version '1.0.3.backup' erstellt\n3 Ressource(n) gelöscht\n"
                         "Neue Version '1.0.4' erstellt\n"
                         "Fehler bei Bravo.gsh: Error deleting resource: gesperrt\n"
                         "Fehler bei Delta.xsl: Error deleting resource: gesperrt",
                         "1.0.4"},
        // Not a success: nothing was deleted.
        FailingDeletions{"All",
                         {"Alpha.groovy", "Bravo.gsh", "Charlie.xsd", "Delta.xsl", "Echo.mmap"},
                         "Keine Ressource gelöscht",
                         "Backup-Version '1.0.3.backup' erstellt\n"
                         "Fehler bei Alpha.groovy: Error deleting resource: gesperrt\n"
                         "Fehler bei Bravo.gsh: Error deleting resource: gesperrt\n"
                         "Fehler bei Charlie.xsd: Error deleting resource: gesperrt\n"
                         "Fehler bei Delta.xsl: Error deleting resource: gesperrt\n"
                         "Fehler bei Echo.mmap: Error deleting resource: gesperrt",
                         "1.0.3.backup"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(WindowCleanup, AFailedNewVersionIsNamedInTheTitleAndTheOneBox) {
    WindowFixture f;
    open_and_analyse(f, {model_flow("Orders", {kUsed}, {resource("Old.gsh", "groovy")})},
                     QStringLiteral("Orders"));
    // Only the save of 1.0.4 is refused; the backup and the deletion go through first.
    f.tenant().server.reply("POST",
                            "/api/v1/IntegrationDesigntimeArtifactSaveAsVersion?Id='Orders'&"
                            "SaveAsVersion='1.0.4'",
                            ScriptedReply(400, R"({"error":{"message":{"value":"gesperrt"}}})"));
    f.prompts->answer_dialog(start_cleanup());

    f.click_button(QStringLiteral("cleanButton"));
    f.wait_until_idle();

    EXPECT_EQ(f.prompts->titles(),
              (testkit::texts({"Bereinigung konfigurieren", "Neue Version nicht gespeichert"})));
    // The title names the unsaved version, the icon is critical, and the text ends by asking for a
    // manual save.
    EXPECT_EQ(last_prompt(f).icon, QMessageBox::Critical);
    EXPECT_TRUE(last_prompt(f).text.endsWith(
        QStringLiteral("Die neue Version wurde nicht gespeichert (Error saving as version: "
                       "gesperrt): bitte speichern Sie das Artefakt im SAP CPI als "
                       "Version")))
        << last_prompt(f).text.toStdString();
}

TEST(WindowCleanup, RefusedBackupShowsOneBoxAndLeavesFlowAndMarksAlone) {
    WindowFixture f;
    ModelArtifact flow = model_flow("Orders", {kUsed}, {resource("Old.gsh", "groovy")});
    open_and_analyse(f, {flow}, QStringLiteral("Orders"));
    f.tenant().server.reply("POST",
                            "/api/v1/IntegrationDesigntimeArtifactSaveAsVersion?Id='Orders'&"
                            "SaveAsVersion='1.0.3.backup'",
                            ScriptedReply(400, R"({"error":{"message":{"value":"ungültig"}}})"));
    // The held pointer is kept so an identity check can show that no re-analysis replaced the
    // outcome.
    const AnalysisOutcomePtr held = f.window().session().analyzed_artifacts.at("Orders");
    f.prompts->answer_dialog(start_cleanup());

    f.click_button(QStringLiteral("cleanButton"));
    f.wait_until_idle();

    EXPECT_EQ(f.prompts->titles(),
              (testkit::texts({"Bereinigung konfigurieren", "Bereinigung nicht durchgeführt"})));
    EXPECT_EQ(last_prompt(f).text,
              QStringLiteral("Fehler beim Erstellen der Backup-Version: Error saving as version: "
                             "ungültig"));
    // The refused backup is the only write attempted, so nothing is deleted.
    EXPECT_EQ(writes(f.tenant()), std::vector<std::string>{save_of("Orders", "1.0.3.backup")});
    const SessionState& session = f.window().session();
    EXPECT_EQ(session.analyzed_artifacts.at("Orders"), held) << "no re-analysis";
    EXPECT_TRUE(session.cleaned_artifacts.empty());
    EXPECT_EQ(f.artifact_icon(QStringLiteral("Orders")), QStringLiteral("exclamation-circle"));
    EXPECT_FALSE(f.busy_bar_visible());
    // The status stays at the backup step, because the run ended there with no re-analysis.
    EXPECT_EQ(f.status(), QStringLiteral("Erstelle Backup-Version 1.0.3.backup..."));
}

TEST(WindowCleanup, AFlowSavedElsewhereSinceTheAnalysisIsLeftAloneAndAnalysedAgain) {
    WindowFixture f;
    open_and_analyse(f, {model_flow("Orders", {kUsed}, {resource("Old.gsh", "groovy")})},
                     QStringLiteral("Orders"));
    // Someone saves the flow as 1.0.4 in the web designer meanwhile.
    ModelArtifact saved = *f.tenant().model.artifact("Orders");
    // The tenant's record moves to 1.0.4 and records that version as saved, as an edit made
    // elsewhere would.
    saved.version = "1.0.4";
    saved.saved_versions.push_back("1.0.4");
    f.tenant().model.replace_artifact(saved);
    // The next version is typed as 1.0.5 so the taken-version check passes; only the
    // changed-since-analysis check can stop the run.
    f.prompts->answer_dialog(start_cleanup(std::nullopt, QStringLiteral("1.0.5")));

    f.click_button(QStringLiteral("cleanButton"));
    f.wait_until_idle();

    EXPECT_EQ(f.prompts->titles(),
              (testkit::texts({"Bereinigung konfigurieren", "Bereinigung nicht durchgeführt"})));
    EXPECT_TRUE(last_prompt(f).text.contains(QStringLiteral("seit der Analyse geändert")));
    EXPECT_TRUE(writes(f.tenant()).empty());
    EXPECT_EQ(listed_on_tenant(f.tenant(), "Orders"), (Names{"Old.gsh", "Used.groovy"}));
    // Analysed again: the held outcome is the one of 1.0.4.
    EXPECT_EQ(f.window().session().analyzed_artifacts.at("Orders")->artifact->version, "1.0.4");
}

TEST(WindowCleanup, AVersionNumberTakenStopsBeforeTheFirstChange) {
    WindowFixture f;
    ModelArtifact flow = model_flow("Orders", {kUsed}, {resource("Old.gsh", "groovy")});
    // 1.0.4, the suggested next version, is already taken, so the run stops before even the
    // backup.
    flow.saved_versions.push_back("1.0.4");
    open_and_analyse(f, {flow}, QStringLiteral("Orders"));
    f.prompts->answer_dialog(start_cleanup());

    f.click_button(QStringLiteral("cleanButton"));
    f.wait_until_idle();

    EXPECT_EQ(f.prompts->titles(),
              (testkit::texts({"Bereinigung konfigurieren", "Bereinigung nicht durchgeführt"})));
    EXPECT_TRUE(
        last_prompt(f).text.startsWith(QStringLiteral("Die Version 1.0.4 existiert bereits")));
    EXPECT_TRUE(writes(f.tenant()).empty()) << "not even the backup";
}

TEST(WindowCleanup, WhileACleanupRunsTheOtherChangesAreDisabledAndSayWhy) {
    WindowFixture f;
    // The deletion is refused only after 800 ms, so the run is still going when the buttons are
    // read right after the click.
    f.tenant().server.reply("DELETE", delete_target("Orders", "Old.gsh", "groovy"),
                            ScriptedReply(400, R"({"error":{"message":{"value":"gesperrt"}}})",
                                          "application/json", {}, std::chrono::milliseconds(800)));
    open_and_analyse(f, {model_flow("Orders", {kUsed}, {resource("Old.gsh", "groovy")})},
                     QStringLiteral("Orders"));
    f.prompts->answer_dialog(start_cleanup());

    f.click_button(QStringLiteral("cleanButton"));

    // While a clean-up runs, both clean buttons are disabled and carry this reason as their
    // tooltip.
    const QString why = ChangeGate::blocked_reason();
    auto* clean = f.window().findChild<QPushButton*>(QStringLiteral("cleanButton"));
    auto* clean_all = f.window().findChild<QPushButton*>(QStringLiteral("cleanAllButton"));
    ASSERT_NE(clean, nullptr);
    ASSERT_NE(clean_all, nullptr);
    EXPECT_FALSE(clean->isEnabled());
    EXPECT_EQ(clean->toolTip(), why);
    EXPECT_FALSE(clean_all->isEnabled());
    EXPECT_EQ(clean_all->toolTip(), why);

    f.wait_until_idle();
    // Looked up again after the run. It exists only because the refused deletion leaves Old.gsh
    // unused for the re-analysis.
    clean = f.window().findChild<QPushButton*>(QStringLiteral("cleanButton"));
    ASSERT_NE(clean, nullptr) << "the re-analysis finds Old.gsh still unused";
    EXPECT_TRUE(clean->isEnabled());
    EXPECT_TRUE(clean_all->isEnabled());
    // When idle, the tooltip reverts to the button's accessible name.
    EXPECT_EQ(clean_all->toolTip(), clean_all->accessibleName());
}

// One way the run stops before the tenant: `answer` scripts the dialog, and
// `boxes_after_the_dialog` lists the titles expected after it.
struct StoppedBeforeTheTenant {
    const char* label;
    ScriptedPrompts::DialogScript answer;
    QStringList boxes_after_the_dialog;
};

class WindowCleanupStopped : public ::testing::TestWithParam<StoppedBeforeTheTenant> {};

TEST_P(WindowCleanupStopped, NothingReachesTheTenant) {
    const StoppedBeforeTheTenant& c = GetParam();
    WindowFixture f;
    open_and_analyse(f, {model_flow("Orders", {kUsed}, {resource("Old.gsh", "groovy")})},
                     QStringLiteral("Orders"));
    const AnalysisOutcomePtr held = f.window().session().analyzed_artifacts.at("Orders");
    f.prompts->answer_dialog(c.answer);

    f.click_button(QStringLiteral("cleanButton"));
    f.wait_until_idle();

    QStringList titles = f.prompts->titles();
    ASSERT_FALSE(titles.isEmpty());
    // The dialog's title is removed first, leaving only the boxes that followed it.
    EXPECT_EQ(titles.takeFirst(), QStringLiteral("Bereinigung konfigurieren"));
    EXPECT_EQ(titles, c.boxes_after_the_dialog);
    // Both empty-version cases show the same critical message.
    if (!c.boxes_after_the_dialog.isEmpty()) {
        EXPECT_EQ(last_prompt(f).text, QStringLiteral("Bitte geben Sie beide Versionsnummern an."));
        EXPECT_EQ(last_prompt(f).icon, QMessageBox::Critical);
    }
    EXPECT_TRUE(f.tenant().server.requests().empty()) << "not even a CSRF fetch";
    // No worker was created and the held outcome is untouched.
    EXPECT_TRUE(f.window().session().clean_thread.isNull());
    EXPECT_EQ(f.window().session().analyzed_artifacts.at("Orders"), held);
    EXPECT_FALSE(f.busy_bar_visible());
    EXPECT_EQ(f.status(), QStringLiteral("Analyse abgeschlossen"));
}

// Cancel shows nothing more. start_cleanup(QString()) empties the backup field, and the third case
// empties the new-version field.
INSTANTIATE_TEST_SUITE_P(
    WindowCleanup, WindowCleanupStopped,
    ::testing::Values(StoppedBeforeTheTenant{"Cancelled", WindowFixture::cancel_dialog(), {}},
                      StoppedBeforeTheTenant{"EmptyBackupVersion",
                                             start_cleanup(QString()),
                                             {QStringLiteral("Fehler")}},
                      StoppedBeforeTheTenant{"EmptyNewVersion",
                                             start_cleanup(std::nullopt, QString()),
                                             {QStringLiteral("Fehler")}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(WindowCleanup, DraftIsRefusedBeforeTheDialog) {
    WindowFixture f;
    // The version "Active" makes this flow a draft.
    open_and_analyse(f, {model_flow("Orders", {kUsed}, {resource("Old.gsh", "groovy")}, "Active")},
                     QStringLiteral("Orders"));
    auto* clean = f.window().findChild<QPushButton*>(QStringLiteral("cleanButton"));
    ASSERT_NE(clean, nullptr);
    EXPECT_FALSE(clean->isEnabled());
    f.click_button(QStringLiteral("cleanButton"));
    EXPECT_TRUE(f.prompts->shown.empty()) << "the disabled button does nothing";

    // The request reaches the window all the same (the panel does not check): it refuses.
    emit f.window().findChild<AnalysisPanel*>(QStringLiteral("analysisPanel"))->cleanRequested();

    EXPECT_EQ(f.prompts->titles(), QStringList{QStringLiteral("Draft-Version erkannt")});
    EXPECT_EQ(last_prompt(f).icon, QMessageBox::Warning);
    EXPECT_TRUE(f.tenant().server.requests().empty());
    EXPECT_TRUE(f.window().session().clean_thread.isNull());
}

TEST(WindowCleanup, FailedCsrfFetchShowsItsBoxAndStartsNothing) {
    WindowFixture f;
    // The window's request limit is 1 s, while the token fetch from "/" is answered only after 3
    // s.
    f.stall_timeout = 1s;
    open_and_analyse(f, {model_flow("Orders", {kUsed}, {resource("Old.gsh", "groovy")})},
                     QStringLiteral("Orders"));
    // The token fetch stalls past the window's limit: it fails on the connection.
    f.tenant().server.reply("GET", "/", ScriptedReply(200, "", "", {}, 3s));
    f.prompts->answer_dialog(start_cleanup());

    f.click_button(QStringLiteral("cleanButton"));
    f.wait_until_idle();

    ASSERT_EQ(f.prompts->titles(), (testkit::texts({"Bereinigung konfigurieren", "CSRF Fehler"})));
    EXPECT_EQ(last_prompt(f).icon, QMessageBox::Critical);
    EXPECT_FALSE(last_prompt(f).text.isEmpty());
    // The error text must not reveal the fixture's secret.
    EXPECT_FALSE(last_prompt(f).text.contains(QString::fromStdString(WindowFixture::secret)));
    EXPECT_TRUE(f.window().session().clean_thread.isNull());
    EXPECT_FALSE(f.busy_bar_visible());
    EXPECT_EQ(f.status(), QStringLiteral("Analyse abgeschlossen"));
    // The held outcome and the tenant are both unchanged; no write was sent.
    EXPECT_EQ(held_unused(f, "Orders"), Names{"Old.gsh"});
    EXPECT_EQ(writes(f.tenant()), std::vector<std::string>{});
}

TEST(WindowCleanup, ReanalysisConcernsTheArtifactCurrentWhenTheSummaryIsDismissed) {
    WindowFixture f;
    // One deletion is answered late, so that the user can choose another flow meanwhile.
    f.tenant().server.reply("DELETE", delete_target("Orders", "Old.gsh", "groovy"),
                            ScriptedReply(200, "", "", {}, 1200ms));
    open_and_analyse(f,
                     {model_flow("Orders", {kUsed}, {resource("Old.gsh", "groovy")}),
                      model_flow("Payments", {kUsed}, {resource("Stale.groovy", "groovy")})},
                     QStringLiteral("Orders"));
    f.prompts->answer_dialog(start_cleanup());

    f.click_button(QStringLiteral("cleanButton"));
    // The worker exists as soon as the click returns, so the click on Payments comes while it
    // runs.
    ASSERT_FALSE(f.window().session().clean_thread.isNull());
    f.click_artifact(QStringLiteral("Payments"));
    f.wait_until_idle();

    EXPECT_EQ(f.prompts->titles(),
              (testkit::texts({"Bereinigung konfigurieren", "Bereinigung erfolgreich"})));
    const SessionState& session = f.window().session();
    ASSERT_NE(session.current_artifact, nullptr);
    EXPECT_EQ(session.current_artifact->id, "Payments");
    // Orders is marked cleaned and shows its check icon, while Payments, now current, keeps its
    // own unused script.
    EXPECT_EQ(session.cleaned_artifacts, Names{"Orders"});
    EXPECT_EQ(f.artifact_icon(QStringLiteral("Orders")), QStringLiteral("check-circle"));
    EXPECT_EQ(f.artifact_icon(QStringLiteral("Payments")), QStringLiteral("exclamation-circle"));
    EXPECT_EQ(held_unused(f, "Payments"), Names{"Stale.groovy"});
    // Payments is analysed on the click and once more by the re-analysis; Orders not again.
    auto& server = f.tenant().server;
    // These counts cover only traffic since open_and_analyse cleared the log.
    EXPECT_EQ(server
                  .requests_to("/api/v1/IntegrationPackages('P_FIN')/"
                               "IntegrationDesigntimeArtifacts")
                  .size(),
              1u);
    EXPECT_EQ(
        server
            .requests_to("/api/v1/IntegrationDesigntimeArtifacts(Id='Payments',Version='1.0.3')"
                         "/$value")
            .size(),
        2u);
    // Orders is not downloaded at its new version, because Payments is current when the summary is
    // dismissed.
    EXPECT_TRUE(
        server
            .requests_to("/api/v1/IntegrationDesigntimeArtifacts(Id='Orders',Version='1.0.4')"
                         "/$value")
            .empty());
    EXPECT_EQ(f.status(), QStringLiteral("Analyse abgeschlossen"));
}

TEST(WindowCleanup, NameUsedSinceTheAnalysisIsKeptAndReportedSkipped) {
    WindowFixture f;
    const std::vector<ModelResource> unused = {resource("Old.gsh", "groovy"),
                                               resource("Spare.groovy", "groovy"),
                                               resource("Unused.xsd", "xsd")};
    open_and_analyse(f, {model_flow("Orders", {kUsed}, unused)}, QStringLiteral("Orders"));
    // Someone edits the flow on the tenant: its flow file now names Spare.groovy as well, and
    // Old.gsh is gone.
    f.tenant().model.replace_artifact(model_flow(
        "Orders", {kUsed, resource("Spare.groovy", "groovy")}, {resource("Unused.xsd", "xsd")}));
    // The worker's fresh look at the draft waits until the test listens to its progress.
    std::promise<void> listening;
    // A shared_future so the reply handler can hold its own copy.
    std::shared_future<void> released = listening.get_future().share();
    f.tenant().server.reply(
        "GET", "/api/v1/IntegrationDesigntimeArtifacts(Id='Orders',Version='Active')/Resources",
        [&f, released](const RecordedRequest&) {
            released.wait_for(10s);
            return ScriptedReply(200, resource_list(*f.tenant().model.artifact("Orders")).dump());
        });
    f.prompts->answer_dialog(start_cleanup());

    f.click_button(QStringLiteral("cleanButton"));
    // QPointer turns null if the worker is deleted, so the connect below is skipped instead of
    // touching a freed object.
    QPointer<CleanArtifactThread> worker = f.window().session().clean_thread;
    QStringList progress;
    QObject listener;
    // Connected before the release, so no progress line sent during the re-check is missed.
    if (worker) {
        QObject::connect(worker, &CleanArtifactThread::progress, &listener,
                         [&progress](const QString& text) { progress << text; });
    }
    // Released before the assertion, so a failing check never leaves the handler waiting out its
    // 10 s with a reference to the fixture.
    listening.set_value();
    ASSERT_FALSE(worker.isNull());
    f.wait_until_idle();

    EXPECT_TRUE(
        progress.contains(QStringLiteral("Übersprungen: Spare.groovy (wird inzwischen verwendet)")))
        << progress.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(writes(f.tenant()), (std::vector<std::string>{
                                      save_of("Orders", "1.0.3.backup"),
                                      delete_of("Orders", "Unused.xsd", "xsd"),
                                      save_of("Orders", "1.0.4"),
                                  }));
    // The summary explains why three names were shown for deletion and one was deleted.
    EXPECT_EQ(last_prompt(f).title, QStringLiteral("Bereinigung erfolgreich"));
    // Of the three names shown for deletion, only Unused.xsd is deleted. Spare.groovy is reported
    // as used since, and Old.gsh as gone, and neither counts as an error.
    EXPECT_EQ(last_prompt(f).text,
              QStringLiteral("Backup-Version '1.0.3.backup' erstellt\n"
                             "1 Ressource(n) gelöscht\n"
                             "Neue Version '1.0.4' erstellt\n"
                             "Nicht gelöscht, da inzwischen verwendet: Spare.groovy\n"
                             "Nicht gelöscht, da nicht mehr vorhanden: Old.gsh"));
    EXPECT_TRUE(error_texts(f).isEmpty());
    EXPECT_EQ(listed_on_tenant(f.tenant(), "Orders"), (Names{"Spare.groovy", "Used.groovy"}));
    EXPECT_EQ(held_unused(f, "Orders"), Names{});
    EXPECT_EQ(f.artifact_icon(QStringLiteral("Orders")), QStringLiteral("check-circle"));
}

TEST(WindowCleanup, FailedRecheckIsNoSuccessAndSaysTheBackupExistsAndNothingWasDeleted) {
    WindowFixture f;
    open_and_analyse(f, {model_flow("Orders", {kUsed}, {resource("Old.gsh", "groovy")})},
                     QStringLiteral("Orders"));
    // The re-check of the resource list fails with 503 after the backup has been saved.
    f.tenant().server.reply(
        "GET", "/api/v1/IntegrationDesigntimeArtifacts(Id='Orders',Version='Active')/Resources",
        ScriptedReply(503, "busy", "text/plain"));
    f.prompts->answer_dialog(start_cleanup());

    f.click_button(QStringLiteral("cleanButton"));
    f.wait_until_idle();

    ASSERT_EQ(f.prompts->titles(),
              testkit::texts({"Bereinigung konfigurieren", "Bereinigung nicht durchgeführt"}));
    // The box is a warning: it reports the backup and states that nothing was deleted and no
    // version saved.
    EXPECT_EQ(last_prompt(f).icon, QMessageBox::Warning);
    EXPECT_TRUE(last_prompt(f).text.startsWith(
        QStringLiteral("Backup-Version '1.0.3.backup' erstellt\n"
                       "Es wurde nichts gelöscht und keine neue Version erstellt, da die "
                       "erneute Prüfung der Ressourcen fehlgeschlagen ist: ")))
        << last_prompt(f).text.toStdString();
    EXPECT_EQ(writes(f.tenant()), std::vector<std::string>{save_of("Orders", "1.0.3.backup")});
}

TEST(WindowCleanup, TheProgramEndsOnceTheRunningCleanupHasFinishedAndShowsNothing) {
    WindowFixture f;
    // The long limit keeps the 30 s analysis below from timing out before the window closes.
    f.stall_timeout = 60s;
    f.tenant().server.reply("DELETE", delete_target("Orders", "Old.gsh", "groovy"),
                            ScriptedReply(200, "", "", {}, 1200ms));
    // An analysis that would take long: the end does not wait for it.
    f.tenant().server.reply(
        "GET", testkit::artifact_path("Slow", "1.0.3") + "/Resources",
        ScriptedReply(200, R"({"d":{"results":[]}})", "application/json", {}, 30s));
    open_and_analyse(f,
                     {model_flow("Orders", {kUsed},
                                 {resource("Old.gsh", "groovy"), resource("Unused.xsd", "xsd")}),
                      model_flow("Slow", {kUsed}, {})},
                     QStringLiteral("Orders"));
    f.prompts->answer_dialog(start_cleanup());

    f.click_button(QStringLiteral("cleanButton"));
    ASSERT_FALSE(f.window().session().clean_thread.isNull());
    // The click starts Slow's analysis while the clean-up is still in its delayed deletion.
    f.click_artifact(QStringLiteral("Slow"));
    MainWindow* window = &f.window();
    // The close is queued, so it runs once run_to_end starts the event loop.
    QTimer::singleShot(0, window, [window] { window->close(); });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(f.run_to_end(), 0);
    const auto took = std::chrono::steady_clock::now() - started;

    // Closing the window does not cut the clean-up short: all four writes arrive and the tenant
    // ends at 1.0.4.
    EXPECT_EQ(writes(f.tenant()), (std::vector<std::string>{
                                      save_of("Orders", "1.0.3.backup"),
                                      delete_of("Orders", "Old.gsh", "groovy"),
                                      delete_of("Orders", "Unused.xsd", "xsd"),
                                      save_of("Orders", "1.0.4"),
                                  }));
    const auto flow = f.tenant().model.artifact("Orders");
    EXPECT_EQ(flow->version, "1.0.4");
    EXPECT_FALSE(listed_on_tenant(f.tenant(), "Orders").contains("Unused.xsd"));
    EXPECT_EQ(f.prompts->titles(), QStringList{QStringLiteral("Bereinigung konfigurieren")})
        << "nothing is shown once the window is gone";
    // The program ends with Slow's analysis still running on its own. The elapsed time below shows
    // the end did not wait for its 30 s reply.
    EXPECT_TRUE(detached_workers_running()) << "the analysis is left to end on its own";
    EXPECT_LT(took, 10s) << "the end waited for the analysis";
}

TEST(WindowCleanup, DroppingAPackageRunLeavesTheBusyBarAndStatusOfARunningCleanupAlone) {
    WindowFixture f;
    f.tenant().server.reply("DELETE", delete_target("Orders", "Old.gsh", "groovy"),
                            ScriptedReply(200, "", "", {}, 1200ms));
    // Other's analysis is delayed, so analyzeAllButton leaves a package run going next to the
    // clean-up.
    f.tenant().server.reply(
        "GET", testkit::artifact_path("Other", "1.0.3") + "/Resources",
        ScriptedReply(200, R"({"d":{"results":[]}})", "application/json", {}, 1200ms));
    open_and_analyse(f,
                     {model_flow("Orders", {kUsed}, {resource("Old.gsh", "groovy")}),
                      model_flow("Other", {kUsed}, {})},
                     QStringLiteral("Orders"));
    f.prompts->answer_dialog(start_cleanup());
    f.click_button(QStringLiteral("cleanButton"));
    f.click_button(QStringLiteral("analyzeAllButton"));
    ASSERT_TRUE(f.busy_bar_visible());
    const QString status = f.status();

    // Deleting the system resets the session, which drops the package run.
    f.prompts->answer_question(true);
    f.click_button(QStringLiteral("deleteSystemButton"));
    EXPECT_TRUE(f.busy_bar_visible()) << "the clean-up still runs";
    // The busy bar and status belong to the clean-up, so dropping the package run must not reset
    // them.
    EXPECT_EQ(f.status(), status);

    f.wait_until_idle();
    EXPECT_EQ(f.tenant().model.artifact("Orders")->version, "1.0.4");
    EXPECT_FALSE(f.busy_bar_visible());
}

TEST(WindowCleanup, CleanupEndingAfterASystemChangeMarksNothingInTheOtherSystem) {
    WindowFixture f(2);
    // The deletion on the first tenant is delayed 1.5 s, long enough for the system change.
    f.tenant(0).server.reply("DELETE", delete_target("Orders", "Old.gsh", "groovy"),
                             ScriptedReply(200, "", "", {}, 1500ms));
    // The same flow, transported to the second tenant, where nobody cleans it.
    f.tenant(1).model.add_package({kPackageId, "Finance"});
    // The second tenant has the same id in a package of the same name, so any mark leaking across
    // systems would show on it.
    f.tenant(1).model.add_artifact(model_flow("Orders", {kUsed}, {resource("Old.gsh", "groovy")}));
    open_and_analyse(f, {model_flow("Orders", {kUsed}, {resource("Old.gsh", "groovy")})},
                     QStringLiteral("Orders"));
    ASSERT_EQ(f.window().session().current_system->name, "DEV");
    f.prompts->answer_dialog(start_cleanup());

    f.click_button(QStringLiteral("cleanButton"));
    ASSERT_FALSE(f.window().session().clean_thread.isNull());
    f.choose_system(QStringLiteral("QA"));
    // Waits for QA's package list before clicking its package.
    ASSERT_TRUE(QTest::qWaitFor([&f] { return !f.package_names().isEmpty(); }));
    f.click_package(QStringLiteral("Finance"));
    f.wait_until_idle();

    // The clean-up on the first tenant ran to its end and reported it.
    EXPECT_EQ(f.tenant(0).model.artifact("Orders")->version, "1.0.4");
    EXPECT_EQ(f.prompts->titles(),
              (testkit::texts({"Bereinigung konfigurieren", "Bereinigung erfolgreich"})));
    // The second tenant's flow of the same id was neither cleaned nor analysed.
    EXPECT_TRUE(f.window().session().cleaned_artifacts.empty());
    // "circle" is the icon of a flow neither analysed nor cleaned in this system.
    EXPECT_EQ(f.artifact_icon(QStringLiteral("Orders")), QStringLiteral("circle"));
    EXPECT_EQ(f.tenant(1).model.artifact("Orders")->version, "1.0.3");
}

ModelArtifact real_flow(const std::string& id, const std::string& archive_path) {
    // The flow's id and name are both `id`, in kPackageId at version 2.1.0.
    return testkit::flow_from_archive(archive_path, id, id, kPackageId, "2.1.0");
}

TEST(WindowCleanup, RealFlowLosesOnlyItsUnusedResourcesAndKeepsItsFunctionLibraries) {
    WindowFixture f;
    ModelArtifact flow =
        real_flow("AccessHeader", std::string(TARNWICK_REALFLOWS_DIR) +
                                      "/sap-integration-recipes__AccessHeaderPropertyFromMessage"
                                      "Mapping/Accessing Header Property and Externalized "
                                      "Parameter from Message Mapping.zip");
    // Leftovers beside the archive's own unused function library getLoc.gsh.
    for (const auto& [path, listed] :
         {std::pair{"src/main/resources/mapping/Leftover.xsl", resource("Leftover.xsl", "xslt")},
          std::pair{"src/main/resources/script/Obsolete.groovy",
                    resource("Obsolete.groovy", "groovy")}}) {
        // Each leftover is archived under its folder and listed with its type.
        flow.archive_entries.emplace_back(path, listed.content);
        flow.resources.push_back(listed);
    }
    // The names the flow really uses; the tenant must list exactly these after the clean-up.
    const Names used = {"AccessHeaderPropertyExternalParam.mmap", "script.gsh", "getLocation.gsh",
                        "Person.xsd", "Target.xsd"};
    open_and_analyse(f, {flow}, QStringLiteral("AccessHeader"));
    // Besides the two leftovers, the archive's own getLoc.gsh is found unused.
    ASSERT_EQ(held_unused(f, "AccessHeader"),
              (Names{"Leftover.xsl", "Obsolete.groovy", "getLoc.gsh"}));
    f.prompts->answer_dialog(start_cleanup());

    f.click_button(QStringLiteral("cleanButton"));
    f.wait_until_idle();

    EXPECT_EQ(last_prompt(f).text, QStringLiteral("Backup-Version '2.1.0.backup' erstellt\n"
                                                  "3 Ressource(n) gelöscht\n"
                                                  "Neue Version '2.1.1' erstellt"));
    EXPECT_EQ(writes(f.tenant()), (std::vector<std::string>{
                                      save_of("AccessHeader", "2.1.0.backup"),
                                      delete_of("AccessHeader", "Leftover.xsl", "xslt"),
                                      delete_of("AccessHeader", "Obsolete.groovy", "groovy"),
                                      delete_of("AccessHeader", "getLoc.gsh", "groovy"),
                                      save_of("AccessHeader", "2.1.1"),
                                  }));
    EXPECT_EQ(listed_on_tenant(f.tenant(), "AccessHeader"), used);
    const auto cleaned = f.tenant().model.artifact("AccessHeader");
    // True when the cleaned archive still has an entry at `path`.
    const auto kept = [&cleaned](const std::string& path) {
        return std::any_of(cleaned->archive_entries.begin(), cleaned->archive_entries.end(),
                           [&path](const auto& entry) { return entry.first == path; });
    };
    // getLocation.gsh and script.gsh stay while getLoc.gsh goes, so a name that shares a prefix
    // with a used one is deleted on its own.
    EXPECT_TRUE(kept("src/main/resources/script/getLocation.gsh"));
    EXPECT_TRUE(kept("src/main/resources/script/script.gsh"));
    EXPECT_FALSE(kept("src/main/resources/script/getLoc.gsh"));
    // The re-analysis of the cleaned flow finds everything in use.
    EXPECT_EQ(held_unused(f, "AccessHeader"), Names{});
    EXPECT_EQ(f.window().session().analyzed_artifacts.at("AccessHeader")->references.used_resources,
              used);
    EXPECT_EQ(f.artifact_icon(QStringLiteral("AccessHeader")), QStringLiteral("check-circle"));
    EXPECT_TRUE(error_texts(f).isEmpty());
}

}  // namespace
}  // namespace tarnwick
