#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// The address of one design-time artifact under the tenant's API, its key values written as key
// literals: "/api/v1/{kind}DesigntimeArtifacts(Id='{id}',Version='{version}')", the kind being a
// checked kind word ("Integration" for integration flows). Writes address the draft, whose
// version is "Active".
std::string designtime_artifact_path(std::string_view id, std::string_view version,
                                     std::string_view kind = "Integration");

}  // namespace tarnwick
