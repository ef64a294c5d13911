/*
 * Drives the main window through the run that analyses every flow of a package, and checks which
 * flows it takes, how many analyses overlap, how a failure is reported, and that a system switch,
 * a closed window or a later analysis by the user stops or outranks it. RunWindow seeds the tenant
 * model with package P1 and six flows that carry different numbers of unused scripts. The helpers
 * then wrap the server's fallback handler to hold back or delay the resource-list read each
 * analysis makes, so the tests can act while a run is still in flight. A download of a flow's
 * "$value" is counted as one analysis started.
 */
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "support/ui/model_flows.h"
#include "support/ui/window_fixture.h"

namespace tarnwick {
namespace {

using testkit::artifact_path;
using testkit::ModelArtifact;
using testkit::RecordedRequest;
using testkit::ScriptedReply;
using testkit::StandInTenant;
using testkit::WindowFixture;
using namespace std::chrono_literals;

// Matches GET requests whose target ends in "/Resources"; the size check needs at least one
// character before the suffix, so a bare "/Resources" does not match.
bool is_resource_list_read(const RecordedRequest& request) {
    const std::string suffix = "/Resources";
    return request.method == "GET" && request.target.size() > suffix.size() &&
           request.target.compare(request.target.size() - suffix.size(), suffix.size(), suffix) ==
               0;
}

// A flow of package P1 whose flow file uses Used.groovy, with `unused` further scripts that
// nothing uses.
ModelArtifact model_flow(const std::string& id, int unused) {
    // Builds Stale1.groovy up to StaleN.groovy; with `unused` 0 the list stays empty, and the flow
    // then counts as clean ("sauber") in the run's summary.
    std::vector<std::string> stale;
    for (int index = 1; index <= unused; ++index) {
        stale.push_back("Stale" + std::to_string(index) + ".groovy");
    }
    ModelArtifact flow = testkit::flow_using_one_script(id, "P1", stale);
    flow.saved_versions = {"1.0.0"};
    return flow;
}

// Holds the analyses' resource-list reads at the stand-in until `gate` of them are in flight
// together (at most 20 s), and records the most that ever were.
struct ConcurrencyProbe {
    std::mutex mutex;
    std::condition_variable changed;
    // in_flight counts resource-list reads now inside the handler, and most is its peak, so most
    // shows how many analyses ever overlapped.
    std::size_t in_flight = 0;
    std::size_t most = 0;
    // Once gate_open is set, every later read passes without waiting; gate_reached keeps whether
    // the last wait ended by its predicate rather than by the 20 s timeout.
    bool gate_open = false;
    bool gate_reached = false;

    static std::shared_ptr<ConcurrencyProbe> install(StandInTenant& server, std::size_t gate) {
        auto probe = std::make_shared<ConcurrencyProbe>();
        // The previous fallback is captured as `model`, so other requests and every reply still
        // come from the tenant model; the probe is shared so the test can read it after install
        // returns.
        server.set_fallback([probe, gate, model = server.fallback()](const RecordedRequest& r) {
            if (!is_resource_list_read(r)) {
                return model(r);
            }
            {
                std::unique_lock lock(probe->mutex);
                // The read is counted before it waits, so the reads already waiting see it in
                // their predicate.
                probe->most = std::max(probe->most, ++probe->in_flight);
                probe->changed.notify_all();
                if (!probe->gate_open) {
                    // With gate 4, reads one to three wait here; the fourth raises in_flight to 4,
                    // its predicate is true at once, and it opens the gate and notifies, so all
                    // four go on. wait_for returns the predicate's value, so a timeout leaves
                    // gate_reached false.
                    probe->gate_reached = probe->changed.wait_for(
                        lock, 20s, [&] { return probe->gate_open || probe->in_flight >= gate; });
                    probe->gate_open = true;
                    probe->changed.notify_all();
                }
            }
            // The reply is built outside the lock, so a slow model does not stop other reads from
            // being counted.
            ScriptedReply reply = model(r);
            // in_flight drops only after the reply is built, so `most` counts reads that overlap
            // anywhere in the handler.
            std::lock_guard lock(probe->mutex);
            --probe->in_flight;
            return reply;
        });
        return probe;
    }
};

// Every resource-list read of the tenant is answered after `delay`.
void slow_down_resource_lists(StandInTenant& server, std::chrono::milliseconds delay) {
    // The reply is still built by the previous handler and only its delay is set, so each analysis
    // gets the same content but stays in flight long enough for a test to act mid-run.
    server.set_fallback([delay, model = server.fallback()](const RecordedRequest& r) {
        ScriptedReply reply = model(r);
        if (is_resource_list_read(r)) {
            reply.delay = delay;
        }
        return reply;
    });
}

struct RunWindow : WindowFixture {
    explicit RunWindow(int tenants = 1) : WindowFixture(tenants) {
        tenant().model.add_package({"P1", "Finance"});
        // Unused counts add up to 5 scripts over four flows: Alpha 2 + Charlie 1 + Delta 1 + Echo
        // 1. Bravo and Foxtrot stay clean, so a full run reports "4 mit ungenutzten Ressourcen (5
        // Dateien), 2 sauber".
        for (const auto& [id, unused] : std::vector<std::pair<std::string, int>>{
                 {"Alpha", 2},
                 {"Bravo", 0},
                 {"Charlie", 1},
                 {"Delta", 1},
                 {"Echo", 1},
                 {"Foxtrot", 0},
             }) {
            tenant().model.add_artifact(model_flow(id, unused));
        }
        register_system("DEV");
    }

    // Opens the window and chooses the package, its flows listed.
    void open_package() {
        open();
        wait_until_idle();
        click_package(QStringLiteral("Finance"));
        wait_until_idle();
    }

    QPushButton& run_button() {
        return *window().findChild<QPushButton*>(QStringLiteral("analyzeAllButton"));
    }

    std::size_t downloads_of(const std::string& id) {
        // Counts the requests for the flow's archive content; the tests read one download as one
        // analysis.
        return tenant().server.requests_to(artifact_path(id) + "/$value").size();
    }

    // Key_Down moves the combo from DEV to the next registered system and Key_Up moves it back, as
    // the tests that register QA rely on.
    void switch_system(Qt::Key key) {
        auto* combo = window().findChild<QComboBox*>(QStringLiteral("systemCombo"));
        combo->setFocus();
        QTest::keyClick(combo, key);
    }
};

TEST(WindowPackageRun, AnalysesEveryFlowNotHeldYetAndNamesTheFailuresInOneBox) {
    RunWindow f;
    // Charlie's archive download fails with 500, so exactly one analysis errors, and its message
    // "kaputt" must reach the error box.
    f.tenant().server.reply("GET", artifact_path("Charlie") + "/$value",
                            ScriptedReply(500, R"({"error":{"message":{"value":"kaputt"}}})"));
    f.open();
    f.wait_until_idle();
    EXPECT_FALSE(f.run_button().isEnabled()) << "no package chosen yet";
    EXPECT_EQ(f.run_button().toolTip(), QStringLiteral("Alle Artefakte analysieren"));
    EXPECT_EQ(f.run_button().accessibleName(), QStringLiteral("Alle Artefakte analysieren"));
    EXPECT_TRUE(f.run_button().text().isEmpty());
    f.click_package(QStringLiteral("Finance"));
    f.wait_until_idle();
    ASSERT_TRUE(f.run_button().isEnabled());
    // Analysing Echo by hand first gives it an outcome, so the run must skip it and take 5 of the
    // 6 flows, as the "0/5" status shows.
    f.click_artifact(QStringLiteral("Echo"));
    f.wait_until_idle();

    // Installed after the manual analysis, so Echo's single read is not held for up to 20 s
    // waiting for three others; gate 4 demands four overlapping analyses.
    const auto probe = ConcurrencyProbe::install(f.tenant().server, 4);
    f.click_button(QStringLiteral("analyzeAllButton"));
    EXPECT_EQ(f.status(), QStringLiteral("Analysiere 0/5: Delta..."));
    EXPECT_TRUE(f.busy_bar_visible());
    // A second click while the run is going must start nothing, which the single download per flow
    // checked below confirms.
    f.click_button(QStringLiteral("analyzeAllButton"));  // while it runs: nothing
    f.wait_until_idle();

    EXPECT_TRUE(probe->gate_reached) << "four analyses run at once";
    // Exactly 4 means the run reaches four concurrent analyses and never goes beyond them.
    EXPECT_EQ(probe->most, 4u);
    const SessionState& session = f.window().session();
    for (const char* id : {"Alpha", "Bravo", "Delta", "Echo", "Foxtrot"}) {
        EXPECT_TRUE(session.analyzed_artifacts.contains(id)) << id;
    }
    EXPECT_FALSE(session.analyzed_artifacts.contains("Charlie"));
    EXPECT_EQ(session.no_action_artifacts, (std::set<std::string>{"Bravo", "Foxtrot"}));
    for (const char* id : {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"}) {
        // Echo's one download comes from the manual analysis and Charlie's from its failed try.
        EXPECT_EQ(f.downloads_of(id), 1u) << id << ": analysed once, the held one not again";
    }

    // The run took Alpha (2 unused), Delta (1), Bravo and Foxtrot (clean), and Charlie (error): 2
    // flows with 3 files, 2 clean, 1 error.
    EXPECT_EQ(f.status(), QStringLiteral("5 Artefakte analysiert: 2 mit ungenutzten Ressourcen "
                                         "(3 Dateien), 2 sauber, 1 Fehler"));
    EXPECT_FALSE(f.busy_bar_visible());
    ASSERT_EQ(f.prompts->titles(), testkit::texts({"Fehler"}));
    EXPECT_EQ(f.prompts->shown[0].icon, QMessageBox::Critical);
    const QString box = f.prompts->shown[0].text;
    EXPECT_TRUE(box.startsWith(
        QStringLiteral("Die Analyse von 1 Artefakt ist fehlgeschlagen:\n\nCharlie: ")))
        << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("kaputt"))) << box.toStdString();

    // The panel kept what the user chose.
    EXPECT_EQ(f.panel_view(), QStringLiteral("analysis"));
    EXPECT_EQ(f.panel_text(QStringLiteral("artifactName")), QStringLiteral("Echo"));
    EXPECT_EQ(session.current_artifact->id, "Echo");

    // A further run takes only the flow that holds no outcome.
    f.click_button(QStringLiteral("analyzeAllButton"));
    f.wait_until_idle();
    // Charlie holds no outcome, so it is taken again; its 500 reply is still scripted, so it fails
    // again and a second error box follows.
    EXPECT_EQ(f.downloads_of("Charlie"), 2u);
    EXPECT_EQ(f.downloads_of("Alpha"), 1u);
    EXPECT_EQ(f.status(), QStringLiteral("1 Artefakt analysiert: 0 mit ungenutzten Ressourcen "
                                         "(0 Dateien), 0 sauber, 1 Fehler"));
    EXPECT_EQ(f.prompts->titles(), testkit::texts({"Fehler", "Fehler"}));
}

TEST(WindowPackageRun, ChoosingAnotherSystemDropsTheRest) {
    RunWindow f(2);
    f.register_system("QA", 1);
    // A 600 ms delay on every resource list keeps the first analyses in flight when the system
    // changes.
    slow_down_resource_lists(f.tenant().server, 600ms);
    f.open_package();

    f.click_button(QStringLiteral("analyzeAllButton"));
    // The switch lands while the run is going; the run button must be disabled at once.
    f.switch_system(Qt::Key_Down);
    EXPECT_FALSE(f.run_button().isEnabled());
    f.wait_until_idle();

    EXPECT_EQ(f.window().session().current_system->name, "QA");
    EXPECT_TRUE(f.window().session().analyzed_artifacts.empty());
    EXPECT_TRUE(f.prompts->shown.empty());
    EXPECT_FALSE(f.busy_bar_visible());
    // The dropped run writes no summary into the status line.
    EXPECT_FALSE(f.status().contains(QStringLiteral("analysiert"))) << f.status().toStdString();
    // The four in flight ran to their end; the other two never started.
    EXPECT_EQ(f.downloads_of("Echo") + f.downloads_of("Foxtrot"), 0u);
}

TEST(WindowPackageRun, ClosingTheWindowStartsNoFurtherAnalysis) {
    RunWindow f;
    // A 300 ms delay keeps the first analyses running when the window is closed.
    slow_down_resource_lists(f.tenant().server, 300ms);
    f.open_package();

    f.click_button(QStringLiteral("analyzeAllButton"));
    // Closing must be accepted even while analyses are in flight.
    ASSERT_TRUE(f.window().close());
    f.wait_until_idle();  // the four in flight end; nothing follows them
    EXPECT_EQ(f.downloads_of("Echo") + f.downloads_of("Foxtrot"), 0u);
}

TEST(WindowPackageRun, ComingBackToTheSystemDoesNotReviveTheDroppedRun) {
    RunWindow f(2);
    f.register_system("QA", 1);
    // 900 ms leaves time for both switches to happen before any of the first analyses ends.
    slow_down_resource_lists(f.tenant().server, 900ms);
    f.open_package();

    f.click_button(QStringLiteral("analyzeAllButton"));
    f.switch_system(Qt::Key_Down);
    f.switch_system(Qt::Key_Up);
    ASSERT_EQ(f.window().session().current_system->name, "DEV");
    f.wait_until_idle();

    // The old run's analyses were for this very system, yet what they deliver is not taken.
    EXPECT_TRUE(f.window().session().analyzed_artifacts.empty());
    EXPECT_TRUE(f.prompts->shown.empty());
    EXPECT_EQ(f.downloads_of("Echo") + f.downloads_of("Foxtrot"), 0u);

    // A new run can start and completes.
    f.click_package(QStringLiteral("Finance"));
    f.wait_until_idle();
    f.click_button(QStringLiteral("analyzeAllButton"));
    f.wait_until_idle();
    // All six flows are taken, since none kept an outcome from the dropped run.
    EXPECT_EQ(f.window().session().analyzed_artifacts.size(), 6u);
    EXPECT_EQ(f.status(), QStringLiteral("6 Artefakte analysiert: 4 mit ungenutzten Ressourcen "
                                         "(5 Dateien), 2 sauber, 0 Fehler"));
}

TEST(WindowPackageRun, AnOutcomeOfTheRunNeverReplacesANewerOneTheUserAskedFor) {
    // A single flow, Alpha, whose one unused script is Stale1.groovy.
    WindowFixture f;
    f.tenant().model.add_package({"P1", "Finance"});
    f.tenant().model.add_artifact(model_flow("Alpha", 1));
    f.register_system("DEV");
    // The run's analysis reads the resource list first and gets it late, with the script
    // Stale1.groovy that has been deleted by the time the user's own analysis reads it.
    auto reads = std::make_shared<std::atomic<int>>(0);
    f.tenant().server.set_fallback(
        [reads, model = f.tenant().server.fallback()](const RecordedRequest& r) {
            if (!is_resource_list_read(r)) {
                return model(r);
            }
            // Only the first read, which is the run's, gets the model's list including
            // Stale1.groovy, after 900 ms; every later read lists Used.groovy alone.
            if (++*reads == 1) {
                ScriptedReply reply = model(r);
                reply.delay = 900ms;
                return reply;
            }
            return ScriptedReply(
                200, R"({"d":{"results":[{"Name":"Used.groovy","ResourceType":"groovy"}]}})");
        });
    f.open();
    f.wait_until_idle();
    f.click_package(QStringLiteral("Finance"));
    f.wait_until_idle();

    f.click_button(QStringLiteral("analyzeAllButton"));
    // Waits until the run's read has begun, so the user's click lands while it is still pending.
    ASSERT_TRUE(QTest::qWaitFor([&reads] { return *reads >= 1; }));
    f.click_artifact(QStringLiteral("Alpha"));
    f.wait_until_idle();

    const SessionState& session = f.window().session();
    ASSERT_TRUE(session.analyzed_artifacts.contains("Alpha"));
    // The user's analysis saw one resource; had the run's late outcome with Stale1.groovy been
    // stored after it, the held outcome would list more.
    EXPECT_EQ(session.analyzed_artifacts.at("Alpha")->resources.size(), 1u)
        << "the run's older outcome replaced the user's";
}

}  // namespace
}  // namespace tarnwick
