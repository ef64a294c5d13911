#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "analysis/resource_usage.h"

namespace tarnwick {

// Analyses and checks the invariants that every result must keep.
inline ResourceUsage analyze_checked(std::string_view archive, const std::set<std::string>& names) {
    ResourceUsage usage = analyze_resource_usage(archive, names);
    std::set<std::string> all = usage.used_resources;
    all.insert(usage.unused_resources.begin(), usage.unused_resources.end());
    EXPECT_EQ(all, names) << "used and unused together must be the listed names";
    EXPECT_EQ(all.size(), usage.used_resources.size() + usage.unused_resources.size())
        << "used and unused must be disjoint";
    for (const auto& [name, list] : usage.referenced_in) {
        EXPECT_TRUE(usage.used_resources.contains(name)) << name << " has a list but is unused";
        EXPECT_FALSE(list.empty()) << name;
    }
    for (const std::string& name : usage.used_resources) {
        if (!usage.referenced_in.contains(name)) {
            EXPECT_TRUE(name.ends_with(".jar")) << name << " is used without a reference";
        }
    }
    for (const auto& [name, links] : usage.unused_dependencies) {
        EXPECT_TRUE(usage.unused_resources.contains(name)) << name;
        EXPECT_FALSE(links.empty()) << name;
        for (const std::string& link : links) {
            EXPECT_TRUE(usage.unused_resources.contains(link)) << name << " -> " << link;
        }
    }
    return usage;
}

// A reference list whose first texts are fixed (flow scan and WSDL rule) and whose remaining
// texts may come in any order (they depend on the order the closure examines resources in).
inline void expect_list(const ResourceUsage& usage, const std::string& name,
                        const std::vector<std::string>& fixed_start,
                        std::multiset<std::string> rest_in_any_order = {}) {
    const auto found = usage.referenced_in.find(name);
    ASSERT_NE(found, usage.referenced_in.end()) << name << " has no reference list";
    const std::vector<std::string>& list = found->second;
    ASSERT_GE(list.size(), fixed_start.size()) << name;
    EXPECT_TRUE(std::equal(fixed_start.begin(), fixed_start.end(), list.begin())) << name;
    EXPECT_EQ(std::multiset<std::string>(
                  list.begin() + static_cast<std::ptrdiff_t>(fixed_start.size()), list.end()),
              rest_in_any_order)
        << name;
}

// UTF-16LE of ASCII or Latin-1 text: each byte, then a zero byte.
inline std::string latin1_as_utf16le(std::string_view latin1) {
    std::string bytes;
    for (const char c : latin1) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

}  // namespace tarnwick
