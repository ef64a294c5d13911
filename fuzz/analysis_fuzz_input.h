#pragma once

#include <set>
#include <string>
#include <string_view>

namespace tarnwick {

// One fuzzing input: the listed resource names, one per line, then a NUL byte, then the bytes
// of the flow archive. Without a NUL byte the whole input is the archive and no name is listed.
struct AnalysisFuzzInput {
    std::set<std::string> resource_names;
    std::string_view archive;
};

inline AnalysisFuzzInput split_analysis_fuzz_input(std::string_view input) {
    AnalysisFuzzInput split;
    const std::size_t separator = input.find('\0');
    if (separator == std::string_view::npos) {
        split.archive = input;
        return split;
    }
    std::string_view names = input.substr(0, separator);
    split.archive = input.substr(separator + 1);
    while (!names.empty()) {
        const std::size_t line_end = names.find('\n');
        split.resource_names.emplace(names.substr(0, line_end));
        names =
            line_end == std::string_view::npos ? std::string_view{} : names.substr(line_end + 1);
    }
    return split;
}

}  // namespace tarnwick
