// Times analysing every flow of a package through the real window against the stand-in tenant,
// whose every reply comes 20 ms late, as a tenant across a network does. Run (Release):
//   build/bench/bench/tarnwick_package_run_bench
// Rows, each over the same 100 flows (every other one with an unused script):
//   PackageRun        the sidebar's "analyse all" button: four analyses at a time, no panel
//   OneAfterAnother   each flow chosen in turn and its analysis awaited, as a user clicking
//                     through the list gets them, panel included
// Each analysis makes three requests (the resource list twice, the archive once), so the
// replies' delay alone is 6 s one after the other.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "storage/system_config_manager.h"
#include "support/storage/in_memory_credential_store.h"
#include "support/tenant/stand_in_tenant.h"
#include "support/tenant/tenant_model.h"
#include "support/ui/model_flows.h"
#include "ui/main_window.h"

namespace {

using namespace tarnwick;
using testkit::ModelArtifact;
using testkit::RecordedRequest;
using testkit::ScriptedReply;

constexpr int kFlows = 100;
constexpr std::chrono::milliseconds kReplyDelay{20};

// Boxes are dismissed at once; nothing in these runs asks a question.
class DismissingPrompts final : public UserPrompts {
public:
    void show_message(QWidget*, const QString&, const QString&, QMessageBox::Icon) override {}
    bool ask_yes_no(QWidget*, const QString&, const QString&) override { return false; }
    bool run_dialog(QDialog&) override { return false; }
};

ModelArtifact flow(int number) {
    return testkit::flow_using_one_script(
        "Flow" + std::to_string(1000 + number), "P1",
        number % 2 == 0 ? std::vector<std::string>{"Stale.groovy"} : std::vector<std::string>{});
}

// One window with the package of 100 flows chosen, built once for all rows.
struct Setup {
    Setup() {
        model.add_package({"P1", "Finance"});
        for (int number = 0; number < kFlows; ++number) {
            model.add_artifact(flow(number));
        }
        server.set_fallback([model = server.fallback()](const RecordedRequest& request) {
            ScriptedReply reply = model(request);
            reply.delay += kReplyDelay;
            return reply;
        });
        const std::filesystem::path settings =
            std::filesystem::path(folder.path().toStdString()) / ".tarnwick";
        auto store = std::make_shared<InMemoryCredentialStore>();
        SystemConfigManager(settings, store)
            .add_system(
                SystemConfig("BENCH", "client", "secret", model.token_url(), server.base_url()));
        HttpSessionOptions options;
        options.ca_bundle_path = server.ca_bundle_path();
        window = std::make_unique<MainWindow>(
            WindowServices{settings, store, std::make_shared<SystemClock>(), options,
                           std::make_shared<DismissingPrompts>()});
        window->tracker().wait_until_idle(std::chrono::minutes(2));
        window->_on_package_selected(window->session().packages_cache.at(0));
        window->tracker().wait_until_idle(std::chrono::minutes(2));
        flows = *window->session().artifacts_cache.find("P1");
    }

    void forget_outcomes() {
        window->session().analyzed_artifacts.clear();
        window->session().no_action_artifacts.clear();
    }

    testkit::StandInTenant server;
    testkit::TenantModel model{server};
    QTemporaryDir folder;
    std::unique_ptr<MainWindow> window;
    ArtifactList flows;
};

// Made on first use and taken down in main, while the application object still exists.
std::unique_ptr<Setup> shared_setup;

Setup& setup() {
    if (!shared_setup) {
        shared_setup = std::make_unique<Setup>();
    }
    return *shared_setup;
}

void check_all_held(benchmark::State& state, Setup& s) {
    if (s.window->session().analyzed_artifacts.size() != s.flows.size()) {
        state.SkipWithError("not every flow was analysed");
    }
}

void BM_PackageRun(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        state.PauseTiming();
        s.forget_outcomes();
        state.ResumeTiming();
        s.window->_analyze_all_artifacts();
        s.window->tracker().wait_until_idle(std::chrono::minutes(5));
    }
    check_all_held(state, s);
}
BENCHMARK(BM_PackageRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_OneAfterAnother(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        state.PauseTiming();
        s.forget_outcomes();
        state.ResumeTiming();
        for (const IntegrationDesigntimeArtifactPtr& artifact : s.flows) {
            s.window->_on_artifact_selected(artifact);
            s.window->tracker().wait_until_idle(std::chrono::minutes(5));
        }
    }
    check_all_held(state, s);
}
BENCHMARK(BM_OneAfterAnother)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shared_setup.reset();
    return 0;
}
