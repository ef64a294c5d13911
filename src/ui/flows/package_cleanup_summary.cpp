#include "ui/flows/package_cleanup_summary.h"

#include <QCoreApplication>
#include <QStringList>

#include "ui/flows/cleanup_outcome.h"
#include "ui/tenant_text.h"

namespace tarnwick {

namespace {

struct Totals {
    std::size_t cleaned = 0;
    std::size_t deleted = 0;
    std::size_t skipped = 0;
    std::size_t failed = 0;
    // The flows with a backup version, and whether some flow lacks one.
    QStringList with_backup;
    bool any_without_backup = false;
    bool all_clean = true;
};

// The failures of one flow, a line each under its line.
QStringList failure_lines(const PackageCleanupStep& step) {
    QStringList lines;
    const CleanupResult& result = *step.result;
    for (const auto& failed : result.failed) {
        lines << QCoreApplication::translate("PackageCleanupSummary", "    Fehler bei %1: %2")
                     .arg(tenant_text(failed.name), tenant_text(failed.error));
    }
    for (const auto& open : result.unknown) {
        lines << QCoreApplication::translate("PackageCleanupSummary",
                                             "    Unbekannt, ob %1 gelöscht wurde: %2")
                     .arg(tenant_text(open.name), tenant_text(open.error));
    }
    if (result.new_version_error) {
        lines << QCoreApplication::translate("PackageCleanupSummary",
                                             "    Neue Version nicht gespeichert: %1")
                     .arg(tenant_text(result.new_version_error));
    }
    if (result.journal_error) {
        lines << QCoreApplication::translate("PackageCleanupSummary",
                                             "    Protokoll nicht geschrieben: %1")
                     .arg(tenant_text(result.journal_error));
    }
    return lines;
}

std::size_t skipped_count(const CleanupResult& result) {
    return result.skipped_in_use.size() + result.skipped_missing.size();
}

QString step_line(const PackageCleanupStep& step, Totals& totals) {
    if (!step.result) {
        totals.all_clean = false;
        totals.any_without_backup = true;
        return QCoreApplication::translate("PackageCleanupSummary", "%1: nicht bereinigt (%2)")
            .arg(step.name, step.reason);
    }
    const CleanupResult& result = *step.result;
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
    if (outcome != CleanupOutcome::all_deleted && outcome != CleanupOutcome::nothing_changed) {
        totals.all_clean = false;
    }
    const QString counts =
        QCoreApplication::translate("PackageCleanupSummary",
                                    "%1: %2 gelöscht, %3 übersprungen, %4 fehlgeschlagen")
            .arg(step.name)
            .arg(result.deleted.size())
            .arg(skipped_count(result))
            .arg(result.failed.size());
    return result.new_version_created
               ? QCoreApplication::translate("PackageCleanupSummary", "%1, neue Version %2")
                     .arg(counts, tenant_text(result.new_version))
               : QCoreApplication::translate("PackageCleanupSummary", "%1, keine neue Version")
                     .arg(counts);
}

}  // namespace

QString package_cleanup_progress_line(std::size_t index, std::size_t total, const QString& name) {
    return QCoreApplication::translate("PackageCleanupSummary", "Bereinige %1/%2: %3...")
        .arg(index)
        .arg(total)
        .arg(name);
}

QString package_cleanup_stopping_line(std::size_t index, std::size_t total, const QString& name) {
    return QCoreApplication::translate("PackageCleanupSummary",
                                       "Bereinige %1/%2: %3... (wird danach angehalten)")
        .arg(index)
        .arg(total)
        .arg(name);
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
        if (!step.reanalysis_error.isEmpty()) {
            lines << QCoreApplication::translate("PackageCleanupSummary",
                                                 "%1: erneute Analyse fehlgeschlagen (%2)")
                         .arg(step.name, step.reanalysis_error);
        }
    }
    if (not_started > 0) {
        const int not_begun = static_cast<int>(not_started);
        lines << QCoreApplication::translate("PackageCleanupSummary",
                                             "%n Artefakt(e) nicht begonnen, da angehalten",
                                             nullptr, not_begun);
    }
    const std::size_t total = steps.size() + not_started;
    lines << QString();
    lines << QCoreApplication::translate(
                 "PackageCleanupSummary",
                 "Gesamt: %1 von %2 Artefakten bereinigt, %3 Ressource(n) gelöscht, "
                 "%4 übersprungen, %5 fehlgeschlagen")
                 .arg(totals.cleaned)
                 .arg(total)
                 .arg(totals.deleted)
                 .arg(totals.skipped)
                 .arg(totals.failed);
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
                                                 "Package bereinigt: %1 von %2 Artefakten")
                         .arg(totals.cleaned)
                         .arg(total);
    if (not_started > 0) {
        summary.title =
            QCoreApplication::translate("PackageCleanupSummary", "Bereinigung angehalten");
        summary.kind = QStringLiteral("warning");
    } else if (totals.all_clean) {
        summary.title =
            QCoreApplication::translate("PackageCleanupSummary", "Bereinigung erfolgreich");
        summary.kind = QStringLiteral("success");
    } else {
        summary.title =
            QCoreApplication::translate("PackageCleanupSummary", "Bereinigung abgeschlossen");
        summary.kind = QStringLiteral("warning");
    }
    return summary;
}

}  // namespace tarnwick
