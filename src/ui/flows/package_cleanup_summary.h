#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

#include "ui/prompts/message_kind.h"
#include "workers/worker_records.h"

namespace tarnwick {

// The texts of a package clean-up, the clean-up of several flows of a package one after the
// other.

// What the package clean-up did with one flow.
struct PackageCleanupStep {
    QString name;
    // What the clean-up worker delivered; none when it ended before changing anything (a
    // refused backup, a flow opened as a draft meanwhile), and `reason` then says why.
    std::optional<CleanupResult> result;
    QString reason;
    // Set when the flow was cleaned but could not be analysed again afterwards.
    QString reanalysis_error;
};

// "Bereinige {index}/{total}: {name}..."
QString package_cleanup_progress_line(std::size_t index, std::size_t total, const QString& name);
// The status line once the user has asked to stop: the flow in hand is finished first.
QString package_cleanup_stopping_line(std::size_t index, std::size_t total, const QString& name);

// The one box at the end of a package clean-up, and the status line it leaves.
struct PackageCleanupSummary {
    QString title;
    QString text;
    // A success when every flow was cleaned without a failure, else a warning.
    MessageKind kind = MessageKind::warning;
    QString status;
};

// A line per flow done (deleted, skipped and failed counts and the new version, or why it was
// left untouched), how many were not begun once the run was stopped, and the total.
PackageCleanupSummary package_cleanup_summary(const std::vector<PackageCleanupStep>& steps,
                                              std::size_t not_started);

}  // namespace tarnwick
