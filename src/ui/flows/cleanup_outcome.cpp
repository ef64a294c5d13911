/*
 * Sorts a clean-up run into one `CleanupOutcome`, from either a live `CleanupResult` or a
 * `JournalRun` read from the history. Both are reduced to the same `Facts` and pass through one
 * ordered set of rules. The summary box's title and message kind then follow from the outcome
 * alone.
 */
#include "ui/flows/cleanup_outcome.h"

#include <QCoreApplication>

#include "storage/journal_history.h"
#include "workers/worker_records.h"

namespace tarnwick {

namespace {

// Only counts and flags matter to the outcome, so both sources map onto these fields.
struct Facts {
    std::size_t deleted = 0;
    std::size_t failed = 0;
    std::size_t unknown = 0;
    bool new_version_saved = false;
    bool new_version_unknown = false;
    bool blocked = false;
};

CleanupOutcome outcome_of(const Facts& facts) {
    // The rules are checked in order and the first match wins: uncertainty, then deletions without
    // a saved version, then a blocked run, then failures. Example: 2 deleted, 1 failed and the
    // version saved gives `some_failed`; the same run with the version not saved gives
    // `version_not_saved`.
    if (facts.unknown > 0 || facts.new_version_unknown) {
        return CleanupOutcome::unknown;
    }
    if (facts.deleted > 0 && !facts.new_version_saved) {
        return CleanupOutcome::version_not_saved;
    }
    // A blocked run reaches this check only when nothing was deleted or the version was saved.
    if (facts.blocked) {
        return CleanupOutcome::not_done;
    }
    if (facts.failed > 0) {
        return facts.deleted > 0 ? CleanupOutcome::some_failed : CleanupOutcome::none_deleted;
    }
    return facts.deleted > 0 ? CleanupOutcome::all_deleted : CleanupOutcome::nothing_changed;
}

}  // namespace

CleanupOutcome cleanup_outcome(const CleanupResult& result) {
    // A live result counts as blocked when either the recheck or the journal write failed; a
    // journal run carries its own flag.
    return outcome_of({result.deleted.size(), result.failed.size(), result.unknown.size(),
                       result.new_version_created, result.new_version_unknown,
                       result.recheck_error.has_value() || result.journal_error.has_value()});
}

CleanupOutcome cleanup_outcome(const JournalRun& run) {
    return outcome_of({run.deleted.size(), run.failed.size(), run.unknown.size(),
                       run.new_version_created, run.new_version_unknown, run.blocked});
}

QString cleanup_outcome_title(CleanupOutcome outcome) {
    switch (outcome) {
        case CleanupOutcome::all_deleted:
            return QCoreApplication::translate("CleanupFlow", "Bereinigung erfolgreich");
        case CleanupOutcome::some_failed:
            return QCoreApplication::translate("CleanupFlow",
                                               "Bereinigung teilweise fehlgeschlagen");
        case CleanupOutcome::none_deleted:
            return QCoreApplication::translate("CleanupFlow", "Keine Ressource gelöscht");
        case CleanupOutcome::version_not_saved:
            return QCoreApplication::translate("CleanupFlow", "Neue Version nicht gespeichert");
        case CleanupOutcome::unknown:
            return QCoreApplication::translate("CleanupFlow", "Ergebnis unbekannt");
        case CleanupOutcome::not_done:
            return QCoreApplication::translate("CleanupFlow", "Bereinigung nicht durchgeführt");
        case CleanupOutcome::nothing_changed:
            break;
    }
    // `nothing_changed` falls through to the general "completed" title.
    return QCoreApplication::translate("CleanupFlow", "Bereinigung abgeschlossen");
}

MessageKind cleanup_outcome_kind(CleanupOutcome outcome) {
    switch (outcome) {
        case CleanupOutcome::all_deleted:
            return MessageKind::success;
        case CleanupOutcome::nothing_changed:
            return MessageKind::info;
        case CleanupOutcome::none_deleted:
        case CleanupOutcome::version_not_saved:
            return MessageKind::error;
        case CleanupOutcome::some_failed:
        case CleanupOutcome::unknown:
        case CleanupOutcome::not_done:
            break;
    }
    // `some_failed`, `unknown` and `not_done` all show as warnings.
    return MessageKind::warning;
}

}  // namespace tarnwick
