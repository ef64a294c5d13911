/*
 * Accumulates an overview's figures as flow entries arrive. Packages are kept in a vector in the
 * order of their first entry, with a map from package id to its row, and entries are kept in a map
 * keyed by listing position so they are written out in listing order. package_figures replays a
 * report's entries through the same counting.
 */
#include "ui/flows/overview_figures.h"

#include <utility>

namespace tarnwick {

namespace {

// A flow with an error or with no analysis counts as failed and nothing else. An analysed one
// counts as having unused files only when its list of unused resources is not empty.
void count(PackageFigures& figures, const report::FlowReport& entry) {
    ++figures.flows;
    if (entry.error || !entry.analysis) {
        ++figures.failed;
        return;
    }
    const ResourceUsage& usage = entry.analysis->usage;
    if (!usage.unused_resources.empty()) {
        ++figures.with_unused;
        figures.unused_files += usage.unused_resources.size();
        figures.unused_bytes += unused_bytes(usage);
    }
}

void add_up(PackageFigures& sum, const PackageFigures& part) {
    sum.flows += part.flows;
    sum.with_unused += part.with_unused;
    sum.unused_files += part.unused_files;
    sum.unused_bytes += part.unused_bytes;
    sum.failed += part.failed;
}

}  // namespace

void OverviewFigures::add(const QString& package_name, report::FlowReport entry,
                          std::size_t position) {
    // A new package id gets the next row index; an id already known keeps its row, and with it the
    // name of its first entry.
    auto [row, added] = package_rows_.try_emplace(entry.package_id, packages_.size());
    if (added) {
        packages_.push_back({entry.package_id, package_name});
    }
    count(packages_[row->second], entry);
    // An entry added at a position already held replaces the earlier one in the listing.
    entries_.insert_or_assign(position, std::move(entry));
}

void OverviewFigures::clear() {
    packages_.clear();
    package_rows_.clear();
    entries_.clear();
}

PackageFigures OverviewFigures::total() const {
    PackageFigures sum;
    for (const PackageFigures& figures : packages_) {
        add_up(sum, figures);
    }
    return sum;
}

const PackageFigures* OverviewFigures::package(const std::string& package_id) const {
    const auto row = package_rows_.find(package_id);
    // The pointer is into the package vector, so it holds only until the next add or clear.
    return row == package_rows_.end() ? nullptr : &packages_[row->second];
}

std::vector<report::FlowReport> OverviewFigures::entries() const {
    std::vector<report::FlowReport> listed;
    listed.reserve(entries_.size());
    for (const auto& [position, entry] : entries_) {
        listed.push_back(entry);
    }
    return listed;
}

std::vector<report::FlowReport> OverviewFigures::failures() const {
    std::vector<report::FlowReport> failed;
    for (const auto& [position, entry] : entries_) {
        if (entry.error || !entry.analysis) {
            failed.push_back(entry);
        }
    }
    return failed;
}

// A report's index serves as the listing position, so entries are read back in the order given.
std::vector<PackageFigures> package_figures(const std::vector<report::FlowReport>& entries) {
    OverviewFigures figures;
    for (std::size_t position = 0; position < entries.size(); ++position) {
        figures.add(QString(), entries[position], position);
    }
    return figures.packages();
}

}  // namespace tarnwick
