#include "ui/flows/package_run_summary.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace tarnwick {

namespace {

// `singular` and `plural` are translated texts with the count as %1.
QString counted(std::size_t count, const QString& singular, const QString& plural) {
    return (count == 1 ? singular : plural).arg(count);
}

}  // namespace

QString package_run_progress_line(std::size_t done, std::size_t total, const QString& name) {
    return QCoreApplication::translate("PackageRunSummary", "Analysiere %1/%2: %3...")
        .arg(done)
        .arg(total)
        .arg(name);
}

QString package_run_summary_line(const PackageRunTally& tally) {
    return QCoreApplication::translate(
               "PackageRunSummary",
               "%1 analysiert: %2 mit ungenutzten Ressourcen (%3), %4 sauber, %5 Fehler")
        .arg(counted(tally.analysed(),
                     QCoreApplication::translate("PackageRunSummary", "%1 Artefakt"),
                     QCoreApplication::translate("PackageRunSummary", "%1 Artefakte")))
        .arg(tally.with_unused)
        .arg(counted(tally.unused_files,
                     QCoreApplication::translate("PackageRunSummary", "%1 Datei"),
                     QCoreApplication::translate("PackageRunSummary", "%1 Dateien")))
        .arg(tally.clean)
        .arg(tally.failures.size());
}

QString package_run_failure_text(const std::vector<PackageRunFailure>& failures,
                                 std::size_t shown_limit) {
    QStringList lines;
    lines << QCoreApplication::translate("PackageRunSummary",
                                         "Die Analyse von %1 ist fehlgeschlagen:")
                 .arg(counted(failures.size(),
                              QCoreApplication::translate("PackageRunSummary", "%1 Artefakt"),
                              QCoreApplication::translate("PackageRunSummary", "%1 Artefakten")));
    lines << QString();
    const std::size_t shown = std::min(failures.size(), shown_limit);
    for (std::size_t index = 0; index < shown; ++index) {
        lines << QStringLiteral("%1: %2").arg(failures[index].name, failures[index].error);
    }
    if (failures.size() > shown) {
        lines << QCoreApplication::translate("PackageRunSummary", "... und %1 weitere")
                     .arg(failures.size() - shown);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace tarnwick
