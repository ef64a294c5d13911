#pragma once

#include <QLatin1StringView>
#include <QString>

#include <map>
#include <set>
#include <string>

#include "workers/worker_records.h"

namespace tarnwick {

// The marks the window keeps per artifact id, from which each artifact's status icon is made.
struct ArtifactMarks {
    const std::set<std::string>& cleaned;
    const std::set<std::string>& no_action;
    const std::map<std::string, AnalysisOutcomePtr>& analyzed;
};

// The status icon of one artifact: its Font Awesome name and its tint.
struct StatusIcon {
    QString icon_name;
    QLatin1StringView tint;
};

// Cleaned or nothing to remove: done; else analysed: removable resources; else not analysed.
StatusIcon artifact_status_icon(const std::string& artifact_id, const ArtifactMarks& marks);

}  // namespace tarnwick
