#include "ui/session/session_state.h"

namespace tarnwick {

void SessionState::reset() {
    packages_cache.clear();
    artifacts_cache.clear();
    analyzed_artifacts.clear();
    cleaned_artifacts.clear();
    no_action_artifacts.clear();
    current_artifact.reset();
    current_package.reset();
}

std::size_t SessionState::flow_count(const ArtifactsCache& cache) {
    std::size_t count = 0;
    for (const auto& entry : cache.entries()) {
        count += entry.second.size();
    }
    return count;
}

}  // namespace tarnwick
