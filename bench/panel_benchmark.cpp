// Times the analysis panel building its analysis view, widgets, layout and first paint included,
// on the offscreen platform inside a window that carries the global style sheet. Run:
//   build/bench/bench/tarnwick_panel_bench
// Rows: a flow of 500 resources (350 used, 150 unused in chains of three), and 20 unused plus
// 20 used resources that all reference one another, whose trees stop at their item limit.
// The *_trees rows time the tree building alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>

#include <string>
#include <vector>

#include "ui/panels/analysis_panel.h"
#include "ui/panels/usage_trees.h"
#include "ui/theme/theme.h"

namespace {

using tarnwick::IntegrationDesigntimeArtifact;
using tarnwick::Json;
using tarnwick::Resource;
using tarnwick::ResourceUsage;

struct Flow {
    IntegrationDesigntimeArtifact artifact{Json{{"Id", "bench"}, {"Version", "1.0.0"}}};
    std::vector<Resource> resources;
    ResourceUsage usage;
};

std::string numbered(const char* prefix, int number, const char* extension) {
    std::string digits = std::to_string(number);
    digits.insert(0, 3 - std::min<std::size_t>(3, digits.size()), '0');
    return prefix + digits + extension;
}

void list(Flow& flow, const std::string& name) {
    flow.resources.emplace_back(Json{{"Name", name}});
}

// The flow file references 200 resources; each of the other 150 used ones is referenced by two
// of those. Unused mappings depend on two unused schemas, the first schema on the second.
Flow flow_of_500() {
    static const char* const kExtensions[] = {".groovy", ".xsd", ".mmap", ".js", ".properties"};
    Flow flow;
    flow.artifact.name = "Order to Cash";
    const std::string flow_file = "src/main/resources/scenarioflows/integrationflow/Main.iflw";
    std::vector<std::string> used;
    for (int i = 0; i < 350; ++i) {
        used.push_back(numbered("used_", i, kExtensions[i % 5]));
        list(flow, used.back());
        flow.usage.used_resources.insert(used.back());
    }
    for (int i = 0; i < 200; ++i) {
        flow.usage.referenced_in[used[i]].push_back(flow_file);
    }
    for (int i = 200; i < 350; ++i) {
        flow.usage.referenced_in[used[i]] = {used[i - 200], used[i - 150]};
    }
    for (int i = 0; i < 150; i += 3) {
        const std::string mapping = numbered("old_", i, ".mmap");
        const std::string schema = numbered("old_", i + 1, ".xsd");
        const std::string types = numbered("old_", i + 2, ".xsd");
        for (const std::string& name : {mapping, schema, types}) {
            list(flow, name);
            flow.usage.unused_resources.insert(name);
        }
        flow.usage.unused_dependencies[mapping] = {schema, types};
        flow.usage.unused_dependencies[schema] = {types};
    }
    return flow;
}

Flow dense_flow(int count) {
    Flow flow;
    flow.artifact.name = "Dense";
    std::vector<std::string> unused;
    std::vector<std::string> used;
    for (int i = 0; i < count; ++i) {
        unused.push_back(numbered("unused_", i, ".xsd"));
        used.push_back(numbered("used_", i, ".groovy"));
        list(flow, unused.back());
        list(flow, used.back());
    }
    for (int i = 0; i < count; ++i) {
        flow.usage.unused_resources.insert(unused[i]);
        flow.usage.used_resources.insert(used[i]);
        auto& sources = flow.usage.referenced_in[used[i]];
        sources.push_back("src/main/resources/scenarioflows/integrationflow/Dense.iflw");
        for (int j = 0; j < count; ++j) {
            if (j != i) {
                flow.usage.unused_dependencies[unused[i]].insert(unused[j]);
                sources.push_back(used[j]);
            }
        }
    }
    return flow;
}

void show_analysis(benchmark::State& state, const Flow& flow) {
    QMainWindow window;
    auto* panel = new tarnwick::AnalysisPanel(&window);
    window.setCentralWidget(panel);
    window.setStyleSheet(tarnwick::Theme::get_stylesheet());
    window.resize(1080, 900);
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        panel->show_analysis(flow.artifact, flow.resources, flow.usage);
        // Deletes the previous view, shows and lays out the new one, and paints it at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        panel->repaint();
    }
}

void build_trees(benchmark::State& state, const Flow& flow) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarnwick::build_unused_tree(flow.usage));
        benchmark::DoNotOptimize(tarnwick::build_dependency_tree(flow.usage));
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    static const Flow kFlow500 = flow_of_500();
    static const Flow kDense = dense_flow(20);
    benchmark::RegisterBenchmark("show_analysis/500_resources", show_analysis, kFlow500)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("show_analysis/dense_20", show_analysis, kDense)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("build_trees/500_resources", build_trees, kFlow500)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("build_trees/dense_20", build_trees, kDense)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
