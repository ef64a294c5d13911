#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// Whether every entry's local header agrees with its central directory record, read straight
// from the archive's bytes, as strictly as libzip's consistency check or more so. That check
// reads, allocates and converts time stamps per entry and costs more than the rest of opening
// a flow of thousands of entries; this one only compares bytes. `paths` are the entries' paths
// as libzip read them, in central-directory order. Returns false whenever it cannot tell
// (ZIP64 or AES structures, a central directory other than the one the paths came from, any
// disagreement): the caller then lets libzip check the archive.
bool local_headers_agree(std::string_view archive, const std::vector<std::string>& paths);

}  // namespace tarnwick
