/*
 * Checks the package-run texts from `ui/flows/package_run_summary.h`. These are the summary line
 * from a tally, a progress line that keeps placeholders in a flow name, and the failure box that
 * names failed flows up to a limit and counts the rest.
 */
#include <gtest/gtest.h>

#include "ui/flows/package_run_summary.h"

namespace tarnwick {
namespace {

// Makes `count` failures named "Flow 1" and upward, all with the same error text.
std::vector<PackageRunFailure> failures(std::size_t count) {
    std::vector<PackageRunFailure> list;
    for (std::size_t index = 1; index <= count; ++index) {
        list.push_back({QStringLiteral("Flow %1").arg(index), QStringLiteral("kaputt")});
    }
    return list;
}

TEST(PackageRunSummary, SummaryLineCountsEveryOutcomeInSingularOrPlural) {
    struct Case {
        PackageRunTally tally;
        const char* line;
    };
    // Going by the cases, a tally holds flows with unused resources, files among them, clean flows
    // and a failure list. The total analysed is their sum: 5, 7 and 0 failures give 12, and 2, 1
    // and 1 give 4. "Artefakt" and "Datei" are singular exactly when their count is 1.
    const Case cases[] = {
        {{5, 23, 7, {}},
         "12 Artefakte analysiert: 5 mit ungenutzten Ressourcen (23 Dateien), 7 sauber, 0 Fehler"},
        {{1, 1, 0, {}},
         "1 Artefakt analysiert: 1 mit ungenutzten Ressourcen (1 Datei), 0 sauber, 0 Fehler"},
        {{0, 0, 0, failures(2)},
         "2 Artefakte analysiert: 0 mit ungenutzten Ressourcen (0 Dateien), 0 sauber, 2 Fehler"},
        {{2, 4, 1, failures(1)},
         "4 Artefakte analysiert: 2 mit ungenutzten Ressourcen (4 Dateien), 1 sauber, 1 Fehler"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(package_run_summary_line(c.tally), QString::fromUtf8(c.line));
    }
}

TEST(PackageRunSummary, ProgressLineKeepsANameWithPlaceholdersAsItIs) {
    EXPECT_EQ(package_run_progress_line(3, 12, QStringLiteral("Orders %1 <b>")),
              QStringLiteral("Analysiere 3/12: Orders %1 <b>..."));
}

TEST(PackageRunSummary, FailureBoxNamesEachFlowUpToTheLimit) {
    // Placeholders in both the name and the error text stay as written, and a single failure uses
    // the singular.
    EXPECT_EQ(package_run_failure_text({{QStringLiteral("Orders %2"), QStringLiteral("500 %1")}}),
              QStringLiteral("Die Analyse von 1 Artefakt ist fehlgeschlagen:\n\n"
                             "Orders %2: 500 %1"));
    // With a limit of 2, two flows are named and the other two are counted in a closing line. When
    // the number of failures equals the limit, no closing line is added.
    EXPECT_EQ(package_run_failure_text(failures(4), 2),
              QStringLiteral("Die Analyse von 4 Artefakten ist fehlgeschlagen:\n\n"
                             "Flow 1: kaputt\nFlow 2: kaputt\n... und 2 weitere Artefakte"));
    EXPECT_EQ(package_run_failure_text(failures(2), 2),
              QStringLiteral("Die Analyse von 2 Artefakten ist fehlgeschlagen:\n\n"
                             "Flow 1: kaputt\nFlow 2: kaputt"));
}

}  // namespace
}  // namespace tarnwick
