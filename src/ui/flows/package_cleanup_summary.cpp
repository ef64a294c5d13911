/*
 * Turns the steps of a package clean-up into its progress lines and its closing summary. Each step
 * gives one line, and steps with a result also give indented failure lines and a note of any
 * failed re-analysis. step_line adds each step into a shared Totals, from which the closing count
 * line, the restore hint, the status line, and the title and kind are built.
 */
#include "ui/flows/package_cleanup_summary.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include "core/translated.h"
#include "ui/flows/cleanup_outcome.h"
#include "ui/tenant_text.h"

namespace tarnwick {

namespace {

// Only steps with a result and no failed re-check count as cleaned and add to the resource counts.
struct Totals {
    std::size_t cleaned = 0;
    std::size_t deleted = 0;
    std::size_t skipped = 0;
    std::size_t failed = 0;
    // The flows with a backup version, and whether some flow lacks one.
    QStringList with_backup;
    bool any_without_backup = false;
    // Starts true and is cleared by any step that was not cleaned, whose re-check failed, or whose
    // outcome was mixed.
    bool all_clean = true;
};

QString number(std::size_t value) {
    // Formats with the current locale, including its digit grouping.
    return QLocale().toString(static_cast<qulonglong>(value));
}

// The failures of one flow, a line each, indented under its line.
QStringList failure_lines(const PackageCleanupStep& step) {
    const QString indent = QStringLiteral("    ");
    QStringList lines;
    // Only called for steps with a result, which package_cleanup_summary checks before calling.
    const CleanupResult& result = *step.result;
    for (const auto& failed : result.failed) {
        lines << indent + QCoreApplication::translate("PackageCleanupSummary", "Fehler bei %1: %2")
                              .arg(tenant_text(failed.name), tenant_text(failed.error));
    }
    for (const auto& open : result.unknown) {
        lines << indent + QCoreApplication::translate("PackageCleanupSummary",
                                                      "Unbekannt, ob %1 gelöscht wurde: %2")
                              .arg(tenant_text(open.name), tenant_text(open.error));
    }
    if (result.new_version_error) {
        lines << indent + QCoreApplication::translate("PackageCleanupSummary",
                                                      "Neue Version nicht gespeichert: %1")
                              .arg(tenant_text(result.new_version_error));
    }
    if (result.journal_error) {
        lines << indent + QCoreApplication::translate("PackageCleanupSummary",
                                                      "Protokoll nicht geschrieben: %1")
                              .arg(tenant_text(result.journal_error));
    }
    return lines;
}

std::size_t skipped_count(const CleanupResult& result) {
    // Resources skipped because they are in use and those already missing count together, for
    // example 2 plus 1 gives 3.
    return result.skipped_in_use.size() + result.skipped_missing.size();
}

QString step_line(const PackageCleanupStep& step, Totals& totals) {
    // A step without a result was never cleaned, for example after a failed connection or a worker
    // abort. It shows its reason and counts as lacking a backup.
    if (!step.result) {
        totals.all_clean = false;
        totals.any_without_backup = true;
        return QCoreApplication::translate("PackageCleanupSummary", "%1: nicht bereinigt (%2)")
            .arg(step.name, step.reason);
    }
    const CleanupResult& result = *step.result;
    // The backup is noted before the re-check case, so a flow whose re-check failed is still
    // listed as restorable.
    if (result.backup_created) {
        totals.with_backup << step.name;
    } else {
        totals.any_without_backup = true;
    }
    if (result.recheck_error) {
        totals.all_clean = false;
        return QCoreApplication::translate(
                   "PackageCleanupSummary",
                   "%1: nichts gelöscht, die erneute Prüfung ist fehlgeschlagen "
                   "(Backup-Version %2 erstellt)")
            .arg(step.name, tenant_text(result.backup_version));
    }
    ++totals.cleaned;
    totals.deleted += result.deleted.size();
    totals.skipped += skipped_count(result);
    totals.failed += result.failed.size();
    const CleanupOutcome outcome = cleanup_outcome(result);
    // Only an outcome where everything was deleted or nothing changed keeps the run clean.
    if (outcome != CleanupOutcome::all_deleted && outcome != CleanupOutcome::nothing_changed) {
        totals.all_clean = false;
    }
    const QString counts =
        QCoreApplication::translate("PackageCleanupSummary",
                                    "%1: %2 gelöscht, %3 übersprungen, %4 fehlgeschlagen")
            .arg(step.name, number(result.deleted.size()), number(skipped_count(result)),
                 number(result.failed.size()));
    // Appends the new version number, or says that none was created.
    return result.new_version_created
               ? QCoreApplication::translate("PackageCleanupSummary", "%1, neue Version %2")
                     .arg(counts, tenant_text(result.new_version))
               : QCoreApplication::translate("PackageCleanupSummary", "%1, keine neue Version")
                     .arg(counts);
}

}  // namespace

QString package_cleanup_progress_line(std::size_t index, std::size_t total, const QString& name) {
    // The index is the count of the flow in hand, for example 1 of 3 shows 1/3.
    return QCoreApplication::translate("PackageCleanupSummary", "Bereinige %1/%2: %3...")
        .arg(number(index), number(total), name);
}

QString package_cleanup_stopping_line(std::size_t index, std::size_t total, const QString& name) {
    return QCoreApplication::translate("PackageCleanupSummary",
                                       "Bereinige %1/%2: %3... (wird danach angehalten)")
        .arg(number(index), number(total), name);
}

PackageCleanupSummary package_cleanup_summary(const std::vector<PackageCleanupStep>& steps,
                                              std::size_t not_started) {
    Totals totals;
    QStringList lines;
    for (const PackageCleanupStep& step : steps) {
        lines << step_line(step, totals);
        if (step.result) {
            lines << failure_lines(step);
        }
        // A failed re-analysis gets its own line, in addition to the flow's clean-up line.
        if (!step.reanalysis_error.isEmpty()) {
            lines << QCoreApplication::translate("PackageCleanupSummary",
                                                 "%1: erneute Analyse fehlgeschlagen (%2)")
                         .arg(step.name, step.reanalysis_error);
        }
    }
    if (not_started > 0) {
        // %Ln picks the plural form from the count of flows not begun.
        lines << QCoreApplication::translate("PackageCleanupSummary",
                                             "%Ln Artefakte nicht begonnen, da angehalten", nullptr,
                                             plural_count(not_started));
    }
    // The total counts both begun and never begun flows, for example 3 steps and 2 not started
    // gives 5.
    const std::size_t total = steps.size() + not_started;
    // An empty line separates the per-flow lines from the totals.
    lines << QString();
    // The third argument gives translators the meaning of the %1 and %2 parts, which are filled in
    // with the phrases built below.
    lines << QCoreApplication::translate(
                 "PackageCleanupSummary", "Gesamt: %1, %2, %3 übersprungen, %4 fehlgeschlagen",
                 "Total: {n of m artifacts cleaned}, {n resources deleted}, ...")
                 .arg(
                     QCoreApplication::translate("PackageCleanupSummary",
                                                 "%1 von %Ln Artefakten bereinigt", nullptr,
                                                 plural_count(total))
                         .arg(number(totals.cleaned)),
                     QCoreApplication::translate("PackageCleanupSummary", "%Ln Ressourcen gelöscht",
                                                 nullptr, plural_count(totals.deleted)),
                     number(totals.skipped), number(totals.failed));
    // Only what has a backup version can be restored.
    if (!totals.with_backup.isEmpty() && !totals.any_without_backup) {
        lines << QCoreApplication::translate(
            "PackageCleanupSummary", "Jede Bereinigung lässt sich im Verlauf wiederherstellen.");
    } else if (!totals.with_backup.isEmpty()) {
        lines << QCoreApplication::translate("PackageCleanupSummary",
                                             "Im Verlauf wiederherstellen lassen sich: %1")
                     .arg(totals.with_backup.join(QStringLiteral(", ")));
    }

    PackageCleanupSummary summary;
    summary.text = lines.join(QLatin1Char('\n'));
    summary.status = QCoreApplication::translate("PackageCleanupSummary",
                                                 "Package bereinigt: %1 von %Ln Artefakten",
                                                 nullptr, plural_count(total))
                         .arg(number(totals.cleaned));
    // A run that stopped with flows not begun is titled as stopped, ahead of clean or mixed. A
    // stop after the last flow leaves nothing not started, so the cleanliness of the run decides
    // the title.
    if (not_started > 0) {
        summary.title =
            QCoreApplication::translate("PackageCleanupSummary", "Bereinigung angehalten");
        summary.kind = MessageKind::warning;
    } else if (totals.all_clean) {
        summary.title =
            QCoreApplication::translate("PackageCleanupSummary", "Bereinigung erfolgreich");
        summary.kind = MessageKind::success;
    } else {
        summary.title =
            QCoreApplication::translate("PackageCleanupSummary", "Bereinigung abgeschlossen");
        summary.kind = MessageKind::warning;
    }
    return summary;
}

}  // namespace tarnwick
