#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>

#include "support/tenant/stand_in_tenant.h"
#include "support/tenant/tenant_model.h"
#include "tenant/artifact_client.h"
#include "tenant/integration_package_client.h"
#include "workers/worker_thread.h"

namespace tarnwick::testkit {

// An integration flow of the model with the given id (also its name) in a package.
ModelArtifact model_flow(const std::string& id, const std::string& package_id);

// A stand-in tenant run by a tenant model, with clients connected to it.
struct WorkerTenant {
    WorkerTenant();

    // The flow's record as the tenant lists it in its package.
    IntegrationDesigntimeArtifactPtr listed_flow(const std::string& package_id,
                                                 const std::string& flow_id);
    // Scripts a failure of one package's flow list on top of the model.
    void fail_flows(const std::string& package_id, int status);

    StandInTenant tenant;
    TenantModel model;
    std::shared_ptr<OAuth2Client> oauth_client;
    std::shared_ptr<IntegrationPackageClient> package_client;
    std::shared_ptr<ArtifactClient> artifact_client;
};

// Records every signal of a worker, in the order of delivery on this thread, as
// "progress: text", "error: text" or "finished".
class SignalLog : public QObject {
    Q_OBJECT
public:
    QStringList entries;

    template <typename Worker, typename Result>
    void watch(Worker& worker, Result& result) {
        connect(&worker, &Worker::finished, this, [this, &result](const auto& value) {
            result = value;
            entries << QStringLiteral("finished");
        });
        connect(&worker, &WorkerThread::error, this,
                [this](const QString& text) { entries << QStringLiteral("error: ") + text; });
    }

    template <typename Worker>
    void watch_progress(Worker& worker) {
        connect(&worker, &Worker::progress, this,
                [this](const QString& text) { entries << QStringLiteral("progress: ") + text; });
    }
};

// Starts the worker and returns once its thread has ended and all of its signals have been
// delivered to this thread.
void run_to_end(WorkerThread& worker);

// What one run of a worker delivered: its signals in order, and its result if it finished.
template <typename Result>
struct WorkerRun {
    QStringList log;
    std::optional<Result> result;
};

// Runs the worker to its end while recording its signals, progress texts included where the
// worker has them.
template <typename Result, typename Worker>
WorkerRun<Result> run_recorded(Worker& worker) {
    SignalLog log;
    Result result{};
    log.watch(worker, result);
    if constexpr (requires { &Worker::progress; }) {
        log.watch_progress(worker);
    }
    run_to_end(worker);
    WorkerRun<Result> run{log.entries, std::nullopt};
    if (log.entries.contains(QStringLiteral("finished"))) {
        run.result = std::move(result);
    }
    return run;
}

}  // namespace tarnwick::testkit
