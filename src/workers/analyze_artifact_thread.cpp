/*
 * Runs one artifact analysis on a worker thread. It either reuses a remembered analysis or makes
 * two tenant calls, stores the fresh result in the memory and emits finished with an
 * AnalysisOutcome. A progress message is emitted before each tenant call.
 */
#include "workers/analyze_artifact_thread.h"

#include <utility>

#include "tenant/remembered_analysis.h"

namespace tarnwick {

AnalyzeArtifactThread::AnalyzeArtifactThread(std::shared_ptr<ArtifactClient> artifact_client,
                                             IntegrationDesigntimeArtifactPtr artifact,
                                             AnalysisMemory memory, bool recall, QObject* parent)
    : WorkerThread(parent),
      artifact_client(std::move(artifact_client)),
      artifact(std::move(artifact)),
      memory(std::move(memory)),
      recall(recall) {}

void AnalyzeArtifactThread::body() {
    if (recall) {
        // When recall finds nothing, the fresh analysis below runs. A hit emits finished without
        // progress messages, tenant calls or another keep_analysis.
        if (auto remembered = recall_analysis(memory, *artifact)) {
            emit finished(std::make_shared<const AnalysisOutcome>(AnalysisOutcome{
                artifact, std::move(remembered->resources), std::move(remembered->usage)}));
            return;
        }
    }
    emit progress(tr("Lade Ressourcen..."));
    std::vector<Resource> resources = artifact_client->get_resources(artifact->resources_uri);
    emit progress(tr("Analysiere Referenzen..."));
    // The analysis reads the resource list once more, together with the archive.
    ResourceUsage references = artifact_client->find_unused_resources(*artifact);
    // Stored before finished is emitted. A throw from either tenant call leaves the memory
    // unchanged and finished unsent.
    keep_analysis(memory, *artifact, resources, references);
    emit finished(std::make_shared<const AnalysisOutcome>(
        AnalysisOutcome{artifact, std::move(resources), std::move(references)}));
}

}  // namespace tarnwick
