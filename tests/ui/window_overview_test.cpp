/*
 * Tests the overview, which analyses every flow of every package and shows one line per package
 * with its unused scripts and bytes, a totals row, a failure table, exports and a shared-script
 * collections tab. OverviewWindow seeds three packages with six flows whose unused scripts have
 * known sizes and makes Charlie's download fail, so every test has fixed figures and exactly one
 * failure. Helpers read the figures back from the tables' sort role and click headers and buttons
 * as a user would. The tests cover sorting, CSV and JSON exports, stopping a slow run, opening a
 * package from its line, the per-package clean-up button, pictures in German and English, and the
 * script collections tab.
 */
#include <QCoreApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/language.h"
#include "support/tenant/shared_script_cases.h"
#include "support/ui/kept_picture.h"
#include "support/ui/model_flows.h"
#include "support/ui/window_fixture.h"
#include "ui/flows/overview_figures.h"
#include "ui/flows/overview_flow.h"
#include "ui/panels/overview_panel.h"
#include "ui/panels/script_collections_table.h"
#include "ui/panels/unused_bytes_bar.h"
#include "ui/widgets/buttons.h"

namespace tarnwick {
namespace {

using testkit::artifact_path;
using testkit::ModelArtifact;
using testkit::RecordedRequest;
using testkit::ScriptedReply;
using testkit::WindowFixture;
using namespace std::chrono_literals;

// A flow of the package whose flow file uses Used.groovy, with `unused` further scripts of
// `bytes` bytes each that nothing uses.
ModelArtifact model_flow(const std::string& id, const std::string& package, int unused,
                         std::size_t bytes = 9) {
    // Example: unused 2 gives Stale1.groovy and Stale2.groovy.
    std::vector<std::string> stale;
    for (int index = 1; index <= unused; ++index) {
        stale.push_back("Stale" + std::to_string(index) + ".groovy");
    }
    ModelArtifact flow = testkit::flow_using_one_script(id, package, stale);
    // Resource 0 is left as it is; each further resource, and the archive entry one place further
    // on, gets `bytes` copies of 'x'. With the default 9 and unused 2 that is 18 unused bytes.
    const std::string content(bytes, 'x');
    for (std::size_t index = 1; index < flow.resources.size(); ++index) {
        flow.resources[index].content = content;
        flow.archive_entries[index + 1].second = content;
    }
    // saved_versions is set to 1.0.0 for every flow made here.
    flow.saved_versions = {"1.0.0"};
    return flow;
}

struct OverviewWindow : WindowFixture {
    OverviewWindow() {
        tenant().model.add_package({"P1", "Finance"});
        tenant().model.add_package({"P2", "Logistics"});
        tenant().model.add_package({"P3", "HR"});
        for (const auto& flow : {model_flow("Alpha", "P1", 2), model_flow("Bravo", "P1", 0),
                                 model_flow("Charlie", "P1", 1), model_flow("Delta", "P2", 3),
                                 model_flow("Echo", "P2", 1), model_flow("Foxtrot", "P3", 0)}) {
            tenant().model.add_artifact(flow);
        }
        // Only Charlie's download answers 500 with an error message, so the overview has exactly
        // one failure and its text must reach the failure table.
        tenant().server.reply("GET", artifact_path("Charlie") + "/$value",
                              ScriptedReply(500, R"({"error":{"message":{"value":"kaputt"}}})"));
        register_system("DEV");
    }

    // Opens the window, waits for its listing and opens the overview.
    void open_overview() {
        open();
        wait_until_idle();
        click_button(QStringLiteral("overviewButton"));
    }

    // Every resource-list read is answered after `delay`, so that a run takes a while.
    void slow_down_resource_lists(std::chrono::milliseconds delay) {
        // The previous fallback is captured by value and still builds each reply; only reads
        // ending in /Resources get the delay.
        tenant().server.set_fallback(
            [delay, model = tenant().server.fallback()](const RecordedRequest& r) {
                ScriptedReply reply = model(r);
                if (r.target.ends_with("/Resources")) {
                    reply.delay = delay;
                }
                return reply;
            });
    }

    OverviewPanel& panel() {
        auto* panel = window().findChild<OverviewPanel*>(QStringLiteral("overviewPanel"));
        // EXPECT_NE does not stop the test, so a missing panel is still dereferenced.
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    // Counts requests ending in /$value, that is the flow downloads begun.
    std::size_t downloads() {
        std::size_t count = 0;
        for (const RecordedRequest& request : tenant().server.requests()) {
            count += request.target.ends_with("/$value") ? 1 : 0;
        }
        return count;
    }
};

std::uint64_t figure(const QTableWidget& table, int row, int column) {
    // The sort role holds the raw number, so the figure is read independently of how the cell's
    // text is formatted.
    return table.item(row, column)->data(kSortRole).toULongLong();
}

PackageFigures figures_in(const OverviewPanel& panel, const QTableWidget& table, int row) {
    PackageFigures figures;
    // Only the package table has ids; a totals row gets an empty id, which is why the expected sum
    // below starts with "".
    figures.package_id = &table == panel.package_table ? panel.package_id_at(row) : "";
    figures.package_name = table.item(row, OverviewPanel::name_column)->text();
    figures.flows = figure(table, row, OverviewPanel::flows_column);
    figures.with_unused = figure(table, row, OverviewPanel::with_unused_column);
    figures.unused_files = figure(table, row, OverviewPanel::files_column);
    figures.unused_bytes = figure(table, row, OverviewPanel::bytes_column);
    return figures;
}

// The package lines as the table shows them, top to bottom; failures are not a column.
std::vector<PackageFigures> shown_packages(const OverviewPanel& panel) {
    std::vector<PackageFigures> rows;
    for (int row = 0; row < panel.package_table->rowCount(); ++row) {
        rows.push_back(figures_in(panel, *panel.package_table, row));
    }
    return rows;
}

QStringList shown_names(const OverviewPanel& panel) {
    QStringList names;
    for (const PackageFigures& figures : shown_packages(panel)) {
        names << figures.package_name;
    }
    return names;
}

void click_header(QTableWidget& table, int column) {
    QHeaderView* header = table.horizontalHeader();
    // The click lands in the middle of the column's section, halfway down the header.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// A dialog script that saves to `path` in the export's file dialog.
testkit::ScriptedPrompts::DialogScript save_as(const QString& path) {
    return [path](QDialog& dialog) {
        // dynamic_cast to a reference throws std::bad_cast if the dialog shown is not a file
        // dialog.
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        files.selectFile(path);
        dialog.accept();  // the file dialog's own accept, which takes the chosen file
    };
}

std::string read_file(const QString& path) {
    // Binary mode keeps the bytes as written; a file that cannot be opened yields an empty string.
    std::ifstream file(path.toStdString(), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

TEST(WindowOverview, TotalsAreTheSumOfThePackageLinesAndFailuresAreListedWithTheirError) {
    OverviewWindow f;
    f.open_overview();
    f.wait_until_idle();
    OverviewPanel& panel = f.panel();
    ASSERT_TRUE(panel.isVisible());

    // Most unused bytes first.
    EXPECT_EQ(shown_names(panel), testkit::texts({"Logistics", "Finance", "HR"}));
    const std::vector<PackageFigures> rows = shown_packages(panel);
    // Worked figures: Logistics has Delta with 3 and Echo with 1 unused script of 9 bytes, giving
    // 2 flows, 2 with unused, 4 files and 36 bytes. Finance counts 3 flows but only Alpha's 2
    // files (18 bytes), since Charlie failed.
    EXPECT_EQ(rows[0], (PackageFigures{"P2", QStringLiteral("Logistics"), 2, 2, 4, 36, 0}));
    EXPECT_EQ(rows[1], (PackageFigures{"P1", QStringLiteral("Finance"), 3, 1, 2, 18, 0}));
    EXPECT_EQ(rows[2], (PackageFigures{"P3", QStringLiteral("HR"), 1, 0, 0, 0, 0}));

    // The totals row is named Gesamt and has no id, matching what figures_in reads from the total
    // table.
    PackageFigures sum{"", QStringLiteral("Gesamt")};
    for (const PackageFigures& row : rows) {
        sum.flows += row.flows;
        sum.with_unused += row.with_unused;
        sum.unused_files += row.unused_files;
        sum.unused_bytes += row.unused_bytes;
    }
    EXPECT_EQ(figures_in(panel, *panel.total_table, 0), sum);
    // Six flows counted, the failed Charlie included.
    EXPECT_EQ(sum.flows, 6u);

    // Failure columns are flow name, package name and error text, which carries the server's
    // message.
    ASSERT_EQ(panel.failure_table->rowCount(), 1);
    EXPECT_EQ(panel.failure_table->item(0, 0)->text(), QStringLiteral("Charlie"));
    EXPECT_EQ(panel.failure_table->item(0, 1)->text(), QStringLiteral("Finance"));
    EXPECT_TRUE(panel.failure_table->item(0, 2)->text().contains(QStringLiteral("kaputt")));
    EXPECT_EQ(panel.progress_label->text(), QStringLiteral("6 Artefakte analysiert"));
    EXPECT_FALSE(panel.stop_btn->isVisible());

    // Held as if each flow had been chosen: the package clean-up knows them.
    const SessionState& session = f.window().session();
    // Charlie is missing because its download failed, so the package clean-up cannot offer it.
    for (const char* id : {"Alpha", "Bravo", "Delta", "Echo", "Foxtrot"}) {
        EXPECT_TRUE(session.analyzed_artifacts.contains(id)) << id;
    }
    EXPECT_FALSE(session.analyzed_artifacts.contains("Charlie"));
    EXPECT_TRUE(f.prompts->shown.empty()) << "failures are listed, not boxed";

    // Every column sorts; a second click turns the order round.
    click_header(*panel.package_table, OverviewPanel::name_column);
    EXPECT_EQ(shown_names(panel), testkit::texts({"Finance", "HR", "Logistics"}));
    // Flows are Finance 3, Logistics 2 and HR 1; after the second click the first line is the last
    // one of the first sort, and that is Finance.
    click_header(*panel.package_table, OverviewPanel::flows_column);
    const QStringList by_flows = shown_names(panel);
    click_header(*panel.package_table, OverviewPanel::flows_column);
    EXPECT_EQ(shown_names(panel).constFirst(), by_flows.constLast());
    EXPECT_EQ(shown_names(panel).constFirst(), QStringLiteral("Finance"));
}

TEST(WindowOverview, ExportsReadBackEqualToThePackageLines) {
    OverviewWindow f;
    f.open_overview();
    f.wait_until_idle();
    OverviewPanel& panel = f.panel();
    const std::vector<PackageFigures> shown = shown_packages(panel);
    QTemporaryDir folder;
    const QString csv_path = folder.filePath(QStringLiteral("overview.csv"));
    const QString json_path = folder.filePath(QStringLiteral("overview.json"));
    f.prompts->answer_dialog(save_as(csv_path));
    QTest::mouseClick(panel.export_csv_btn, Qt::LeftButton);
    f.prompts->answer_dialog(save_as(json_path));
    QTest::mouseClick(panel.export_json_btn, Qt::LeftButton);
    // Both scripted file dialogs were used, so both exports asked for a file.
    EXPECT_EQ(f.prompts->unused_answers(), 0u);

    std::istringstream csv(read_file(csv_path));
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line, "package_id,package,flows,flows_with_unused,unused_files,unused_bytes,failed");
    std::vector<PackageFigures> from_csv;
    while (std::getline(csv, line)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) {
            cells.push_back(cell);
        }
        // Each data line must split into exactly seven cells, one per header column.
        ASSERT_EQ(cells.size(), 7u) << line;
        from_csv.push_back({cells[0], QString::fromStdString(cells[1]), std::stoul(cells[2]),
                            std::stoul(cells[3]), std::stoul(cells[4]), std::stoull(cells[5]),
                            std::stoul(cells[6])});
    }
    std::vector<PackageFigures> expected = shown;
    // The CSV has a failed column the table lacks, so Finance's line differs from the shown one by
    // Charlie's failure.
    expected[1].failed = 1;  // Finance: Charlie
    EXPECT_EQ(from_csv, expected);

    // The report's JSON: one entry per flow in listing order, the tenant without user info.
    const auto json = nlohmann::json::parse(read_file(json_path));
    EXPECT_EQ(json["system"], "DEV");
    EXPECT_EQ(json["summary"]["flows"], 6);
    EXPECT_EQ(json["summary"]["errors"], 1);
    std::vector<report::FlowReport> entries;
    for (const auto& flow : json["flows"]) {
        // An entry gets either an error or an analysis built from its unused names and byte sizes,
        // as the JSON gives them.
        report::FlowReport entry{flow["package"], flow["id"], nullptr, std::nullopt, std::nullopt};
        if (!flow["error"].is_null()) {
            entry.error = flow["error"].get<std::string>();
        } else {
            report::FlowAnalysis analysis;
            for (const auto& unused : flow["unused"]) {
                analysis.usage.unused_resources.insert(unused["name"].get<std::string>());
                analysis.usage.unused_sizes[unused["name"]] = unused["bytes"].get<std::uint64_t>();
            }
            entry.analysis = analysis;
        }
        entries.push_back(std::move(entry));
    }
    EXPECT_EQ(json["flows"][0]["id"], "Alpha");
    // Package lines are recomputed from the JSON entries and put in table order, most unused bytes
    // first; the 36, 18 and 0 byte lines sort unambiguously.
    std::vector<PackageFigures> from_json = package_figures(entries);
    std::sort(from_json.begin(), from_json.end(),
              [](const auto& a, const auto& b) { return a.unused_bytes > b.unused_bytes; });
    for (std::size_t index = 0; index < from_json.size(); ++index) {
        // Names are copied over from the table, so only ids and figures are compared against the
        // JSON.
        from_json[index].package_name = expected.at(index).package_name;
    }
    EXPECT_EQ(from_json, expected);
}

TEST(WindowOverview, AnhaltenBeginsNoFurtherAnalysis) {
    OverviewWindow f;
    for (int index = 0; index < 12; ++index) {
        // Twelve more flows bring the tenant to 18, each with one unused script.
        f.tenant().model.add_artifact(model_flow("Slow" + std::to_string(index), "P3", 1));
    }
    // With resource reads delayed 200 ms, the run is still at its start when Stop is clicked.
    f.slow_down_resource_lists(200ms);
    f.open_overview();
    OverviewPanel& panel = f.panel();
    ASSERT_TRUE(panel.stop_btn->isVisible());
    EXPECT_EQ(panel.progress_label->text(), QStringLiteral("0 von 18 Artefakten"));
    QTest::mouseClick(panel.stop_btn, Qt::LeftButton);
    // The button is disabled at once, before the running analyses finish.
    EXPECT_FALSE(panel.stop_btn->isEnabled());
    f.wait_until_idle();

    // Analyses already in flight finish; the count stopped at is the flow's in-flight limit, and
    // only that many downloads took place.
    const std::size_t started = OverviewFlow::max_in_flight;
    EXPECT_EQ(panel.progress_label->text(),
              QStringLiteral("Angehalten bei %1 von 18 Artefakten").arg(started));
    EXPECT_EQ(f.downloads(), started) << "the analyses under way ended, no further began";
    EXPECT_FALSE(panel.stop_btn->isVisible());
    EXPECT_EQ(figures_in(panel, *panel.total_table, 0).flows, started);
}

TEST(WindowOverview, APackageLineOpensThePackageAndOffersItsCleanUp) {
    OverviewWindow f;
    f.open_overview();
    f.wait_until_idle();
    OverviewPanel& panel = f.panel();
    ASSERT_EQ(panel.package_id_at(0), "P2");

    QTableWidget& table = *panel.package_table;
    const QRect cell = table.visualItemRect(table.item(0, OverviewPanel::name_column));
    // A double click as the platform sends it: the first click, then the second one's events.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    f.wait_until_idle();
    ASSERT_TRUE(f.window().session().current_package);
    EXPECT_EQ(f.window().session().current_package->id, "P2");
    // The artifact list now shows Logistics' flows.
    EXPECT_EQ(f.artifact_names(), testkit::texts({"Delta", "Echo"}));

    // Nothing unused in HR: its clean-up button is off.
    auto clean_button = [&](int row) {
        return qobject_cast<QPushButton*>(table.cellWidget(row, OverviewPanel::action_column));
    };
    // Row 2 is HR, row 1 Finance in the bytes order.
    EXPECT_FALSE(clean_button(2)->isEnabled());
    EXPECT_EQ(clean_button(1)->accessibleName(), QStringLiteral("Package bereinigen"));
    // The clean-up dialog is cancelled; clicking still switches the chosen package to Finance
    // before the dialog opens.
    f.prompts->answer_dialog(WindowFixture::cancel_dialog());
    QTest::mouseClick(clean_button(1), Qt::LeftButton);
    EXPECT_EQ(f.window().session().current_package->id, "P1");
    ASSERT_EQ(f.prompts->titles(), testkit::texts({"Package bereinigen"}));
    EXPECT_EQ(f.prompts->shown[0].kind, testkit::ShownPrompt::Kind::dialog);
}

// Saves a picture of the widget when TARNWICK_SHOTS_DIR names a folder.
void keep_picture(QWidget& widget, const QString& file_name) {
    const char* folder = std::getenv("TARNWICK_SHOTS_DIR");
    // An unset or empty variable saves nothing; the folder is created first, so a fresh path
    // works.
    if (folder != nullptr && *folder != '\0') {
        std::filesystem::create_directories(folder);
        widget.grab().save(QString::fromUtf8(folder) + QLatin1Char('/') + file_name);
    }
}

// A tenant of some size for the pictures, during a run and after it, in either language.
void take_pictures(Language language, const QString& suffix) {
    // The language is installed before the window is built; the window lives in the inner scope
    // and is destroyed before German is installed again for the tests that follow.
    install_language(*QCoreApplication::instance(), language);
    {
        OverviewWindow f;
        // These four packages come on top of the three OverviewWindow already has.
        const std::vector<std::pair<std::string, std::string>> packages{
            {"P4", "SAP S/4HANA Order to Cash Integration"},
            {"P5", "Payroll Replication"},
            {"P6", "Supplier Onboarding"},
            {"P7", "Customer Master Data Distribution"}};
        int flow = 0;
        for (const auto& [id, name] : packages) {
            f.tenant().model.add_package({id, name});
            for (int index = 0; index < 5; ++index, ++flow) {
                // Flow n gets (n*7)%5 unused scripts of (1 + n%4) * 60,000 bytes; for example flow
                // 3 has 1 script of 240,000 bytes.
                f.tenant().model.add_artifact(
                    model_flow("Flow" + std::to_string(flow), id, (flow * 7) % 5,
                               static_cast<std::size_t>(1 + flow % 4) * 60'000));
            }
        }
        f.slow_down_resource_lists(150ms);
        f.open_overview();
        OverviewPanel& panel = f.panel();
        // Waits up to 10 s for three package lines, so the first picture catches the run still
        // going.
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel.package_table->rowCount() >= 3; }, 10'000));
        keep_picture(panel, QStringLiteral("overview-running-%1.png").arg(suffix));
        f.wait_until_idle();
        keep_picture(panel, QStringLiteral("overview-done-%1.png").arg(suffix));
    }
    install_language(*QCoreApplication::instance(), Language::german);
}

TEST(WindowOverview, PicturesDuringAndAfterARun) {
    take_pictures(Language::german, QStringLiteral("de"));
    take_pictures(Language::english, QStringLiteral("en"));
}

TEST(WindowOverview, TheCollectionsTabShowsWhoUsesEachSharedScriptOnceEveryFlowIsAnalysed) {
    WindowFixture f;
    testkit::add_shared_script_cases(f.tenant().model, TARNWICK_REALFLOWS_DIR);
    f.register_system("DEV");
    f.open();
    f.wait_until_idle();
    f.click_button(QStringLiteral("overviewButton"));
    f.wait_until_idle();
    auto* panel = f.window().findChild<OverviewPanel*>(QStringLiteral("overviewPanel"));
    ASSERT_NE(panel, nullptr);
    const ScriptCollectionsTable& table = *panel->collections_table;

    // The real collection with its three users, then the collection nobody has.
    ASSERT_EQ(table.topLevelItemCount(), 2);
    const QTreeWidgetItem& utils = *table.topLevelItem(0);
    EXPECT_EQ(utils.text(ScriptCollectionsTable::collection_column),
              QStringLiteral("SC MPL_Utils (SC_MPL_Utils)"));
    EXPECT_EQ(utils.text(ScriptCollectionsTable::used_by_column), QStringLiteral("3 Artefakte"));
    // Every flow was analysed, so the script no flow names is known to be unused.
    bool attachment_unused = false;
    for (int index = 0; index < utils.childCount(); ++index) {
        const QTreeWidgetItem& child = *utils.child(index);
        if (child.text(0) == QStringLiteral("MPLAttachment.groovy")) {
            attachment_unused =
                child.text(ScriptCollectionsTable::unused_column) == QStringLiteral("ungenutzt");
        }
    }
    EXPECT_TRUE(attachment_unused);
    EXPECT_EQ(table.topLevelItem(1)->text(0), QStringLiteral("Fehlende Script Collections"));

    // Index 1 of the sections widget and the expanded tree are set only so the picture shows the
    // collections with their scripts.
    panel->sections->setCurrentIndex(1);
    panel->collections_table->expandAll();
    testkit::keep_picture(*panel, "overview-collections-de.png");
}

}  // namespace
}  // namespace tarnwick
