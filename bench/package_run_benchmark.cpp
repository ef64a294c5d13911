// Times the work on a whole package through the real window against the stand-in tenant, whose
// every reply comes 20 ms late, as a tenant across a network does. Run (Release):
//   build/bench/bench/tarnwick_package_run_bench
// Rows:
//   PackageRun        the sidebar's "analyse all" button over 100 flows (every other one with an
//                     unused script): four analyses at a time, no panel
//   OneAfterAnother   each of those flows chosen in turn and its analysis awaited, as a user
//                     clicking through the list gets them, panel included
//   PackageCleanup    "clean all" over 20 flows with two unused scripts each, confirmed as
//                     suggested: one flow after the other, each with its re-analysis
// Each analysis makes three requests (the resource list twice, the archive once), so the
// replies' delay alone is 6 s one after the other for the 100 flows.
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
constexpr int kCleanedFlows = 20;
constexpr std::chrono::milliseconds kReplyDelay{20};

// Boxes are dismissed at once, and every dialog is confirmed as it stands.
class DismissingPrompts final : public UserPrompts {
public:
    void show_message(QWidget*, const QString&, const QString&, QMessageBox::Icon) override {}
    bool ask_yes_no(QWidget*, const QString&, const QString&) override { return false; }
    bool run_dialog(QDialog&) override { return true; }
};

ModelArtifact flow(int number) {
    return testkit::flow_using_one_script(
        "Flow" + std::to_string(1000 + number), "P1",
        number % 2 == 0 ? std::vector<std::string>{"Stale.groovy"} : std::vector<std::string>{});
}

ModelArtifact flow_to_clean(int number) {
    ModelArtifact made = testkit::flow_using_one_script("Flow" + std::to_string(1000 + number),
                                                        "P1", {"Stale.groovy", "Old.groovy"});
    made.saved_versions = {made.version};
    return made;
}

// One window with a package of `count` flows chosen.
struct Setup {
    explicit Setup(int count = kFlows, ModelArtifact (*make_flow)(int) = flow) {
        model.add_package({"P1", "Finance"});
        for (int number = 0; number < count; ++number) {
            model.add_artifact(make_flow(number));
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

void BM_PackageCleanup(benchmark::State& state) {
    std::size_t requests = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A tenant of its own for each run, taken down outside the timing.
        auto s = std::make_unique<Setup>(kCleanedFlows, flow_to_clean);
        s->window->_analyze_all_artifacts();
        s->window->tracker().wait_until_idle(std::chrono::minutes(5));
        s->server.clear_requests();
        state.ResumeTiming();
        s->window->_clean_all_artifacts();
        s->window->tracker().wait_until_idle(std::chrono::minutes(5));
        state.PauseTiming();
        requests = s->server.requests().size();
        if (s->window->session().no_action_artifacts.size() != s->flows.size()) {
            state.SkipWithError("not every flow was cleaned and found clean again");
        }
        s.reset();
        state.ResumeTiming();
    }
    state.counters["requests"] = static_cast<double>(requests);
}
BENCHMARK(BM_PackageCleanup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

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
