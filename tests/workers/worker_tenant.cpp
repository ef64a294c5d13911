/*
 * Implements the shared worker test fixture: a scripted tenant driven by a model, with an OAuth
 * client and package and artifact clients built on it. Helpers look up or break a package's flow
 * list, and run_to_end runs a worker thread while this thread's event loop delivers its signals.
 */
#include "workers/worker_tenant.h"

#include "support/tenant/stand_in_connection.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

namespace tarnwick::testkit {

namespace {

// Target of a package's flow list; this is the request that fail_flows overrides.
std::string flows_target(const std::string& package_id) {
    return "/api/v1/IntegrationPackages('" + package_id + "')/IntegrationDesigntimeArtifacts";
}

}  // namespace

ModelArtifact model_flow(const std::string& id, const std::string& package_id) {
    ModelArtifact flow;
    flow.id = id;
    flow.name = id;
    flow.package_id = package_id;
    return flow;
}

// Members are initialised in declaration order: tenant, model, oauth_client, then the two clients
// sharing it, so each can use the ones before it.
WorkerTenant::WorkerTenant()
    : model(tenant),
      oauth_client(std::make_shared<OAuth2Client>(
          ConnectionSettings{tenant.base_url(), model.token_url(), "client-1", "throwaway"},
          stand_in_options(tenant, std::chrono::seconds(2)))),
      package_client(std::make_shared<IntegrationPackageClient>(oauth_client)),
      artifact_client(std::make_shared<ArtifactClient>(oauth_client)) {}

IntegrationDesigntimeArtifactPtr WorkerTenant::listed_flow(const std::string& package_id,
                                                           const std::string& flow_id) {
    for (auto& flow : package_client->get_designtime_artifacts(package_id, "Integration")) {
        if (flow->id == flow_id) {
            return flow;
        }
    }
    // ADD_FAILURE records a non-fatal failure and the test goes on, so callers get nullptr and
    // must check it.
    ADD_FAILURE() << "the tenant lists no flow " << flow_id;
    return nullptr;
}

void WorkerTenant::fail_flows(const std::string& package_id, int status) {
    tenant.reply("GET", flows_target(package_id),
                 ScriptedReply(status, R"({"error":{"message":{"value":"kaputt"}}})"));
}

void run_to_end(WorkerThread& worker) {
    // Queued to this thread behind every signal the body emitted, so when the loop quits all
    // of them have been delivered.
    QEventLoop loop;
    QObject::connect(&worker, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    // After 20 seconds the loop exits with 1, which is read below as a timeout.
    QTimer::singleShot(20000, &loop, [&loop] { loop.exit(1); });
    worker.start();
    const bool timed_out = loop.exec() != 0;
    // The thread is joined before the assertion can return, so the caller never destroys a running
    // worker.
    worker.wait();
    ASSERT_FALSE(timed_out) << "worker did not end";
}

}  // namespace tarnwick::testkit
