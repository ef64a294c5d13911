#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/flows/overview_figures.h"

namespace tarnwick {

// The package lines as CSV: a header row, then one row per package in the order given (RFC 4180
// quoting, LF, no cell a spreadsheet takes for a formula).
std::string overview_csv(const std::vector<PackageFigures>& packages);

// The overview as tarnwick-report writes its JSON: the tenant (without user info in its URL),
// the system, the time ("2026-12-16T14:20:08Z"), the summary and every flow's entry in listing
// order.
std::string overview_json(const OverviewFigures& figures, const std::string& tenant,
                          const std::optional<std::string>& system, const std::string& time);

}  // namespace tarnwick
