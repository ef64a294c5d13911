#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "records/integration_designtime_artifact.h"

namespace tarnwick {

// The integration flows of each package, by package id, in the order the ids were first set.
// Setting an id again replaces its list in place. An empty list is a known, empty list.
class ArtifactsCache {
public:
    using Artifacts = std::vector<IntegrationDesigntimeArtifactPtr>;
    using Entry = std::pair<std::string, Artifacts>;

    void set(const std::string& package_id, Artifacts artifacts) {
        const auto [position, inserted] = index_.try_emplace(package_id, entries_.size());
        if (inserted) {
            entries_.emplace_back(package_id, std::move(artifacts));
        } else {
            entries_[position->second].second = std::move(artifacts);
        }
    }

    // The list under `package_id`, or nullptr when none is known.
    const Artifacts* find(const std::string& package_id) const {
        const auto found = index_.find(package_id);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }

    // Forgets the list under `package_id`; the other entries keep their order.
    void erase(const std::string& package_id) {
        const auto found = index_.find(package_id);
        if (found == index_.end()) {
            return;
        }
        const std::size_t removed = found->second;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(removed));
        index_.erase(found);
        for (auto& [id, position] : index_) {
            if (position > removed) {
                --position;
            }
        }
    }

    bool contains(const std::string& package_id) const { return find(package_id) != nullptr; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace tarnwick
