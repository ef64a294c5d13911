#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// A flow's use of a script collection: a script step naming the collection (`scriptBundleId`)
// and one of its scripts (`script`), or a collection the flow's manifest requires without any
// step naming it (no script then).
struct SharedScriptReference {
    std::string collection;
    std::optional<std::string> script;

    auto operator<=>(const SharedScriptReference&) const = default;
};

// What a flow archive says about the script collections it uses.
struct SharedScriptReferences {
    // Each once, steps first in document order (flow files in archive order), then the
    // collections only the manifest requires.
    std::vector<SharedScriptReference> references;
    // False when a flow file or the manifest could not be read in full: references may then be
    // missing, so nothing may be called unused on the strength of this flow.
    bool complete = true;
};

// Reads the script steps of every flow file (".iflw") and the `Require-Capability` clauses
// `scriptcollection.{Id}` of META-INF/MANIFEST.MF. Key and value texts are taken as the XML
// parser decodes them (entities and character references resolved), white space around them
// trimmed. Throws Error only when the bytes are not a readable archive.
SharedScriptReferences find_shared_script_references(std::string_view archive_bytes);

// The collection ids of the manifest's `Require-Capability` clauses whose namespace is
// `scriptcollection.{Id}`, each once, in order. Continuation lines (starting with one space) are
// joined first; header names compare without case.
std::vector<std::string> required_script_collections(std::string_view manifest);

// Where a script collection keeps its scripts.
inline constexpr std::string_view kCollectionScriptFolder = "src/main/resources/script/";

// The scripts of a script collection's archive: the entries under kCollectionScriptFolder, as
// paths below it, in archive order. Throws Error when the bytes are not a readable archive.
std::vector<std::string> collection_scripts(std::string_view archive_bytes);

}  // namespace tarnwick
