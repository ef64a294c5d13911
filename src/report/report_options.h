#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tarnwick::report {

enum class OutputFormat { text, json, csv };

// Analyses one run keeps in flight on its one tenant session: by default and at most.
inline constexpr unsigned kDefaultJobs = 8;
inline constexpr unsigned kMaxJobs = 32;

// What one run of tarnwick-report is asked to do.
struct ReportOptions {
    // A registered system; none means the tenant comes from the environment.
    std::optional<std::string> system;
    // Packages whose flows are analysed, in the order given, each once. Empty with `flow_ids`
    // empty: every flow of the tenant.
    std::vector<std::string> package_ids;
    // Flows analysed, in the order given, each once. Never set together with `package_ids`.
    std::vector<std::string> flow_ids;
    OutputFormat format = OutputFormat::text;
    bool fail_on_unused = false;
    // Exit with 1 when a flow names a script collection or a collection script that is not there.
    bool fail_on_broken = false;
    unsigned jobs = kDefaultJobs;
    bool verbose = false;
    // Print the journal of clean-ups and restores instead of analysing anything.
    bool journal = false;
    // The folder of the analysis cache, for a tenant from the environment; with a system the
    // cache lies in the system's folder.
    std::optional<std::string> cache_dir;
    // Analyse every flow from the tenant, leaving the cache untouched.
    bool no_cache = false;
};

// --help or --version: print and leave with 0.
enum class InfoRequest { help, version };

// A command line the program cannot run; `message` says why, in German.
struct UsageError {
    std::string message;
};

using ParsedArguments = std::variant<ReportOptions, InfoRequest, UsageError>;

// Reads the arguments after the program name. Options take their value as the next argument or
// after "=" (--format=json); each single-valued option may be given once.
ParsedArguments parse_arguments(const std::vector<std::string>& arguments);

// The short usage text printed after a usage error.
std::string usage_text();
// The full help: options, tenant selection, environment, files, output, exit codes.
std::string help_text();

}  // namespace tarnwick::report
