// Times listing a large tenant: 400 packages of 25 integration flows each (10,000 flows), served
// by the stand-in tenant with every reply 50 ms late, as a tenant across a network answers.
// Run (Release):
//   build/bench/bench/tarnwick_listing_bench
// Rows:
//   FirstListing/in_flight:N  the listing worker alone, N flow lists read at once (401 requests)
//   CachedStart               the window built over a saved listing of that tenant, until its
//                             package list is filled (offscreen; includes the token request)
//   InterfaceStop/refresh:0   the window's longest stop of its event loop while it lists the
//   InterfaceStop/refresh:1   tenant: the first load without a cache, and the background refresh
//                             over a saved listing (counters longest_stop_ms in wall time and
//                             longest_stop_cpu_ms in the interface thread's CPU time)
// On a loaded machine the wall times include waits for a core; the CPU counters do not.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "records/url_encoding.h"
#include "storage/artifact_cache_manager.h"
#include "storage/system_config_manager.h"
#include "support/storage/in_memory_credential_store.h"
#include "support/tenant/stand_in_tenant.h"
#include "tenant/integration_package_client.h"
#include "tenant/oauth2_client.h"
#include "ui/main_window.h"
#include "workers/listing_threads.h"

namespace {

using namespace tarnwick;
using testkit::ScriptedReply;

constexpr int kPackages = 400;
constexpr int kFlowsPerPackage = 25;
constexpr std::chrono::milliseconds kReplyDelay{50};

class DismissingPrompts final : public UserPrompts {
public:
    void show_message(QWidget*, const QString&, const QString&, QMessageBox::Icon) override {}
    bool ask_yes_no(QWidget*, const QString&, const QString&) override { return false; }
    bool run_dialog(QDialog&) override { return false; }
};

std::string package_id(int number) {
    return "Package" + std::to_string(1000 + number);
}

Json flow_entity(const std::string& base_url, const std::string& package, int number) {
    const std::string id = package + "_Flow" + std::to_string(100 + number);
    const std::string self =
        base_url + "/api/v1/IntegrationDesigntimeArtifacts(Id='" + id + "',Version='1.0.3')";
    return Json{{"__metadata", {{"id", self}, {"media_src", self + "/$value"}}},
                {"Id", id},
                {"Version", "1.0.3"},
                {"PackageId", package},
                {"Name", "Order replication " + id},
                {"Description", "Replicates sales orders into the warehouse system"},
                {"Sender", "S4HANA"},
                {"Receiver", "EWM"},
                {"CreatedBy", "integration.team"},
                {"CreatedAt", "1700000000000"},
                {"ModifiedBy", "integration.team"},
                {"ModifiedAt", "1710000000000"},
                {"ArtifactContent", nullptr},
                {"Configurations", {{"__deferred", {{"uri", self + "/Configurations"}}}}},
                {"Resources", {{"__deferred", {{"uri", self + "/Resources"}}}}}};
}

std::string odata_list(const Json& entities) {
    return Json{{"d", {{"results", entities}}}}.dump();
}

// A stand-in tenant of 400 packages with 25 flows each whose replies come 50 ms late, the
// records of that listing, and a settings folder with the system registered.
struct LargeTenant {
    LargeTenant() {
        token_url = server.serve_token();
        Json packages_json = Json::array();
        for (int number = 0; number < kPackages; ++number) {
            const std::string id = package_id(number);
            packages_json.push_back(
                Json{{"Id", id}, {"Name", "Package " + std::to_string(number)}, {"Version", "1"}});
            Json flows = Json::array();
            ArtifactsCache::Artifacts records;
            for (int flow = 0; flow < kFlowsPerPackage; ++flow) {
                flows.push_back(flow_entity(server.base_url(), id, flow));
                records.push_back(
                    std::make_shared<const IntegrationDesigntimeArtifact>(flows.back()));
            }
            server.reply(
                "GET",
                "/api/v1/IntegrationPackages('" + key_literal(id) +
                    "')/IntegrationDesigntimeArtifacts",
                ScriptedReply(200, odata_list(flows), "application/json", {}, kReplyDelay));
            packages.push_back(std::make_shared<const IntegrationPackage>(packages_json.back()));
            artifacts.set(id, std::move(records));
        }
        server.reply(
            "GET", "/api/v1/IntegrationPackages",
            ScriptedReply(200, odata_list(packages_json), "application/json", {}, kReplyDelay));
        options.ca_bundle_path = server.ca_bundle_path();
    }

    std::shared_ptr<IntegrationPackageClient> package_client() const {
        ConnectionSettings settings{server.base_url(), token_url, "client", "secret"};
        return std::make_shared<IntegrationPackageClient>(
            std::make_shared<OAuth2Client>(settings, options));
    }

    testkit::StandInTenant server;
    std::string token_url;
    HttpSessionOptions options;
    std::vector<IntegrationPackagePtr> packages;
    ArtifactsCache artifacts;
};

std::unique_ptr<LargeTenant> shared_tenant;

LargeTenant& tenant() {
    if (!shared_tenant) {
        shared_tenant = std::make_unique<LargeTenant>();
    }
    return *shared_tenant;
}

std::size_t flow_count(const ArtifactsCache& cache) {
    std::size_t count = 0;
    for (const auto& entry : cache.entries()) {
        count += entry.second.size();
    }
    return count;
}

LoadPackagesWithArtifactsThread* listing_worker(std::shared_ptr<IntegrationPackageClient> client,
                                                unsigned in_flight) {
    return new LoadPackagesWithArtifactsThread(std::move(client), in_flight);
}

void BM_FirstListing(benchmark::State& state) {
    LargeTenant& t = tenant();
    const auto in_flight = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        auto client = t.package_client();
        std::unique_ptr<LoadPackagesWithArtifactsThread> worker(listing_worker(client, in_flight));
        ListingSnapshotPtr snapshot;
        QObject::connect(
            worker.get(), &LoadPackagesWithArtifactsThread::finished, worker.get(),
            [&snapshot](const ListingSnapshotPtr& result) { snapshot = result; },
            Qt::DirectConnection);
        worker->start();
        worker->wait();
        if (!snapshot || flow_count(snapshot->artifacts_cache) != kPackages * kFlowsPerPackage) {
            state.SkipWithError("the listing is incomplete");
        }
    }
}
BENCHMARK(BM_FirstListing)
    ->ArgName("in_flight")
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// A settings folder with the system registered, and the tenant's listing saved when asked.
struct Settings {
    explicit Settings(bool with_cache) {
        const LargeTenant& t = tenant();
        SystemConfigManager(path(), store)
            .add_system(
                SystemConfig("BENCH", "client", "secret", t.token_url, t.server.base_url()));
        if (with_cache) {
            ArtifactCacheManager(path()).save_cache("BENCH", t.packages, t.packages, t.artifacts);
        }
    }
    std::filesystem::path path() const {
        return std::filesystem::path(folder.path().toStdString()) / ".tarnwick";
    }
    std::unique_ptr<MainWindow> window() const {
        return std::make_unique<MainWindow>(
            WindowServices{path(), store, std::make_shared<SystemClock>(), tenant().options,
                           std::make_shared<DismissingPrompts>()});
    }
    QTemporaryDir folder;
    std::shared_ptr<InMemoryCredentialStore> store = std::make_shared<InMemoryCredentialStore>();
};

// CPU time of the calling thread: on a loaded machine the wall times above also hold the
// waits for a core, this only the work.
double thread_cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

int listed_packages(const MainWindow& window) {
    return window.findChild<QListWidget*>(QStringLiteral("packageList"))->count();
}

// Runs the event loop until the window's workers have ended and its listing is saved.
void wait_until_settled(MainWindow& window) {
    window.tracker().wait_until_idle(std::chrono::minutes(2));
    window.cache_manager().wait_for_saves();
}

void BM_CachedStart(benchmark::State& state) {
    Settings settings(true);
    double cpu_ms = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const double cpu_before = thread_cpu_ms();
        auto window = settings.window();
        cpu_ms = std::max(cpu_ms, thread_cpu_ms() - cpu_before);
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        if (listed_packages(*window) != kPackages) {
            state.SkipWithError("the cached listing was not shown");
        }
        wait_until_settled(*window);
    }
    state.counters["thread_cpu_ms"] = cpu_ms;
}
BENCHMARK(BM_CachedStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Measures the longest gap between the ticks of a 1 ms timer on the interface thread, in wall
// time and in the thread's CPU time.
class StopProbe {
public:
    StopProbe() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            longest_ = std::max(longest_, clock_.nsecsElapsed());
            clock_.restart();
            const double cpu = thread_cpu_ms();
            longest_cpu_ms_ = std::max(longest_cpu_ms_, cpu - cpu_ms_);
            cpu_ms_ = cpu;
        });
        clock_.start();
        cpu_ms_ = thread_cpu_ms();
        timer_.start();
    }
    double longest_ms() const { return static_cast<double>(longest_) / 1e6; }
    double longest_cpu_ms() const { return longest_cpu_ms_; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
    double cpu_ms_ = 0;
    double longest_cpu_ms_ = 0;
};

void BM_InterfaceStop(benchmark::State& state) {
    const bool refresh = state.range(0) == 1;
    double longest = 0;
    double longest_cpu = 0;
    for (auto _ : state) {
        Settings settings(refresh);
        auto window = settings.window();
        StopProbe probe;
        wait_until_settled(*window);
        longest = probe.longest_ms();
        longest_cpu = probe.longest_cpu_ms();
        if (listed_packages(*window) != kPackages) {
            state.SkipWithError("the listing was not shown");
        }
    }
    state.counters["longest_stop_ms"] = longest;
    state.counters["longest_stop_cpu_ms"] = longest_cpu;
}
BENCHMARK(BM_InterfaceStop)
    ->ArgName("refresh")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shared_tenant.reset();
    return 0;
}
