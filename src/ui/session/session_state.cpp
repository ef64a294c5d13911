/*
 * Implements resetting a session and the ticket bookkeeping that stops a late analysis outcome
 * from replacing newer knowledge about an artifact.
 */
#include "ui/session/session_state.h"

#include "records/record_id.h"

namespace tarnwick {

void SessionState::reset() {
    packages_cache.clear();
    artifacts_cache.clear();
    analyzed_artifacts.clear();
    cleaned_artifacts.clear();
    no_action_artifacts.clear();
    current_artifact.reset();
    current_package.reset();
    analysis_tickets.clear();
    // A new Visit object is made even for the same system, so workers that hold the old pointer
    // compare unequal and become stale.
    visit = current_system ? std::make_shared<const Visit>(Visit{current_system}) : nullptr;
}

bool SessionState::accept_outcome(const std::string& artifact_id, std::uint64_t ticket) {
    // operator[] inserts 0 for an artifact not seen before. Tickets start at 1, so the first
    // outcome is always accepted.
    std::uint64_t& known = analysis_tickets[artifact_id];
    // An equal ticket passes. For example, with 5 known, ticket 5 is accepted and ticket 4 is
    // refused.
    if (ticket < known) {
        return false;
    }
    known = ticket;
    return true;
}

void SessionState::forget_artifact(const std::string& artifact_id) {
    analyzed_artifacts.erase(artifact_id);
    cleaned_artifacts.erase(artifact_id);
    no_action_artifacts.erase(artifact_id);
    // A fresh ticket is recorded instead of erasing the entry. For example, if analysis 3 is
    // running and forgetting takes ticket 4, the outcome of 3 is refused.
    analysis_tickets[artifact_id] = take_analysis_ticket();
}

const ArtifactList* SessionState::current_package_flows() const {
    if (!current_package) {
        return nullptr;
    }
    return artifacts_cache.find(id_of(*current_package));
}

std::size_t SessionState::flow_count(const ArtifactsCache& cache) {
    std::size_t count = 0;
    for (const auto& entry : cache.entries()) {
        count += entry.second.size();
    }
    return count;
}

}  // namespace tarnwick
