/*
 * Tests the package clean-up: a confirmation dialog lists every analysed flow with unused scripts,
 * and each chosen flow is cleaned in turn. For each flow the test expects a backup version saved,
 * then deletion of each unused script, then a new version saved. The flow is then analysed again
 * and recorded in the journal. The tests cover a flow refused because its backup version exists,
 * stopping, closing the window mid-run and switching system during a re-analysis.
 * open_and_analyse_all runs the analysis and clears the recorded requests, so writes() afterwards
 * holds only the clean-up's changes, compared against strings built by save_of and delete_of. Slow
 * server fallbacks keep a flow in hand long enough for the stop, close or switch to arrive.
 */
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "storage/journal_history.h"
#include "support/ui/model_flows.h"
#include "support/ui/window_fixture.h"

namespace tarnwick {
namespace {

using testkit::ModelArtifact;
using testkit::RecordedRequest;
using testkit::ScriptedPrompts;
using testkit::WindowFixture;
using namespace std::chrono_literals;
using Names = std::set<std::string>;

// Every flow made here belongs to this package, which the tests open as Finance.
const std::string kPackageId = "P1";

// A flow of the package "Finance" at version 1.0.3 that uses Used.groovy; each of `unused` is a
// further script that nothing uses.
ModelArtifact model_flow(const std::string& id, const std::vector<std::string>& unused,
                         const std::string& version = "1.0.3") {
    // Each flow lists Used.groovy plus the given unused scripts; only 1.0.3 is saved, so
    // 1.0.3.backup and 1.0.4 are both free unless a test adds one.
    ModelArtifact flow = testkit::flow_using_one_script(id, kPackageId, unused);
    flow.version = version;
    flow.saved_versions = {"1.0.3"};
    return flow;
}

// Opens the window on the tenant that lists `flows` in "Finance", chooses the package and
// analyses all of its flows; the requests so far are forgotten.
void open_and_analyse_all(WindowFixture& f, const std::vector<ModelArtifact>& flows) {
    f.open_on_package({kPackageId, "Finance"}, flows);
    f.click_button(QStringLiteral("analyzeAllButton"));
    f.wait_until_idle();
    // Any prompt during analysis fails here, with its titles in the message.
    ASSERT_TRUE(f.prompts->shown.empty())
        << f.prompts->titles().join(QStringLiteral(", ")).toStdString();
    // Without this, analysis reads would be mixed into the write list the tests compare.
    f.tenant().server.clear_requests();
}

std::string save_of(const std::string& flow_id, const std::string& version) {
    // Must match method, a space and the target exactly as writes() builds them.
    return "POST /api/v1/IntegrationDesigntimeArtifactSaveAsVersion?Id='" + flow_id +
           "'&SaveAsVersion='" + version + "'";
}

std::string delete_of(const std::string& flow_id, const std::string& name) {
    return "DELETE /api/v1/IntegrationDesigntimeArtifacts(Id='" + flow_id +
           "',Version='Active')/$links/Resources(Name='" + name + "',ResourceType='groovy')";
}

// The changes the tenant received, in order; the token requests are not changes.
std::vector<std::string> writes(testkit::FixtureTenant& tenant) {
    std::vector<std::string> found;
    for (const RecordedRequest& request : tenant.server.requests()) {
        // Only POST, DELETE and PUT count; the token POST is left out because it changes nothing
        // on the tenant.
        if ((request.method == "POST" || request.method == "DELETE" || request.method == "PUT") &&
            request.target != "/oauth/token") {
            found.push_back(request.method + " " + request.target);
        }
    }
    return found;
}

Names listed_on_tenant(testkit::FixtureTenant& tenant, const std::string& flow_id) {
    Names names;
    // The optional is dereferenced unchecked, so the flow must exist in the model.
    const std::optional<ModelArtifact> flow = tenant.model.artifact(flow_id);
    for (const testkit::ModelResource& listed : flow->resources) {
        names.insert(listed.name);
    }
    return names;
}

// The flow's card in the confirmation, found by its check box's accessible name.
QWidget* card_of(QDialog& dialog, const QString& name) {
    for (auto* box : dialog.findChildren<QCheckBox*>(QStringLiteral("flowChoice"))) {
        // Cards are told apart by their check box's accessible name, "<flow> bereinigen"; its
        // parent widget is the card, and nullptr comes back when no box matches.
        if (box->accessibleName() == QStringLiteral("%1 bereinigen").arg(name)) {
            return box->parentWidget();
        }
    }
    return nullptr;
}

QString field_text(QWidget* card, const char* object_name) {
    // The named field must exist on the card, as the result of findChild is dereferenced.
    return card->findChild<QLineEdit*>(QString::fromLatin1(object_name))->text();
}

// What cleaning the flow Alpha of one unused script writes to the tenant.
std::vector<std::string> alpha_cleaned() {
    // Backup save of 1.0.3.backup, one deletion, then a save as 1.0.4, in this order.
    return {save_of("Alpha", "1.0.3.backup"), delete_of("Alpha", "Old.groovy"),
            save_of("Alpha", "1.0.4")};
}

// The tenant still carries out every deletion, after `delay`.
void slow_deletions(testkit::StandInTenant& server, std::chrono::milliseconds delay) {
    // The previous fallback is kept and still answers; each DELETE sleeps first, so deletions are
    // carried out, only late.
    server.set_fallback([delay, model = server.fallback()](const RecordedRequest& request) {
        if (request.method == "DELETE") {
            std::this_thread::sleep_for(delay);
        }
        return model(request);
    });
}

void start(QDialog& dialog) {
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("startPackageCleanupButton")),
                      Qt::LeftButton);
}

TEST(WindowPackageCleanup, CleansEachFlowAsOneCleanupLeavesTheRefusedOneAndSumsUp) {
    WindowFixture f;
    ModelArtifact refuses = model_flow("Refuses", {"Gone.groovy"});
    // With 1.0.3.backup taken, this flow is refused before its backup and nothing is written for
    // it.
    refuses.saved_versions.push_back("1.0.3.backup");  // the backup number is taken
    // Draft's version is Active, which makes it a draft the dialog shows but does not let be
    // chosen; Clean has nothing unused and is not listed.
    open_and_analyse_all(f, {model_flow("Draft", {"Old.groovy"}, "Active"), model_flow("Clean", {}),
                             refuses, model_flow("Orders", {"Stale1.groovy", "Stale2.groovy"})});
    ASSERT_TRUE(f.window().findChild<QPushButton*>(QStringLiteral("cleanAllButton"))->isEnabled());

    struct Seen {
        QStringList names;
        // Defaults are the opposite of what the test expects, so if the dialog script never ran
        // the checks fail.
        bool draft_checked = true, draft_enabled = true, others_checked = false;
        QString orders_backup, orders_new, orders_names, draft_reason;
    } seen;
    f.prompts->answer_dialog([&seen](QDialog& dialog) {
        for (auto* box : dialog.findChildren<QCheckBox*>(QStringLiteral("flowChoice"))) {
            seen.names << box->accessibleName();
        }
        QWidget* draft = card_of(dialog, QStringLiteral("Draft"));
        auto* draft_box = draft->findChild<QCheckBox*>(QStringLiteral("flowChoice"));
        seen.draft_checked = draft_box->isChecked();
        seen.draft_enabled = draft_box->isEnabled();
        seen.draft_reason = draft->findChild<QLabel*>(QStringLiteral("draftReason"))->text();
        QWidget* orders = card_of(dialog, QStringLiteral("Orders"));
        seen.others_checked =
            orders->findChild<QCheckBox*>(QStringLiteral("flowChoice"))->isChecked() &&
            card_of(dialog, QStringLiteral("Refuses"))
                ->findChild<QCheckBox*>(QStringLiteral("flowChoice"))
                ->isChecked();
        seen.orders_backup = field_text(orders, "backupVersionInput");
        seen.orders_new = field_text(orders, "newVersionInput");
        seen.orders_names =
            orders->findChild<QPlainTextEdit*>(QStringLiteral("deletionList"))->toPlainText();
        start(dialog);
    });

    f.click_button(QStringLiteral("cleanAllButton"));
    EXPECT_TRUE(
        f.window().findChild<QPushButton*>(QStringLiteral("stopCleanupButton"))->isVisible());
    // Two flows are chosen (Orders and Refuses), and Orders comes first in list order.
    EXPECT_EQ(f.status(), QStringLiteral("Bereinige 1/2: Orders..."));
    f.wait_until_idle();

    // The confirmation: every flow with unused resources, in list order; the draft not chosen.
    EXPECT_EQ(seen.names,
              testkit::texts({"Draft bereinigen", "Orders bereinigen", "Refuses bereinigen"}));
    EXPECT_FALSE(seen.draft_checked);
    EXPECT_FALSE(seen.draft_enabled);
    EXPECT_FALSE(seen.draft_reason.isEmpty());
    EXPECT_TRUE(seen.others_checked);
    EXPECT_EQ(seen.orders_backup, QStringLiteral("1.0.3.backup"));
    EXPECT_EQ(seen.orders_new, QStringLiteral("1.0.4"));
    EXPECT_EQ(seen.orders_names, QStringLiteral("Stale1.groovy\nStale2.groovy"));

    // Orders cleaned as one clean-up; Refuses stopped before its backup, whose number is taken;
    // Draft and Clean untouched.
    EXPECT_EQ(writes(f.tenant()), (std::vector<std::string>{
                                      save_of("Orders", "1.0.3.backup"),
                                      delete_of("Orders", "Stale1.groovy"),
                                      delete_of("Orders", "Stale2.groovy"),
                                      save_of("Orders", "1.0.4"),
                                  }));
    // Each flow begins with a fresh token: a long run does not outlast it.
    EXPECT_EQ(f.tenant().server.requests_to("/oauth/token").size(), 2u);
    // Orders lost both stale scripts; Refuses and Draft keep their unused ones.
    EXPECT_EQ(listed_on_tenant(f.tenant(), "Orders"), Names{"Used.groovy"});
    EXPECT_EQ(listed_on_tenant(f.tenant(), "Refuses"), (Names{"Used.groovy", "Gone.groovy"}));
    EXPECT_EQ(listed_on_tenant(f.tenant(), "Draft"), (Names{"Used.groovy", "Old.groovy"}));

    // One summary, no box per error.
    EXPECT_EQ(f.prompts->titles(),
              testkit::texts({"Package bereinigen", "Bereinigung abgeschlossen"}));
    EXPECT_EQ(f.prompts->shown.back().text,
              QStringLiteral("Orders: 2 gelöscht, 0 übersprungen, 0 fehlgeschlagen, neue Version "
                             "1.0.4\n"
                             "Refuses: nicht bereinigt (Die Version 1.0.3.backup existiert "
                             "bereits. Es wurde nichts gespeichert und nichts gelöscht; bitte "
                             "wählen Sie eine andere Versionsnummer.)\n"
                             "\n"
                             "Gesamt: 1 von 2 Artefakten bereinigt, 2 Ressourcen gelöscht, 0 "
                             "übersprungen, 0 fehlgeschlagen\n"
                             "Im Verlauf wiederherstellen lassen sich: Orders"));
    EXPECT_EQ(f.status(), QStringLiteral("Package bereinigt: 1 von 2 Artefakten"));
    EXPECT_FALSE(f.busy_bar_visible());
    EXPECT_FALSE(
        f.window().findChild<QPushButton*>(QStringLiteral("stopCleanupButton"))->isVisible());

    // Orders was analysed again at its new version and is clean now; the others keep theirs.
    const SessionState& session = f.window().session();
    // Orders is analysed again after cleaning and now holds the new version 1.0.4.
    EXPECT_EQ(session.analyzed_artifacts.at("Orders")->artifact->version, "1.0.4");
    EXPECT_EQ(f.artifact_icon(QStringLiteral("Orders")), QStringLiteral("check-circle"));
    EXPECT_EQ(f.artifact_icon(QStringLiteral("Refuses")), QStringLiteral("exclamation-circle"));
    EXPECT_EQ(f.artifact_icon(QStringLiteral("Draft")), QStringLiteral("exclamation-circle"));
    EXPECT_EQ(f.artifact_icon(QStringLiteral("Clean")), QStringLiteral("check-circle"));
    EXPECT_TRUE(f.window().findChild<QPushButton*>(QStringLiteral("cleanAllButton"))->isEnabled())
        << "Refuses and Draft still have unused resources";

    // Each run is in the journal: Orders finished with its deletions, Refuses ended early.
    const std::vector<JournalRun> runs = read_journal(f.settings() / "journal.jsonl");
    // Draft and Clean leave no journal entry; Refuses is journalled as aborted with no backup.
    ASSERT_EQ(runs.size(), 2U);
    EXPECT_EQ(runs[0].flow_id, "Orders");
    EXPECT_EQ(runs[0].state, JournalRun::State::finished);
    EXPECT_EQ(runs[0].deleted, (std::vector<std::string>{"Stale1.groovy", "Stale2.groovy"}));
    EXPECT_TRUE(runs[0].new_version_created);
    EXPECT_EQ(runs[1].flow_id, "Refuses");
    EXPECT_EQ(runs[1].state, JournalRun::State::aborted);
    EXPECT_FALSE(runs[1].backup_created);
}

TEST(WindowPackageCleanup, StoppingFinishesTheFlowInHandAndBeginsNoOther) {
    WindowFixture f;
    open_and_analyse_all(f,
                         {model_flow("Alpha", {"Old.groovy"}), model_flow("Beta", {"Old.groovy"})});
    // Deletions take a while, so the stop comes while the first flow is in hand.
    slow_deletions(f.tenant().server, 300ms);
    // The confirmation is accepted at once with its default choices, both flows.
    f.prompts->answer_dialog(start);

    f.click_button(QStringLiteral("cleanAllButton"));
    f.click_button(QStringLiteral("stopCleanupButton"));
    // The status says the run halts after the current flow instead of ending it mid-way.
    EXPECT_EQ(f.status(), QStringLiteral("Bereinige 1/2: Alpha... (wird danach angehalten)"));
    EXPECT_FALSE(
        f.window().findChild<QPushButton*>(QStringLiteral("stopCleanupButton"))->isEnabled());
    f.wait_until_idle();

    // Alpha is finished completely and nothing is written for Beta.
    EXPECT_EQ(writes(f.tenant()), alpha_cleaned());
    EXPECT_EQ(f.prompts->titles(),
              testkit::texts({"Package bereinigen", "Bereinigung angehalten"}));
    EXPECT_EQ(f.prompts->shown.back().text,
              QStringLiteral("Alpha: 1 gelöscht, 0 übersprungen, 0 fehlgeschlagen, neue Version "
                             "1.0.4\n"
                             "1 Artefakt nicht begonnen, da angehalten\n"
                             "\n"
                             "Gesamt: 1 von 2 Artefakten bereinigt, 1 Ressource gelöscht, 0 "
                             "übersprungen, 0 fehlgeschlagen\n"
                             "Jede Bereinigung lässt sich im Verlauf wiederherstellen."));
    EXPECT_EQ(f.artifact_icon(QStringLiteral("Alpha")), QStringLiteral("check-circle"))
        << "the flow in hand was analysed again";
    EXPECT_EQ(f.artifact_icon(QStringLiteral("Beta")), QStringLiteral("exclamation-circle"));
}

TEST(WindowPackageCleanup, ClosingTheWindowFinishesTheFlowInHandJournalsItAndShowsNothing) {
    WindowFixture f;
    // Raises the fixture's stall timeout so the 800 ms deletion is not treated as a hang while the
    // close waits for it.
    f.stall_timeout = 60s;
    open_and_analyse_all(f,
                         {model_flow("Alpha", {"Old.groovy"}), model_flow("Beta", {"Old.groovy"})});
    slow_deletions(f.tenant().server, 800ms);
    f.prompts->answer_dialog(start);

    f.click_button(QStringLiteral("cleanAllButton"));
    MainWindow* window = &f.window();
    // The close is queued for the event loop, so it happens after the clean-up has started.
    QTimer::singleShot(0, window, [window] { window->close(); });
    // The application ends normally once Alpha is done.
    EXPECT_EQ(f.run_to_end(), 0);

    EXPECT_EQ(writes(f.tenant()), alpha_cleaned());
    // Only the confirmation was shown; no summary appears after the window closed.
    EXPECT_EQ(f.prompts->titles(), QStringList{QStringLiteral("Package bereinigen")});
    const std::vector<JournalRun> runs = read_journal(f.settings() / "journal.jsonl");
    ASSERT_EQ(runs.size(), 1U);
    EXPECT_EQ(runs[0].state, JournalRun::State::finished);
    EXPECT_EQ(runs[0].deleted, std::vector<std::string>{"Old.groovy"});
}

TEST(WindowPackageCleanup, ChoosingAnotherSystemDuringAReanalysisEndsTheRunWithItsSummary) {
    WindowFixture f(2);
    open_and_analyse_all(f,
                         {model_flow("Alpha", {"Old.groovy"}), model_flow("Beta", {"Old.groovy"})});
    const std::string flow_list = "IntegrationPackages('P1')/IntegrationDesigntimeArtifacts";
    // Reading the package's flow list takes 1.5 s, so Alpha's re-analysis after cleaning is still
    // running when the system is switched.
    f.tenant().server.set_fallback(
        [flow_list, model = f.tenant().server.fallback()](const RecordedRequest& request) {
            if (request.target.find(flow_list) != std::string::npos) {
                std::this_thread::sleep_for(1500ms);
            }
            return model(request);
        });
    f.prompts->answer_dialog(start);

    f.click_button(QStringLiteral("cleanAllButton"));
    // Alpha is cleaned; its re-analysis is reading the package's flows again.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const RecordedRequest& request : f.tenant().server.requests()) {
                if (request.target.find(flow_list) != std::string::npos) {
                    return true;
                }
            }
            return false;
        },
        10000));
    f.choose_system(QStringLiteral("QA"));
    f.wait_until_idle();

    // Beta is never begun after the switch.
    EXPECT_EQ(writes(f.tenant()), alpha_cleaned());
    EXPECT_EQ(f.prompts->titles(),
              testkit::texts({"Package bereinigen", "Bereinigung angehalten"}));
    // The switch clears both the cleaned and the analysed flows of the old system from the
    // session.
    EXPECT_TRUE(f.window().session().cleaned_artifacts.empty());
    EXPECT_TRUE(f.window().session().analyzed_artifacts.empty());
    EXPECT_FALSE(
        f.window().findChild<QPushButton*>(QStringLiteral("stopCleanupButton"))->isVisible());
}

}  // namespace
}  // namespace tarnwick
