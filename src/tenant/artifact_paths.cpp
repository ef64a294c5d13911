/*
 * Builds one design-time artifact's address by putting the kind word and the key-literal forms of
 * id and version into a fixed path pattern.
 */
#include "tenant/artifact_paths.h"

#include "records/url_encoding.h"

namespace tarnwick {

std::string designtime_artifact_path(std::string_view id, std::string_view version,
                                     std::string_view kind) {
    return "/api/v1/" + std::string(kind) + "DesigntimeArtifacts(Id='" + key_literal(id) +
           "',Version='" + key_literal(version) + "')";
}

}  // namespace tarnwick
