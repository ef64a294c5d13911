#pragma once

#include <QString>

#include <memory>

#include "tenant/artifact_client.h"
#include "workers/worker_records.h"
#include "workers/worker_thread.h"

namespace tarnwick {

// Analyses one integration flow: reads its resource list, then works out which are used.
class AnalyzeArtifactThread : public WorkerThread {
    Q_OBJECT
public:
    AnalyzeArtifactThread(std::shared_ptr<ArtifactClient> artifact_client,
                          IntegrationDesigntimeArtifactPtr artifact, QObject* parent = nullptr);

signals:
    void finished(const tarnwick::AnalysisOutcomePtr& outcome);
    void progress(const QString& message);

protected:
    void body() override;

private:
    const std::shared_ptr<ArtifactClient> artifact_client;
    const IntegrationDesigntimeArtifactPtr artifact;
};

}  // namespace tarnwick
