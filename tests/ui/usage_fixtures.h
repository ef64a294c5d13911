/*
 * Builds ResourceUsage records for the tree and panel tests. The small ones come from given unused
 * sets or reference maps. In the dense ones every resource links to every other, so the tree
 * builders run past their limits.
 */
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis/resource_usage.h"

// Usage records for the tree and panel tests.
namespace tarnwick::usage_fixtures {

inline ResourceUsage unused(std::set<std::string> names,
                            std::map<std::string, std::set<std::string>> dependencies = {}) {
    ResourceUsage usage;
    usage.unused_resources = std::move(names);
    usage.unused_dependencies = std::move(dependencies);
    return usage;
}

// used_resources is filled from the map keys, so every referenced resource also counts as used.
inline ResourceUsage referenced(std::map<std::string, std::vector<std::string>> referenced_in) {
    ResourceUsage usage;
    usage.referenced_in = std::move(referenced_in);
    for (const auto& [name, sources] : usage.referenced_in) {
        usage.used_resources.insert(name);
    }
    return usage;
}

// Every one of `count` resources depends on (or references) every other one.
inline std::vector<std::string> dense_names(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        // Numbering from 100 keeps three digits for up to 900 names, so string order matches
        // number order.
        names.push_back("r" + std::to_string(100 + i) + ".xsd");
    }
    return names;
}

inline ResourceUsage dense_unused(int count) {
    ResourceUsage usage;
    const std::vector<std::string> names = dense_names(count);
    for (const std::string& name : names) {
        usage.unused_resources.insert(name);
        for (const std::string& other : names) {
            if (other != name) {
                // This gives count times count minus one edges in all, for example 380 for twenty
                // names.
                usage.unused_dependencies[name].insert(other);
            }
        }
    }
    return usage;
}

inline ResourceUsage dense_referenced(int count) {
    ResourceUsage usage;
    const std::vector<std::string> names = dense_names(count);
    for (const std::string& name : names) {
        usage.used_resources.insert(name);
        auto& sources = usage.referenced_in[name];
        // Every resource is also referenced from one flow file, which the dependency tree takes as
        // its root.
        sources.push_back("src/main/resources/flow/Dense.iflw");
        for (const std::string& other : names) {
            if (other != name) {
                sources.push_back(other);
            }
        }
    }
    return usage;
}

}  // namespace tarnwick::usage_fixtures
