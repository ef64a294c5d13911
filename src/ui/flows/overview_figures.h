#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "findings/flow_report.h"

namespace tarnwick {

// One package's line of the tenant overview.
struct PackageFigures {
    std::string package_id;
    QString package_name;
    // Flows whose analysis came back, failed ones included.
    std::size_t flows = 0;
    std::size_t with_unused = 0;
    std::size_t unused_files = 0;
    // Uncompressed sizes of the unused archive entries.
    std::uint64_t unused_bytes = 0;
    std::size_t failed = 0;

    bool operator==(const PackageFigures&) const = default;
};

// What an overview run has found so far, flow by flow, and its figures per package. Kept apart
// from the widgets: the panel draws it, the exports write it.
class OverviewFigures {
public:
    // One flow's entry (an analysis or a failure), counted under its package id; the package's
    // name is taken from its first entry. `position` is the flow's place in the listing, by
    // which the entries are written out.
    void add(const QString& package_name, report::FlowReport entry, std::size_t position);
    void clear();

    // In the order the packages first delivered a flow.
    const std::vector<PackageFigures>& packages() const { return packages_; }
    // The sums over all packages; no package id or name.
    PackageFigures total() const;
    // The package's line, or none.
    const PackageFigures* package(const std::string& package_id) const;
    // Every entry in listing order.
    std::vector<report::FlowReport> entries() const;
    // The failed entries in listing order.
    std::vector<report::FlowReport> failures() const;
    std::size_t entry_count() const { return entries_.size(); }

private:
    std::vector<PackageFigures> packages_;
    std::map<std::string, std::size_t> package_rows_;
    // By listing position.
    std::map<std::size_t, report::FlowReport> entries_;
};

// The figures of one package computed from the entries of a report, in the order the packages
// first occur; a package's name is left empty. What the overview's JSON export reads back as.
std::vector<PackageFigures> package_figures(const std::vector<report::FlowReport>& entries);

}  // namespace tarnwick
