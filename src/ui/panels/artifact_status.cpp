/*
 * Picks one artifact's status icon from the window's marks. The checks run in order, so an
 * artifact that is cleaned or needs no action shows as done even if it was also analysed.
 */
#include "ui/panels/artifact_status.h"

#include "ui/theme/theme.h"

namespace tarnwick {

StatusIcon artifact_status_icon(const std::string& artifact_id, const ArtifactMarks& marks) {
    if (marks.cleaned.contains(artifact_id) || marks.no_action.contains(artifact_id)) {
        return {QStringLiteral("check-circle"), Theme::SUCCESS};
    }
    if (marks.analyzed.contains(artifact_id)) {
        return {QStringLiteral("exclamation-circle"), Theme::WARNING};
    }
    return {QStringLiteral("circle"), Theme::TEXT_MUTED};
}

}  // namespace tarnwick
