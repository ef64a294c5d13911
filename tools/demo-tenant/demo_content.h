#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/tenant/tenant_model.h"

namespace tarnwick::demo {

using ArchiveEntries = std::vector<std::pair<std::string, std::string>>;

// The entries of a ZIP archive on disk, in central-directory order; throws std::runtime_error
// when the file cannot be read or is no archive.
ArchiveEntries read_archive_entries(const std::filesystem::path& archive);

// Fills the model with the demo tenant's packages and flows: made-up flows that show every
// kind of resource (scripts, function libraries, mappings, schemas, WSDL, archives, property
// files), an empty package, a draft, a flow that is already clean, and the real flow archives
// found in `real_flows_directory` (a folder that is missing or holds none of them leaves them
// out), with a script collection, a second flow using it, and flows naming a script or a
// collection that is not there. Returns how many flows it added.
std::size_t populate(testkit::TenantModel& model,
                     const std::filesystem::path& real_flows_directory);

}  // namespace tarnwick::demo
