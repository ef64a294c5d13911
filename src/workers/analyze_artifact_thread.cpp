#include "workers/analyze_artifact_thread.h"

#include <utility>

namespace tarnwick {

AnalyzeArtifactThread::AnalyzeArtifactThread(std::shared_ptr<ArtifactClient> artifact_client,
                                             IntegrationDesigntimeArtifactPtr artifact,
                                             QObject* parent)
    : WorkerThread(parent),
      artifact_client(std::move(artifact_client)),
      artifact(std::move(artifact)) {}

void AnalyzeArtifactThread::body() {
    emit progress(tr("Lade Ressourcen..."));
    std::vector<Resource> resources = artifact_client->get_resources(artifact->resources_uri);
    emit progress(tr("Analysiere Referenzen..."));
    // The analysis reads the resource list once more, together with the archive.
    ResourceUsage references = artifact_client->find_unused_resources(*artifact);
    emit finished(std::make_shared<const AnalysisOutcome>(
        AnalysisOutcome{artifact, std::move(resources), std::move(references)}));
}

}  // namespace tarnwick
