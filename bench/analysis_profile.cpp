// Runs the analysis, or its inflate floor, once on a generated flow, for a profiler or an
// instruction count that does not depend on the machine's load:
//   tarnwick_analysis_profile <resources> <MB> analysis|floor [cache folder [runs]]
//   valgrind --tool=callgrind --toggle-collect='*measured_run*'
//       build/bench/bench/tarnwick_analysis_profile 5000 64 analysis /tmp/flows
// With a cache folder the generated archive and its names are kept there, so that a run under
// a profiler does not spend its time generating them again.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "analysis/local_time_zone.h"
#include "analysis/resource_usage.h"
#include "flow_generator.h"
#include "inflate_floor.h"

namespace {

using tarnwick::bench::GeneratedFlow;

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

GeneratedFlow load_or_generate(std::size_t resources, std::size_t megabytes,
                               const std::filesystem::path& folder) {
    const std::string stem = "flow-" + std::to_string(resources) + "-" + std::to_string(megabytes);
    const auto archive_path = folder / (stem + ".zip");
    const auto names_path = folder / (stem + ".names");
    if (!folder.empty() && std::filesystem::exists(archive_path) &&
        std::filesystem::exists(names_path)) {
        GeneratedFlow flow;
        flow.archive = read_file(archive_path);
        std::ifstream names(names_path);
        for (std::string name; std::getline(names, name);) {
            flow.resource_names.insert(name);
        }
        return flow;
    }
    GeneratedFlow flow = tarnwick::bench::generate_flow(resources, megabytes << 20);
    if (!folder.empty()) {
        std::filesystem::create_directories(folder);
        std::ofstream(archive_path, std::ios::binary) << flow.archive;
        std::ofstream names(names_path);
        for (const std::string& name : flow.resource_names) {
            names << name << '\n';
        }
    }
    return flow;
}

// The part that a profiler should look at; kept out of line so that it can be named.
[[gnu::noinline]] std::size_t measured_run(const GeneratedFlow& flow, bool analysis) {
    if (analysis) {
        return tarnwick::analyze_resource_usage(flow.archive, flow.resource_names)
            .used_resources.size();
    }
    return tarnwick::bench::inflate_every_entry(flow.archive);
}

}  // namespace

int main(int argc, char** argv) {
    tarnwick::name_local_time_zone();
    const std::string mode = argc >= 4 ? argv[3] : "";
    if (argc < 4 || argc > 6 || (mode != "analysis" && mode != "floor")) {
        std::cerr << "usage: " << argv[0]
                  << " <resources> <MB> analysis|floor [cache folder [runs]]\n";
        return 2;
    }
    const GeneratedFlow flow =
        load_or_generate(std::strtoul(argv[1], nullptr, 10), std::strtoul(argv[2], nullptr, 10),
                         argc >= 5 ? argv[4] : "");
    const unsigned long runs = argc == 6 ? std::strtoul(argv[5], nullptr, 10) : 1;
    for (unsigned long run = 0; run < runs; ++run) {
        std::cout << mode << ": " << measured_run(flow, mode == "analysis") << '\n';
    }
    return 0;
}
