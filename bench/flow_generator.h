#pragma once

#include <cstddef>
#include <set>
#include <string>

namespace tarnwick::bench {

// A generated flow archive laid out like real ones: one flow file, Groovy scripts in
// src/main/resources/script/ (some at src/main/resources/ and in script/v2/), message mappings
// with href, schemaLocation and path references, schemas linking each other, WSDL files and
// binary jars, plus the usual parameter and manifest files.
struct GeneratedFlow {
    std::string archive;
    std::set<std::string> resource_names;
    std::size_t text_bytes = 0;  // uncompressed size of all text entries
};

GeneratedFlow generate_flow(std::size_t resource_count, std::size_t text_bytes);

}  // namespace tarnwick::bench
