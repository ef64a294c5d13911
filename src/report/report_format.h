#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "report/report.h"
#include "report/report_options.h"

namespace tarnwick::report {

struct ReportSummary {
    std::size_t flows = 0;
    std::size_t with_unused = 0;
    // Unused resource names over all flows.
    std::size_t unused_resources = 0;
    std::size_t clean = 0;
    std::size_t failed = 0;
    // References to a script or a script collection that is not there (unknown ones not counted).
    std::size_t broken_references = 0;
};

ReportSummary summarize(const Report& report);

// "12 Artefakte analysiert: 5 mit ungenutzten Ressourcen (23 Dateien), 7 sauber, 0 Fehler"
std::string summary_line(const ReportSummary& summary);

// A header line, one block per entry (its unused resources with their listed types and what
// they need among the unused, "keine ungenutzten Ressourcen", or the failure), then the summary
// line. Tenant text is passed through `printable`; a draft shows as version "Draft".
std::string format_text(const Report& report);
// One JSON document: tenant, system, time, summary and one object per entry. DEL, the C1
// controls and the characters that `printable` writes as \uNNNN are written as \u escapes.
std::string format_json(const Report& report);
// A header row, then one row per unused resource and listed type, one per reference of a flow to
// a script collection, and one per collection script no flow uses (RFC 4180 quoting, LF). Each
// cell is passed through `printable` first. A cell that begins with "=", "+", "-", "@", a tab or a
// carriage return gets a leading single quote, so that no spreadsheet takes it for a formula.
std::string format_csv(const Report& report);
std::string format_report(const Report& report, OutputFormat format);

// 3 when any entry failed; else 1 when unused resources were found and `fail_on_unused`, or
// broken references and `fail_on_broken`; else 0.
int exit_code(const Report& report, bool fail_on_unused, bool fail_on_broken = false);

// Text from the tenant or an archive made safe for a terminal: control characters (C0, DEL and
// C1) and bytes 0x80 to 0x9F that belong to no UTF-8 character are written as \xNN, so no
// escape sequence reaches the terminal; the bidirectional controls U+202A to U+202E and U+2066
// to U+2069, the marks U+200E, U+200F and U+061C, the separators U+2028 and U+2029 and U+FEFF
// are written as \uNNNN, so no name shows as another.
std::string printable(std::string_view text);

// One CSV row of the fields, each passed through `printable` (RFC 4180 quoting), with its line
// break.
std::string csv_row(const std::vector<std::string>& fields);

// "YYYY-MM-DDTHH:MM:SSZ", the instant in UTC to the second.
std::string iso_utc(std::chrono::system_clock::time_point instant);

}  // namespace tarnwick::report
