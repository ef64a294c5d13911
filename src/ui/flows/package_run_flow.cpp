/*
 * Analyses a package's not yet analysed flows, at most max_in_flight at a time, as one Run object
 * that every worker callback holds by shared pointer. _analyze_all_artifacts collects the pending
 * flows, sorts them and hands the run to _advance. Each outcome or failure takes its flow out of
 * in_flight, adds to the tally and calls _advance again, which tops the workers up from waiting
 * and closes the run through _finish once nothing is in flight. A callback whose Run is no longer
 * run_ (dropped or finished) returns at once, so deliveries after a session reset are ignored.
 */
#include "ui/flows/package_run_flow.h"

#include <QCoreApplication>
#include <QList>

#include <algorithm>
#include <utility>

#include "records/record_id.h"
#include "ui/flows/analysis_flow.h"
#include "ui/flows/window_shell.h"
#include "ui/panels/sidebar_panel.h"
#include "ui/session/session_state.h"
#include "ui/session/worker_tracker.h"
#include "ui/tenant_text.h"
#include "workers/analyze_artifact_thread.h"

namespace tarnwick {

namespace {

// In the order the artifact list shows them, so that the icons fill in from the top.
std::deque<IntegrationDesigntimeArtifactPtr> in_list_order(ArtifactList flows) {
    // A stable sort keeps the package's own order among flows whose sort keys are equal.
    std::stable_sort(flows.begin(), flows.end(), [](const auto& a, const auto& b) {
        return name_sort_key(a->name) < name_sort_key(b->name);
    });
    // A deque, so that _start_waiting can take flows from the front.
    return {flows.begin(), flows.end()};
}

}  // namespace

void PackageRunFlow::_update_button() {
    const ArtifactList* flows = parts_.session.current_package_flows();
    parts_.sidebar.set_analyze_all_enabled(flows != nullptr && !flows->empty());
}

void PackageRunFlow::_analyze_all_artifacts() {
    SessionState& session = parts_.session;
    const ArtifactList* flows = parts_.session.current_package_flows();
    // Only one run at a time; without the system's client no worker could be started.
    if (run_ || flows == nullptr || flows->empty() || !session.artifact_client) {
        return;
    }
    ArtifactList pending;
    for (const IntegrationDesigntimeArtifactPtr& flow : *flows) {
        // Flows that already have a held outcome are left out. For example, with 10 flows of which
        // 3 are analysed, 7 are pending and total starts at 7.
        if (!session.analyzed_artifacts.contains(id_of(*flow))) {
            pending.push_back(flow);
        }
    }
    // With nothing pending, no run is made and only the status line says so.
    if (pending.empty()) {
        parts_.window.set_status(QCoreApplication::translate(
            "PackageRunFlow", "Alle Artefakte dieses Packages sind bereits analysiert"));
        return;
    }
    // The visit and the client are copied at start, and the workers are started with these copies,
    // not with what the session holds later.
    auto run = std::make_shared<Run>();
    run->visit = session.visit;
    run->artifact_client = session.artifact_client;
    run->waiting = in_list_order(std::move(pending));
    // _start_waiting lowers total for flows that were analysed in the meantime, so the progress
    // line's denominator matches what the run will really analyse.
    run->total = run->waiting.size();
    run_ = run;
    _advance(run);
}

void PackageRunFlow::_drop_run() {
    if (!run_) {
        return;
    }
    // Once run_ is reset, every later outcome or failure finds run != run_ and returns; the Run
    // itself lives on in the callbacks' captures.
    run_.reset();
    // The status line is about to tell of the next system, or of a clean-up that runs on;
    // the busy bar is the clean-up's while it runs.
    if (!parts_.tracker.tenant_change_running()) {
        parts_.window._set_loading(false);
    }
}

void PackageRunFlow::_start_waiting(const std::shared_ptr<Run>& run) {
    // This fills the run up to max_in_flight workers. For example, with 7 waiting, 4 start and 3
    // wait, and each end lets one more start.
    while (run->in_flight.size() < max_in_flight && !run->waiting.empty()) {
        const IntegrationDesigntimeArtifactPtr flow = run->waiting.front();
        run->waiting.pop_front();
        // Chosen by the user and analysed meanwhile: that outcome stands.
        if (parts_.session.analyzed_artifacts.contains(id_of(*flow))) {
            // The tally will never count this flow, so total shrinks with it and analysed() still
            // reaches total at the end.
            --run->total;
            continue;
        }
        run->in_flight.push_back(flow);
        auto* worker =
            new AnalyzeArtifactThread(run->artifact_client, flow, parts_.session.analysis_memory);
        // The ticket is taken when the worker starts, not when it ends, and is handed to
        // hold_outcome along with the outcome.
        parts_.tracker.start(
            worker, WorkerTracker::Kind::package_run, run->visit,
            [this, run, flow, ticket = parts_.session.take_analysis_ticket()](
                const AnalysisOutcomePtr& outcome) { _on_outcome(run, flow, outcome, ticket); },
            [this, run, flow](const QString& error) { _on_failure(run, flow, error); });
    }
}

void PackageRunFlow::_on_outcome(const std::shared_ptr<Run>& run,
                                 const IntegrationDesigntimeArtifactPtr& flow,
                                 const AnalysisOutcomePtr& outcome, std::uint64_t ticket) {
    if (run != run_) {
        return;
    }
    // The flow is removed by pointer, so it leaves in_flight whichever position it held.
    std::erase(run->in_flight, flow);
    // An outcome the user asked for meanwhile is newer and stays.
    analysis_.hold_outcome(outcome, ticket);
    // The number of unused resources picks the tally bucket. For example, 3 unused gives
    // with_unused +1 and unused_files +3, while 0 gives clean +1.
    const std::size_t unused = outcome->references.unused_resources.size();
    if (unused == 0) {
        ++run->tally.clean;
    } else {
        ++run->tally.with_unused;
        run->tally.unused_files += unused;
    }
    // Icons are refreshed after each outcome so the list fills in as results come; a failure does
    // not refresh them.
    parts_.sidebar.refresh_artifact_icons(parts_.window.marks());
    _advance(run);
}

void PackageRunFlow::_on_failure(const std::shared_ptr<Run>& run,
                                 const IntegrationDesigntimeArtifactPtr& flow,
                                 const QString& error) {
    if (run != run_) {
        return;
    }
    std::erase(run->in_flight, flow);
    // Failures are kept in the order they end, and that is their order in the final box.
    run->tally.failures.push_back({tenant_text(flow->name), error});
    _advance(run);
}

void PackageRunFlow::_advance(const std::shared_ptr<Run>& run) {
    _start_waiting(run);
    // After a top-up, an empty in_flight means waiting is empty too, which also covers a run whose
    // remaining flows were all skipped.
    if (run->in_flight.empty()) {
        _finish(run);
        return;
    }
    // The count is the number analysed so far, and the name is that of the newest started flow.
    // For example, with 2 of 7 done the line reads "Analysiere 2/7: name...".
    parts_.window._set_loading(true,
                               package_run_progress_line(run->tally.analysed(), run->total,
                                                         tenant_text(run->in_flight.back()->name)));
}

void PackageRunFlow::_finish(const std::shared_ptr<Run>& run) {
    // run_ is cleared before the status line and the box, so running() already reads false while
    // the box is open.
    run_.reset();
    WindowShell& window = parts_.window;
    window._set_loading(false, package_run_summary_line(run->tally));
    // Only failures bring up a box; otherwise the summary line alone reports the run.
    if (!run->tally.failures.empty()) {
        window.show_message(QCoreApplication::translate("PackageRunFlow", "Fehler"),
                            package_run_failure_text(run->tally.failures), MessageKind::error);
    }
}

}  // namespace tarnwick
