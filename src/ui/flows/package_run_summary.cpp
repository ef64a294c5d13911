/*
 * Builds the translated texts of a package run from its tally: the progress line, the closing
 * summary line and the failure box. Counts are formatted with the current QLocale, so they get its
 * digit grouping. Parts that change with a count use %Ln together with plural_count, so a
 * translation can pick singular or plural forms.
 */
#include "ui/flows/package_run_summary.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <algorithm>

#include "core/translated.h"

namespace tarnwick {

QString package_run_progress_line(std::size_t done, std::size_t total, const QString& name) {
    const QLocale locale;
    return QCoreApplication::translate("PackageRunSummary", "Analysiere %1/%2: %3...")
        .arg(locale.toString(static_cast<qulonglong>(done)),
             locale.toString(static_cast<qulonglong>(total)), name);
}

QString package_run_summary_line(const PackageRunTally& tally) {
    const QLocale locale;
    // The third argument tells translators what each placeholder is, and the five arguments fill
    // %1 to %5 in order. For example, with_unused 2, unused_files 5, clean 3 and one failure give
    // "6 Artefakte analysiert: 2 mit ungenutzten Ressourcen (5 Dateien), 3 sauber, 1 Fehler" in
    // the source language.
    return QCoreApplication::translate(
               "PackageRunSummary", "%1: %2 mit ungenutzten Ressourcen (%3), %4 sauber, %5",
               "{n flows analysed}: {n} with unused resources ({n files}), {n} clean, {n errors}")
        .arg(QCoreApplication::translate("PackageRunSummary", "%Ln Artefakte analysiert", nullptr,
                                         plural_count(tally.analysed())),
             locale.toString(static_cast<qulonglong>(tally.with_unused)),
             QCoreApplication::translate("PackageRunSummary", "%Ln Dateien", nullptr,
                                         plural_count(tally.unused_files)),
             locale.toString(static_cast<qulonglong>(tally.clean)),
             QCoreApplication::translate("PackageRunSummary", "%Ln Fehler", nullptr,
                                         plural_count(tally.failures.size())));
}

QString package_run_failure_text(const std::vector<PackageRunFailure>& failures,
                                 std::size_t shown_limit) {
    QStringList lines;
    lines << QCoreApplication::translate(
        "PackageRunSummary", "Die Analyse von %Ln Artefakten ist fehlgeschlagen:", nullptr,
        plural_count(failures.size()));
    // After the join, this empty entry becomes a blank line between the heading and the list.
    lines << QString();
    // At most shown_limit failures are listed. For example, 25 failures with the default of 20
    // give 20 lines and then "... und 5 weitere Artefakte".
    const std::size_t shown = std::min(failures.size(), shown_limit);
    for (std::size_t index = 0; index < shown; ++index) {
        lines << QCoreApplication::translate("PackageRunSummary", "%1: %2", "{flow name}: {error}")
                     .arg(failures[index].name, failures[index].error);
    }
    if (failures.size() > shown) {
        lines << QCoreApplication::translate("PackageRunSummary", "... und %Ln weitere Artefakte",
                                             nullptr, plural_count(failures.size() - shown));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace tarnwick
