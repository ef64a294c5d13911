#pragma once

#include <cstddef>
#include <optional>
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
struct LocalHeaderCheck {
    bool agree = false;
    // When they do not agree: the first entry whose local header plainly differs from its
    // central record, where the directory itself could be read.
    std::optional<std::size_t> damaged_entry;
};
LocalHeaderCheck check_local_headers(std::string_view archive,
                                     const std::vector<std::string>& paths);
inline bool local_headers_agree(std::string_view archive, const std::vector<std::string>& paths) {
    return check_local_headers(archive, paths).agree;
}

}  // namespace tarnwick
