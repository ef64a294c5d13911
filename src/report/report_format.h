#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "findings/printable.h"
#include "findings/report_json.h"
#include "report/report.h"
#include "report/report_options.h"

namespace tarnwick::report {

// "12 Artefakte analysiert: 5 mit ungenutzten Ressourcen (23 Dateien), 7 sauber, 0 Fehler"
std::string summary_line(const ReportSummary& summary);

// A header line, one block per entry (its unused resources with their listed types and what
// they need among the unused, "keine ungenutzten Ressourcen", or the failure), then the summary
// line. Tenant text is passed through `printable`; a draft shows as version "Draft".
std::string format_text(const Report& report);
// A header row, then one row per unused resource and listed type, one per reference of a flow to
// a script collection, and one per collection script no flow uses (RFC 4180 quoting, LF). Each
// cell is passed through `printable` first. A cell that begins with "=", "+", "-", "@", a tab or a
// carriage return gets a leading single quote, so that no spreadsheet takes it for a formula.
std::string format_csv(const Report& report);
std::string format_report(const Report& report, OutputFormat format);

// 3 when any entry failed; else 1 when unused resources were found and `fail_on_unused`, or
// broken references and `fail_on_broken`; else 0.
int exit_code(const Report& report, bool fail_on_unused, bool fail_on_broken = false);

// "YYYY-MM-DDTHH:MM:SSZ", the instant in UTC to the second.
std::string iso_utc(std::chrono::system_clock::time_point instant);

}  // namespace tarnwick::report
