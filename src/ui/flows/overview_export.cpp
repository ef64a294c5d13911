/*
 * Writes an overview's figures out as text: CSV with one row per package, and JSON in the report
 * format, which holds every flow's entry.
 */
#include "ui/flows/overview_export.h"

#include "core/url_user_info.h"
#include "findings/printable.h"
#include "findings/report_json.h"

namespace tarnwick {

std::string overview_csv(const std::vector<PackageFigures>& packages) {
    // The header's column order is the cell order of every row below.
    std::string csv = report::csv_row({"package_id", "package", "flows", "flows_with_unused",
                                       "unused_files", "unused_bytes", "failed"});
    for (const PackageFigures& figures : packages) {
        csv += report::csv_row(
            {figures.package_id, figures.package_name.toStdString(), std::to_string(figures.flows),
             std::to_string(figures.with_unused), std::to_string(figures.unused_files),
             std::to_string(figures.unused_bytes), std::to_string(figures.failed)});
    }
    return csv;
}

std::string overview_json(const OverviewFigures& figures, const std::string& tenant,
                          const std::optional<std::string>& system, const std::string& time) {
    // The entries come from figures.entries(), so the JSON lists flows by listing position, not in
    // the order their analyses arrived.
    return report::format_json(
        report::Report{without_user_info(tenant), system, time, figures.entries(), {}});
}

}  // namespace tarnwick
