#pragma once

#include <QString>

#include <cstddef>

#include "ui/prompts/message_kind.h"

namespace tarnwick {

struct CleanupResult;
struct JournalRun;

// How a clean-up that ran to its end came out, as its summary box and the history tell it.
enum class CleanupOutcome {
    all_deleted,        // every deletion went, and the new version holds them
    some_failed,        // some went and are saved, others the tenant refused
    none_deleted,       // the tenant refused every deletion
    version_not_saved,  // deletions went, but no new version holds them
    unknown,            // whether some deletion or the new version happened is not known
    not_done,           // nothing was deleted, as the second look or the record ahead failed
    nothing_changed,    // nothing was left to delete
};

CleanupOutcome cleanup_outcome(const CleanupResult& result);
CleanupOutcome cleanup_outcome(const JournalRun& run);

// The summary box's title and kind for the outcome.
QString cleanup_outcome_title(CleanupOutcome outcome);
MessageKind cleanup_outcome_kind(CleanupOutcome outcome);

}  // namespace tarnwick
