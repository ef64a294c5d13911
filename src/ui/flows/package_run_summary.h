#pragma once

#include <QString>

#include <cstddef>
#include <vector>

namespace tarnwick {

// The texts of a package run, the analysis of every flow of a package.

// One flow whose analysis failed.
struct PackageRunFailure {
    QString name;
    QString error;
};

// What a package run has found so far.
struct PackageRunTally {
    std::size_t with_unused = 0;
    // Unused resources over all flows with unused resources.
    std::size_t unused_files = 0;
    std::size_t clean = 0;
    std::vector<PackageRunFailure> failures;

    std::size_t analysed() const { return with_unused + clean + failures.size(); }
};

// "Analysiere {done}/{total}: {name}..."
QString package_run_progress_line(std::size_t done, std::size_t total, const QString& name);

// "{n} Artefakte analysiert: {u} mit ungenutzten Ressourcen ({f} Dateien), {c} sauber,
// {e} Fehler", in the singular where a count is 1.
QString package_run_summary_line(const PackageRunTally& tally);

// The one box after a run with failures: each flow on a line of its own with its error, the
// first `shown_limit` of them, then how many more there are.
QString package_run_failure_text(const std::vector<PackageRunFailure>& failures,
                                 std::size_t shown_limit = 20);

}  // namespace tarnwick
