#pragma once

#include <QString>

#include <memory>

#include "records/analysis_memory.h"
#include "tenant/artifact_client.h"
#include "workers/worker_records.h"
#include "workers/worker_thread.h"

namespace tarnwick {

// Analyses one integration flow: reads its resource list, then works out which are used.
class AnalyzeArtifactThread : public WorkerThread {
    Q_OBJECT
public:
    // A saved version the memory holds is taken from it without a tenant call, unless
    // `recall` is false (a re-analysis); every analysis done is handed to the memory.
    AnalyzeArtifactThread(std::shared_ptr<ArtifactClient> artifact_client,
                          IntegrationDesigntimeArtifactPtr artifact, AnalysisMemory memory = {},
                          bool recall = true, QObject* parent = nullptr);

signals:
    void finished(const tarnwick::AnalysisOutcomePtr& outcome);
    void progress(const QString& message);

protected:
    void body() override;

private:
    const std::shared_ptr<ArtifactClient> artifact_client;
    const IntegrationDesigntimeArtifactPtr artifact;
    const AnalysisMemory memory;
    const bool recall;
};

}  // namespace tarnwick
