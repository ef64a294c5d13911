#include "ui/flows/package_run_summary.h"

#include <QStringList>

#include <algorithm>

namespace tarnwick {

namespace {

QString counted(std::size_t count, const char* singular, const char* plural) {
    return QStringLiteral("%1 %2").arg(count).arg(
        QString::fromUtf8(count == 1 ? singular : plural));
}

}  // namespace

QString package_run_progress_line(std::size_t done, std::size_t total, const QString& name) {
    return QStringLiteral("Analysiere %1/%2: %3...").arg(done).arg(total).arg(name);
}

QString package_run_summary_line(const PackageRunTally& tally) {
    return QStringLiteral("%1 analysiert: %2 mit ungenutzten Ressourcen (%3), %4 sauber, %5 Fehler")
        .arg(counted(tally.analysed(), "Artefakt", "Artefakte"))
        .arg(tally.with_unused)
        .arg(counted(tally.unused_files, "Datei", "Dateien"))
        .arg(tally.clean)
        .arg(tally.failures.size());
}

QString package_run_failure_text(const std::vector<PackageRunFailure>& failures,
                                 std::size_t shown_limit) {
    QStringList lines;
    lines << QStringLiteral("Die Analyse von %1 ist fehlgeschlagen:")
                 .arg(counted(failures.size(), "Artefakt", "Artefakten"));
    lines << QString();
    const std::size_t shown = std::min(failures.size(), shown_limit);
    for (std::size_t index = 0; index < shown; ++index) {
        lines << QStringLiteral("%1: %2").arg(failures[index].name, failures[index].error);
    }
    if (failures.size() > shown) {
        lines << QStringLiteral("... und %1 weitere").arg(failures.size() - shown);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace tarnwick
