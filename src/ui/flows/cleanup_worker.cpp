/*
 * Builds the clean-up worker and wires its journal lines. The worker gets the unused resources,
 * the version numbers and the type the tenant listed for each resource. It also gets a
 * record-ahead callback that appends a start line with the planned names, and an end handler that
 * appends the outcome entry whether the run finished or aborted. Both lines come from one context
 * made before the run, so they share a run id and flow. `fetch_cleanup_token` is the CSRF step a
 * caller runs before building the worker, showing a failure in a box.
 */
#include "ui/flows/cleanup_worker.h"

#include <QCoreApplication>
#include <QStringList>
#include <QUuid>

#include <exception>

#include <map>
#include <optional>
#include <string>

#include "records/record_id.h"
#include "storage/cleanup_journal.h"
#include "ui/flows/window_shell.h"
#include "ui/flows/worker_journal.h"
#include "ui/session/session_state.h"
#include "workers/clean_artifact_thread.h"

namespace tarnwick {

namespace {

// The type the tenant listed for each resource, so that every deletion names it.
std::map<std::string, std::string> listed_types(const std::vector<Resource>& resources) {
    std::map<std::string, std::string> types;
    for (const Resource& resource : resources) {
        // Resources without a listed type are left out. With duplicate names the first one wins,
        // since `emplace` keeps an existing key.
        if (resource.resource_type) {
            types.emplace(resource.name, *resource.resource_type);
        }
    }
    return types;
}

// The journal line's fields known before the clean-up starts.
CleanupJournalEntry journal_context(const SessionState& session,
                                    const IntegrationDesigntimeArtifact& artifact,
                                    const AnalysisOutcome& outcome, const VersionConfig& versions) {
    CleanupJournalEntry entry;
    // A fresh UUID without braces gives each attempt its own run id, which ties its start line to
    // its end line.
    entry.run_id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    if (session.current_system) {
        entry.flow.system_name = session.current_system->name;
        entry.flow.base_url = session.current_system->base_url;
    }
    // The flow's own package id comes first, then the session's current package, and an empty
    // string when neither exists.
    entry.flow.package_id = artifact.package_id.value_or(
        session.current_package ? id_of(*session.current_package) : std::string());
    entry.flow.flow_id = id_of(artifact);
    entry.flow.flow_name = artifact.name.value_or(std::string());
    // The version comes from the outcome's record, the one the unused list was computed from.
    entry.analysed_version = outcome.artifact->version.value_or(std::string());
    entry.backup_version = versions.backup_version;
    entry.new_version = versions.new_version;
    return entry;
}

CleanupJournalStart journal_start(const CleanupJournalEntry& context, const QStringList& planned) {
    CleanupJournalStart start;
    start.run_id = context.run_id;
    start.flow = context.flow;
    start.backup_version = context.backup_version;
    start.new_version = context.new_version;
    for (const QString& name : planned) {
        start.planned.push_back(name.toStdString());
    }
    return start;
}

CleanupJournalEntry journal_entry(CleanupJournalEntry entry, const CleanupResult& result,
                                  const std::optional<QString>& abort_error) {
    // An entry is marked completed exactly when no abort error is given.
    entry.completed = !abort_error;
    if (abort_error) {
        entry.abort_error = abort_error->toStdString();
    }
    entry.backup_created = result.backup_created;
    entry.new_version_created = result.new_version_created;
    for (const auto& deleted : result.deleted) {
        entry.deleted.push_back({deleted.name, deleted.type});
    }
    for (const auto& failed : result.failed) {
        entry.failed.push_back({failed.name, failed.error});
    }
    entry.skipped_in_use = result.skipped_in_use;
    entry.skipped_missing = result.skipped_missing;
    for (const auto& open : result.unknown) {
        entry.unknown.push_back({open.name, open.error});
    }
    entry.recheck_error = result.recheck_error;
    entry.journal_error = result.journal_error;
    entry.new_version_error = result.new_version_error;
    entry.new_version_unknown = result.new_version_unknown;
    return entry;
}

}  // namespace

bool fetch_cleanup_token(WindowShell& window, ArtifactClient& client) {
    try {
        // Any `std::exception` from the token fetch becomes an error box and a false answer, so
        // the caller starts nothing.
        client._fetch_csrf_token();
        return true;
    } catch (const std::exception& failure) {
        window.show_message(QCoreApplication::translate("CleanupFlow", "CSRF Fehler"),
                            QString::fromStdString(failure.what()), MessageKind::error);
        return false;
    }
}

CleanArtifactThread* new_cleanup_worker(const SessionState& session,
                                        const std::shared_ptr<const CleanupJournal>& journal,
                                        const IntegrationDesigntimeArtifactPtr& artifact,
                                        const AnalysisOutcome& outcome,
                                        const VersionConfig& versions) {
    auto* worker = new CleanArtifactThread(session.artifact_client, artifact,
                                           outcome.references.unused_resources, versions,
                                           listed_types(outcome.resources));
    // Every attempt is journalled, also one that ends early.
    const CleanupJournalEntry context = journal_context(session, *artifact, outcome, versions);
    // `journal` and `context` are captured by value, so the worker's thread writes with its own
    // copies. The callback hands the append's `failure` field back to the worker.
    worker->set_record_ahead([journal, context](const QStringList& planned) {
        return journal->append_start(journal_start(context, planned)).failure;
    });
    journal_worker_end(
        worker, &CleanArtifactThread::finished, &CleanArtifactThread::aborted,
        [journal, context](const CleanupResult& result, const std::optional<QString>& abort_error) {
            // Both the finished and the aborted signal lead here; for a finished run `abort_error`
            // is empty.
            journal->append(journal_entry(context, result, abort_error));
        });
    return worker;
}

}  // namespace tarnwick
