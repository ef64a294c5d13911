/*
 * Drives the analysis of the chosen flow. A held outcome is shown at once; otherwise an
 * AnalyzeArtifactThread is started, and its result is kept in SessionState and shown if that flow
 * is still current. Each start takes an analysis ticket, and hold_outcome hands the flow id and
 * ticket to session.accept_outcome, which can refuse results that were overtaken. Reanalysis
 * forgets the flow and its package's cached list, rereads the package with LoadArtifactsThread,
 * reloads the sidebar and cache, then analyzes the fresh record with recall off. All state lives
 * in parts_.session; the panel, sidebar and window are only told what to show.
 */
#include "ui/flows/analysis_flow.h"

#include <QCoreApplication>

#include <algorithm>

#include "records/record_id.h"
#include "ui/flows/window_shell.h"
#include "ui/panels/analysis_panel.h"
#include "ui/panels/sidebar_panel.h"
#include "ui/session/session_state.h"
#include "ui/session/worker_tracker.h"
#include "ui/tenant_text.h"

namespace tarnwick {

void AnalysisFlow::_on_artifact_selected(const IntegrationDesigntimeArtifactPtr& artifact) {
    SessionState& session = parts_.session;
    // The current flow is set first, so a finished analysis compares against this choice.
    session.current_artifact = artifact;
    // Outcomes are held by flow id; a hit is shown without starting a worker.
    const auto held = session.analyzed_artifacts.find(id_of(*artifact));
    if (held == session.analyzed_artifacts.end()) {
        _analyze_artifact(artifact);
        return;
    }
    parts_.analysis_panel.show_analysis(*artifact, held->second->resources,
                                        held->second->references);
    parts_.window.set_status(QCoreApplication::translate("AnalysisFlow", "Artefakt: %1 (aus Cache)")
                                 .arg(tenant_text(artifact->name)));
}

void AnalysisFlow::_analyze_artifact(const IntegrationDesigntimeArtifactPtr& artifact,
                                     bool recall) {
    SessionState& session = parts_.session;
    parts_.analysis_panel.show_loading(
        QCoreApplication::translate("AnalysisFlow", "Analysiere %1...")
            .arg(tenant_text(artifact->name)));
    parts_.window._set_loading(true, QCoreApplication::translate("AnalysisFlow", "Analysiere..."));
    if (!session.artifact_client) {
        return;
    }
    // The session's shared analysis memory and the recall flag go to the worker unchanged.
    auto* worker = new AnalyzeArtifactThread(session.artifact_client, artifact,
                                             session.analysis_memory, recall);
    session.analyze_thread = worker;
    WindowShell& window = parts_.window;
    parts_.tracker.start(
        worker, WorkerTracker::Kind::analysis, session.visit,
        [this, ticket = session.take_analysis_ticket()](const AnalysisOutcomePtr& outcome) {
            _on_analysis_finished(outcome, ticket);
        },
        [&window](const QString& text) { window._on_error(text); },
        [&window](const QString& text) { window.set_status(text); });
}

bool AnalysisFlow::hold_outcome(const AnalysisOutcomePtr& outcome, std::uint64_t ticket) {
    SessionState& session = parts_.session;
    const std::string id = id_of(*outcome->artifact);
    // A refused outcome leaves the held outcomes and marks untouched.
    if (!session.accept_outcome(id, ticket)) {
        return false;
    }
    session.analyzed_artifacts[id] = outcome;
    // A flow with nothing unused is marked as needing no action. The erase clears that mark when a
    // later analysis finds unused resources.
    if (outcome->references.unused_resources.empty()) {
        session.no_action_artifacts.insert(id);
    } else {
        session.no_action_artifacts.erase(id);
    }
    return true;
}

void AnalysisFlow::_on_analysis_finished(const AnalysisOutcomePtr& outcome, std::uint64_t ticket) {
    if (!hold_outcome(outcome, ticket)) {
        // A newer outcome for the flow is held already, or was asked for since.
        parts_.window._set_loading(false);
        return;
    }
    show_outcome(outcome);
    parts_.window._set_loading(
        false, QCoreApplication::translate("AnalysisFlow", "Analyse abgeschlossen"));
}

void AnalysisFlow::show_outcome(const AnalysisOutcomePtr& outcome) {
    // The panel and its buttons stay with the current flow; an outcome for another flow is
    // held for its icon and for when it is chosen again.
    const IntegrationDesigntimeArtifactPtr& current = parts_.session.current_artifact;
    // Ids are compared rather than pointers, because after a reread the current flow is a fresh
    // record.
    if (current && current->id == outcome->artifact->id) {
        parts_.analysis_panel.show_analysis(*outcome->artifact, outcome->resources,
                                            outcome->references);
    }
    // Icons refresh for any held outcome, including one for a flow that is not shown.
    parts_.sidebar.refresh_artifact_icons(parts_.window.marks());
}

LoadArtifactsThread* AnalysisFlow::reread_flow(const IntegrationPackagePtr& package,
                                               const std::string& flow_id, WorkerTracker::Kind kind,
                                               const VisitPtr& visit, Reread reread,
                                               WorkerTracker::TextHandler on_error) {
    // Returns the worker so that the caller can keep it; the list it reads goes through
    // _keep_reread.
    auto* worker =
        new LoadArtifactsThread(parts_.session.integration_package_client, id_of(*package));
    parts_.tracker.start(
        worker, kind, visit,
        [this, package, flow_id, reread = std::move(reread)](const ArtifactList& artifacts) {
            _keep_reread(package, artifacts, flow_id, reread);
        },
        std::move(on_error));
    return worker;
}

void AnalysisFlow::_keep_reread(const IntegrationPackagePtr& package, const ArtifactList& artifacts,
                                const std::string& flow_id, const Reread& reread) {
    // The whole list is cached under the package id before the flow is looked up in it.
    parts_.session.artifacts_cache.set(id_of(*package), artifacts);
    const auto fresh = std::find_if(artifacts.begin(), artifacts.end(),
                                    [&](const auto& flow) { return flow->id == flow_id; });
    // A null fresh record tells the handler that the flow is no longer in the package.
    reread(artifacts, fresh == artifacts.end() ? nullptr : *fresh);
}

void AnalysisFlow::_reanalyze_artifact() {
    SessionState& session = parts_.session;
    if (!session.current_artifact || !session.current_package) {
        return;
    }
    const std::string artifact_id = id_of(*session.current_artifact);
    const IntegrationPackagePtr package = session.current_package;
    // Both the held outcome and the cached list are dropped, so neither the old analysis nor the
    // old record is reused.
    session.forget_artifact(artifact_id);
    session.artifacts_cache.erase(id_of(*package));

    parts_.window._set_loading(
        true, QCoreApplication::translate("AnalysisFlow", "Lade Artefakte neu von SAP..."));
    parts_.analysis_panel.show_loading(
        QCoreApplication::translate("AnalysisFlow", "Lade Artefakt neu von SAP..."));
    if (!session.integration_package_client) {
        return;
    }
    WindowShell& window = parts_.window;
    session.load_artifacts_thread = reread_flow(
        package, artifact_id, WorkerTracker::Kind::package_flows, session.visit,
        [this, artifact_id](const ArtifactList& artifacts,
                            const IntegrationDesigntimeArtifactPtr& fresh) {
            _on_flow_reread(artifacts, fresh, artifact_id);
        },
        [&window](const QString& text) { window._on_error(text); });
}

void AnalysisFlow::_on_artifacts_reloaded(const IntegrationPackagePtr& package,
                                          const ArtifactList& artifacts,
                                          const std::string& artifact_id) {
    // A list loaded elsewhere takes the same path as a reread: it is cached, searched for the flow
    // and handed to _on_flow_reread.
    _keep_reread(package, artifacts, artifact_id,
                 [this, artifact_id](const ArtifactList& fresh_list,
                                     const IntegrationDesigntimeArtifactPtr& fresh) {
                     _on_flow_reread(fresh_list, fresh, artifact_id);
                 });
}

void AnalysisFlow::_on_flow_reread(const ArtifactList& artifacts,
                                   const IntegrationDesigntimeArtifactPtr& fresh,
                                   const std::string& artifact_id) {
    // The sidebar always shows the new list, even when the flow has vanished from it.
    parts_.sidebar.load_artifacts(artifacts, parts_.window.marks());
    if (fresh) {
        parts_.session.current_artifact = fresh;
        parts_.window.set_status(
            QCoreApplication::translate("AnalysisFlow", "Artefakt neu geladen: %1 (Version: %2)")
                .arg(tenant_text(fresh->name), tenant_text(fresh->version)));
        // The fresh record becomes current and is analyzed again, with false passed for recall.
        _analyze_artifact(fresh, false);
        return;
    }
    // When the flow is gone, loading ends and a warning names the missing id.
    parts_.window._set_loading(false);
    parts_.window.show_message(
        QCoreApplication::translate("AnalysisFlow", "Artefakt nicht gefunden"),
        QCoreApplication::translate("AnalysisFlow",
                                    "Das Artefakt mit ID '%1' wurde nicht mehr gefunden.")
            .arg(QString::fromStdString(artifact_id)),
        MessageKind::warning);
}

}  // namespace tarnwick
