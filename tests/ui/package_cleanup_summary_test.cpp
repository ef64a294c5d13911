/*
 * Checks the message shown after cleaning a package's flows. Each flow is turned into a
 * `PackageCleanupStep` with an optional `CleanupResult`, and a table of cases is run through
 * `package_cleanup_summary`, which yields title, kind and text. Further tests cover the progress
 * line and prove that a flow name holding "%2" stays whole in every cleanup and package-run
 * message.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "ui/flows/package_cleanup_summary.h"
#include "ui/flows/package_run_summary.h"

namespace tarnwick {
namespace {

// Builds a result whose backup always counts as created, with the version "1.0.3.backup". Deleted
// names get the type "groovy" and failed names a fixed server error, and `deleted_count` follows
// the deleted list. A null `new_version` leaves no new version recorded.
CleanupResult cleaned(std::vector<std::string> deleted, std::vector<std::string> failed,
                      std::vector<std::string> skipped, const char* new_version) {
    CleanupResult result;
    result.backup_created = true;
    result.backup_version = "1.0.3.backup";
    for (std::string& name : deleted) {
        result.deleted.push_back({std::move(name), "groovy"});
    }
    result.deleted_count = static_cast<int>(result.deleted.size());
    for (std::string& name : failed) {
        result.failed.push_back({std::move(name), "Error deleting resource: 500"});
    }
    result.skipped_in_use = std::move(skipped);
    if (new_version != nullptr) {
        result.new_version_created = true;
        result.new_version = new_version;
    }
    return result;
}

// A step without a result stands for a flow that was not cleaned, and `reason` carries the text
// shown for it.
PackageCleanupStep step(const char* name, std::optional<CleanupResult> result,
                        const char* reason = "") {
    PackageCleanupStep made;
    made.name = QString::fromUtf8(name);
    made.result = std::move(result);
    made.reason = QString::fromUtf8(reason);
    return made;
}

struct SummaryCase {
    const char* label;
    std::vector<PackageCleanupStep> steps;
    std::size_t not_started;
    const char* title;
    const char* kind;
    const char* text;
};

// gtest prints this label for a failing parameter instead of dumping the struct's bytes.
void PrintTo(const SummaryCase& c, std::ostream* out) {
    *out << c.label;
}

class PackageCleanupSummaryTest : public ::testing::TestWithParam<SummaryCase> {};

// Titles and kinds per case: all flows clean gives "success". Any failure, refusal or stop gives
// "warning", with "angehalten" in the title once flows were not started.
TEST_P(PackageCleanupSummaryTest, CountsEachFlowAndTheTotal) {
    const SummaryCase& c = GetParam();
    const PackageCleanupSummary summary = package_cleanup_summary(c.steps, c.not_started);
    EXPECT_EQ(summary.title, QString::fromUtf8(c.title));
    EXPECT_EQ(summary.kind, message_kind_of(QString::fromUtf8(c.kind)));
    EXPECT_EQ(summary.text, QString::fromUtf8(c.text));
}

// In the first case the totals add up across flows, with 2 and 1 deleted making 3, plus 1 skipped.
// Flows without errors end in the general restore line.
INSTANTIATE_TEST_SUITE_P(
    PackageCleanup, PackageCleanupSummaryTest,
    ::testing::Values(
        SummaryCase{"EveryFlowClean",
                    {step("A", cleaned({"x", "y"}, {}, {}, "1.0.4")),
                     step("B", cleaned({"z"}, {}, {"w"}, "2.1"))},
                    0,
                    "Bereinigung erfolgreich",
                    "success",
                    "A: 2 gelöscht, 0 übersprungen, 0 fehlgeschlagen, neue Version 1.0.4\n"
                    "B: 1 gelöscht, 1 übersprungen, 0 fehlgeschlagen, neue Version 2.1\n\n"
                    "Gesamt: 2 von 2 Artefakten bereinigt, 3 Ressourcen gelöscht, "
                    "1 übersprungen, 0 fehlgeschlagen\n"
                    "Jede Bereinigung lässt sich im Verlauf wiederherstellen."},
        // Every deletion refused: no new version, and no success to report.
        SummaryCase{"FailedDeletionsAndARecheckThatFailed",
                    {step("A", cleaned({}, {"x"}, {}, nullptr)),
                     step("B",
                          [] {
                              // A re-check error turns the flow into "nichts gelöscht" with a note
                              // of its backup, and the flow is not counted as cleaned. That is why
                              // the total reads 1 of 2 even though A deleted nothing.
                              CleanupResult result = cleaned({}, {}, {}, nullptr);
                              result.recheck_error = "timeout";
                              return result;
                          }())},
                    0,
                    "Bereinigung abgeschlossen",
                    "warning",
                    "A: 0 gelöscht, 0 übersprungen, 1 fehlgeschlagen, keine neue Version\n"
                    "    Fehler bei x: Error deleting resource: 500\n"
                    "B: nichts gelöscht, die erneute Prüfung ist fehlgeschlagen "
                    "(Backup-Version 1.0.3.backup erstellt)\n\n"
                    "Gesamt: 1 von 2 Artefakten bereinigt, 0 Ressourcen gelöscht, "
                    "0 übersprungen, 1 fehlgeschlagen\n"
                    "Jede Bereinigung lässt sich im Verlauf wiederherstellen."},
        // A flow whose backup failed has nothing to restore: the summary promises only what
        // holds, and keeps each flow's error text.
        SummaryCase{"ABackupFailedAndANewVersionFailed",
                    {step("A", std::nullopt, "Fehler beim Erstellen der Backup-Version: 400"),
                     step("B",
                          [] {
                              // A failed new version keeps the deletions but adds its error on an
                              // indented line. Because A has no backup, the restore line lists
                              // only B.
                              CleanupResult result = cleaned({"x"}, {}, {}, nullptr);
                              result.new_version_error = "Unexpected response status: 503";
                              return result;
                          }())},
                    0,
                    "Bereinigung abgeschlossen",
                    "warning",
                    "A: nicht bereinigt (Fehler beim Erstellen der Backup-Version: 400)\n"
                    "B: 1 gelöscht, 0 übersprungen, 0 fehlgeschlagen, keine neue Version\n"
                    "    Neue Version nicht gespeichert: Unexpected response status: 503\n\n"
                    "Gesamt: 1 von 2 Artefakten bereinigt, 1 Ressource gelöscht, "
                    "0 übersprungen, 0 fehlgeschlagen\n"
                    "Im Verlauf wiederherstellen lassen sich: B"},
        // Nothing was saved anywhere: no word of restoring.
        SummaryCase{"StoppedAfterAFlowLeftUntouched",
                    {step("A", std::nullopt, "Fehler beim Erstellen der Backup-Version: 400")},
                    2,
                    "Bereinigung angehalten",
                    "warning",
                    "A: nicht bereinigt (Fehler beim Erstellen der Backup-Version: 400)\n"
                    "2 Artefakte nicht begonnen, da angehalten\n\n"
                    "Gesamt: 0 von 3 Artefakten bereinigt, 0 Ressourcen gelöscht, "
                    "0 übersprungen, 0 fehlgeschlagen"}),
    [](const auto& info) { return std::string(info.param.label); });

// The flow's position and the total appear as "3/20" before its name.
TEST(PackageCleanupSummary, ProgressNamesTheFlowInHandAndItsPlace) {
    EXPECT_EQ(package_cleanup_progress_line(3, 20, QStringLiteral("Orders")),
              QStringLiteral("Bereinige 3/20: Orders..."));
}

// A flow's name is tenant text: a "%2" in it is no placeholder and stays as it is in every
// message that shows it.
TEST(PackageCleanupSummary, AFlowNameWithPlaceholdersStaysAsItIsInEveryMessage) {
    const QString name = QStringLiteral("Billing 100%2 Flow");
    // `step` takes a `const char*`, so the name goes through UTF-8 bytes held in `raw` for the
    // length of the test.
    const QByteArray raw = name.toUtf8();
    PackageCleanupStep failed_recheck = step(raw.constData(), cleaned({}, {}, {}, nullptr));
    failed_recheck.result->recheck_error = "Error deleting resource: 500";
    PackageCleanupStep not_reanalysed = step(raw.constData(), cleaned({"a"}, {"b"}, {}, "1.0.4"));
    not_reanalysed.reanalysis_error = QStringLiteral("HTTP 500");
    // Each message is built from the same name along a different path: progress, stopping, an
    // untouched flow, a failed re-check, counts with a failed re-analysis, a package-run progress
    // line and a package-run failure box.
    const std::vector<std::pair<const char*, QString>> messages = {
        {"progress", package_cleanup_progress_line(1, 2, name)},
        {"stopping", package_cleanup_stopping_line(1, 2, name)},
        {"untouched", package_cleanup_summary({step(raw.constData(), std::nullopt, "x")}, 0).text},
        {"re-check", package_cleanup_summary({failed_recheck}, 0).text},
        {"counts", package_cleanup_summary({not_reanalysed}, 0).text},
        {"package run", package_run_progress_line(1, 2, name)},
        {"package run failure", package_run_failure_text({{name, QStringLiteral("e")}})},
    };
    for (const auto& [label, text] : messages) {
        EXPECT_TRUE(text.contains(name)) << label << ": " << text.toStdString();
        // Wherever the name begins, it stands whole.
        EXPECT_EQ(text.count(QStringLiteral("Billing 100")), text.count(name))
            << label << ": " << text.toStdString();
    }
}

}  // namespace
}  // namespace tarnwick
